// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCTask.h"

// Sends one router command: restart or shut down, gracefully or at once.
class RCRouterManagerTask : public RCTask
{
public:
    RCRouterManagerTask(std::optional<QString> identifier, quint64 action);

    quint64 action() const { return m_action; }
    void setAction(quint64 action) { m_action = action; }

protected:
    void execute() override;

private:
    quint64 m_action;
};
