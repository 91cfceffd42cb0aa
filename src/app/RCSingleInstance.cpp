// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSingleInstance.h"

#include "platform/RCApplicationIdentifier.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>

#include <signal.h>

Q_LOGGING_CATEGORY(lcSingleInstance, "quillmere.app.instance")

const QString RCSingleInstance::showWindowMessage = QStringLiteral("show\n");
const QByteArray RCSingleInstance::acknowledgement = QByteArrayLiteral("ok\n");
const QByteArray RCSingleInstance::statusRequest = QByteArrayLiteral("status 1\n");
const QByteArray RCSingleInstance::followRequest = QByteArrayLiteral("follow 1\n");
const QByteArray RCSingleInstance::restartRouterRequest = QByteArrayLiteral("restart-router 1\n");
const QByteArray RCSingleInstance::shutdownRouterRequest = QByteArrayLiteral("shutdown-router 1\n");
const QByteArray RCSingleInstance::shutdownRouterNowRequest = QByteArrayLiteral("shutdown-router 1 now\n");

namespace {

// Between the running instance taking its lock and listening there is a moment with no socket to reach.
constexpr std::chrono::milliseconds connectRetryInterval{20};

QByteArray requestFor(RCScriptedRouterCommand::Command command)
{
    switch (command) {
    case RCScriptedRouterCommand::Command::Restart:
        return RCSingleInstance::restartRouterRequest;
    case RCScriptedRouterCommand::Command::Shutdown:
        return RCSingleInstance::shutdownRouterRequest;
    case RCScriptedRouterCommand::Command::ShutdownNow:
        break;
    }
    return RCSingleInstance::shutdownRouterNowRequest;
}

QString filePathIn(const QString &directory, const QString &suffix)
{
    return directory.isEmpty() ? QString() : QDir(directory).filePath(RCApplicationIdentifier + suffix);
}

} // namespace

QString RCSingleInstance::runtimeDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return runtime;
    // Qt makes "runtime-<user>" in the temporary folder with mode 0700 and refuses one another user owns.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

RCSingleInstance::RCSingleInstance(const QString &directory, QObject *parent)
    : QObject(parent)
{
    const QString folder = directory.isEmpty() ? runtimeDirectory() : directory;
    m_socketPath = filePathIn(folder, QStringLiteral(".socket"));
    m_lockPath = filePathIn(folder, QStringLiteral(".lock"));
}

RCSingleInstance::~RCSingleInstance()
{
    if (!m_server)
        return;
    // Connections still open go with the server; none may call back into this object on the way.
    const QList<QLocalSocket *> sockets = m_server->findChildren<QLocalSocket *>();
    for (QLocalSocket *socket : sockets)
        disconnect(socket, nullptr, this, nullptr);
    m_server->close();
    m_server.reset();
}

