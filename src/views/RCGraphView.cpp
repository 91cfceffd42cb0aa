// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCGraphView.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

// Draws scatter plots into a cached pixmap and serves repaints from it. Setters, addPlot and
// reloadData end in invalidate, which marks the cache stale and schedules a repaint. The next
// paintEvent then runs drawGraph, which calls drawPlot for each plot in the order they were added,
// later ones on top, and lays the border over them. drawPlot thins the records with
// visibleRecords, maps them to view coordinates and paints fill and line in small clipped pieces.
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
    invalidate();
}

void RCGraphView::setYRange(const RCPlotRange &range)
{
    m_yRange = range;
    invalidate();
}

void RCGraphView::setPaddings(const QMarginsF &paddings)
{
    m_paddings = paddings;
    invalidate();
}

void RCGraphView::setPlotAreaBorderLineStyle(double width, const QColor &color)
{
    m_borderPen = QPen(color, width);
    invalidate();
}

RCScatterPlot *RCGraphView::addPlot(std::unique_ptr<RCScatterPlot> plot)
{
    // The view owns the plot from here on. The returned pointer survives later additions, since a
    // growing vector moves the owning pointers and not the plots.
    m_plots.push_back(std::move(plot));
    invalidate();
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
    invalidate();
}

void RCGraphView::invalidate()
{
    m_cacheValid = false;
    update();
}

void RCGraphView::resizeEvent(QResizeEvent *event)
{
    m_cacheValid = false;
    QWidget::resizeEvent(event);
}

QRectF RCGraphView::plotAreaRect() const
{
    return QRectF(rect()).marginsRemoved(m_paddings);
}

std::vector<QPointF> RCGraphView::visibleRecords(const std::vector<QPointF> &records, const RCPlotRange &xRange)
{
    std::vector<QPointF> kept;
    // Walking from newest to oldest keeps only records whose x falls strictly, so the result has
    // strictly rising x without duplicates. With x stored as 1, 2, 5, 3, 4 and a range from 2.5 to
    // 10, it keeps 4 and 3, drops 5, keeps 2 and stops, giving 2, 3, 4.
    double earliest = std::numeric_limits<double>::infinity();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const double x = it->x();
        // Also drops NaN, which compares false.
        if (!(x < earliest) || x > xRange.end() || !std::isfinite(it->y()))
            continue;
        kept.push_back(*it);
        earliest = x;
        // One record left of the range is kept, so that the line enters from the edge instead of
        // starting inside the area.
        if (x < xRange.location)
            break;
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

namespace {

// Fills a horizontal band at a time: a polygon's spans per band stay few.
template <typename Draw> void drawInBands(QPainter &painter, const QRectF &bounds, Draw draw)
{
    const QRect rows = bounds.toAlignedRect();
    for (int top = rows.top(); top <= rows.bottom(); top += RCGraphView::tileSize) {
        // QRect::bottom() is the last row itself, hence the + 1. With a tileSize of 100, rows 0 to
        // 249 give bands of 100, 100 and 50. Each call replaces the clip, and the last one stays
        // set for the caller to clear.
        painter.setClipRect(
            QRect(rows.left(), top, rows.width(), std::min(RCGraphView::tileSize, rows.bottom() + 1 - top)));
        draw();
    }
}

} // namespace

void RCGraphView::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The cache is measured in device pixels, so a move to a screen with another scale redraws it
    // too: 200 by 100 points at a ratio of 1.5 need 300 by 150 pixels.
    if (!m_cacheValid || m_cache.size() != pixels) {
        // At least one pixel, because a painter cannot open an image of size zero.
        QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        drawGraph(imagePainter);
        // Painting must end before the image is moved into the pixmap.
        imagePainter.end();
        m_cache = QPixmap::fromImage(std::move(image));
        m_cacheValid = true;
    }
    const QRect dirty = event->rect();
    QPainter painter(this);
    // The target is in points, but the source rectangle of a pixmap is in its own pixels, hence
    // the ratio.
    painter.drawPixmap(dirty, m_cache,
                       QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
}

void RCGraphView::drawGraph(QPainter &painter)
{
    const QRectF area = plotAreaRect();
    if (area.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &plot : m_plots)
        drawPlot(painter, *plot, area);
    if (m_borderPen.style() != Qt::NoPen && m_borderPen.widthF() > 0) {
        // Four thin fills: a stroked rectangle's tall sides would make one long run of spans.
        const double width = m_borderPen.widthF();
        const QBrush brush = m_borderPen.brush();
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(area.left(), area.top(), area.width(), width), brush);
        painter.fillRect(QRectF(area.left(), area.bottom() - width, area.width(), width), brush);
        // The sides leave out the rows of the top and bottom bars, so a translucent border does
        // not get darker corners.
        const QRectF left(area.left(), area.top() + width, width, area.height() - 2 * width);
        const QRectF right(area.right() - width, area.top() + width, width, area.height() - 2 * width);
        drawInBands(painter, left, [&] { painter.fillRect(left, brush); });
        drawInBands(painter, right, [&] { painter.fillRect(right, brush); });
        painter.setClipping(false);
    }
}

