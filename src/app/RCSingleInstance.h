// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running Quillmere per user session. The first start holds a lock file and listens on a local socket in
// $XDG_RUNTIME_DIR; a later start finds the lock taken, asks the running one to show its window and exits.
// The lock file names its owner's process, so one left by a crashed instance does not block the next start.
class RCSingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString showWindowMessage;

    // `directory` defaults to $XDG_RUNTIME_DIR (the temporary folder where it is unset).
    explicit RCSingleInstance(const QString &directory = QString(), QObject *parent = nullptr);
    ~RCSingleInstance() override;

    // True when this process is the one instance; it then listens for later starts.
    bool claim();
    // Asks the running instance to show its window; true when it answered.
    bool notifyRunningInstance();

    QString socketPath() const { return m_socketPath; }

signals:
    void showWindowRequested();

private:
    void acceptConnections();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
