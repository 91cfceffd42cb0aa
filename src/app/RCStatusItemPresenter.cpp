// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCStatusItemPresenter.h"

#include "app/RCStatusBarView.h"
#include "app/RCStatusItem.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"

#include <QAction>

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
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    m_routerConnections.clear();
    m_router = router;
    if (router) {
        m_routerConnections
            << connect(router, &RCRouter::lifecycleStatusChanged, this, &RCStatusItemPresenter::updateMenuItems)
            << connect(router, &RCRouter::activeChanged, this, &RCStatusItemPresenter::updateMenuItems)
            << connect(router, &RCRouter::routerKindChanged, this, &RCStatusItemPresenter::updateMenuItems)
            // A failed attempt ends in one of these, after the session has kept its error.
            << connect(router, &RCRouter::activeChanged, this, &RCStatusItemPresenter::updateToolTip)
            << connect(router, &RCRouter::authenticatingChanged, this, &RCStatusItemPresenter::updateToolTip);
    }
    update();
    updateMenuItems();
}

void RCStatusItemPresenter::update()
{
    m_statusBarView.setIconType(m_router && m_router->isActive() ? 1 : 0);
    updateToolTip();
}

void RCStatusItemPresenter::updateToolTip()
{
    m_statusItem.setToolTip(toolTip(m_router));
}

void RCStatusItemPresenter::updateMenuItems()
{
    // The commands go to the router only while its session is active and nothing is pending.
    const bool canCommand = m_router && m_router->acceptsCommands();
    const bool cannotRestart = m_router && !m_router->canRestartRouter();
    m_restartAction.setEnabled(canCommand && !cannotRestart);
    m_restartAction.setToolTip(cannotRestart ? RCLocalizedString("kRouterCannotRestart") : QString());
    m_shutdownAction.setEnabled(canCommand);
}

QString RCStatusItemPresenter::toolTip(const RCRouter *router)
{
    if (!router)
        return toolTip(QString(), false, std::nullopt);
    const std::optional<RCError> &error = router->lastError();
    return toolTip(router->connectionSettings().displayAddress(), router->isActive(),
                   error ? std::optional(failureKindOf(*error)) : std::nullopt);
}

QString RCStatusItemPresenter::toolTip(const QString &address, bool active, std::optional<RCFailureKind> failure)
{
    const QString name = QStringLiteral("Quillmere");
    if (address.isEmpty())
        return name;
    QString state = RCLocalizedString("Connecting…");
    if (active) {
        state = RCLocalizedString("Connected");
    } else if (failure) {
        switch (*failure) {
        case RCFailureKind::CertificateChanged:
            state = RCLocalizedString("Certificate changed");
            break;
        case RCFailureKind::TimedOut:
            state = RCLocalizedString("No answer");
            break;
        case RCFailureKind::NothingListens:
        case RCFailureKind::Unreachable:
            state = RCLocalizedString("Can't connect");
            break;
        case RCFailureKind::PasswordRefused:
            state = RCLocalizedString("Password refused");
            break;
        case RCFailureKind::RouterError:
            state = RCLocalizedString("Sign-in failed");
            break;
        case RCFailureKind::UnreadableAnswer:
            state = RCLocalizedString("Unreadable answer");
            break;
        }
    }
    return QStringLiteral("%1\n%2: %3").arg(name, address, state);
}
