// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCFailureKind.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <optional>

class QAction;
class RCRouter;
class RCStatusBarView;
class RCStatusItem;

// What the tray shows of the active session: the icon's state, the tooltip with the router's address and how
// the session stands, and which router commands the menu offers.
class RCStatusItemPresenter : public QObject
{
    Q_OBJECT

public:
    RCStatusItemPresenter(RCStatusItem &statusItem, RCStatusBarView &statusBarView, QAction &restartAction,
                          QAction &shutdownAction, QObject *parent = nullptr);

    // Follows this session from now on; none shows the plain name.
    void setRouter(RCRouter *router);
    // Brings icon, tooltip and menu in line with the session, as after news of its router.
    void update();
    void updateMenuItems();

    // "Quillmere", then the router's address, the link's state in a word and, while linked, the router's
    // state on the I2P network, then the traffic; the window's banner has the whole story. `localRouter` is what
    // a look at this computer's processes found while nothing listened ("I2PControl is off in i2pd"): it says
    // more than "Can't connect" and takes its place.
    static QString toolTip(const QString &address, bool active, std::optional<RCFailureKind> failure,
                           const QString &network = QString(), const QString &traffic = QString(),
                           const QString &localRouter = QString());
    static QString toolTip(const RCRouter *router);
    // "↓ 35 KiB/s ↑ 12 KiB/s · received 1.2 GiB, sent 640 MiB": the parts known, empty when none is.
    static QString trafficText(std::optional<double> inbound, std::optional<double> outbound,
                               std::optional<qint64> received, std::optional<qint64> sent);
    // The state of a failed link (or failing polls) in a word or two: "Can't connect", "Unreadable answer".
    static QString failureWords(RCFailureKind failure);
    // 0 no link, 1 linked and on the network, 2 linked but not on the network, 3 connecting.
    static quint64 iconType(const RCRouter *router);

private:
    void updateToolTip();

    RCStatusItem &m_statusItem;
    RCStatusBarView &m_statusBarView;
    QAction &m_restartAction;
    QAction &m_shutdownAction;
    QPointer<RCRouter> m_router;
    QList<QMetaObject::Connection> m_routerConnections;
};
