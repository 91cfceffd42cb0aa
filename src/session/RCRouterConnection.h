// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"
#include "platform/RCListeningSocketOwner.h"
#include "platform/RCRepeatedLineFilter.h"
#include "session/RCFailureKind.h"
#include "session/RCRouterKindDetector.h"
#include "settings/RCRouterConnectionSettings.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

class QTimer;
class RCCredentialStore;
class RCHttpTransport;
class RCRouterProxy;
class RCStateMachine;

// The connecting half of a session: a state machine that validates a stored token with "Echo" or signs in
// with the password, waits and tries again while that fails, and settles in Active. Everything that
// follows from Active (polling, commands) belongs to the session's poller.
class RCRouterConnection : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle,
        ValidatingToken,
        Authenticating,
        WaitingAuthRetry,
        Active,
    };
    Q_ENUM(State)

    static constexpr qint64 apiVersion = 1;
    static constexpr std::chrono::milliseconds authRetryInterval{2000};
    // A refused password is tried again after the retry interval, then twice as long each time up to this:
    // every refusal puts a line with the password into the router's log.
    static constexpr std::chrono::milliseconds longestRefusalRetryInterval{5 * 60 * 1000};
    // After this many failed sign-ins in a row, what the router told before is too old to show.
    static constexpr quint64 maxAuthRetryCount = 3;
    static const QString echoString;
    static const QString passwordAccount;
    static const QString defaultPassword;

    RCRouterConnection(RCRouterConnectionSettings connectionSettings, RCCredentialStore *credentialStore,
                       RCHttpTransport *transport, QObject *parent = nullptr);
    ~RCRouterConnection() override;

    void start();
    // Stops for good, without the exit actions: the session keeps the values it showed last.
    void terminate();
    // A request of the active session failed in the transport: the router is gone, sign in again.
    void connectionLost(const RCError &error);
    // Signs in now instead of at the next retry (the user asked, or the stored password changed).
    void retryNow();

    std::optional<State> state() const;
    const RCRouterConnectionSettings &connectionSettings() const { return m_connectionSettings; }
    const std::optional<RCError> &lastError() const { return m_lastError; }
    bool keyringWasLocked() const { return m_keyringLocked; }
    // Whether the last password sent came from the keyring (or was the stock one).
    bool sentStoredPassword() const { return m_sentStoredPassword; }
    // The last sign-in that succeeded used the stock password (a session resumed with a token does not know).
    bool signedInWithStockPassword() const { return m_signedInWithStockPassword; }
    // When the next sign-in is due while waiting for it.
    std::optional<QDateTime> nextAuthRetry() const;
    // The wait before the next sign-in after this many refusals in a row.
    static std::chrono::milliseconds refusalRetryInterval(quint64 refusals, std::chrono::milliseconds base);
    RCRouterProxy *proxy() const { return m_proxy; }
    // The account of another user of this computer that holds the port of a plain-HTTP endpoint here, as
    // found before the latest sign-in: the password and token go to that user in clear.
    const std::optional<uint> &foreignEndpointHolder() const { return m_foreignEndpointHolder; }

    bool isEndpointDiscoveryEnabled() const { return m_endpointDiscovery; }
    void setEndpointDiscoveryEnabled(bool enabled) { m_endpointDiscovery = enabled; }
    void setAuthRetryInterval(std::chrono::milliseconds interval) { m_authRetryInterval = interval; }
    // The clock that times the log's summaries of repeated failures.
    void setClock(const RCRepeatedLineFilter::Clock &clock);

signals:
    void authenticatingChanged(bool authenticating);
    void didBecomeActive();
    void didLeaveActive();
    void authenticationDidFail(RCFailureKind kind);
    // What the router's answer to a sign-in says of its kind.
    void routerKindObserved(RCRouterKind kind);
    // The sign-ins have failed for long enough that the router's last answer is old news.
    void routerInfoOutdated();
    // A new token or a new pin: to be stored before anything else happens.
    void connectionSettingsChanged();
    // First-run discovery moved the session to the built-in endpoint.
    void endpointAdopted();

private:
    void initializeStateMachine();
    void prepareStateMachine(RCStateMachine &machine);
    bool fireEvent(const QString &event);

    void eventStart();
    void eventAuthenticationFailedWithError(const RCError &error);

    void validateAuthToken();
    void startAuthentication();
    void authenticateWithPassword(const QString &password, quint64 attempt);
    void didFinishAuthentication(const std::optional<QString> &sessionToken, const std::optional<RCError> &error);
    void authenticationFailed(const RCError &error, const QString &password, quint64 attempt);
    void probeBuiltInEndpoint(const RCError &primaryError, const QString &password, quint64 attempt);
    void adoptBuiltInEndpoint(RCRouterProxy *proxy);
    // Whether this user or the system holds the built-in endpoint's port; a Warning says why not.
    bool builtInEndpointIsTrusted();
    void checkEndpointHolder();
    bool isCurrentAuthentication(quint64 attempt) const;
    void waitForAuthRetry();
    void stopAuthRetryTimer();
    void credentialsChanged();

    RCRouterConnectionSettings m_connectionSettings;
    QPointer<RCCredentialStore> m_credentialStore;
    RCHttpTransport *m_transport;
    std::optional<RCError> m_lastError;
    RCRouterProxy *m_proxy = nullptr;
    std::unique_ptr<RCStateMachine> m_stateMachine;
    QTimer *m_authRetryTimer = nullptr;
    quint64 m_authRetryCounter = 0;
    quint64 m_refusalsInARow = 0;
    std::optional<QDateTime> m_nextAuthRetry;
    std::chrono::milliseconds m_authRetryInterval = authRetryInterval;
    // Numbers authentication attempts, so a password read that answers late cannot start a stale one.
    quint64 m_authAttempt = 0;
    bool m_endpointDiscovery = false;
    bool m_keyringLocked = false;
    bool m_sentStoredPassword = false;
    bool m_signedInWithStockPassword = false;
    RCListeningSocketOwner m_socketOwner;
    std::optional<uint> m_foreignEndpointHolder;
    // While the router stays away or keeps refusing, each try fails alike: the log tells it once a minute.
    RCRepeatedLineFilter m_failureLines;
    RCRepeatedLineFilter m_keyringLines;
    RCRepeatedLineFilter m_discoveryLines;
};
