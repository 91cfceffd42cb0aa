// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCStatusItemPresenter.h"

#include "app/RCStatusBarView.h"
#include "app/RCStatusItem.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "views/RCMainHeaderText.h"
#include "views/RCNetworkViewController.h"

#include <QAction>
#include <QStringList>

// Turns the state of one router session into an icon number, a tooltip and the enabled state of
// the restart and shutdown actions. setRouter() ties the session's signals to update() and
// updateMenuItems() and calls both once. Each call reads the session anew through m_router, a
// QPointer, so a router deleted meanwhile counts as none. The static functions choose the icon and
// the words from their arguments alone, and the member functions pass the results on. The tray
// item, the view and both actions are held by reference and must outlive their use here.
RCStatusItemPresenter::RCStatusItemPresenter(RCStatusItem &statusItem, RCStatusBarView &statusBarView,
                                             QAction &restartAction, QAction &shutdownAction, QObject *parent)
    : QObject(parent)
    , m_statusItem(statusItem)
    , m_statusBarView(statusBarView)
    , m_restartAction(restartAction)
    , m_shutdownAction(shutdownAction)
{
}

void RCStatusItemPresenter::setRouter(RCRouter *router)
{
    // Drops the previous session's connections by handle, which works even if that router is
    // already gone. Without this an earlier session would still trigger updates, and setting the
    // same router twice would run each slot twice.
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    m_routerConnections.clear();
    m_router = router;
    if (router) {
        // activeChanged and lifecycleStatusChanged are connected to both slots, because update()
        // covers the icon and tooltip and leaves the actions alone.
        m_routerConnections << connect(router, &RCRouter::lifecycleStatusChanged, this,
                                       &RCStatusItemPresenter::updateMenuItems)
                            << connect(router, &RCRouter::activeChanged, this, &RCStatusItemPresenter::updateMenuItems)
                            << connect(router, &RCRouter::routerKindChanged, this,
                                       &RCStatusItemPresenter::updateMenuItems)
                            // A failed attempt ends in one of these, after the session has kept its error.
                            << connect(router, &RCRouter::activeChanged, this, &RCStatusItemPresenter::update)
                            // Told after the look at this computer's processes, which the tooltip names.
                            << connect(router, &RCRouter::authenticationDidFail, this, &RCStatusItemPresenter::update)
                            << connect(router, &RCRouter::authenticatingChanged, this, &RCStatusItemPresenter::update)
                            << connect(router, &RCRouter::lifecycleStatusChanged, this, &RCStatusItemPresenter::update);
    }
    // Needed at once: a router that is already settled may send no signal for a while, and a null
    // one sends none at all.
    update();
    updateMenuItems();
}

void RCStatusItemPresenter::update()
{
    m_statusBarView.setIconType(iconType(m_router));
    updateToolTip();
}

// Activity is tested before the last error, so an error kept from an earlier attempt cannot turn
// an active session's icon to 0.
quint64 RCStatusItemPresenter::iconType(const RCRouter *router)
{
    if (!router)
        return 0;
    if (router->isActive()) {
        // Polls that keep failing leave the router's state unknown: a caution as well.
        const std::optional<RCNetworkHealth> health = router->networkHealth();
        // The condition is a poll error, or a known health at Caution. An active session whose
        // health is not known yet and whose polls succeed gets 1.
        return router->pollError() || (health && health->level() == RCNetworkHealth::Level::Caution) ? 2 : 1;
    }
    // Not signed in yet and nothing failed so far: on its way, not lost.
    return router->lastError() ? 0 : 3;
}

void RCStatusItemPresenter::updateToolTip()
{
    m_statusItem.setToolTip(toolTip(m_router));
}

void RCStatusItemPresenter::updateMenuItems()
{
    // The commands go to the router only while its session is active and nothing is pending.
    const bool canCommand = m_router && m_router->acceptsCommands();
    // False without a router: the action is then disabled through canCommand and gets no
    // explanation. With a router that cannot restart, the explanation shows even while no command
    // is accepted.
    const bool cannotRestart = m_router && !m_router->canRestartRouter();
    m_restartAction.setEnabled(canCommand && !cannotRestart);
    // An empty tooltip makes QAction fall back to its own text, which removes an explanation left
    // from another router.
    m_restartAction.setToolTip(cannotRestart ? RCLocalizedString("kRouterCannotRestart") : QString());
    m_shutdownAction.setEnabled(canCommand);
}

