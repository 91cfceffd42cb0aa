// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running Quillmere per user session. The first start holds a lock file and listens on a local socket in
// the user's runtime folder; a later start finds the lock taken, asks the running one to show its window and
// exits. The lock file names its owner's process, so one left by a crashed instance does not block the next
// start. Anything of the same user can connect, so the channel serves a few connections at a time, each for
// one short line within a short time, and never holds more than that open.
class RCSingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString showWindowMessage;
    static constexpr int maximumConnections = 4;
    static constexpr std::chrono::milliseconds requestTimeout{2000};
    static constexpr qint64 maximumRequestSize = 64;

    // `directory` defaults to runtimeDirectory().
    explicit RCSingleInstance(const QString &directory = QString(), QObject *parent = nullptr);
    ~RCSingleInstance() override;

    // $XDG_RUNTIME_DIR, else the per-user folder Qt makes (0700, checked to be the user's own); empty when
    // there is no such folder, never a folder shared with other users.
    static QString runtimeDirectory();

    // True when this process is the one instance; it then listens for later starts. Also true, without any
    // listening, when there is no private folder to hold the lock: a second instance is better than none.
    bool claim();
    // Asks the running instance to show its window; true when it answered.
    bool notifyRunningInstance();

    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lockPath; }

signals:
    void showWindowRequested();

private:
    void acceptConnections();
    void serve(QLocalSocket *socket);
    void readRequest(QLocalSocket *socket);

    QString m_socketPath;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_openConnections = 0;
    std::unique_ptr<QLocalServer> m_server;
};
