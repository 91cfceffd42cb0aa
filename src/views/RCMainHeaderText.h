// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCLifecycleStatus.h"
#include "session/RCRouterStatusText.h"

#include <QString>

#include <optional>

class RCRouter;

// What the main view's header and banner say about a session: its host, version and uptime, and which
// message the banner carries. Without widgets, so the choice of texts reads apart from the layout.
class RCMainHeaderText
{
public:
    struct Uptime
    {
        QString text;
        QString toolTip;
    };

    // Empty without a session, or while it knows no value.
    static QString host(const RCRouter *router);
    static QString version(const RCRouter *router);
    static Uptime uptime(const RCRouter *router);
    // The whole count of the largest unit the interval reaches (seconds up to days) and the unit's short name.
    static QString uptimeStringForInterval(double interval);

    // A graceful restart or shutdown under way on an active session: the transit tunnels it waits for and the
    // time since it was asked. Nothing otherwise. The banner and the tray's tooltip both say it.
    static std::optional<RCRouterStatusText::Message> gracefulCommandMessage(const RCRouter *router);

    // What the banner's button offers: the lines that switch I2PControl on, while the banner tells a router on
    // this computer that runs without it; a sign-in at once, while the session waits after a refused password.
    enum class BannerAction
    {
        None,
        CopyControlSwitch,
        TryAgain,
    };
    static BannerAction bannerAction(const RCRouter *router);

    // `commandAsked` is the last restart or shutdown asked of the session, Idle for none. Without a text, no
    // banner shows.
    static RCRouterStatusText::Message bannerMessage(const RCRouter *router, RCLifecycleStatus commandAsked);
};
