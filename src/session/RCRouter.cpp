// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouter.h"

#include "api/RCI2PControl.h"
#include "api/RCJsonRpcClient.h"
#include "api/RCRouterApi.h"
#include "api/RCRouterProxy.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterParentManager.h"

#include <QLoggingCategory>

// Joins a connection that signs in with a poller that asks an active router for its values, and
// passes their signals on as one session. The connection's success starts the poller on the
// connection's current proxy, and the poller's report of a lost connection goes back to the
// connection, whose leaving the active state stops the poller again. Router kind, lifecycle status
// and the result of a look at local processes are kept here, and changed only through the slots
// and setters below.
Q_LOGGING_CATEGORY(lcSession, "quillmere.session")

RCRouter::RCRouter(RCRouterConnectionSettings connectionSettings, RCCredentialStore *credentialStore,
                   RCHttpTransport *transport, RCNotificationCenter *notificationCenter, QObject *parent)
    : QObject(parent)
    , m_connection(new RCRouterConnection(std::move(connectionSettings), credentialStore, transport, this))
    , m_poller(new RCRouterPoller(
          this, notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter(), this))
{
    connect(m_connection, &RCRouterConnection::authenticatingChanged, this, &RCRouter::setAuthenticating);
    connect(m_connection, &RCRouterConnection::didBecomeActive, this, &RCRouter::connectionDidBecomeActive);
    connect(m_connection, &RCRouterConnection::didLeaveActive, this, &RCRouter::connectionDidLeaveActive);
    // Looked at before anyone hears of the failure, so the banner and notification can say what it found.
    connect(m_connection, &RCRouterConnection::authenticationDidFail, this, &RCRouter::lookForLocalRouter);
    connect(m_connection, &RCRouterConnection::authenticationDidFail, this, &RCRouter::authenticationDidFail);
    connect(m_connection, &RCRouterConnection::routerKindObserved, this, &RCRouter::setRouterKind);
    connect(m_connection, &RCRouterConnection::routerInfoOutdated, m_poller, &RCRouterPoller::invalidateRouterInfo);
    // The manager is set after construction and may be absent, so it is looked up each time the
    // signal arrives, not captured here.
    connect(m_connection, &RCRouterConnection::connectionSettingsChanged, this, [this] {
        if (m_parentManager)
            m_parentManager->routerDidUpdateConnectionSettings(this);
    });
    connect(m_connection, &RCRouterConnection::endpointAdopted, this, [this] {
        if (m_parentManager)
            m_parentManager->routerDidAdoptEndpoint(this);
    });
    connect(m_poller, &RCRouterPoller::routerKindObserved, this, &RCRouter::setRouterKind);
    // This closes the circle: the connection leaves its active state on this call, and that in
    // turn stops the poller through connectionDidLeaveActive().
    connect(m_poller, &RCRouterPoller::connectionLost, m_connection, &RCRouterConnection::connectionLost);
    connect(m_poller, &RCRouterPoller::answeringChanged, this, &RCRouter::answeringChanged);
}

RCRouter::~RCRouter() = default;

void RCRouter::start()
{
    m_connection->start();
}

// The poller is stopped here directly, so ending the session does not depend on the connection
// announcing that it left the active state.
void RCRouter::terminate()
{
    m_connection->terminate();
    m_poller->stop();
}

bool RCRouter::endpointIsLocal() const
{
    return RCJsonRpcClient::isLoopbackHost(connectionSettings().host().value_or(QString()));
}

void RCRouter::lookForLocalRouter(RCFailureKind kind)
{
    // Any other failure makes an earlier finding stale, so it is dropped.
    if (kind != RCFailureKind::NothingListens || !endpointIsLocal() || !m_processFinder.looks()) {
        m_localRouterScan.reset();
        return;
    }
    // A look reads every process's command line: once a minute is enough for a router that was started.
    const auto now = std::chrono::steady_clock::now();
    // The interval counts only while a finding is kept. With failures every 2 s the finding of
    // second 0 serves until second 60, but after a reset the next failure looks again at once.
    if (m_localRouterScan && m_lastLocalRouterScan && now - *m_lastLocalRouterScan < localRouterScanInterval)
        return;
    m_lastLocalRouterScan = now;
    m_localRouterScan = LocalRouterScan{m_processFinder.find()};
    if (m_localRouterScan->router && !m_localRouterScan->router->controlEnabled)
        qCInfo(lcSession).noquote() << QStringLiteral(
                                           "A router runs on this computer with I2PControl switched off (%1)")
                                           .arg(m_localRouterScan->router->configPath);
}

