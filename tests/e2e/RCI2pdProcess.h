// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The i2pd of the test namespace (started by with-i2pd.sh) and any further one a test starts itself.
class RCI2pdProcess
{
public:
    static quint16 defaultPort();
    static QString defaultPassword();
    static QString defaultDataDir();
    static qint64 defaultPid();
    static QString tempDir();

    static quint16 consolePort();
    // The installed i2pd's version, as its RouterInfo reports it ("2.45.1").
    static QString installedVersion();
    // The installed i2pd is at least major.minor.
    static bool isAtLeast(int major, int minor);

    // Starts another i2pd on `port` with its own data folder. Without a password it keeps i2pd's stock one;
    // with a console port its web console runs there; `options` are further i2pd options
    // ("--ntcp2.proxy=socks://127.0.0.1:9") for a router configured otherwise.
    RCI2pdProcess(const QString &dataDir, quint16 port, const QString &password = QString(), quint16 consolePort = 0,
                  const QStringList &options = {});
    ~RCI2pdProcess();

    bool waitUntilListening(int timeoutMs = 60000);
    qint64 pid() const { return m_process.processId(); }
    void stop();
    bool waitForExit(int timeoutMs);

    static bool isListening(quint16 port);
    // SHA-256 of the control certificate that i2pd made in its data folder.
    static QString certificateFingerprint(const QString &dataDir);

private:
    QProcess m_process;
    quint16 m_port;
};
