// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouterConnection.h"

#include "api/RCI2PControl.h"
#include "api/RCJsonRpcClient.h"
#include "api/RCRouterEndpoint.h"
#include "api/RCRouterProxy.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCStateMachine.h"

#include <QHash>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

// Signs in to a router through a state machine whose entry actions start the work and whose events
// come from the answers. A stored token is tried first with an echo; without one, or when that
// fails, the password is read from the keyring and sent, and a failure waits on a timer before the
// next attempt. Answers arrive asynchronously, so each attempt carries a number that tells a late
// one from the current one. While discovery is on and nothing listens at the configured endpoint,
// the built-in endpoint is probed within the same attempt.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

const QString RCRouterConnection::echoString = QStringLiteral("fnord");
// Part of the key under which the password is looked up: with another name an existing entry would
// not be found and the stock password would be sent instead.
const QString RCRouterConnection::passwordAccount = QStringLiteral("RouterPassword");
// The stock I2PControl password of both i2pd and the Java router, so a router left at its defaults answers.
const QString RCRouterConnection::defaultPassword = QStringLiteral("itoopie");

namespace {

// These names identify the states inside the machine. A state added here also needs an entry in
// the table in state().
const QString stateIdle = QStringLiteral("Idle");
const QString stateValidatingToken = QStringLiteral("ValidatingToken");
const QString stateAuthenticating = QStringLiteral("Authenticating");
const QString stateWaitingAuthRetry = QStringLiteral("WaitingAuthRetry");
const QString stateActive = QStringLiteral("Active");

// Which states accept which event is laid down in prepareStateMachine(); anywhere else the event
// is ignored and logged.
const QString eventValidateTokenName = QStringLiteral("EventValidateToken");
const QString eventAuthenticateName = QStringLiteral("EventAuthenticate");
const QString eventTokenValidName = QStringLiteral("EventTokenValid");
const QString eventAuthFailedName = QStringLiteral("EventAuthFailed");
const QString eventAuthSucceededName = QStringLiteral("EventAuthSucceeded");
const QString eventRetryAuthName = QStringLiteral("EventRetryAuth");
const QString eventConnectionErrorName = QStringLiteral("EventConnectionError");

} // namespace

RCRouterConnection::RCRouterConnection(RCRouterConnectionSettings connectionSettings,
                                       RCCredentialStore *credentialStore, RCHttpTransport *transport, QObject *parent)
    : QObject(parent)
    , m_connectionSettings(std::move(connectionSettings))
    , m_credentialStore(credentialStore)
    , m_transport(transport)
{
    // Lets a password changed in the store cut short the long wait after a refusal.
    if (m_credentialStore)
        connect(m_credentialStore, &RCCredentialStore::passwordsChanged, this, &RCRouterConnection::credentialsChanged);
}

RCRouterConnection::~RCRouterConnection() = default;

std::optional<RCRouterConnection::State> RCRouterConnection::state() const
{
    const std::optional<QString> name = m_stateMachine ? m_stateMachine->currentState() : std::nullopt;
    if (!name)
        return std::nullopt;
    static const QHash<QString, State> states{{stateIdle, State::Idle},
                                              {stateValidatingToken, State::ValidatingToken},
                                              {stateAuthenticating, State::Authenticating},
                                              {stateWaitingAuthRetry, State::WaitingAuthRetry},
                                              {stateActive, State::Active}};
    // A name missing from the table would come back as the enum's zero value rather than as
    // nothing, so the table must cover each state of the machine.
    return states.value(*name);
}

// Machine and proxy are created only if missing. Calling this again once the session has left Idle
// changes nothing, since the start events are accepted from Idle alone.
void RCRouterConnection::start()
{
    if (!m_stateMachine)
        initializeStateMachine();
    // The proxy must exist before eventStart(), because entering the next state uses it right
    // away.
    if (!m_proxy) {
        const QUrl url = RCRouterEndpoint::url(m_connectionSettings.host().value_or(QString()),
                                               m_connectionSettings.port(), m_connectionSettings.endpointForm());
        m_proxy = new RCRouterProxy(url, m_connectionSettings.authToken(), m_transport, this);
        // Plain HTTP has no certificate: nothing to pin, nothing to demand.
        if (m_connectionSettings.endpointForm() == RCRouterEndpointForm::Https) {
            // Set before the first request, so the echo that carries the token is already held to
            // the pin.
            m_proxy->client()->setPinnedCertificateFingerprint(m_connectionSettings.certificateFingerprint());
            connect(m_proxy->client(), &RCJsonRpcClient::certificatePinned, this, [this](const QString &fingerprint) {
                m_connectionSettings.setCertificateFingerprint(fingerprint);
                // Stored at once, whichever way the session goes on: a pin kept only in memory would leave the
                // router unpinned at the next start, and the token and password open to whoever holds the port.
                emit connectionSettingsChanged();
            });
        }
    }
    eventStart();
}

