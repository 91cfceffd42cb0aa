// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

class RCRouterTaskManager;
class RCTask;

class RCRouterTaskManagerDelegate
{
public:
    virtual ~RCRouterTaskManagerDelegate() = default;
    // A run ended with an error; a one-shot task has already left the pool.
    virtual void routerTaskManagerTaskDidFail(RCRouterTaskManager *manager, RCTask *task, const RCError &error) = 0;
    // A run has waited for its answer longer than the pool's answer bound; told once per run, which may
    // still end either way.
    virtual void routerTaskManagerTaskIsOverdue(RCRouterTaskManager *, RCTask *) {}
};
