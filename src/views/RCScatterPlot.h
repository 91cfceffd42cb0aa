// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

class RCPlotDataSource;

// One line of a graph with a gradient fill between the line and a base value. The records are read from
// the data source lazily, at the first draw after a reload, so a hidden graph reads nothing.
class RCScatterPlot
{
public:
    RCScatterPlot(QString identifier, const RCPlotDataSource *dataSource);

    const QString &identifier() const { return m_identifier; }
    const RCPlotDataSource *dataSource() const { return m_dataSource; }

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    const QColor &lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }

    // A linear gradient from `start` to `end`; an angle of -90 degrees puts the start colour at the top.
    void setAreaFill(const QColor &start, const QColor &end, double angle);
    const QColor &areaFillStartColor() const { return m_fillStart; }
    const QColor &areaFillEndColor() const { return m_fillEnd; }
    double areaFillAngle() const { return m_fillAngle; }
    double areaBaseValue() const { return m_areaBaseValue; }
    void setAreaBaseValue(double value) { m_areaBaseValue = value; }

    void reloadData() { m_needsReload = true; }
    bool needsReload() const { return m_needsReload; }

    // The records in data coordinates, read afresh from the data source when a reload is due. Records
    // missing a number are skipped.
    const std::vector<QPointF> &records();

private:
    QString m_identifier;
    const RCPlotDataSource *m_dataSource;
    double m_lineWidth = 1.0;
    QColor m_lineColor = Qt::black;
    QColor m_fillStart = Qt::transparent;
    QColor m_fillEnd = Qt::transparent;
    double m_fillAngle = 0;
    double m_areaBaseValue = 0;
    bool m_needsReload = true;
    std::vector<QPointF> m_records;
};
