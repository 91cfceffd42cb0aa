// SPDX-License-Identifier: GPL-3.0-or-later
// The session's connecting half: endpoints, the state machine, the password and token, the retries.
// Polling and the router commands are in RCRouterPolling.cpp.
#include "RCRouter.h"

#include "api/RCJsonRpcClient.h"
#include "api/RCRouterProxy.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCStateMachine.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterParentManager.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSession, "quillmere.session")

const QString RCRouter::echoString = QStringLiteral("fnord");
const QString RCRouter::passwordAccount = QStringLiteral("RouterPassword");
// The stock I2PControl password of both i2pd and the Java router, so a router left at its defaults answers.
const QString RCRouter::defaultPassword = QStringLiteral("itoopie");
const QString RCRouter::builtInEndpointHost = QStringLiteral("127.0.0.1");

namespace {

const QString stateIdle = QStringLiteral("Idle");
const QString stateValidatingToken = QStringLiteral("ValidatingToken");
const QString stateAuthenticating = QStringLiteral("Authenticating");
const QString stateWaitingAuthRetry = QStringLiteral("WaitingAuthRetry");
const QString stateActive = QStringLiteral("Active");

const QString eventValidateTokenName = QStringLiteral("EventValidateToken");
const QString eventAuthenticateName = QStringLiteral("EventAuthenticate");
const QString eventTokenValidName = QStringLiteral("EventTokenValid");
const QString eventAuthFailedName = QStringLiteral("EventAuthFailed");
const QString eventAuthSucceededName = QStringLiteral("EventAuthSucceeded");
const QString eventRetryAuthName = QStringLiteral("EventRetryAuth");
const QString eventConnectionErrorName = QStringLiteral("EventConnectionError");

} // namespace

RCRouter::RCRouter(RCRouterConnectionSettings connectionSettings, RCCredentialStore *credentialStore,
                   RCHttpTransport *transport, RCNotificationCenter *notificationCenter,
                   QObject *parent)
    : QObject(parent)
    , m_connectionSettings(std::move(connectionSettings))
    , m_credentialStore(credentialStore)
    , m_transport(transport)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
}

RCRouter::~RCRouter() = default;

std::optional<QString> RCRouter::currentState() const
{
    return m_stateMachine ? m_stateMachine->currentState() : std::nullopt;
}

