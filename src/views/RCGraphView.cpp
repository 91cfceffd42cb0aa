#include "views/RCGraphView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

RCGraphView::RCGraphView(QWidget *parent)
    : QWidget(parent)
{
    // Lets the backdrop show through the area the plots leave empty.
    setAttribute(Qt::WA_TranslucentBackground);
}

RCGraphView::~RCGraphView() = default;

void RCGraphView::setXRange(const RCPlotRange &range)
{
    m_xRange = range;
    update();
}

void RCGraphView::setYRange(const RCPlotRange &range)
{
    m_yRange = range;
    update();
}

void RCGraphView::setPaddings(const QMarginsF &paddings)
{
    m_paddings = paddings;
    update();
}

void RCGraphView::setPlotAreaBorderLineStyle(double width, const QColor &color)
{
    m_borderPen = QPen(color, width);
    update();
}

RCScatterPlot *RCGraphView::addPlot(std::unique_ptr<RCScatterPlot> plot)
{
    m_plots.push_back(std::move(plot));
    update();
    return m_plots.back().get();
}

RCScatterPlot *RCGraphView::plotWithIdentifier(const QString &identifier) const
{
    for (const auto &plot : m_plots) {
        if (plot->identifier() == identifier)
            return plot.get();
    }
    return nullptr;
}

void RCGraphView::reloadData()
{
    for (const auto &plot : m_plots)
        plot->reloadData();
    update();
}

QRectF RCGraphView::plotAreaRect() const
{
    return QRectF(rect()).marginsRemoved(m_paddings);
}

std::vector<QPointF> RCGraphView::visibleRecords(const std::vector<QPointF> &records, const RCPlotRange &xRange)
{
    std::vector<QPointF> kept;
    double earliest = std::numeric_limits<double>::infinity();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const double x = it->x();
        // Also drops NaN, which compares false.
        if (!(x < earliest) || x > xRange.end() || !std::isfinite(it->y()))
            continue;
        kept.push_back(*it);
        earliest = x;
        if (x < xRange.location)
            break;
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

void RCGraphView::paintEvent(QPaintEvent * /*event*/)
{
    const QRectF area = plotAreaRect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.setClipRect(area);
    for (const auto &plot : m_plots)
        drawPlot(painter, *plot, area);
    painter.restore();
    if (m_borderPen.style() != Qt::NoPen && m_borderPen.widthF() > 0) {
        painter.setPen(m_borderPen);
        painter.setBrush(Qt::NoBrush);
        const double inset = m_borderPen.widthF() / 2;
        painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
    }
}

void RCGraphView::drawPlot(QPainter &painter, RCScatterPlot &plot, const QRectF &area)
{
    const std::vector<QPointF> records = visibleRecords(plot.records(), m_xRange);
    if (records.empty() || m_xRange.length <= 0 || m_yRange.length <= 0)
        return;

    const double xScale = area.width() / m_xRange.length;
    const double yScale = area.height() / m_yRange.length;
    const auto toView = [&](double x, double y) {
        return QPointF(area.left() + (x - m_xRange.location) * xScale,
                       area.bottom() - (y - m_yRange.location) * yScale);
    };

    QPolygonF line;
    line.reserve(static_cast<qsizetype>(records.size()) + 2);
    for (const QPointF &record : records)
        line << toView(record.x(), record.y());

    if (plot.areaFillStartColor().alpha() > 0 || plot.areaFillEndColor().alpha() > 0) {
        QPolygonF fill = line;
        fill << toView(records.back().x(), plot.areaBaseValue()) << toView(records.front().x(), plot.areaBaseValue());
        const QRectF bounds = fill.boundingRect();
        // The angle is measured counter-clockwise from the x axis with y growing upwards.
        const double radians = qDegreesToRadians(plot.areaFillAngle());
        const QPointF direction(std::cos(radians), -std::sin(radians));
        const double halfExtent =
            (std::abs(direction.x()) * bounds.width() + std::abs(direction.y()) * bounds.height()) / 2;
        QLinearGradient gradient(bounds.center() - direction * halfExtent, bounds.center() + direction * halfExtent);
        gradient.setColorAt(0, plot.areaFillStartColor());
        gradient.setColorAt(1, plot.areaFillEndColor());
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // The line covers the fill's jagged upper edge, so the fill skips antialiasing, which would cost
        // more than the rest of the drawing together.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPolygon(fill);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }

    if (plot.lineWidth() > 0) {
        QPen pen(plot.lineColor(), plot.lineWidth());
        // Round joins cost a third of the drawing; at this width bevels look the same.
        pen.setJoinStyle(Qt::BevelJoin);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }
}