void RCRouterConnection::terminate()
{
    // Without a machine state() is empty, so a keyring answer that arrives later no longer passes
    // isCurrentAuthentication() and sends no password.
    m_stateMachine.reset();
    stopAuthRetryTimer();
}

// States and events are all registered before activation, which enters the initial state.
void RCRouterConnection::initializeStateMachine()
{
    m_stateMachine = std::make_unique<RCStateMachine>();
    prepareStateMachine(*m_stateMachine);
    m_stateMachine->activate();
}

// The first action of a state runs on entry, the second on exit. The usual path is Idle,
// Authenticating, Active; a stored token goes through ValidatingToken instead, and failures circle
// between WaitingAuthRetry and Authenticating.
void RCRouterConnection::prepareStateMachine(RCStateMachine &machine)
{
    machine.addState(stateIdle);
    machine.addState(stateValidatingToken, [this] { validateAuthToken(); });
    machine.addState(
        stateAuthenticating,
        [this] {
            // Announced before the work begins, so that listeners hear the start of an attempt
            // ahead of its end.
            emit authenticatingChanged(true);
            startAuthentication();
        },
        [this] { emit authenticatingChanged(false); });
    // Stopping the timer on exit covers both ways out: the timeout itself and retryNow(), which
    // would otherwise leave a timer running into the next attempt.
    machine.addState(
        stateWaitingAuthRetry, [this] { waitForAuthRetry(); }, [this] { stopAuthRetryTimer(); });
    machine.addState(
        stateActive, [this] { emit didBecomeActive(); }, [this] { emit didLeaveActive(); });

    machine.addEvent(eventValidateTokenName, {stateIdle}, stateValidatingToken);
    // Also accepted from ValidatingToken, which is how a refused token falls back to the password.
    machine.addEvent(eventAuthenticateName, {stateIdle, stateValidatingToken}, stateAuthenticating);
    machine.addEvent(eventTokenValidName, {stateValidatingToken}, stateActive);
    machine.addEvent(eventAuthFailedName, {stateAuthenticating}, stateWaitingAuthRetry);
    machine.addEvent(eventAuthSucceededName, {stateAuthenticating}, stateActive);
    machine.addEvent(eventRetryAuthName, {stateWaitingAuthRetry}, stateAuthenticating);
    // A lost connection waits first instead of signing in at once, so a router that went away is
    // not asked in a tight loop.
    machine.addEvent(eventConnectionErrorName, {stateActive}, stateWaitingAuthRetry);
    machine.setInitialState(stateIdle);
}

// Returns false when the session has ended or the current state does not accept the event. Callers
// can fire on a late answer without checking the state themselves.
bool RCRouterConnection::fireEvent(const QString &event)
{
    if (m_stateMachine && m_stateMachine->fireEvent(event))
        return true;
    qCWarning(lcSession).noquote() << QStringLiteral("Event has been ignored: %1. Current state: %2")
                                          .arg(event, m_stateMachine ? m_stateMachine->currentState().value_or(
                                                                           QStringLiteral("(null)"))
                                                                     : QStringLiteral("(null)"));
    return false;
}

void RCRouterConnection::eventStart()
{
    qCInfo(lcSession) << "Connect to router...";
    // An empty token is still a token: it is validated before anything else.
    if (m_connectionSettings.authToken())
        fireEvent(eventValidateTokenName);
    else
        fireEvent(eventAuthenticateName);
}

