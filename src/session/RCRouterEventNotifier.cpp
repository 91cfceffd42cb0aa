// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterEventNotifier.h"

#include "platform/RCDesktopNotifier.h"
#include "platform/RCError.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterKindDetector.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRouterEvents, "quillmere.events")

namespace {

// The session moves there after a failed authentication, and only then.
const QString stateWaitingAuthRetry = QStringLiteral("WaitingAuthRetry");

bool isCertificateChange(const RCError &error)
{
    return error.isURLError() && error.code() == NSURLErrorServerCertificateUntrusted;
}

// The router answered the sign-in, but with an error that is no refusal: an API version it does not
// support, an HTTP error, an answer that is no JSON.
bool isOtherAuthenticationError(const RCError &error)
{
    return !error.isURLError() && !RCRouterKindDetector::isPasswordRefusal(error);
}

// The error in a few words for a notification: its description and its code.
QString errorName(const RCError &error)
{
    return QStringLiteral("%1 (%2)").arg(error.localizedDescription()).arg(error.code());
}

bool isUnreachable(const RCError &error)
{
    return error.isURLError() && !isCertificateChange(error);
}

bool isRestart(qint64 status)
{
    return status == 1 || status == 2;
}

bool isShutdown(qint64 status)
{
    return status == 3 || status == 4;
}

bool isGraceful(qint64 status)
{
    return status == 1 || status == 3;
}

// A text from the string table with the router's address in it; a key without a text stays as it is.
QString withAddress(const QString &text, const QString &address)
{
    return text.contains(QLatin1String("%1")) ? text.arg(address) : text;
}

// The same with a second value; both go in at once, so nothing in the address is read as a place for it.
QString withAddressAnd(const QString &text, const QString &address, const QString &second)
{
    return text.contains(QLatin1String("%2")) ? text.arg(address, second) : withAddress(text, address);
}

} // namespace

RCRouterEventNotifier::RCRouterEventNotifier(RCRouterManager *manager, RCPreferences &preferences,
                                             RCDesktopNotifier &notifier, RCNotificationCenter *notificationCenter,
                                             std::unique_ptr<RCOneShotTimer> timer, QObject *parent,
                                             std::unique_ptr<RCOneShotTimer> commandTimer)
    : QObject(parent)
    , m_manager(manager)
    , m_preferences(preferences)
    , m_notifier(notifier)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
    , m_lostTimer(timer ? std::move(timer) : std::make_unique<RCOneShotTimer>())
    , m_commandTimer(commandTimer ? std::move(commandTimer) : std::make_unique<RCOneShotTimer>())
{
    connect(m_lostTimer.get(), &RCOneShotTimer::fired, this, &RCRouterEventNotifier::tellLostIfStillAway);
    connect(m_commandTimer.get(), &RCOneShotTimer::fired, this, &RCRouterEventNotifier::commandBoundEnded);
    if (m_manager) {
        m_notificationCenter->addObserver(
            this, RCManagerDidSetRouterNotification, [this](QObject *) { managerDidSetRouter(); }, m_manager);
        setRouter(m_manager->activeRouter());
    }
}

RCRouterEventNotifier::~RCRouterEventNotifier()
{
    m_notificationCenter->removeObserver(this);
    setRouter(nullptr);
}

QString RCRouterEventNotifier::eventName(Event event)
{
    switch (event) {
    case Event::RouterLost:
        return QStringLiteral("RouterLost");
    case Event::RouterBack:
        return QStringLiteral("RouterBack");
    case Event::AuthenticationRefused:
        return QStringLiteral("AuthenticationRefused");
    case Event::AuthenticationFailed:
        return QStringLiteral("AuthenticationFailed");
    case Event::CertificateChanged:
        return QStringLiteral("CertificateChanged");
    }
    return {};
}

bool RCRouterEventNotifier::isEnabled(Event event) const
{
    switch (event) {
    case Event::RouterLost:
        return m_preferences.notifyRouterLost();
    case Event::RouterBack:
        return m_preferences.notifyRouterBack();
    case Event::AuthenticationRefused:
    case Event::AuthenticationFailed:
        return m_preferences.notifyAuthenticationRefused();
    case Event::CertificateChanged:
        return m_preferences.notifyCertificateChanged();
    }
    return false;
}

void RCRouterEventNotifier::managerDidSetRouter()
{
    setRouter(m_manager->activeRouter());
}

void RCRouterEventNotifier::setRouter(RCRouter *router)
{
    if (router == m_router && router)
        return;
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    m_routerConnections.clear();
    // A new session is another start: what the old one went through is no news about this one.
    m_lostTimer->stop();
    m_commandTimer->stop();
    m_lost = false;
    m_restartAsked = false;
    resetRun();
    m_router = router;
    m_commandStatus = 0;
    if (!router)
        return;
    routerLifecycleStatusChanged(router->lifecycleStatus());
    m_routerConnections << connect(router, &RCRouter::activeChanged, this, &RCRouterEventNotifier::routerActiveChanged)
                        << connect(router, &RCRouter::authenticatingChanged, this,
                                   &RCRouterEventNotifier::routerAuthenticatingChanged)
                        << connect(router, &RCRouter::lifecycleStatusChanged, this,
                                   &RCRouterEventNotifier::routerLifecycleStatusChanged);
}

