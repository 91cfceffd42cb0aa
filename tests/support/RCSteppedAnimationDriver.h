// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

#include <chrono>

// Drives the thread's animations by a clock that only the test moves on, so that a test sees the step it asks
// for however busy the machine is: no frame is skipped or merged by the scheduler. Installed for its lifetime.
class RCSteppedAnimationDriver : public QAnimationDriver
{
public:
    RCSteppedAnimationDriver() { install(); }
    ~RCSteppedAnimationDriver() override { uninstall(); }

    // Starts what was started since (Qt starts animations from the event loop, in two queued steps), then
    // moves the clock on and runs one step of every animation for the new time.
    void advanceBy(std::chrono::milliseconds step)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        m_elapsed += step.count();
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Each run of the driver counts from its own start.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};