// Collects the facts from the session and leaves the layout to the overload that takes plain
// values.
QString RCStatusItemPresenter::toolTip(const RCRouter *router)
{
    // The empty address makes the other overload return the bare program name.
    if (!router)
        return toolTip(QString(), false, std::nullopt);
    const std::optional<RCError> &error = router->lastError();
    QString network;
    QString traffic;
    if (router->isActive()) {
        const RCRouterInfo *info = router->routerInfo();
        // A graceful command under way comes before poll errors and health, so a router that stops
        // answering while it carries one out is still described by its progress.
        if (const std::optional<RCRouterStatusText::Message> progress =
                RCMainHeaderText::gracefulCommandMessage(router)) {
            network = progress->text.value_or(QString());
        } else if (router->pollError()) {
            // A router that does not answer is told as such; whatever else went wrong, its answers are of no
            // use until a poll succeeds again.
            network = failureWords(router->isAnswering() ? RCFailureKind::UnreadableAnswer : RCFailureKind::TimedOut);
        } else if (const std::optional<RCNetworkHealth> health = router->networkHealth()) {
            network = health->summary();
        }
        // Rates come from the newest sample and totals from the router info. Either source may be
        // missing, and trafficText() then leaves out its part.
        const std::optional<RCBWMeasurement> sample = router->measurementsBuffer().lastObject();
        traffic =
            trafficText(sample ? std::optional(sample->inbound) : std::nullopt,
                        sample ? std::optional(sample->outbound) : std::nullopt,
                        info ? info->totalReceivedBytes() : std::nullopt, info ? info->totalSentBytes() : std::nullopt);
    }
    QString localRouter;
    // Without a scan, or with a result that has no words, this stays empty and the tooltip falls
    // back to the general failure words.
    if (const auto &scan = router->localRouterScan())
        localRouter = RCRouterStatusText::wordsForLocalRouter(scan->router).value_or(QString());
    // The error is passed even for an active session; the overload looks at it only when `active`
    // is false.
    return toolTip(router->connectionSettings().displayAddress(), router->isActive(),
                   error ? std::optional(failureKindOf(*error)) : std::nullopt, network, traffic, localRouter);
}

QString RCStatusItemPresenter::failureWords(RCFailureKind failure)
{
    // Two kinds share one wording, as neither reached a router. UnreadableAnswer leaves the switch
    // for the last return, which also serves a value outside the enum.
    switch (failure) {
    case RCFailureKind::CertificateChanged:
        return RCLocalizedString("Certificate changed");
    case RCFailureKind::TimedOut:
        return RCLocalizedString("No answer");
    case RCFailureKind::NothingListens:
    case RCFailureKind::Unreachable:
        return RCLocalizedString("Can't connect");
    case RCFailureKind::PasswordRefused:
        return RCLocalizedString("Password refused");
    case RCFailureKind::RouterError:
        return RCLocalizedString("Sign-in failed");
    case RCFailureKind::UnreadableAnswer:
        break;
    }
    return RCLocalizedString("Unreadable answer");
}

QString RCStatusItemPresenter::trafficText(std::optional<double> inbound, std::optional<double> outbound,
                                           std::optional<qint64> received, std::optional<qint64> sent)
{
    // Written as the Network tab writes its rates and totals.
    QStringList parts;
    // The test is for presence, not size: a rate of 0 is written, while an inbound rate without an
    // outbound one drops the pair.
    if (inbound && outbound)
        parts << QStringLiteral("\u2193 %1 \u2191 %2")
                     .arg(RCNetworkViewController::bandwidthText(*inbound),
                          RCNetworkViewController::bandwidthText(*outbound));
    if (received && sent)
        parts << RCLocalizedString("kTrafficTotals")
                     .arg(RCNetworkViewController::totalText(*received), RCNetworkViewController::totalText(*sent));
    // The dot stands only between two parts: totals alone come out without it, and with neither
    // part the result is empty.
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString RCStatusItemPresenter::toolTip(const QString &address, bool active, std::optional<RCFailureKind> failure,
                                       const QString &network, const QString &traffic, const QString &localRouter)
{
    const QString name = QStringLiteral("Quillmere");
    // Comes before all else: without an address even an active session shows the name alone.
    if (address.isEmpty())
        return name;
    // The default, kept when the session is neither active nor failed. Active wins over a failure,
    // and for a failure the finding about the local router wins over the general words.
    QString state = RCLocalizedString("Connecting…");
    if (active)
        state = RCLocalizedString("Connected");
    else if (failure)
        state = localRouter.isEmpty() ? failureWords(*failure) : localRouter;
    // One arg() call with all three values replaces them in a single pass, so a percent sign and
    // digit inside the address, as in an IPv6 zone, are not taken for a placeholder.
    QString text = QStringLiteral("%1\n%2: %3").arg(name, address, state);
    if (active && !network.isEmpty())
        text += QStringLiteral(" \u00b7 ") + network;
    // Traffic gets a line of its own: an active session with network OK and traffic T gives three
    // lines, the name, then the address with Connected · OK, then T. An inactive one keeps to two
    // lines whatever is passed.
    if (active && !traffic.isEmpty())
        text += QLatin1Char('\n') + traffic;
    return text;
}
