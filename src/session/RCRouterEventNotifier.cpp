// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterEventNotifier.h"

#include "platform/RCDesktopNotifier.h"
#include "platform/RCError.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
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

// The router answered, but not with a session: the password (or the API) was refused.
bool isRefusal(const RCError &error)
{
    return error.domain() == RCJsonRpcErrorDomain;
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

// "host:port", with brackets around an IPv6 address. Shown to the user; it carries no secret.
QString routerAddress(const RCRouter &router)
{
    const QString host = router.connectionSettings().host().value_or(QString());
    const bool ipv6 = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['));
    return QStringLiteral("%1:%2")
        .arg(ipv6 ? QLatin1Char('[') + host + QLatin1Char(']') : host)
        .arg(router.connectionSettings().port());
}

// A text from the string table with the router's address in it; a key without a text stays as it is.
QString withAddress(const QString &text, const QString &address)
{
    return text.contains(QLatin1String("%1")) ? text.arg(address) : text;
}

} // namespace

RCRouterEventNotifier::RCRouterEventNotifier(RCRouterManager *manager, RCPreferences &preferences,
                                             RCDesktopNotifier &notifier, RCNotificationCenter *notificationCenter,
                                             std::unique_ptr<RCOneShotTimer> timer, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_preferences(preferences)
    , m_notifier(notifier)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
    , m_lostTimer(timer ? std::move(timer) : std::make_unique<RCOneShotTimer>())
{
    connect(m_lostTimer.get(), &RCOneShotTimer::fired, this, &RCRouterEventNotifier::lostGracePeriodEnded);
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
    m_lost = false;
    m_restartAsked = false;
    resetRun();
    m_router = router;
    m_commandStatus = router ? std::max<qint64>(router->lifecycleStatus(), 0) : 0;
    if (!router)
        return;
    m_routerConnections << connect(router, &RCRouter::activeChanged, this, &RCRouterEventNotifier::routerActiveChanged)
                        << connect(router, &RCRouter::authenticatingChanged, this,
                                   &RCRouterEventNotifier::routerAuthenticatingChanged)
                        << connect(router, &RCRouter::lifecycleStatusChanged, this,
                                   &RCRouterEventNotifier::routerLifecycleStatusChanged);
}

void RCRouterEventNotifier::resetRun()
{
    m_refusalTold = false;
    m_certificateChangeTold = false;
}

void RCRouterEventNotifier::routerLifecycleStatusChanged(qint64 status)
{
    // −1 comes with leaving Active; the command that led there is what matters then.
    if (status >= 0)
        m_commandStatus = status;
}

void RCRouterEventNotifier::routerActiveChanged(bool active)
{
    if (!m_router)
        return;
    if (active) {
        m_lostTimer->stop();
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
    } else if (isRefusal(*error)) {
        if (!std::exchange(m_refusalTold, true))
            notify(Event::AuthenticationRefused);
    }
}

void RCRouterEventNotifier::lostGracePeriodEnded()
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

void RCRouterEventNotifier::notify(Event event)
{
    const QString name = eventName(event);
    if (!isEnabled(event)) {
        qCInfo(lcRouterEvents).noquote() << "Desktop notification switched off:" << name;
        return;
    }
    const QString address = m_router ? routerAddress(*m_router) : QString();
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
        notification.body = withAddress(RCLocalizedString("NotifyAuthenticationRefusedBody"), address);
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
