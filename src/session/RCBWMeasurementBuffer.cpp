// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCBWMeasurementBuffer.h"

// Holds a sliding window of samples and tracks the position and value of its inbound and outbound
// maxima. addObject makes room through removeFirstObject, which shifts both positions or, when the
// dropped sample held a maximum, scans again through findMaxMeasurementIndexes.
RCBWMeasurementBuffer::RCBWMeasurementBuffer(quint64 capacity)
    : m_capacity(capacity)
{
}

std::optional<RCBWMeasurement> RCBWMeasurementBuffer::lastObject() const
{
    if (m_buffer.empty())
        return std::nullopt;
    return m_buffer.back();
}

void RCBWMeasurementBuffer::addObject(const RCBWMeasurement &measurement)
{
    // Without this the loop below would not end: a count of 0 still reaches a capacity of 0, and
    // removing from an empty buffer does nothing.
    if (m_capacity == 0)
        return;
    while (count() >= m_capacity)
        removeFirstObject();
    m_buffer.push_back(measurement);
    const quint64 index = count() - 1;
    // Equal values take the maximum over, so it is held by the newest and stays longest.
    if (measurement.inbound >= m_maxInbound) {
        m_maxInboundMeasurementIndex = index;
        m_maxInbound = measurement.inbound;
    }
    if (measurement.outbound >= m_maxOutbound) {
        m_maxOutboundMeasurementIndex = index;
        m_maxOutbound = measurement.outbound;
    }
}

void RCBWMeasurementBuffer::removeFirstObject()
{
    if (m_buffer.empty())
        return;
    // Both positions are above 0 when this is false, so the decrements below cannot wrap around.
    const bool heldMaximum = m_maxInboundMeasurementIndex == 0 || m_maxOutboundMeasurementIndex == 0;
    m_buffer.pop_front();
    // The samples moved one place forward: maxima at 3 and 5 are now at 2 and 4.
    if (!heldMaximum) {
        --m_maxInboundMeasurementIndex;
        --m_maxOutboundMeasurementIndex;
        return;
    }
    findMaxMeasurementIndexes(&m_maxInboundMeasurementIndex, &m_maxOutboundMeasurementIndex);
    // With nothing left that is at least 0, the maxima go back to their empty state.
    if (m_maxInboundMeasurementIndex == notFound) {
        m_maxInboundMeasurementIndex = 0;
        m_maxInbound = 0;
    } else {
        m_maxInbound = m_buffer.at(m_maxInboundMeasurementIndex).inbound;
    }
    if (m_maxOutboundMeasurementIndex == notFound) {
        m_maxOutboundMeasurementIndex = 0;
        m_maxOutbound = 0;
    } else {
        m_maxOutbound = m_buffer.at(m_maxOutboundMeasurementIndex).outbound;
    }
}

// Comparing with >= from a start of 0 lets a zero count and passes over negative values; inbound
// values 5, 9, 9 give index 2. An empty buffer yields notFound for both. Either pointer may be
// null.
void RCBWMeasurementBuffer::findMaxMeasurementIndexes(quint64 *inbound, quint64 *outbound) const
{
    quint64 inboundIndex = notFound;
    quint64 outboundIndex = notFound;
    double inboundMax = 0;
    double outboundMax = 0;
    for (quint64 i = 0; i < m_buffer.size(); ++i) {
        if (m_buffer[i].inbound >= inboundMax) {
            inboundIndex = i;
            inboundMax = m_buffer[i].inbound;
        }
        if (m_buffer[i].outbound >= outboundMax) {
            outboundIndex = i;
            outboundMax = m_buffer[i].outbound;
        }
    }
    if (inbound)
        *inbound = inboundIndex;
    if (outbound)
        *outbound = outboundIndex;
}
