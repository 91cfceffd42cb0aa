// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouterKindDetector.h"
#include "session/RCRouterTaskManager.h"
#include "session/RCRouterTaskManagerDelegate.h"
#include "settings/RCRouterConnectionSettings.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class RCHttpTransport;
class QTimer;
class RCCredentialStore;
class RCNotificationCenter;
class RCRouterInfo;
class RCRouterParentManager;
class RCRouterProxy;
class RCStateMachine;
class RCTask;

inline const QString RCRouterDidUpdateRouterInfoNotification =
    QStringLiteral("RCRouterDidUpdateRouterInfoNotification");
inline const QString RCRouterDidUpdateBandwidthNotification = QStringLiteral("RCRouterDidUpdateBandwidthNotification");

// One session with one router. A state machine validates a stored token with "Echo" or authenticates,
// retries every 2 seconds while that fails, and settles in Active, where a task pool polls the router.
class RCRouter : public QObject, public RCRouterTaskManagerDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool authenticating READ isAuthenticating NOTIFY authenticatingChanged)
    Q_PROPERTY(qint64 lifecycleStatus READ lifecycleStatus NOTIFY lifecycleStatusChanged)
    Q_PROPERTY(RCRouterKind routerKind READ routerKind NOTIFY routerKindChanged)

public:
    static constexpr qint64 apiVersion = 1;
    static constexpr std::chrono::milliseconds authRetryInterval{2000};
    static constexpr quint64 maxAuthRetryCount = 3;
    static constexpr quint64 measurementsCapacity = 500;
    // The bandwidth values are the router's own 15-second averages: sampled every 3 seconds while someone
    // watches the graph, and once per averaging period while nobody does.
    static constexpr double watchedBandwidthFrequency = 3.0;
    static constexpr double unwatchedBandwidthFrequency = 15.0;
    static const QString echoString;
    static const QString passwordAccount;
    static const QString defaultPassword;
    // The Java router's built-in control endpoint, http://127.0.0.1:7657/jsonrpc/, the one place that
    // first-run discovery looks besides the configured endpoint.
    static const QString builtInEndpointHost;
    static constexpr quint64 builtInEndpointPort = 7657;

    // The credential store holds the API password; without one the default password is used.
    RCRouter(RCRouterConnectionSettings connectionSettings, RCCredentialStore *credentialStore = nullptr,
             RCHttpTransport *transport = nullptr, RCNotificationCenter *notificationCenter = nullptr,
             QObject *parent = nullptr);
    ~RCRouter() override;

    void start();
    void terminate();

    const RCRouterConnectionSettings &connectionSettings() const { return m_connectionSettings; }
    bool isActive() const { return m_active; }
    bool isAuthenticating() const { return m_authenticating; }
    qint64 lifecycleStatus() const { return m_lifecycleStatus; }
    const std::optional<RCError> &lastError() const { return m_lastError; }
    // Whether the latest authentication could not read the stored password because the keyring was locked (or
    // did not answer), and so tried the stock password.
    bool keyringWasLocked() const { return m_keyringLocked; }
    // Which router answers, from its answers so far. It stays with the session once told: an answer that
    // says nothing (or contradicts itself) keeps it, an answer of the other kind changes it.
    RCRouterKind routerKind() const { return m_routerKind; }
    void setRouterKind(RCRouterKind kind);
    // i2pd has no restart command: it answers "Restart" unreadably and goes on running.
    bool canRestartRouter() const { return m_routerKind != RCRouterKind::I2pd; }
    RCRouterInfo *routerInfo() const { return m_routerInfo.get(); }
    const RCBWMeasurementBuffer &measurementsBuffer() const { return m_measurementsBuffer; }
    RCRouterProxy *proxy() const { return m_proxy; }
    RCRouterTaskManager *taskManager() const { return m_taskManager; }
    quint64 authRetryCounter() const { return m_authRetryCounter; }
    std::optional<QString> currentState() const;
    RCRouterParentManager *parentManager() const { return m_parentManager; }
    void setParentManager(RCRouterParentManager *manager) { m_parentManager = manager; }

    // The endpoint "https://host:port", or "http://host:port/jsonrpc/" for the built-in form; an IPv6 literal
    // gets its brackets. Invalid when host and port do not name exactly that endpoint.
    static QUrl routerURL(const QString &host, quint64 port, RCRouterEndpointForm form = RCRouterEndpointForm::Https);

    // First-run discovery: while nothing listens at the configured endpoint, each authentication also tries
    // the built-in endpoint, and the session moves there for good when it answers. Off unless the manager
    // turns it on (only for the default endpoint that has never answered).
    bool isEndpointDiscoveryEnabled() const { return m_endpointDiscovery; }
    void setEndpointDiscoveryEnabled(bool enabled) { m_endpointDiscovery = enabled; }

    // Tests shorten the wait; the application keeps the default.
    void setAuthRetryInterval(std::chrono::milliseconds interval) { m_authRetryInterval = interval; }
    // Tests poll faster on a clock of their own; the application keeps a 1 s poll on the steady clock.
    void setTaskPoolTiming(std::chrono::milliseconds pollInterval, RCRouterTaskManager::Clock clock)
    {
        m_taskPollInterval = pollInterval;
        m_taskClock = std::move(clock);
    }

    // Polling and commands, while Active.
    void startActivity();
    void stopActivity();
    void postTask(std::shared_ptr<RCTask> task);
    void postPeriodicRouterInfoUpdateTask();
    void cancelPeriodicRouterInfoTask();
    // Keeps the 3-second bandwidth cadence while the main view is hidden too.
    bool samplesBandwidthWhileHidden() const { return m_sampleBandwidthWhileHidden; }
    void setSampleBandwidthWhileHidden(bool sample);
    // The least time between two bandwidth samples now: short while the main view polls the status
    // (it posts "PeriodicRouterInfo" while shown) or when asked to sample while hidden.
    double bandwidthFrequency() const;
    void didUpdateRouterInfo(const QJsonObject &response);
    void didUpdateBandwidth(const QJsonObject &response);
    void invalidateRouterInfo();
    void restartRouterGracefully(bool graceful);
    void shutdownRouterGracefully(bool graceful);
    void cancelRestart();
    void cancelShutdown();

    // A failed task in the URL-loading domain means the router is gone.
    void eventConnectionError(const RCError &error);

    void routerTaskManagerTaskDidFail(RCRouterTaskManager *manager, RCTask *task, const RCError &error) override;

    // A bandwidth value as a single-precision number: a string as the decimal number it begins with.
    static double bandwidthValue(const QJsonValue &value);

