// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>

// Where a session stands with the router's commands: not active, active with nothing asked, or active
// after a restart or shutdown was asked for (graceful or immediate). The numbers are the ones the session
// has always reported, so logs and stored traces read the same.
enum class RCLifecycleStatus
{
    Inactive = -1,
    Idle = 0,
    RestartingGracefully = 1,
    Restarting = 2,
    ShuttingDownGracefully = 3,
    ShuttingDown = 4,
};

constexpr bool isRestartAsked(RCLifecycleStatus status)
{
    return status == RCLifecycleStatus::RestartingGracefully || status == RCLifecycleStatus::Restarting;
}

constexpr bool isShutdownAsked(RCLifecycleStatus status)
{
    return status == RCLifecycleStatus::ShuttingDownGracefully || status == RCLifecycleStatus::ShuttingDown;
}

constexpr bool isCommandAsked(RCLifecycleStatus status)
{
    return isRestartAsked(status) || isShutdownAsked(status);
}

constexpr bool isGracefulCommand(RCLifecycleStatus status)
{
    return status == RCLifecycleStatus::RestartingGracefully || status == RCLifecycleStatus::ShuttingDownGracefully;
}

Q_DECLARE_METATYPE(RCLifecycleStatus)