void RCRouter::connectionDidBecomeActive()
{
    m_localRouterScan.reset();
    setActive(true);
    setLifecycleStatus(RCLifecycleStatus::Idle);
    // Bound and proxy are taken anew at each activation, since the connection may have moved to
    // another endpoint while signing in. The bound is set before the first poll can start.
    m_poller->setAnswerBound(endpointIsLocal() ? RCRouterPoller::localAnswerBound : RCRouterPoller::remoteAnswerBound);
    m_poller->start(m_connection->proxy());
}

void RCRouter::connectionDidLeaveActive()
{
    setActive(false);
    setLifecycleStatus(RCLifecycleStatus::Inactive);
    m_poller->stop();
}

QUrl RCRouter::consoleURL() const
{
    const RCRouterConnectionSettings &settings = connectionSettings();
    const QString host = settings.host().value_or(QString());
    quint64 port = settings.consolePort();
    // Only the stock console port is swapped for i2pd's own; a port that differs from it is used
    // as configured.
    if (port == RCI2PControl::consolePort && m_routerKind == RCRouterKind::I2pd)
        port = RCI2PControl::i2pdConsolePort;
    // The port is a quint64 and is narrowed to int below, so the range is checked first: 65535
    // passes, 65536 gives an invalid URL.
    if (host.isEmpty() || port == 0 || port > 65535)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(static_cast<int>(port));
    // A host that is no host name or address (a path, a user part, spaces) leaves the address invalid.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

bool RCRouter::acceptsStockPasswordFromAfar() const
{
    // An empty host does not count as local, so without this check it would pass for a router on
    // another computer.
    const bool hasHost = !connectionSettings().host().value_or(QString()).isEmpty();
    return m_active && m_connection->signedInWithStockPassword() && hasHost && !endpointIsLocal();
}

void RCRouter::setRouterKind(RCRouterKind kind)
{
    if (kind == RCRouterKind::Unknown || kind == m_routerKind)
        return;
    qCInfo(lcSession).noquote() << "Router kind:" << RCRouterKindDetector::name(kind);
    m_routerKind = kind;
    m_poller->setRouterKind(kind);
    emit routerKindChanged(kind);
}

void RCRouter::restartRouterGracefully(bool graceful)
{
    // Returning here leaves the lifecycle status alone, so the session does not claim a restart
    // that was never sent.
    if (!canRestartRouter()) {
        qCWarning(lcSession) << "This router cannot restart itself; restart not sent";
        return;
    }
    m_poller->sendCommand(graceful ? RCRouterManagerRestartGraceful : RCRouterManagerRestart);
    setLifecycleStatus(graceful ? RCLifecycleStatus::RestartingGracefully : RCLifecycleStatus::Restarting);
}

void RCRouter::shutdownRouterGracefully(bool graceful)
{
    m_poller->sendCommand(graceful ? RCRouterManagerShutdownGraceful : RCRouterManagerShutdown);
    setLifecycleStatus(graceful ? RCLifecycleStatus::ShuttingDownGracefully : RCLifecycleStatus::ShuttingDown);
}

void RCRouter::setActive(bool active)
{
    m_active = active;
    emit activeChanged(active);
}

void RCRouter::setAuthenticating(bool authenticating)
{
    m_authenticating = authenticating;
    emit authenticatingChanged(authenticating);
}

std::optional<RCNetworkHealth> RCRouter::networkHealth() const
{
    // The poller can still hold values from before a failure or the end of the session; judging
    // those would present an old state as the current one.
    if (!m_active || !routerInfo() || pollError())
        return std::nullopt;
    return RCNetworkHealth::assess(*routerInfo(), m_routerKind, m_networkGracePeriod);
}

// Compares the new status with the old one, so the member is overwritten only after the clock is
// settled. A graceful shutdown asked for at 12:00 and hurried at 12:05 keeps 12:00; going back to
// Idle clears the time.
void RCRouter::setLifecycleStatus(RCLifecycleStatus status)
{
    // The first command asked starts the clock; "shut down now" after a graceful one keeps it.
    if (!isCommandAsked(status))
        m_commandAskedAt.reset();
    else if (!isCommandAsked(m_lifecycleStatus) || !m_commandAskedAt)
        m_commandAskedAt = QDateTime::currentDateTimeUtc();
    m_lifecycleStatus = status;
    emit lifecycleStatusChanged(status);
}