void RCGraphView::drawPlot(QPainter &painter, RCScatterPlot &plot, const QRectF &area)
{
    const std::vector<QPointF> records = visibleRecords(plot.records(), m_xRange);
    // The length checks also guard the divisions below against zero.
    if (records.empty() || m_xRange.length <= 0 || m_yRange.length <= 0)
        return;

    const double xScale = area.width() / m_xRange.length;
    const double yScale = area.height() / m_yRange.length;
    // With the area's left at 10, a scale of 2 and a range starting at 50, x = 75 lands at 10 + 25
    // * 2 = 60. The y term is subtracted because view coordinates grow downwards.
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
        // Down to the base value under the last record, then back under the first, so the outline
        // does not cross itself.
        fill << toView(records.back().x(), plot.areaBaseValue()) << toView(records.front().x(), plot.areaBaseValue());
        const QRectF bounds = fill.boundingRect();
        // The angle is measured counter-clockwise from the x axis with y growing upwards.
        const double radians = qDegreesToRadians(plot.areaFillAngle());
        const QPointF direction(std::cos(radians), -std::sin(radians));
        // Half the length of the bounds projected on the direction, so the gradient spans the
        // whole fill. At 90 degrees and bounds of 200 by 80 this is 40, and the start colour sits
        // at the bottom edge.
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
        drawInBands(painter, bounds.intersected(area), [&] { painter.drawPolygon(fill); });
        painter.setRenderHint(QPainter::Antialiasing, true);
    }

    if (plot.lineWidth() > 0) {
        QPen pen(plot.lineColor(), plot.lineWidth());
        // Round joins cost a third of the drawing; at this width bevels look the same.
        pen.setJoinStyle(Qt::BevelJoin);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // An antialiased line makes runs of spans in both directions: drawn in tiles along it, each
        // strip with only the points that reach into it.
        const double reach = plot.lineWidth() + 1;
        const int stripLeft = static_cast<int>(std::floor(area.left()));
        const int stripEnd = static_cast<int>(std::ceil(area.right()));
        // Carries over from strip to strip, which works because the points' x values rise.
        qsizetype first = 0;
        for (int left = stripLeft; left < stripEnd; left += tileSize) {
            const int right = std::min(left + tileSize, stripEnd);
            // Stops at the last point left of the strip, so the segment that enters it is
            // included.
            while (first + 1 < line.size() && line.at(first + 1).x() < left - reach)
                ++first;
            qsizetype last = first;
            double top = line.at(first).y();
            double bottom = top;
            // Takes in one point beyond the right edge as well, for the segment that leaves the
            // strip.
            while (last + 1 < line.size() && line.at(last).x() <= right + reach) {
                ++last;
                top = std::min(top, line.at(last).y());
                bottom = std::max(bottom, line.at(last).y());
            }
            if (line.at(first).x() > right + reach)
                continue; // the line starts further right
            const QPolygonF piece = line.mid(first, last - first + 1);
            // Only as high as this piece of line, and cut to the plot area so that values outside
            // the y range are not drawn over the paddings.
            const QRectF strip(left, std::max(area.top(), top - reach), right - left,
                               std::min(area.bottom(), bottom + reach) - std::max(area.top(), top - reach));
            // The piece lies wholly above or below the plot area.
            if (strip.height() <= 0)
                continue;
            drawInBands(painter, strip, [&] { painter.drawPolyline(piece); });
        }
        painter.setClipping(false);
    }
}
