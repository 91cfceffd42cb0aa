// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCI2pdProcess.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSslCertificate>
#include <QTcpSocket>
#include <QTest>

// Starts and stops an i2pd through a script, and reads from the environment how to reach the one
// the tests are given. The constructor returns without waiting, so waitUntilListening has to
// succeed before the port is used; the destructor calls stop. An unset variable gives 0 or an
// empty string.
quint16 RCI2pdProcess::defaultPort()
{
    return static_cast<quint16>(qEnvironmentVariableIntValue("QUILLMERE_I2PD_PORT"));
}

QString RCI2pdProcess::defaultPassword()
{
    return qEnvironmentVariable("QUILLMERE_I2PD_PASSWORD");
}

quint16 RCI2pdProcess::consolePort()
{
    return static_cast<quint16>(qEnvironmentVariableIntValue("QUILLMERE_I2PD_CONSOLE_PORT"));
}

QString RCI2pdProcess::installedVersion()
{
    return qEnvironmentVariable("QUILLMERE_I2PD_VERSION");
}

bool RCI2pdProcess::isAtLeast(int major, int minor)
{
    // Parts compare as numbers, so 2.9 is older than 2.45. For "2.45.1" only 2 and 45 count; a
    // missing part is 0.
    const QStringList parts = installedVersion().split(QLatin1Char('.'));
    const int installedMajor = parts.value(0).toInt(), installedMinor = parts.value(1).toInt();
    return installedMajor > major || (installedMajor == major && installedMinor >= minor);
}

QString RCI2pdProcess::defaultDataDir()
{
    return qEnvironmentVariable("QUILLMERE_I2PD_DATADIR");
}

qint64 RCI2pdProcess::defaultPid()
{
    return qEnvironmentVariable("QUILLMERE_I2PD_PID").toLongLong();
}

QString RCI2pdProcess::tempDir()
{
    return qEnvironmentVariable("QUILLMERE_I2PD_TMPDIR");
}

RCI2pdProcess::RCI2pdProcess(const QString &dataDir, quint16 port, const QString &password, quint16 consolePort,
                             const QStringList &options)
    : m_port(port)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // An empty console port leaves the console off.
    const QString console = consolePort != 0 ? QString::number(consolePort) : QString();
    // The first four arguments go by position, so an empty password or console port is still
    // passed to keep the options in place.
    m_process.start(qEnvironmentVariable("QUILLMERE_I2PD_SCRIPT"),
                    QStringList{dataDir, QString::number(port), password, console} + options);
}

RCI2pdProcess::~RCI2pdProcess()
{
    stop();
}

void RCI2pdProcess::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Blocks for at most 10 seconds, then 5 more after the kill.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool RCI2pdProcess::waitForExit(int timeoutMs)
{
    // Only waits, with events still processed; it doesn't ask the process to end.
    return QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
}

bool RCI2pdProcess::isListening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(500);
}

bool RCI2pdProcess::waitUntilListening(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Checked before the port, so a dead process fails at once, even if something else answers
        // there.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        if (isListening(m_port))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QString RCI2pdProcess::certificateFingerprint(const QString &dataDir)
{
    const auto certificates = QSslCertificate::fromPath(dataDir + QStringLiteral("/i2pcontrol.crt.pem"));
    // Empty while there is no readable certificate, so callers can poll.
    if (certificates.isEmpty())
        return {};
    return QString::fromLatin1(certificates.first().digest(QCryptographicHash::Sha256).toHex());
}
