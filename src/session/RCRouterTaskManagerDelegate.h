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
};
