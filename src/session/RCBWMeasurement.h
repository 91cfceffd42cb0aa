// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// One bandwidth sample in bytes per second.
struct RCBWMeasurement
{
    QDateTime date;
    double inbound = 0;
    double outbound = 0;

    static RCBWMeasurement measurementWithDate(QDateTime date, double inbound, double outbound)
    {
        return {std::move(date), inbound, outbound};
    }
};
