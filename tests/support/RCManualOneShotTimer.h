// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCOneShotTimer.h"

#include <chrono>

// A one-shot timer moved on by hand, so that a test lets seconds pass at once.
class RCManualOneShotTimer : public RCOneShotTimer
{
public:
    void start(std::chrono::milliseconds interval) override
    {
        m_remaining = interval;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void advance(std::chrono::milliseconds elapsed)
    {
        if (!m_active)
            return;
        if (elapsed < m_remaining) {
            m_remaining -= elapsed;
            return;
        }
        m_active = false;
        emit fired();
    }

private:
    std::chrono::milliseconds m_remaining{0};
    bool m_active = false;
};
