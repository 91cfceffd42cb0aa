// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterEventNotifier.h"

#include "platform/RCDesktopNotifier.h"
#include "platform/RCError.h"
#include "platform/RCErrorText.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "session/RCRouterStatusText.h"
#include "settings/RCPreferences.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRouterEvents, "quillmere.events")

namespace {

// The error in a few words for a notification: its description and its code.
QString errorName(const RCError &error)
{
    return QStringLiteral("%1 (%2)").arg(RCErrorText::localized(error.localizedDescription())).arg(error.code());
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
    case Event::ControlOff:
        return QStringLiteral("ControlOff");
    }
    return {};
}

bool RCRouterEventNotifier::isEnabled(Event event) const
{
    switch (event) {
    case Event::RouterLost:
    case Event::ControlOff:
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
    m_commandStatus = RCLifecycleStatus::Idle;
    if (!router)
        return;
    routerLifecycleStatusChanged(router->lifecycleStatus());
    m_routerConnections << connect(router, &RCRouter::activeChanged, this, &RCRouterEventNotifier::routerActiveChanged)
                        << connect(router, &RCRouter::authenticationDidFail, this,
                                   &RCRouterEventNotifier::routerAuthenticationDidFail)
                        << connect(router, &RCRouter::lifecycleStatusChanged, this,
                                   &RCRouterEventNotifier::routerLifecycleStatusChanged)
                        << connect(router, &RCRouter::answeringChanged, this,
                                   &RCRouterEventNotifier::routerAnsweringChanged);
}

void RCRouterEventNotifier::resetRun()
{
    m_refusalTold = false;
    m_authFailureTold = false;
    m_certificateChangeTold = false;
    m_controlOffTold.reset();
}

void RCRouterEventNotifier::routerLifecycleStatusChanged(RCLifecycleStatus status)
{
    // Inactive comes with leaving Active; the command that led there is what matters then.
    if (status == RCLifecycleStatus::Inactive)
        return;
    m_commandStatus = status;
    if (isCommandAsked(status))
        m_commandTimer->start(isGracefulCommand(status) ? gracefulCommandBound : immediateCommandBound);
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

    const RCLifecycleStatus command = std::exchange(m_commandStatus, RCLifecycleStatus::Idle);
    if (isRestartAsked(command)) {
        m_restartAsked = true;
        return;
    }
    if (isShutdownAsked(command))
        return;
    const std::optional<RCError> &error = m_router->lastError();
    if (error && failureKindOf(*error) == RCFailureKind::CertificateChanged) {
        if (!std::exchange(m_certificateChangeTold, true))
            notify(Event::CertificateChanged);
        return;
    }
    // Already told, or already counting since the router stopped answering.
    if (m_lost || m_lostTimer->isActive())
        return;
    m_lostTimer->start(lostGracePeriod);
}

void RCRouterEventNotifier::routerAnsweringChanged(bool answering)
{
    if (!m_router || !m_router->isActive())
        return;
    if (answering) {
        m_lostTimer->stop();
        if (std::exchange(m_lost, false))
            notify(Event::RouterBack);
        return;
    }
    // A router busy with a restart or shutdown asked for may well not answer; the command's bound covers it.
    if (isCommandAsked(m_commandStatus) || m_lost)
        return;
    m_lostTimer->start(std::max(lostGracePeriod - m_router->notAnsweringFor(), std::chrono::milliseconds::zero()));
}

void RCRouterEventNotifier::routerAuthenticationDidFail(RCFailureKind kind)
{
    if (!m_router)
        return;
    switch (kind) {
    case RCFailureKind::CertificateChanged:
        if (!std::exchange(m_certificateChangeTold, true))
            notify(Event::CertificateChanged);
        break;
    case RCFailureKind::PasswordRefused:
        if (!std::exchange(m_refusalTold, true))
            notify(Event::AuthenticationRefused);
        break;
    // The router answered the sign-in, but with an error that is no refusal.
    case RCFailureKind::RouterError:
    case RCFailureKind::UnreadableAnswer:
        if (!std::exchange(m_authFailureTold, true) && m_router->lastError())
            notify(Event::AuthenticationFailed, errorName(*m_router->lastError()));
        break;
    // Out of reach: the loss, if it lasts, is told by the timer of its own. Where nothing listens, the session
    // has looked for a router on this computer that runs without its control API.
    case RCFailureKind::NothingListens:
        tellControlOffOnce();
        break;
    case RCFailureKind::Unreachable:
    case RCFailureKind::TimedOut:
        break;
    }
}

void RCRouterEventNotifier::commandBoundEnded()
{
    if (!m_router)
        return;
    if (m_router->isActive()) {
        // The router still answers long after it was asked to go: the command was not carried out, and
        // the next time it goes away is a loss.
        m_commandStatus = RCLifecycleStatus::Idle;
        return;
    }
    // A restart that should have ended by now; a shutdown that did happen stays quiet.
    if (m_restartAsked && !m_lost)
        tellLostIfStillAway();
}

void RCRouterEventNotifier::tellLostIfStillAway()
{
    if (!m_router || m_lost)
        return;
    if (m_router->isActive()) {
        // Linked, but the router has not answered for the grace period.
        if (!m_router->isAnswering()) {
            m_lost = true;
            notify(Event::RouterLost);
        }
        return;
    }
    // A router that answers with a refusal or a strange certificate is not gone; those have their own news.
    const std::optional<RCError> &error = m_router->lastError();
    if (!error)
        return;
    const RCFailureKind kind = failureKindOf(*error);
    if (!isTransportFailure(kind) || kind == RCFailureKind::CertificateChanged)
        return;
    m_lost = true;
    // The notification about I2PControl said why the router is out of reach and what to do; the loss would
    // take its place on the desktop and say less.
    if (m_controlOffTold) {
        qCInfo(lcRouterEvents) << "Router lost, told as running with I2PControl off";
        return;
    }
    notify(Event::RouterLost);
}

void RCRouterEventNotifier::tellControlOffOnce()
{
    // No look this time (one a minute at most): the last finding holds.
    const auto &scan = m_router->localRouterScan();
    if (!scan)
        return;
    const std::optional<RCRouterProcessFinder::Router> &found = scan->router;
    if (!found || found->controlEnabled) {
        m_controlOffTold.reset();
        return;
    }
    // Each failed try every 2 s sees the same finding; only another one is news.
    const QString finding = QStringLiteral("%1\n%2\n%3")
                                .arg(m_router->connectionSettings().displayAddress())
                                .arg(static_cast<int>(found->kind))
                                .arg(found->configPath);
    if (m_controlOffTold == finding)
        return;
    m_controlOffTold = finding;
    notify(Event::ControlOff);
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
        // The stock password is named, since a user who never stored one may not know it was sent.
        notification.body = m_router && m_router->sentStoredPassword()
                                ? withAddress(RCLocalizedString("NotifyStoredPasswordRefusedBody"), address)
                                : withAddressAnd(RCLocalizedString("NotifyStockPasswordRefusedBody"), address,
                                                 RCRouter::defaultPassword);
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
    case Event::ControlOff: {
        // The banner's advice: which file, which line. Nothing to offer: the change is the router's.
        const auto &scan = m_router->localRouterScan();
        const std::optional<RCRouterProcessFinder::Router> found = scan ? scan->router : std::nullopt;
        notification.title = RCRouterStatusText::wordsForLocalRouter(found).value_or(QString());
        const auto message = RCRouterStatusText::messageForLocalRouter(found);
        notification.body = message ? message->text.value_or(QString()) : QString();
        notification.category = QStringLiteral("network.error");
        break;
    }
    }
    qCInfo(lcRouterEvents).noquote() << "Desktop notification:" << name;
    m_notifier.showNotification(notification);
}
