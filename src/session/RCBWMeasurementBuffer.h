// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCBWMeasurement.h"

#include <QtGlobal>

#include <deque>
#include <limits>
#include <optional>

// The newest `capacity` samples, oldest first, with the largest inbound and outbound values kept in
// constant time per sample; the samples are scanned only when the dropped one held a maximum.
// A capacity of 1 keeps just the newest sample; a capacity of 0 keeps none.
class RCBWMeasurementBuffer
{
public:
    static constexpr quint64 notFound = std::numeric_limits<qint64>::max();

    explicit RCBWMeasurementBuffer(quint64 capacity);

    quint64 capacity() const { return m_capacity; }
    quint64 count() const { return m_buffer.size(); }
    // The index must be below count().
    const RCBWMeasurement &objectAtIndex(quint64 index) const { return m_buffer.at(index); }
    std::optional<RCBWMeasurement> lastObject() const;

    void addObject(const RCBWMeasurement &measurement);
    void removeFirstObject();
    void findMaxMeasurementIndexes(quint64 *inbound, quint64 *outbound) const;

    double maxInbound() const { return m_maxInbound; }
    double maxOutbound() const { return m_maxOutbound; }
    quint64 maxInboundMeasurementIndex() const { return m_maxInboundMeasurementIndex; }
    quint64 maxOutboundMeasurementIndex() const { return m_maxOutboundMeasurementIndex; }

private:
    quint64 m_capacity;
    double m_maxInbound = 0;
    double m_maxOutbound = 0;
    std::deque<RCBWMeasurement> m_buffer;
    quint64 m_maxInboundMeasurementIndex = 0;
    quint64 m_maxOutboundMeasurementIndex = 0;
};