// New filters forget what the old ones had counted, so the clock belongs before start().
void RCRouterConnection::setClock(const RCRepeatedLineFilter::Clock &clock)
{
    m_failureLines = RCRepeatedLineFilter(clock);
    m_keyringLines = RCRepeatedLineFilter(clock);
    m_discoveryLines = RCRepeatedLineFilter(clock);
}

void RCRouterConnection::eventAuthenticationFailedWithError(const RCError &error)
{
    m_lastError = error;
    // Counted before the event below, because entering WaitingAuthRetry derives the wait from it.
    // Refused, refused, unreachable gives 1, 2, 0: any other failure starts the count afresh.
    m_refusalsInARow = failureKindOf(error) == RCFailureKind::PasswordRefused ? m_refusalsInARow + 1 : 0;
    const QString line = QStringLiteral("Authentication failed with error: %1").arg(error.debugDescription());
    for (const QString &text : m_failureLines.linesToWrite(line))
        qCCritical(lcSession).noquote() << text;
    if (m_connectionSettings.authToken()) {
        qCInfo(lcSession) << "Invalidate existing auth token";
        m_connectionSettings.setAuthToken(std::nullopt);
    }
    // Listeners are told after the transition, so they already find the session waiting and
    // nextAuthRetry() set. If the event was ignored, they hear nothing.
    if (fireEvent(eventAuthFailedName))
        emit authenticationDidFail(failureKindOf(error));
}

// The refusal count is left alone here; a sign-in has set it to 0, so the first retry after a lost
// connection comes after the plain interval. authenticationDidFail is not emitted for this.
void RCRouterConnection::connectionLost(const RCError &error)
{
    m_lastError = error;
    qCInfo(lcSession).noquote() << QStringLiteral("Connection error occurred: %1").arg(error.debugDescription());
    fireEvent(eventConnectionErrorName);
}

void RCRouterConnection::validateAuthToken()
{
    qCDebug(lcSession) << "Validate authentication token";
    checkEndpointHolder();
    // Any answer to the echo counts as proof of the token; the returned text is not compared. Any
    // error, a network one included, leads to authentication with the password, where failures are
    // counted and retried.
    m_proxy->echoWithString(
        echoString,
        [this](const std::optional<QString> &) {
            qCDebug(lcSession) << "Authentication token is still valid";
            fireEvent(eventTokenValidName);
        },
        [this](const RCError &error) {
            qCDebug(lcSession).noquote()
                << QStringLiteral("Authentication token validation failed: %1").arg(error.debugDescription());
            fireEvent(eventAuthenticateName);
        },
        this);
}

// Finds the password and hands it to authenticateWithPassword(). Reading the keyring is
// asynchronous, so the state can change before the password is there.
void RCRouterConnection::startAuthentication()
{
    qCDebug(lcSession) << "Starting authentication";
    // Numbers the attempt for its callbacks. If attempt 4 is still waiting for the keyring when
    // attempt 5 begins, the late answer no longer matches and is dropped.
    const quint64 attempt = ++m_authAttempt;
    checkEndpointHolder();
    if (!m_credentialStore) {
        m_sentStoredPassword = false;
        authenticateWithPassword(defaultPassword, attempt);
        return;
    }
    // Read afresh each time, so a password changed in the keyring is used at the next attempt.
    m_credentialStore->readPassword(
        RCApplicationIdentifier, passwordAccount, this,
        [this, attempt](const std::optional<QString> &password) {
            // Only the latest attempt may write these flags; an older answer would describe a
            // password that is not the one being sent.
            if (attempt == m_authAttempt) {
                m_keyringLocked = false;
                // No error but no value either means that nothing is stored: the stock password is
                // sent, and this flag later tells that it was.
                m_sentStoredPassword = password.has_value();
                if (const std::optional<QString> summary = m_keyringLines.end())
                    qCWarning(lcSession).noquote() << *summary;
            }
            authenticateWithPassword(password.value_or(defaultPassword), attempt);
        },
        [this, attempt](const RCError &error) {
            // Both kinds of error fall back to the stock password, but only the locked one is
            // kept, so the user can be told why the stored password was not used.
            const bool locked = RCCredentialStore::isLockedError(error);
            if (attempt == m_authAttempt) {
                m_keyringLocked = locked;
                m_sentStoredPassword = false;
            }
            const QString line =
                (locked ? QStringLiteral("The keyring is locked or did not answer, so the stored router password "
                                         "cannot be read; trying the stock password: %1")
                        : QStringLiteral("Cannot read the router password from the keyring, using the default: %1"))
                    .arg(error.debugDescription());
            for (const QString &text : m_keyringLines.linesToWrite(line))
                qCWarning(lcSession).noquote() << text;
            authenticateWithPassword(defaultPassword, attempt);
        });
}