bool RCSingleInstance::claim()
{
    if (m_lockPath.isEmpty()) {
        qCWarning(lcSingleInstance) << "No private runtime folder for the single-instance lock; later starts are "
                                       "not handed to this one";
        return true;
    }
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Never treat a live owner's lock as stale by its age: only a dead owner frees it.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return false;
    // It names this process and host: nobody else's business.
    QFile::setPermissions(m_lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Further connections wait in the system's queue, which holds a few and refuses the rest.
    m_server->setMaxPendingConnections(maximumConnections);
    m_server->setListenBacklogSize(maximumConnections);
    if (!m_server->listen(m_socketPath))
        qCWarning(lcSingleInstance) << "Can't listen for later starts:" << m_server->errorString();
    connect(m_server.get(), &QLocalServer::newConnection, this, &RCSingleInstance::acceptConnections);
    return true;
}

RCSingleInstance::Handover RCSingleInstance::notifyRunningInstance()
{
    QLocalSocket socket;
    if (const Handover connected = connectToRunningInstance(socket); connected != Handover::Answered)
        return connected;
    // Written is not read: a stopped instance's queue takes the request all the same. Only its answer counts.
    const QDeadlineTimer answerDeadline(answerTimeout);
    socket.write(showWindowMessage.toUtf8());
    while (socket.bytesAvailable() < acknowledgement.size() &&
           socket.waitForReadyRead(static_cast<int>(answerDeadline.remainingTime()))) {
    }
    if (socket.read(acknowledgement.size()) == acknowledgement)
        return Handover::Answered;
    if (!lockOwnerRuns())
        return Handover::NotRunning;
    return Handover::NoAnswer;
}

RCSingleInstance::Handover RCSingleInstance::requestStatus(QByteArray &answer)
{
    answer.clear();
    QLocalSocket socket;
    if (const Handover connected = connectToRunningInstance(socket); connected != Handover::Answered)
        return connected;
    socket.write(statusRequest);
    return readAnswer(socket, answer);
}

RCSingleInstance::Handover RCSingleInstance::startFollowing(QLocalSocket &socket, QByteArray &answer)
{
    answer.clear();
    if (const Handover connected = connectToRunningInstance(socket); connected != Handover::Answered)
        return connected;
    socket.write(followRequest);
    return readAnswer(socket, answer);
}

RCSingleInstance::Handover RCSingleInstance::requestRouterCommand(RCScriptedRouterCommand::Command command,
                                                                  QByteArray &answer)
{
    answer.clear();
    QLocalSocket socket;
    if (const Handover connected = connectToRunningInstance(socket); connected != Handover::Answered)
        return connected;
    socket.write(requestFor(command));
    return readAnswer(socket, answer);
}

RCSingleInstance::Handover RCSingleInstance::readAnswer(QLocalSocket &socket, QByteArray &answer) const
{
    socket.setReadBufferSize(maximumAnswerSize);
    const QDeadlineTimer answerDeadline(answerTimeout);
    // The whole line or nothing: a longer one is not a report of ours.
    while (!socket.canReadLine() && socket.bytesAvailable() < maximumAnswerSize &&
           socket.waitForReadyRead(static_cast<int>(answerDeadline.remainingTime()))) {
    }
    if (socket.canReadLine()) {
        answer = socket.readLine(maximumAnswerSize + 1);
        if (answer.endsWith('\n')) {
            answer.chop(1);
            return Handover::Answered;
        }
        answer.clear();
    }
    if (!lockOwnerRuns())
        return Handover::NotRunning;
    return Handover::NoAnswer;
}

RCSingleInstance::Handover RCSingleInstance::connectToRunningInstance(QLocalSocket &socket) const
{
    if (m_socketPath.isEmpty())
        return Handover::NoAnswer;
    // Long enough to wait behind the few connections the running instance queues, each dropped within
    // requestTimeout when it says nothing.
    const QDeadlineTimer connectDeadline(connectTimeout);
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(static_cast<int>(connectDeadline.remainingTime())))
            return Handover::Answered;
        socket.abort();
        if (!lockOwnerRuns())
            return Handover::NotRunning;
        if (connectDeadline.hasExpired())
            return Handover::NoAnswer;
        QThread::msleep(static_cast<unsigned long>(connectRetryInterval.count()));
    }
}

