// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"
#include "platform/RCRouterProcessFinder.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCFailureKind.h"
#include "session/RCLifecycleStatus.h"
#include "session/RCNetworkHealth.h"
#include "session/RCRouterConnection.h"
#include "session/RCRouterKindDetector.h"
#include "session/RCRouterPoller.h"
#include "session/RCRouterTaskManager.h"
#include "settings/RCRouterConnectionSettings.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>

class RCCredentialStore;
class RCHttpTransport;
class RCNotificationCenter;
class RCRouterInfo;
class RCRouterParentManager;

// One session with one router: its connection signs in and keeps trying while that fails; once active,
// its poller polls the router and sends the commands. The session joins the two and is what the manager,
// the views and the notifications see.
class RCRouter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool authenticating READ isAuthenticating NOTIFY authenticatingChanged)
    Q_PROPERTY(RCLifecycleStatus lifecycleStatus READ lifecycleStatus NOTIFY lifecycleStatusChanged)
    Q_PROPERTY(RCRouterKind routerKind READ routerKind NOTIFY routerKindChanged)

public:
    using State = RCRouterConnection::State;

    static constexpr std::chrono::milliseconds authRetryInterval = RCRouterConnection::authRetryInterval;
    static constexpr quint64 measurementsCapacity = RCRouterPoller::measurementsCapacity;
    static inline const QString &passwordAccount = RCRouterConnection::passwordAccount;
    static inline const QString &defaultPassword = RCRouterConnection::defaultPassword;

    // The credential store holds the API password; without one the default password is used.
    RCRouter(RCRouterConnectionSettings connectionSettings, RCCredentialStore *credentialStore = nullptr,
             RCHttpTransport *transport = nullptr, RCNotificationCenter *notificationCenter = nullptr,
             QObject *parent = nullptr);
    ~RCRouter() override;

    void start();
    // Ends the session for good. It keeps the values it showed last.
    void terminate();

    const RCRouterConnectionSettings &connectionSettings() const { return m_connection->connectionSettings(); }
    // Nothing before the session starts and after it ends.
    std::optional<State> state() const { return m_connection->state(); }
    bool isActive() const { return m_active; }
    bool isAuthenticating() const { return m_authenticating; }
    RCLifecycleStatus lifecycleStatus() const { return m_lifecycleStatus; }
    // Active, and no restart or shutdown asked for yet: the router takes a command.
    bool acceptsCommands() const { return m_lifecycleStatus == RCLifecycleStatus::Idle; }
    const std::optional<RCError> &lastError() const { return m_connection->lastError(); }
    // Whether the latest authentication could not read the stored password because the keyring was locked (or
    // did not answer), and so tried the stock password.
    bool keyringWasLocked() const { return m_connection->keyringWasLocked(); }
    bool sentStoredPassword() const { return m_connection->sentStoredPassword(); }
    // Signed in with the stock password to a router on another computer: whoever reaches it can do the same.
    bool acceptsStockPasswordFromAfar() const;
    // A plain-HTTP endpoint on this computer whose port another user holds: that user reads what is sent.
    bool endpointHeldByAnotherUser() const { return m_connection->foreignEndpointHolder().has_value(); }
    std::optional<QDateTime> nextAuthRetry() const { return m_connection->nextAuthRetry(); }
    // Signs in at once while waiting to try again.
    void retryNow() { m_connection->retryNow(); }
    // Which router answers, from its answers so far. It stays with the session once told: an answer that
    // says nothing (or contradicts itself) keeps it, an answer of the other kind changes it.
    RCRouterKind routerKind() const { return m_routerKind; }
    // i2pd has no restart command: it answers "Restart" unreadably and goes on running.
    bool canRestartRouter() const { return m_routerKind != RCRouterKind::I2pd; }
    const RCRouterInfo *routerInfo() const { return m_poller->routerInfo(); }
    // While active: the error of the latest poll once polls keep failing (the router answers, but not with
    // its values); what it said before is stale then.
    const std::optional<RCError> &pollError() const { return m_poller->pollError(); }
    // Active, but a poll has waited past its bound (8 s on this computer, 20 s across a network): the
    // router hangs, or is too busy to answer. The poll error says so meanwhile.
    bool isAnswering() const { return m_poller->isAnswering(); }
    std::chrono::milliseconds notAnsweringFor() const { return m_poller->notAnsweringFor(); }
    // How the router stands on the I2P network, from its latest status answer; nothing while the session is
    // not active or has no answer yet.
    std::optional<RCNetworkHealth> networkHealth() const;
    // How long after its start a router still joining the network is not cautioned about.
    std::chrono::seconds networkGracePeriod() const { return m_networkGracePeriod; }
    void setNetworkGracePeriod(std::chrono::seconds period) { m_networkGracePeriod = period; }
    // When the restart or shutdown the lifecycle status names was asked for; nothing while none is.
    const std::optional<QDateTime> &commandAskedAt() const { return m_commandAskedAt; }
    const RCBWMeasurementBuffer &measurementsBuffer() const { return m_poller->measurementsBuffer(); }
    // The router's web console, "http://host:port": the Java router's on the record's console port, i2pd's
    // on its own. Invalid when the host names no host.
    QUrl consoleURL() const;
    RCRouterParentManager *parentManager() const { return m_parentManager; }
    void setParentManager(RCRouterParentManager *manager) { m_parentManager = manager; }

    // First-run discovery: while nothing listens at the configured endpoint, each authentication also asks
    // the built-in endpoint, with no secret, and the session moves there for good when a router answers and
    // this user or the system holds the port; only then is the password sent. Off unless the manager turns
    // it on (only for the default endpoint that has never answered).
    bool isEndpointDiscoveryEnabled() const { return m_connection->isEndpointDiscoveryEnabled(); }
    void setEndpointDiscoveryEnabled(bool enabled) { m_connection->setEndpointDiscoveryEnabled(enabled); }

    // Someone looks at the router's values (the window is open): its status is polled every 2 seconds and
    // the bandwidth every 3.
    bool isWatched() const { return m_poller->isWatched(); }
    void setWatched(bool watched) { m_poller->setWatched(watched); }
    // Keeps the 3-second bandwidth cadence while nobody watches too.
    bool samplesBandwidthWhileHidden() const { return m_poller->samplesBandwidthWhileHidden(); }
    void setSampleBandwidthWhileHidden(bool sample) { m_poller->setSampleBandwidthWhileHidden(sample); }
    std::chrono::milliseconds bandwidthInterval() const { return m_poller->bandwidthInterval(); }

    // Sent while active; the status says what was asked either way.
    void restartRouterGracefully(bool graceful);
    void shutdownRouterGracefully(bool graceful);

    // What a look at this computer's processes found while nothing listened at a local endpoint: a router
    // running without its control API, or (an empty router) that no router seems to run. Nothing when the
    // endpoint is on another computer, something listens, or no look was taken yet.
    static constexpr std::chrono::seconds localRouterScanInterval{60};
    struct LocalRouterScan
    {
        std::optional<RCRouterProcessFinder::Router> router;
    };
    const std::optional<LocalRouterScan> &localRouterScan() const { return m_localRouterScan; }
    // Tests look into a process folder of their own.
    void setProcessFinder(const RCRouterProcessFinder &finder) { m_processFinder = finder; }

    // Tests shorten the wait; the application keeps the default.
    void setAuthRetryInterval(std::chrono::milliseconds interval) { m_connection->setAuthRetryInterval(interval); }
    // Tests poll faster on a clock of their own; the application sleeps until the next task is due.
    void setTaskPoolTiming(std::chrono::milliseconds pollInterval, RCRouterTaskManager::Clock clock)
    {
        m_connection->setClock(clock);
        m_poller->setTaskPoolTiming(pollInterval, std::move(clock));
    }

