// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainHeaderText.h"

#include "api/RCI2PControl.h"
#include "platform/RCError.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

QString RCMainHeaderText::host(const RCRouter *router)
{
    return router ? router->connectionSettings().host().value_or(QString()) : QString();
}

QString RCMainHeaderText::version(const RCRouter *router)
{
    const RCRouterInfo *info = router ? router->routerInfo() : nullptr;
    return info ? info->routerVersion().value_or(QString()) : QString();
}

RCMainHeaderText::Uptime RCMainHeaderText::uptime(const RCRouter *router)
{
    const RCRouterInfo *info = router ? router->routerInfo() : nullptr;
    // A router out of reach has no uptime we know of: it may be down, and a count running on would say it is up.
    const bool current = info && router->isActive();
    const double uptime = current ? info->estimatedRouterUptime() : 0;
    if (current && info->hasImpossibleValueForKey(RCI2PControl::uptimeKey))
        return {QStringLiteral("\u2013"), RCLocalizedString("ImpossibleValueFromRouter")};
    if (uptime > 0)
        return {uptimeStringForInterval(uptime), QString()};
    return {};
}

QString RCMainHeaderText::uptimeStringForInterval(double interval)
{
    const char *unit = RCLocalizableKey("kSecondsShortAbbr");
    double count = interval;
    if (interval >= 86400) {
        unit = RCLocalizableKey("kDaysShortAbbr");
        count = interval / 86400;
    } else if (interval >= 3600) {
        unit = RCLocalizableKey("kHoursShortAbbr");
        count = interval / 3600;
    } else if (interval >= 60) {
        unit = RCLocalizableKey("kMinutesShortAbbr");
        count = interval / 60;
    }
    // Truncated toward zero to a 32-bit count; a value beyond its range (or not a number) is held at the edge.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    const qint32 whole = std::isnan(count) ? 0 : static_cast<qint32>(std::clamp(std::trunc(count), lowest, highest));
    return QStringLiteral("%1 %2").arg(whole).arg(RCLocalizedString(unit));
}

std::optional<RCRouterStatusText::Message> RCMainHeaderText::gracefulCommandMessage(const RCRouter *router)
{
    if (!router || !router->isActive() || !isGracefulCommand(router->lifecycleStatus()) || !router->commandAskedAt())
        return std::nullopt;
    const RCRouterInfo *info = router->routerInfo();
    const std::optional<qint64> tunnels = info && info->hasValueForKey(RCI2PControl::participatingTunnelsKey)
                                              ? std::optional(info->participatingTunnels())
                                              : std::nullopt;
    return RCRouterStatusText::messageForGracefulCommand(
        isRestartAsked(router->lifecycleStatus()), tunnels,
        router->commandAskedAt()->secsTo(QDateTime::currentDateTimeUtc()));
}

RCMainHeaderText::BannerAction RCMainHeaderText::bannerAction(const RCRouter *router)
{
    if (!router || router->isActive() || !router->lastError())
        return BannerAction::None;
    if (const auto &scan = router->localRouterScan()) {
        if (RCRouterStatusText::controlSwitchText(scan->router))
            return BannerAction::CopyControlSwitch;
    }
    // Refusals only: a connection error is tried again every 2 s anyway.
    if (failureKindOf(*router->lastError()) == RCFailureKind::PasswordRefused &&
        router->state() == RCRouter::State::WaitingAuthRetry)
        return BannerAction::TryAgain;
    return BannerAction::None;
}

RCRouterStatusText::Message RCMainHeaderText::bannerMessage(const RCRouter *router, RCLifecycleStatus commandAsked)
{
    if (!router)
        return {};
    // While the session is not active, its router information is old news: the banner says why it is not,
    // at once, instead of the status the router reported last.
    const bool active = router->isActive();
    if (!active && isCommandAsked(commandAsked)) {
        RCRouterStatusText::Message message;
        message.style = RCBannerStyle::Warning;
        message.text = RCLocalizedString(isShutdownAsked(commandAsked) ? "RouterShutDownFromQuillmere"
                                                                       : "RouterRestartingFromQuillmere");
        return message;
    }
    if (router->lastError() && (!active || !router->routerInfo())) {
        const bool refused = failureKindOf(*router->lastError()) == RCFailureKind::PasswordRefused;
        RCRouterStatusText::Message error =
            refused
                ? RCRouterStatusText::messageForRefusedPassword(router->sentStoredPassword(), router->nextAuthRetry())
                : RCRouterStatusText::messageForError(*router->lastError());
        // Nothing listens on this computer: routers ship with I2PControl off, so say what runs and what to do.
        if (const auto &scan = router->localRouterScan()) {
            if (const auto local = RCRouterStatusText::messageForLocalRouter(scan->router))
                error = *local;
        }
        // A refused password that was the stock one only because the stored one could not be read.
        if (router->keyringWasLocked() && refused)
            error.text = error.text.value_or(QString()) + QLatin1Char(' ') + RCLocalizedString("KeyringWasLocked");
        if (router->endpointHeldByAnotherUser())
            error = RCRouterStatusText::withForeignEndpointCaution(error);
        return error;
    }
    if (std::optional<RCRouterStatusText::Message> progress = gracefulCommandMessage(router))
        return *progress;
    RCRouterStatusText::Message message;
    // The router answers, but not with its values: what the header shows is its word from before.
    if (active && router->pollError())
        message = RCRouterStatusText::messageForError(*router->pollError());
    else if (const std::optional<RCNetworkHealth> health = router->networkHealth())
        message = health->message();
    if (router->acceptsStockPasswordFromAfar())
        message = RCRouterStatusText::withStockPasswordCaution(message);
    if (router->endpointHeldByAnotherUser())
        message = RCRouterStatusText::withForeignEndpointCaution(message);
    return message;
}