QUrl RCRouter::routerURL(const QString &host, quint64 port, RCRouterEndpointForm form)
{
    const bool plainHttp = form == RCRouterEndpointForm::HttpJsonRpc;
    if (host.isEmpty() || port > 65535)
        return {};
    const bool ipv6Literal = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['));
    const QString authority = ipv6Literal ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    QUrl url(QStringLiteral("%1://%2:%3")
                 .arg(plainHttp ? QStringLiteral("http") : QStringLiteral("https"), authority)
                 .arg(port),
             QUrl::StrictMode);
    // A host with "/", "@", "?" or "#" in it would point the URL somewhere else: refuse it.
    QString expectedHost = host;
    if (expectedHost.startsWith(QLatin1Char('[')) && expectedHost.endsWith(QLatin1Char(']')))
        expectedHost = expectedHost.mid(1, expectedHost.size() - 2);
    if (!url.isValid() || url.port() != static_cast<int>(port) || !url.path().isEmpty() || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    // Qt writes IP literals in their normal form ("127.1" as 127.0.0.1, "FD00::0010" as fd00::10): for those
    // the addresses must agree, for names the text.
    const QHostAddress typedAddress(expectedHost);
    const bool sameHost = typedAddress.isNull() ? url.host().compare(expectedHost, Qt::CaseInsensitive) == 0
                                                : QHostAddress(url.host()) == typedAddress;
    if (!sameHost)
        return {};
    if (plainHttp)
        url.setPath(QStringLiteral("/jsonrpc/"));
    return url;
}

void RCRouter::start()
{
    if (!m_stateMachine)
        initializeStateMachine();
    if (!m_proxy) {
        const QUrl url = routerURL(m_connectionSettings.host().value_or(QString()), m_connectionSettings.port(),
                                   m_connectionSettings.endpointForm());
        m_proxy = new RCRouterProxy(url, m_connectionSettings.authToken(), m_transport, this);
        // Plain HTTP has no certificate: nothing to pin, nothing to demand.
        if (m_connectionSettings.endpointForm() == RCRouterEndpointForm::Https) {
            m_proxy->client()->setPinnedCertificateFingerprint(m_connectionSettings.certificateFingerprint());
            connect(m_proxy->client(), &RCJsonRpcClient::certificatePinned, this, [this](const QString &fingerprint) {
                m_connectionSettings.setCertificateFingerprint(fingerprint);
                // Stored at once, whichever way the session goes on: a pin kept only in memory would leave the
                // router unpinned at the next start, and the token and password open to whoever holds the port.
                if (m_parentManager)
                    m_parentManager->routerDidUpdateConnectionSettings(this);
            });
        }
    }
    eventStart();
}

void RCRouter::terminate()
{
    // No exit action: the session keeps the values it showed last.
    m_stateMachine.reset();
    stopActivity();
}

void RCRouter::initializeStateMachine()
{
    m_stateMachine = std::make_unique<RCStateMachine>();
    prepareStateMachine(*m_stateMachine);
    m_stateMachine->activate();
}

void RCRouter::prepareStateMachine(RCStateMachine &machine)
{
    machine.addState(stateIdle);
    machine.addState(stateValidatingToken, [this] { validateAuthToken(); });
    machine.addState(
        stateAuthenticating,
        [this] {
            setAuthenticating(true);
            startAuthentication();
        },
        [this] { setAuthenticating(false); });
    machine.addState(
        stateWaitingAuthRetry, [this] { waitForAuthRetry(); }, [this] { stopAuthRetryTimer(); });
    machine.addState(
        stateActive,
        [this] {
            setActive(true);
            setLifecycleStatus(0);
            startActivity();
        },
        [this] {
            setActive(false);
            setLifecycleStatus(-1);
            stopActivity();
        });

    machine.addEvent(eventValidateTokenName, {stateIdle}, stateValidatingToken);
    machine.addEvent(eventAuthenticateName, {stateIdle, stateValidatingToken}, stateAuthenticating);
    machine.addEvent(eventTokenValidName, {stateValidatingToken}, stateActive);
    machine.addEvent(eventAuthFailedName, {stateAuthenticating}, stateWaitingAuthRetry);
    machine.addEvent(eventAuthSucceededName, {stateAuthenticating}, stateActive);
    machine.addEvent(eventRetryAuthName, {stateWaitingAuthRetry}, stateAuthenticating);
    machine.addEvent(eventConnectionErrorName, {stateActive}, stateWaitingAuthRetry);
    machine.setInitialState(stateIdle);
}

bool RCRouter::fireEvent(const QString &event)
{
    if (m_stateMachine && m_stateMachine->fireEvent(event))
        return true;
    qCWarning(lcSession).noquote() << QStringLiteral("Event has been ignored: %1. Current state: %2")
                                          .arg(event, currentState().value_or(QStringLiteral("(null)")));
    return false;
}

void RCRouter::eventStart()
{
    qCInfo(lcSession) << "Connect to router...";
    // An empty token is still a token: it is validated before anything else.
    if (m_connectionSettings.authToken())
        eventValidateToken();
    else
        eventAuthenticate();
}

void RCRouter::eventValidateToken()
{
    fireEvent(eventValidateTokenName);
}

void RCRouter::eventAuthenticate()
{
    fireEvent(eventAuthenticateName);
}

void RCRouter::eventTokenValid()
{
    fireEvent(eventTokenValidName);
}

void RCRouter::eventAuthenticationSucceeded()
{
    qCInfo(lcSession) << "Authentication succeeded";
    fireEvent(eventAuthSucceededName);
}

void RCRouter::eventAuthenticationFailedWithError(const RCError &error)
{
    m_lastError = error;
    qCCritical(lcSession).noquote()
        << QStringLiteral("Authentication failed with error: %1").arg(error.debugDescription());
    if (isInvalidatingAuthTokenError(error)) {
        qCInfo(lcSession) << "Invalidate existing auth token";
        m_connectionSettings.setAuthToken(std::nullopt);
    }
    fireEvent(eventAuthFailedName);
}

void RCRouter::eventRetryAuthentication()
{
    qCInfo(lcSession) << "Retry authentication...";
    fireEvent(eventRetryAuthName);
}

void RCRouter::eventConnectionError(const RCError &error)
{
    m_lastError = error;
    qCInfo(lcSession).noquote() << QStringLiteral("Connection error occurred: %1").arg(error.debugDescription());
    fireEvent(eventConnectionErrorName);
}

void RCRouter::validateAuthToken()
{
    qCDebug(lcSession) << "Validate authentication token";
    m_proxy->echoWithString(
        echoString, [this](const std::optional<QString> &) { authTokenValidationSucceeded(); },
        [this](const RCError &error) { authTokenValidationFailedWithError(error); }, this);
}

void RCRouter::authTokenValidationSucceeded()
{
    qCDebug(lcSession) << "Authentication token is still valid";
    eventTokenValid();
}

void RCRouter::authTokenValidationFailedWithError(const RCError &error)
{
    qCDebug(lcSession).noquote()
        << QStringLiteral("Authentication token validation failed: %1").arg(error.debugDescription());
    eventAuthenticate();
}

void RCRouter::startAuthentication()
{
    qCInfo(lcSession) << "Starting authentication";
    const quint64 attempt = ++m_authAttempt;
    if (!m_credentialStore) {
        authenticateWithPassword(defaultPassword, attempt);
        return;
    }
    // Read afresh each time, so a password changed in the keyring is used at the next attempt.
    m_credentialStore->readPassword(
        RCApplicationIdentifier, passwordAccount, this,
        [this, attempt](const std::optional<QString> &password) {
            if (attempt == m_authAttempt)
                m_keyringLocked = false;
            authenticateWithPassword(password.value_or(defaultPassword), attempt);
        },
        [this, attempt](const RCError &error) {
            const bool locked = RCCredentialStore::isLockedError(error);
            if (attempt == m_authAttempt)
                m_keyringLocked = locked;
            if (locked)
                qCWarning(lcSession).noquote()
                    << "The keyring is locked or did not answer, so the stored router password cannot be read; "
                       "trying the stock password:"
                    << error.debugDescription();
            else
                qCWarning(lcSession).noquote() << "Cannot read the router password from the keyring, using the default:"
                                               << error.debugDescription();
            authenticateWithPassword(defaultPassword, attempt);
        });
}

bool RCRouter::isCurrentAuthentication(quint64 attempt) const
{
    return attempt == m_authAttempt && currentState() == stateAuthenticating;
}

void RCRouter::authenticateWithPassword(const QString &password, quint64 attempt)
{
    // The keyring answered after the session moved on (terminated, or a newer attempt began).
    if (!isCurrentAuthentication(attempt))
        return;
    m_proxy->authenticate(
        apiVersion, password,
        [this](qint64 serverApi, const QString &token) {
            m_endpointDiscovery = false;
            didFinishAuthenticationWithServerApi(serverApi, token, {});
        },
        [this, password, attempt](const RCError &error) { authenticationFailed(error, password, attempt); }, this);
}

void RCRouter::authenticationFailed(const RCError &error, const QString &password, quint64 attempt)
{
    const bool nothingListens = error.domain() == NSURLErrorDomain && error.code() == NSURLErrorCannotConnectToHost;
    if (m_endpointDiscovery && nothingListens && isCurrentAuthentication(attempt)) {
        probeBuiltInEndpoint(error, password, attempt);
        return;
    }
    // Something listens where the user pointed us: that is the router, discovery has no business here.
    if (!nothingListens)
        m_endpointDiscovery = false;
    didFinishAuthenticationWithServerApi(0, std::nullopt, error);
}

void RCRouter::probeBuiltInEndpoint(const RCError &primaryError, const QString &password, quint64 attempt)
{
    qCDebug(lcSession) << "Nothing listens at the configured endpoint; trying the built-in endpoint";
    auto *probe =
        new RCRouterProxy(routerURL(builtInEndpointHost, builtInEndpointPort, RCRouterEndpointForm::HttpJsonRpc),
                          std::nullopt, m_transport, this);
    // Either answer is the outcome of this authentication: a token, or a JSON-RPC error (the router is there
    // but refuses the password) moves the session to the built-in endpoint; anything else leaves it where
    // it was, failing with the configured endpoint's own error.
    const auto outcome = [this, probe, attempt, primaryError](qint64 serverApi, const std::optional<QString> &token,
                                                              const std::optional<RCError> &error) {
        const bool current = isCurrentAuthentication(attempt);
        const bool answered = token || (error && error->domain() == RCJsonRpcErrorDomain);
        // Discovery may have been turned off meanwhile: then, too, the configured endpoint's outcome stands.
        if (!current || !m_endpointDiscovery || !answered) {
            probe->deleteLater();
            if (current)
                didFinishAuthenticationWithServerApi(0, std::nullopt, primaryError);
            return;
        }
        adoptBuiltInEndpoint(probe);
        didFinishAuthenticationWithServerApi(serverApi, token, error);
    };
    probe->authenticate(
        apiVersion, password,
        [outcome](qint64 serverApi, const QString &token) { outcome(serverApi, token, std::nullopt); },
        [outcome](const RCError &error) { outcome(0, std::nullopt, error); }, this);
}

void RCRouter::adoptBuiltInEndpoint(RCRouterProxy *proxy)
{
    m_endpointDiscovery = false;
    const QString configured =
        QStringLiteral("%1:%2").arg(m_connectionSettings.host().value_or(QString())).arg(m_connectionSettings.port());
    m_connectionSettings.setHost(builtInEndpointHost);
    m_connectionSettings.setPort(builtInEndpointPort);
    m_connectionSettings.setEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
    std::exchange(m_proxy, proxy)->deleteLater();
    qCInfo(lcSession).noquote() << QStringLiteral("Nothing listens on %1; using the I2P router's built-in endpoint %2")
                                       .arg(configured, proxy->client()->endpointURL().toString());
    // The manager points the preferences there, so later starts go straight to it.
    if (m_parentManager)
        m_parentManager->routerDidAdoptEndpoint(this);
}

void RCRouter::didFinishAuthenticationWithServerApi(qint64, const std::optional<QString> &sessionToken,
                                                    const std::optional<RCError> &error)
{
    if (error) {
        setRouterKind(RCRouterKindDetector::kindFromAuthenticationError(*error));
        if (m_authRetryCounter >= maxAuthRetryCount)
            invalidateRouterInfo();
        else
            ++m_authRetryCounter;
        eventAuthenticationFailedWithError(*error);
        return;
    }
    m_authRetryCounter = 0;
    m_connectionSettings.setAuthToken(sessionToken);
    // The manager remembers the new token before the session becomes active.
    if (m_parentManager)
        m_parentManager->routerDidUpdateConnectionSettings(this);
    eventAuthenticationSucceeded();
}

bool RCRouter::isInvalidatingAuthTokenError(const RCError &)
{
    return true;
}

void RCRouter::waitForAuthRetry()
{
    stopAuthRetryTimer();
    m_authRetryTimer = new QTimer(this);
    m_authRetryTimer->setSingleShot(true);
    // The 2 s wait has no tolerance of its own: a coarse timer would fire up to 100 ms early or late.
    m_authRetryTimer->setTimerType(Qt::PreciseTimer);
    m_authRetryTimer->setInterval(m_authRetryInterval);
    connect(m_authRetryTimer, &QTimer::timeout, this, &RCRouter::authRetryTimerFired);
    m_authRetryTimer->start();
}

void RCRouter::authRetryTimerFired()
{
    eventRetryAuthentication();
}

void RCRouter::stopAuthRetryTimer()
{
    if (!m_authRetryTimer)
        return;
    m_authRetryTimer->stop();
    m_authRetryTimer->deleteLater();
    m_authRetryTimer = nullptr;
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

void RCRouter::setLifecycleStatus(qint64 status)
{
    m_lifecycleStatus = status;
    emit lifecycleStatusChanged(status);
}