signals:
    // Emitted on every assignment, also when the value stays the same.
    void activeChanged(bool active);
    void authenticatingChanged(bool authenticating);
    void lifecycleStatusChanged(RCLifecycleStatus lifecycleStatus);
    // Emitted only when the kind changes.
    void routerKindChanged(RCRouterKind kind);
    // An authentication failed and the session waits to try again; `lastError` holds the error.
    void authenticationDidFail(RCFailureKind kind);
    // While active: a poll went past its answer bound (false), or the router answered again (true).
    void answeringChanged(bool answering);

private:
    void connectionDidBecomeActive();
    void connectionDidLeaveActive();
    void setRouterKind(RCRouterKind kind);
    void setActive(bool active);
    void setAuthenticating(bool authenticating);
    void setLifecycleStatus(RCLifecycleStatus status);
    void lookForLocalRouter(RCFailureKind kind);
    // The endpoint is on this computer's loopback (an empty host is on no computer).
    bool endpointIsLocal() const;

    RCRouterConnection *m_connection;
    RCRouterProcessFinder m_processFinder;
    std::optional<LocalRouterScan> m_localRouterScan;
    std::optional<std::chrono::steady_clock::time_point> m_lastLocalRouterScan;
    RCRouterPoller *m_poller;
    bool m_active = false;
    bool m_authenticating = false;
    RCLifecycleStatus m_lifecycleStatus = RCLifecycleStatus::Inactive;
    RCRouterKind m_routerKind = RCRouterKind::Unknown;
    RCRouterParentManager *m_parentManager = nullptr;
    std::chrono::seconds m_networkGracePeriod = RCNetworkHealth::defaultGracePeriod;
    std::optional<QDateTime> m_commandAskedAt;
};
