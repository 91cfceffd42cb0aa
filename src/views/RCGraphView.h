// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/RCScatterPlot.h"

#include <QMarginsF>
#include <QPen>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

// A span of data values: from `location`, `length` long.
struct RCPlotRange
{
    double location = 0;
    double length = 1;

    double end() const { return location + length; }
    bool operator==(const RCPlotRange &) const = default;
};

// A small XY graph: scatter plots drawn as lines with a gradient fill down to a base value, inside a plot
// area with a thin border. It draws no axes. Plots are drawn in the order they were added.
//
// The drawing is kept in a pixmap until the data, the ranges or the size change, so a repaint of something
// over it (a label, the window) only copies the dirty rectangle. The drawing itself goes in tiles small
// enough that Qt's raster engine fills them on this thread rather than handing them to its thread pool.
class RCGraphView : public QWidget
{
    Q_OBJECT

public:
    explicit RCGraphView(QWidget *parent = nullptr);
    ~RCGraphView() override;

    const RCPlotRange &xRange() const { return m_xRange; }
    const RCPlotRange &yRange() const { return m_yRange; }
    void setXRange(const RCPlotRange &range);
    void setYRange(const RCPlotRange &range);

    const QMarginsF &paddings() const { return m_paddings; }
    void setPaddings(const QMarginsF &paddings);
    void setPlotAreaBorderLineStyle(double width, const QColor &color);
    const QPen &plotAreaBorderPen() const { return m_borderPen; }

    // The graph owns its plots.
    RCScatterPlot *addPlot(std::unique_ptr<RCScatterPlot> plot);
    RCScatterPlot *plotWithIdentifier(const QString &identifier) const;
    // Marks every plot's data for reading again at the next draw.
    void reloadData();

    QRectF plotAreaRect() const;

    // The records worth drawing for an x range, oldest first. Reading from the newest, a record stays only
    // when it lies before every newer one, so samples stamped before the wall clock jumped back never make
    // the line run backwards across the graph; records right of the range are dropped, and left of it only
    // the one that carries the line in from the edge is kept.
    static std::vector<QPointF> visibleRecords(const std::vector<QPointF> &records, const RCPlotRange &xRange);

    // The side of the squares the drawing is split into; below the raster engine's parallel-fill size.
    static constexpr int tileSize = 24;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void invalidate();
    void drawGraph(QPainter &painter);
    void drawPlot(QPainter &painter, RCScatterPlot &plot, const QRectF &area);

    RCPlotRange m_xRange;
    RCPlotRange m_yRange;
    QMarginsF m_paddings;
    QPen m_borderPen{Qt::NoPen};
    std::vector<std::unique_ptr<RCScatterPlot>> m_plots;
    QPixmap m_cache;
    bool m_cacheValid = false;
};
