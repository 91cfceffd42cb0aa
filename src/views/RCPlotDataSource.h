// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

class RCScatterPlot;

// The fields of one record of a scatter plot.
enum class RCScatterPlotField : int
{
    X = 0,
    Y = 1,
};

// Where a scatter plot reads its records; asked again after each reload, on the thread that draws.
class RCPlotDataSource
{
public:
    virtual ~RCPlotDataSource() = default;

    virtual quint64 numberOfRecordsForPlot(const RCScatterPlot &plot) const = 0;
    // No number for a field the source does not know.
    virtual std::optional<float> numberForPlot(const RCScatterPlot &plot, RCScatterPlotField field,
                                               quint64 index) const = 0;
};
