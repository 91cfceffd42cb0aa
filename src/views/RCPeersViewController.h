// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/RCViewController.h"

#include <QPointer>

#include <array>

// Declares a tab whose fields are created once and then refilled from the router's record whenever
// updateGUI() runs, be it called directly or by a router info notification.
class RCContentView;
class RCNotificationCenter;
class RCValueTextField;

// The "Peers" tab: the router's active, fast, high-capacity and known peers and its participating tunnels.
class RCPeersViewController : public RCViewController
{
    Q_OBJECT

public:
    // A null notificationCenter selects the default center.
    explicit RCPeersViewController(RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);
    ~RCPeersViewController() override;

    QSize sizeHint() const override;

    void updateGUI() override;
    void updatePeerLabels();
    void routerDidUpdateRouterInfo();

    // These indexes rely on the order of the peerCounts table in the source file; reordering it
    // means changing them too.
    RCValueTextField *activePeersTextField() const { return m_fields[0]; }
    RCValueTextField *fastPeersTextField() const { return m_fields[1]; }
    RCValueTextField *highCapacityPeersTextField() const { return m_fields[2]; }
    RCValueTextField *knownPeersTextField() const { return m_fields[3]; }
    RCValueTextField *participatingTunnelsTextField() const { return m_fields[4]; }
    RCContentView *contentView() const { return m_contentView; }

private:
    void loadLayout();
    void registerForNotifications();
    void unregisterFromNotifications();

    // Becomes null if the center is destroyed first, which the null check before unregistering
    // relies on.
    QPointer<RCNotificationCenter> m_notificationCenter;
    RCContentView *m_contentView = nullptr;
    std::array<RCValueTextField *, 5> m_fields{};
};