signals:
    // Emitted on every assignment, also when the value stays the same.
    void activeChanged(bool active);
    void authenticatingChanged(bool authenticating);
    void lifecycleStatusChanged(qint64 lifecycleStatus);
    // Emitted only when the kind changes.
    void routerKindChanged(RCRouterKind kind);

private:
    void initializeStateMachine();
    void prepareStateMachine(RCStateMachine &machine);
    bool fireEvent(const QString &event);

    void eventStart();
    void eventValidateToken();
    void eventAuthenticate();
    void eventTokenValid();
    void eventAuthenticationSucceeded();
    void eventAuthenticationFailedWithError(const RCError &error);
    void eventRetryAuthentication();

    void validateAuthToken();
    void authTokenValidationSucceeded();
    void authTokenValidationFailedWithError(const RCError &error);
    void startAuthentication();
    void authenticateWithPassword(const QString &password, quint64 attempt);
    void didFinishAuthenticationWithServerApi(qint64 serverApi, const std::optional<QString> &sessionToken,
                                              const std::optional<RCError> &error);
    static bool isInvalidatingAuthTokenError(const RCError &error);
    void authenticationFailed(const RCError &error, const QString &password, quint64 attempt);
    void probeBuiltInEndpoint(const RCError &primaryError, const QString &password, quint64 attempt);
    void adoptBuiltInEndpoint(RCRouterProxy *proxy);
    bool isCurrentAuthentication(quint64 attempt) const;
    void waitForAuthRetry();
    void authRetryTimerFired();
    void stopAuthRetryTimer();

    void postRouterInfoUpdateTask();
    void addPeriodicTasks();
    void addBandwidthUpdateTask();
    // Brings the bandwidth task to the cadence of the moment; moving to the short one samples at once
    // when the last sample is older than that.
    void updateBandwidthCadence();
    void notifyDidUpdateRouterInfo();

    void setActive(bool active);
    void setAuthenticating(bool authenticating);
    void setLifecycleStatus(qint64 status);

    RCRouterConnectionSettings m_connectionSettings;
    QPointer<RCCredentialStore> m_credentialStore;
    RCHttpTransport *m_transport;
    RCNotificationCenter *m_notificationCenter;

    bool m_active = false;
    bool m_authenticating = false;
    qint64 m_lifecycleStatus = -1;
    RCRouterKind m_routerKind = RCRouterKind::Unknown;
    std::optional<RCError> m_lastError;
    std::unique_ptr<RCRouterInfo> m_routerInfo;
    RCBWMeasurementBuffer m_measurementsBuffer{measurementsCapacity};
    RCRouterProxy *m_proxy = nullptr;
    RCRouterTaskManager *m_taskManager = nullptr;
    std::unique_ptr<RCStateMachine> m_stateMachine;
    QTimer *m_authRetryTimer = nullptr;
    quint64 m_authRetryCounter = 0;
    RCRouterParentManager *m_parentManager = nullptr;
    std::chrono::milliseconds m_authRetryInterval = authRetryInterval;
    std::chrono::milliseconds m_taskPollInterval = RCRouterTaskManager::pollWhenDue;
    RCRouterTaskManager::Clock m_taskClock;
    // Numbers authentication attempts, so a password read that answers late cannot start a stale one.
    quint64 m_authAttempt = 0;
    bool m_endpointDiscovery = false;
    bool m_sampleBandwidthWhileHidden = false;
    bool m_keyringLocked = false;
};
