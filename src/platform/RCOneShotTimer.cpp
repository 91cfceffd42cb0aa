// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCOneShotTimer.h"

// Wraps a single-shot QTimer and passes its timeout on as fired(), so a start() that is neither
// stopped nor restarted signals once.
RCOneShotTimer::RCOneShotTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RCOneShotTimer::fired);
}

void RCOneShotTimer::start(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void RCOneShotTimer::stop()
{
    m_timer.stop();
}

bool RCOneShotTimer::isActive() const
{
    return m_timer.isActive();
}