void RCRouterEventNotifier::resetRun()
{
    m_refusalTold = false;
    m_authFailureTold = false;
    m_certificateChangeTold = false;
}

void RCRouterEventNotifier::routerLifecycleStatusChanged(qint64 status)
{
    // −1 comes with leaving Active; the command that led there is what matters then.
    if (status < 0)
        return;
    m_commandStatus = status;
    if (isRestart(status) || isShutdown(status))
        m_commandTimer->start(isGraceful(status) ? gracefulCommandBound : immediateCommandBound);
    else
        m_commandTimer->stop();
}

void RCRouterEventNotifier::routerActiveChanged(bool active)
{
    if (!m_router)
        return;
    if (active) {
        m_lostTimer->stop();
        m_commandTimer->stop();
        const bool news = m_lost || m_restartAsked;
        m_lost = false;
        m_restartAsked = false;
        resetRun();
        if (news)
            notify(Event::RouterBack);
        return;
    }

    const qint64 command = std::exchange(m_commandStatus, 0);
    if (isRestart(command)) {
        m_restartAsked = true;
        return;
    }
    if (isShutdown(command))
        return;
    const std::optional<RCError> &error = m_router->lastError();
    if (error && isCertificateChange(*error)) {
        if (!std::exchange(m_certificateChangeTold, true))
            notify(Event::CertificateChanged);
        return;
    }
    m_lostTimer->start(lostGracePeriod);
}

void RCRouterEventNotifier::routerAuthenticatingChanged(bool authenticating)
{
    // Leaving Authenticating for WaitingAuthRetry is a failed authentication; `lastError` holds its error.
    if (authenticating || !m_router || m_router->currentState() != stateWaitingAuthRetry)
        return;
    const std::optional<RCError> &error = m_router->lastError();
    if (!error)
        return;
    if (isCertificateChange(*error)) {
        if (!std::exchange(m_certificateChangeTold, true))
            notify(Event::CertificateChanged);
    } else if (RCRouterKindDetector::isPasswordRefusal(*error)) {
        if (!std::exchange(m_refusalTold, true))
            notify(Event::AuthenticationRefused);
    } else if (isOtherAuthenticationError(*error)) {
        if (!std::exchange(m_authFailureTold, true))
            notify(Event::AuthenticationFailed, errorName(*error));
    }
}

void RCRouterEventNotifier::commandBoundEnded()
{
    if (!m_router)
        return;
    if (m_router->isActive()) {
        // The router still answers long after it was asked to go: the command was not carried out, and
        // the next time it goes away is a loss.
        m_commandStatus = 0;
        return;
    }
    // A restart that should have ended by now; a shutdown that did happen stays quiet.
    if (m_restartAsked && !m_lost)
        tellLostIfStillAway();
}

void RCRouterEventNotifier::tellLostIfStillAway()
{
    if (!m_router || m_router->isActive())
        return;
    // A router that answers with a refusal or a strange certificate is not gone; those have their own news.
    const std::optional<RCError> &error = m_router->lastError();
    if (!error || !isUnreachable(*error))
        return;
    m_lost = true;
    notify(Event::RouterLost);
}

void RCRouterEventNotifier::notify(Event event, const QString &detail)
{
    const QString name = eventName(event);
    if (!isEnabled(event)) {
        qCInfo(lcRouterEvents).noquote() << "Desktop notification switched off:" << name;
        return;
    }
    const QString address = m_router ? m_router->connectionSettings().displayAddress() : QString();
    RCDesktopNotifier::Notification notification;
    notification.kind = name;
    switch (event) {
    case Event::RouterLost:
        notification.title = RCLocalizedString("NotifyRouterLostTitle");
        notification.body = withAddress(RCLocalizedString("NotifyRouterLostBody"), address);
        notification.category = QStringLiteral("network.disconnected");
        break;
    case Event::RouterBack:
        notification.title = RCLocalizedString("NotifyRouterBackTitle");
        notification.body = withAddress(RCLocalizedString("NotifyRouterBackBody"), address);
        notification.category = QStringLiteral("network.connected");
        break;
    case Event::AuthenticationRefused:
        notification.title = RCLocalizedString("NotifyAuthenticationRefusedTitle");
        notification.body =
            withAddressAnd(RCLocalizedString("NotifyAuthenticationRefusedBody"), address, RCRouter::defaultPassword);
        notification.category = QStringLiteral("network.error");
        notification.offersPreferences = true;
        break;
    case Event::AuthenticationFailed:
        notification.title = RCLocalizedString("NotifyAuthenticationFailedTitle");
        notification.body = withAddressAnd(RCLocalizedString("NotifyAuthenticationFailedBody"), address, detail);
        notification.category = QStringLiteral("network.error");
        notification.offersPreferences = true;
        break;
    case Event::CertificateChanged:
        notification.title = RCLocalizedString("NotifyCertificateChangedTitle");
        notification.body = withAddress(RCLocalizedString("NotifyCertificateChangedBody"), address);
        notification.category = QStringLiteral("network.error");
        notification.offersPreferences = true;
        break;
    }
    qCInfo(lcRouterEvents).noquote() << "Desktop notification:" << name;
    m_notifier.showNotification(notification);
}
