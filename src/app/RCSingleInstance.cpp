// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSingleInstance.h"

#include "platform/RCApplicationIdentifier.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSingleInstance, "quillmere.app.instance")

const QString RCSingleInstance::showWindowMessage = QStringLiteral("show\n");

namespace {

QString runtimeDirectory(const QString &directory)
{
    if (!directory.isEmpty())
        return directory;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(runtime) ? runtime : QDir::tempPath();
}

constexpr int answerTimeoutMs = 3000;

} // namespace

RCSingleInstance::RCSingleInstance(const QString &directory, QObject *parent)
    : QObject(parent)
    , m_socketPath(QDir(runtimeDirectory(directory)).filePath(RCApplicationIdentifier + QStringLiteral(".socket")))
    , m_lock(QDir(runtimeDirectory(directory)).filePath(RCApplicationIdentifier + QStringLiteral(".lock")))
{
    // Never treat a live owner's lock as stale by its age: only a dead owner frees it.
    m_lock.setStaleLockTime(0);
}

RCSingleInstance::~RCSingleInstance()
{
    if (m_server)
        m_server->close();
}

bool RCSingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return false;
    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        qCWarning(lcSingleInstance) << "Can't listen for later starts:" << m_server->errorString();
    connect(m_server.get(), &QLocalServer::newConnection, this, &RCSingleInstance::acceptConnections);
    return true;
}

bool RCSingleInstance::notifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(showWindowMessage.toUtf8());
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return false;
    // The running instance closes the connection once it has read the request.
    socket.waitForDisconnected(answerTimeoutMs);
    return true;
}

void RCSingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // Nothing but the one short request is expected; anything longer is not ours.
                if (socket->bytesAvailable() > 64)
                    socket->disconnectFromServer();
                return;
            }
            const QByteArray line = socket->readLine();
            if (line == showWindowMessage.toUtf8())
                emit showWindowRequested();
            socket->disconnectFromServer();
        });
    }
}
