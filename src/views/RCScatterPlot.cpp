// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCScatterPlot.h"

#include "views/RCPlotDataSource.h"

// Keeps the points of one plot in a cache that records() refills from the data source only while a
// reload is pending, which it is at the start.
RCScatterPlot::RCScatterPlot(QString identifier, const RCPlotDataSource *dataSource)
    : m_identifier(std::move(identifier))
    , m_dataSource(dataSource)
{
}

void RCScatterPlot::setAreaFill(const QColor &start, const QColor &end, double angle)
{
    m_fillStart = start;
    m_fillEnd = end;
    m_fillAngle = angle;
}

const std::vector<QPointF> &RCScatterPlot::records()
{
    if (!m_needsReload)
        return m_records;
    // Cleared before the reading, so a reload requested while the source is being read stays due
    // for the next call.
    m_needsReload = false;
    m_records.clear();
    if (!m_dataSource)
        return m_records;
    const quint64 count = m_dataSource->numberOfRecordsForPlot(*this);
    m_records.reserve(count);
    for (quint64 i = 0; i < count; ++i) {
        const std::optional<float> x = m_dataSource->numberForPlot(*this, RCScatterPlotField::X, i);
        const std::optional<float> y = m_dataSource->numberForPlot(*this, RCScatterPlotField::Y, i);
        // Kept points close up: if record 1 of 3 lacks a number, record 2 lands at position 1.
        if (x && y)
            m_records.emplace_back(*x, *y);
    }
    return m_records;
}