// Both halves are needed. terminate() does not raise the number, so the number alone would still
// match after the end; the state alone would let an older attempt pass during a newer one.
bool RCRouterConnection::isCurrentAuthentication(quint64 attempt) const
{
    return attempt == m_authAttempt && state() == State::Authenticating;
}

void RCRouterConnection::authenticateWithPassword(const QString &password, quint64 attempt)
{
    // The keyring answered after the session moved on (terminated, or a newer attempt began).
    if (!isCurrentAuthentication(attempt))
        return;
    m_proxy->authenticate(
        apiVersion, password,
        [this](qint64, const QString &token) {
            // A router answered here, so later failures are retried at this endpoint instead of
            // starting a search elsewhere.
            m_endpointDiscovery = false;
            didFinishAuthentication(token, {});
        },
        [this, password, attempt](const RCError &error) { authenticationFailed(error, password, attempt); }, this);
}

void RCRouterConnection::authenticationFailed(const RCError &error, const QString &password, quint64 attempt)
{
    // Only a refused connection counts as nobody listening. A timeout or a refused password is no
    // reason to look elsewhere.
    const bool nothingListens = error.domain() == NSURLErrorDomain && error.code() == NSURLErrorCannotConnectToHost;
    // The probe continues this attempt: the state stays Authenticating and the failure is not
    // reported until the probe has its outcome.
    if (m_endpointDiscovery && nothingListens && isCurrentAuthentication(attempt)) {
        probeBuiltInEndpoint(error, password, attempt);
        return;
    }
    // Something listens where the user pointed us: that is the router, discovery has no business here.
    if (!nothingListens)
        m_endpointDiscovery = false;
    didFinishAuthentication(std::nullopt, error);
}

void RCRouterConnection::probeBuiltInEndpoint(const RCError &primaryError, const QString &password, quint64 attempt)
{
    qCDebug(lcSession) << "Nothing listens at the configured endpoint; trying the built-in endpoint";
    // Built without a token and owned by the session; the outcome below either makes it the
    // session's proxy or deletes it.
    auto *probe = new RCRouterProxy(RCRouterEndpoint::builtInEndpointURL(), std::nullopt, m_transport, this);
    // Whoever listens there is asked first with what carries no secret: an "Echo" without a token, which a
    // router answers with the echo or a JSON-RPC error. Only a listener that answers so, and that this user
    // or the system holds, is adopted and gets the password; anything else leaves the session where it
    // was, failing with the configured endpoint's own error.
    const auto outcome = [this, probe, attempt, primaryError, password](bool answered) {
        const bool current = isCurrentAuthentication(attempt);
        // Discovery may have been turned off meanwhile: then, too, the configured endpoint's outcome stands.
        if (!current || !m_endpointDiscovery || !answered || !builtInEndpointIsTrusted()) {
            probe->deleteLater();
            // An outdated attempt must not report a failure, since a newer one may be running or
            // the session may have ended.
            if (current)
                didFinishAuthentication(std::nullopt, primaryError);
            return;
        }
        // From here on the probe is the session's proxy, so it is not deleted on this path. The
        // same attempt number still holds for the password, and with discovery now off a failure
        // there cannot start a second probe.
        adoptBuiltInEndpoint(probe);
        authenticateWithPassword(password, attempt);
    };
    probe->echoWithString(
        echoString, [outcome](const std::optional<QString> &) { outcome(true); },
        [outcome](const RCError &error) { outcome(error.domain() == RCJsonRpcErrorDomain); }, this);
}