bool RCSingleInstance::lockOwnerRuns() const
{
    if (!QFileInfo::exists(m_lockPath))
        return false;
    qint64 pid = 0;
    QString hostname;
    QString application;
    // A start that only asks (for the status) holds no lock of its own, yet reads the owner's all the same.
    const QLockFile reader(m_lockPath);
    const QLockFile &lock = m_lock ? *m_lock : reader;
    // Unreadable while its owner, which has just made it, still writes it.
    if (!lock.getLockInfo(&pid, &hostname, &application))
        return true;
    if (pid <= 0 || (!hostname.isEmpty() && hostname != QSysInfo::machineHostName()))
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void RCSingleInstance::acceptConnections()
{
    while (m_openConnections < maximumConnections && m_server->hasPendingConnections()) {
        if (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    }
}

void RCSingleInstance::serve(QLocalSocket *socket)
{
    ++m_openConnections;
    socket->setReadBufferSize(maximumRequestSize);
    connect(socket, &QObject::destroyed, this, [this](QObject *gone) {
        // A follower no longer holds one of the places for short requests.
        if (m_followers.removeIf([gone](const QLocalSocket *follower) { return follower == gone; }) > 0)
            return;
        --m_openConnections;
        // Connections left waiting while all places were taken.
        QTimer::singleShot(0, this, &RCSingleInstance::acceptConnections);
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // However slowly it arrives, the request must be complete within the time; then the place is freed.
    auto *requestTimer = new QTimer(socket);
    requestTimer->setObjectName(QStringLiteral("requestTimer"));
    requestTimer->setSingleShot(true);
    connect(requestTimer, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    requestTimer->start(requestTimeout);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    if (socket->bytesAvailable() > 0)
        readRequest(socket);
}

void RCSingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // Nothing but the one short request is expected; anything longer is not ours.
        if (socket->bytesAvailable() >= maximumRequestSize) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const QByteArray line = socket->readLine(maximumRequestSize + 1);
    if (line == showWindowMessage.toUtf8()) {
        qCInfo(lcSingleInstance) << "Another start asked for the window";
        emit showWindowRequested();
        // The asking start waits for this before it tells its user that the window opens.
        socket->write(acknowledgement);
        socket->flush();
    } else if (line == followRequest && m_statusProvider) {
        addFollower(socket);
        return;
    } else if (m_commandHandler &&
               (line == restartRouterRequest || line == shutdownRouterRequest || line == shutdownRouterNowRequest)) {
        const auto command = line == restartRouterRequest    ? RCScriptedRouterCommand::Command::Restart
                             : line == shutdownRouterRequest ? RCScriptedRouterCommand::Command::Shutdown
                                                             : RCScriptedRouterCommand::Command::ShutdownNow;
        socket->write(m_commandHandler(command) + '\n');
        socket->flush();
    } else if (line == statusRequest && m_statusProvider) {
        const QByteArray report = m_statusProvider();
        // One line within the bound, or nothing the asking side could take for a report.
        if (report.size() < maximumAnswerSize && !report.contains('\n')) {
            socket->write(report + '\n');
            socket->flush();
        } else {
            qCWarning(lcSingleInstance) << "Status report of" << report.size() << "bytes not sent";
        }
    }
    socket->disconnectFromServer();
    socket->deleteLater();
}

void RCSingleInstance::addFollower(QLocalSocket *socket)
{
    if (m_followers.size() >= maximumFollowers) {
        qCWarning(lcSingleInstance) << "Already" << m_followers.size() << "followers of the status; one more refused";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // No request timeout any more: a follower stays as long as it reads. Whatever else it sends is dropped.
    delete socket->findChild<QTimer *>(QStringLiteral("requestTimer"), Qt::FindDirectChildrenOnly);
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->skip(socket->bytesAvailable()); });
    m_followers.append(socket);
    --m_openConnections;
    QTimer::singleShot(0, this, &RCSingleInstance::acceptConnections);
    qCInfo(lcSingleInstance) << "A follower of the status joined;" << m_followers.size() << "now";
    const QByteArray report = m_statusProvider();
    if (report.size() >= maximumAnswerSize || report.contains('\n') || !sendReport(socket, report, maximumAnswerSize)) {
        socket->abort();
        socket->deleteLater();
    }
}

void RCSingleInstance::publishStatus(const QByteArray &report)
{
    if (m_followers.isEmpty())
        return;
    if (report.size() >= maximumAnswerSize || report.contains('\n')) {
        qCWarning(lcSingleInstance) << "Status report of" << report.size() << "bytes not sent";
        return;
    }
    const QList<QLocalSocket *> followers = m_followers;
    for (QLocalSocket *socket : followers) {
        // One already dropped leaves the list once it is gone.
        if (socket->state() != QLocalSocket::ConnectedState || sendReport(socket, report, maximumFollowerBacklog))
            continue;
        qCWarning(lcSingleInstance) << "A follower of the status stopped reading; dropped";
        socket->abort();
        socket->deleteLater();
    }
}

bool RCSingleInstance::sendReport(QLocalSocket *socket, const QByteArray &report, qint64 backlog)
{
    if (socket->state() != QLocalSocket::ConnectedState || socket->bytesToWrite() + report.size() + 1 > backlog)
        return false;
    socket->write(report + '\n');
    socket->flush();
    return true;
}
