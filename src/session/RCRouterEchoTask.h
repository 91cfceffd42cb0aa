// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCTask.h"

// A recurring keep-alive: "Echo" with "fnord".
class RCRouterEchoTask : public RCTask
{
public:
    explicit RCRouterEchoTask(std::optional<QString> identifier);

protected:
    void execute() override;
};