// Decides whether the password may go to the built-in port. A holder that cannot be determined is
// turned down just like another user; the two differ only in the logged line.
bool RCRouterConnection::builtInEndpointIsTrusted()
{
    const RCListeningSocketOwner::Holder holder =
        m_socketOwner.holderOf(static_cast<quint16>(RCI2PControl::builtInEndpointPort));
    if (holder.kind == RCListeningSocketOwner::Holder::Kind::ThisUserOrSystem) {
        if (const std::optional<QString> summary = m_discoveryLines.end())
            qCWarning(lcSession).noquote() << *summary;
        return true;
    }
    const QString endpoint = RCRouterEndpoint::builtInEndpointURL().toString();
    const QString line =
        holder.kind == RCListeningSocketOwner::Holder::Kind::AnotherUser
            ? QStringLiteral("Not using %1: another user of this computer (uid %2) listens there; the password was "
                             "not sent")
                  .arg(endpoint)
                  .arg(holder.userId)
            : QStringLiteral("Not using %1: who listens there cannot be told; the password was not sent").arg(endpoint);
    for (const QString &text : m_discoveryLines.linesToWrite(line))
        qCWarning(lcSession).noquote() << text;
    return false;
}

// Runs before each token check and each authentication. It only records and logs the holder; the
// sign-in goes ahead either way, and the session shows the finding through
// foreignEndpointHolder().
void RCRouterConnection::checkEndpointHolder()
{
    // Cleared first, so that each early return below also withdraws an earlier finding.
    m_foreignEndpointHolder.reset();
    const QString host = m_connectionSettings.host().value_or(QString());
    // Over HTTPS the pinned certificate tells the router; plain HTTP tells nothing, so the port's holder must.
    if (m_connectionSettings.endpointForm() != RCRouterEndpointForm::HttpJsonRpc || host.isEmpty() ||
        !RCJsonRpcClient::isLoopbackHost(host) || m_connectionSettings.port() > 65535)
        return;
    // The cast to 16 bits is exact only because ports above 65535 have returned already; 65537
    // would otherwise be looked up as port 1.
    const RCListeningSocketOwner::Holder holder =
        m_socketOwner.holderOf(static_cast<quint16>(m_connectionSettings.port()));
    // Unlike for the built-in endpoint, an unknown holder raises no warning here: this endpoint
    // was configured, not discovered.
    if (holder.kind != RCListeningSocketOwner::Holder::Kind::AnotherUser) {
        if (const std::optional<QString> summary = m_discoveryLines.end())
            qCWarning(lcSession).noquote() << *summary;
        return;
    }
    m_foreignEndpointHolder = holder.userId;
    const QString line = QStringLiteral("Another user of this computer (uid %1) listens on port %2, where the router "
                                        "password goes in clear")
                             .arg(holder.userId)
                             .arg(m_connectionSettings.port());
    for (const QString &text : m_discoveryLines.linesToWrite(line))
        qCWarning(lcSession).noquote() << text;
}

void RCRouterConnection::adoptBuiltInEndpoint(RCRouterProxy *proxy)
{
    m_endpointDiscovery = false;
    // Put together before the settings are overwritten, since the log line below names the old
    // endpoint.
    const QString configured =
        QStringLiteral("%1:%2").arg(m_connectionSettings.host().value_or(QString())).arg(m_connectionSettings.port());
    m_connectionSettings.setHost(RCI2PControl::defaultHost);
    m_connectionSettings.setPort(RCI2PControl::builtInEndpointPort);
    m_connectionSettings.setEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
    // The old proxy is deleted from the event loop, not on the spot, as calls into it may still be
    // on the stack.
    std::exchange(m_proxy, proxy)->deleteLater();
    qCInfo(lcSession).noquote() << QStringLiteral("Nothing listens on %1; using the I2P router's built-in endpoint %2")
                                       .arg(configured, proxy->client()->endpointURL().toString());
    // The manager points the preferences there, so later starts go straight to it.
    emit endpointAdopted();
}

// Every outcome of an authentication ends here. An error decides on its own; without one the token
// is taken as the result.
void RCRouterConnection::didFinishAuthentication(const std::optional<QString> &sessionToken,
                                                 const std::optional<RCError> &error)
{
    if (error) {
        emit routerKindObserved(RCRouterKindDetector::kindFromAuthenticationError(*error));
        // Counting from the 0 that a success sets, the first maxAuthRetryCount failures only raise
        // the counter. Each one after that declares the router info outdated, so a short outage
        // does not throw the values away.
        if (m_authRetryCounter >= maxAuthRetryCount)
            emit routerInfoOutdated();
        else
            ++m_authRetryCounter;
        eventAuthenticationFailedWithError(*error);
        return;
    }
    m_authRetryCounter = 0;
    m_refusalsInARow = 0;
    // Relies on the flag set when this attempt read the keyring, so it must be evaluated before
    // another attempt changes it.
    m_signedInWithStockPassword = !m_sentStoredPassword;
    if (const std::optional<QString> summary = m_failureLines.end())
        qCCritical(lcSession).noquote() << *summary;
    m_connectionSettings.setAuthToken(sessionToken);
    // The manager remembers the new token before the session becomes active.
    emit connectionSettingsChanged();
    qCInfo(lcSession) << "Authentication succeeded";
    // Fired last, because entering Active starts the poller, which needs the token and the
    // settings in their final form.
    fireEvent(eventAuthSucceededName);
}

// Doubles the base for each refusal after the first, up to a limit. With a base of 2 s, three
// refusals run the loop twice, 4 s and then 8 s, if the limit lies no lower. The loop also ends at
// the limit, so a huge count cannot overflow the interval.
std::chrono::milliseconds RCRouterConnection::refusalRetryInterval(quint64 refusals, std::chrono::milliseconds base)
{
    std::chrono::milliseconds interval = base;
    for (quint64 doubled = 1; doubled < refusals && interval < longestRefusalRetryInterval; ++doubled)
        interval *= 2;
    // The last doubling may overshoot the limit and is cut back to it. A base longer than the
    // limit is kept as it is, so backing off never shortens the wait.
    return std::min(interval, std::max(base, longestRefusalRetryInterval));
}

// Holds a time only while a retry is pending; stopAuthRetryTimer() clears it.
std::optional<QDateTime> RCRouterConnection::nextAuthRetry() const
{
    return m_nextAuthRetry;
}

void RCRouterConnection::waitForAuthRetry()
{
    // Ensures that at most one timer exists, whatever an earlier wait left behind.
    stopAuthRetryTimer();
    // A connection error is tried again soon: the router may be back any moment. A refused password is
    // backed off, since trying it again changes nothing until someone changes it.
    const std::chrono::milliseconds interval =
        m_refusalsInARow > 0 ? refusalRetryInterval(m_refusalsInARow, m_authRetryInterval) : m_authRetryInterval;
    m_authRetryTimer = new QTimer(this);
    m_authRetryTimer->setSingleShot(true);
    // The 2 s wait has no tolerance of its own: a coarse timer would fire up to 100 ms early or late.
    m_authRetryTimer->setTimerType(Qt::PreciseTimer);
    m_authRetryTimer->setInterval(interval);
    connect(m_authRetryTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcSession) << "Retry authentication...";
        fireEvent(eventRetryAuthName);
    });
    m_authRetryTimer->start();
    m_nextAuthRetry = QDateTime::currentDateTimeUtc().addMSecs(interval.count());
    // The first refusal waits the plain interval and is not logged here; only a lengthened wait is
    // worth a line.
    if (interval > m_authRetryInterval)
        qCInfo(lcSession).noquote() << QStringLiteral("Password refused %1 times in a row; next try in %2 s")
                                           .arg(m_refusalsInARow)
                                           .arg(static_cast<double>(interval.count()) / 1000.0);
}

void RCRouterConnection::retryNow()
{
    // Checked beforehand so that a call in any other state does nothing, without a warning about
    // an ignored event. The timer needs no care here, since leaving the state stops it.
    if (state() != State::WaitingAuthRetry)
        return;
    qCInfo(lcSession) << "Retry authentication now";
    fireEvent(eventRetryAuthName);
}

void RCRouterConnection::credentialsChanged()
{
    // Only a refusal waits long enough for a new password to matter.
    if (m_refusalsInARow > 0)
        retryNow();
}

void RCRouterConnection::stopAuthRetryTimer()
{
    // Cleared before the early return, so no retry time outlives its timer.
    m_nextAuthRetry.reset();
    if (!m_authRetryTimer)
        return;
    m_authRetryTimer->stop();
    // This may run inside the timer's own timeout signal, which fires the event that leaves the
    // waiting state. Deleting the timer directly would destroy the sender during its signal.
    m_authRetryTimer->deleteLater();
    m_authRetryTimer = nullptr;
}
