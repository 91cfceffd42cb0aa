// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCTabsControlCell.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

// Left and right bar colours of segments 0, 1 and 2; they match the strips of the tab contents.
constexpr std::array<std::pair<QRgb, QRgb>, 3> segmentColors{{
    {qRgb(43, 254, 166), qRgb(188, 254, 83)},
    {qRgb(252, 15, 26), qRgb(255, 205, 56)},
    {qRgb(248, 67, 245), qRgb(252, 88, 81)},
}};

} // namespace

RCTabsControlCell::RCTabsControlCell() = default;

// Images are kept by index and not checked against the segment count, so they may be set before
// it. Setting one again replaces the earlier image.
void RCTabsControlCell::setImage(const QIcon &image, qint64 segment)
{
    m_images.insert(segment, image);
}

// No value means that no image was set, which differs from a null icon that was;
// drawSegmentImage() skips both.
std::optional<QIcon> RCTabsControlCell::imageForSegment(qint64 segment) const
{
    const auto it = m_images.constFind(segment);
    return it == m_images.cend() ? std::nullopt : std::optional<QIcon>(*it);
}

void RCTabsControlCell::setLabel(const QString &label, qint64 segment)
{
    m_labels.insert(segment, label);
}

std::optional<QString> RCTabsControlCell::labelForSegment(qint64 segment) const
{
    const auto it = m_labels.constFind(segment);
    return it == m_labels.cend() ? std::nullopt : std::optional<QString>(*it);
}

// Divides the frame into whole-point widths and gives the remainder to the last segment, so no
// strip is left over at the right. A frame 302 wide with 3 segments yields widths 100, 100 and 102
// at offsets 0, 100 and 200. The index is not checked against the count.
QRectF RCTabsControlCell::rectForSegment(qint64 segment, const QRectF &frame) const
{
    // Avoids a division by zero; the result is an empty rectangle.
    if (m_segmentCount <= 0)
        return {};
    const double width = std::trunc(frame.width() / static_cast<double>(m_segmentCount));
    const double left = frame.x() + width * static_cast<double>(segment);
    const bool last = segment == m_segmentCount - 1;
    const double segmentWidth = last ? std::trunc(frame.width() - width * static_cast<double>(segment)) : width;
    return {left, frame.y(), segmentWidth, frame.height()};
}

qint64 RCTabsControlCell::segmentForPoint(QPointF point, const QRectF &bounds) const
{
    for (qint64 segment = 0; segment < m_segmentCount; ++segment) {
        const QRectF rect = rectForSegment(segment, bounds);
        // Right and bottom edges are outside, so neighbours never both claim a point: with
        // segments 100 wide, x = 100 belongs to segment 1.
        if (point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
            point.y() < rect.bottom())
            return segment;
    }
    return -1;
}

// Leaves a tenth of the width free on either side. For a segment at x = 0, 100 wide and 56 high,
// the bar starts at x = 10, y = 56 - 2 - 2 = 52 and is 80 wide and 2 high.
QRectF RCTabsControlCell::barRectForSegmentFrame(const QRectF &segmentFrame) const
{
    const double inset = segmentFrame.width() / 10;
    return {segmentFrame.x() + inset, segmentFrame.bottom() - barFromBottom - barHeight,
            segmentFrame.width() - 2 * inset, barHeight};
}

std::optional<std::pair<QColor, QColor>> RCTabsControlCell::barColorsForSegment(qint64 segment) const
{
    // The colour table bounds the bars, not the segment count; a segment beyond it is drawn
    // without one.
    if (segment < 0 || segment >= static_cast<qint64>(segmentColors.size()))
        return std::nullopt;
    QColor left(segmentColors[static_cast<size_t>(segment)].first);
    QColor right(segmentColors[static_cast<size_t>(segment)].second);
    if (segment != m_selectedSegment) {
        left.setAlphaF(fadedOpacity);
        right.setAlphaF(fadedOpacity);
    }
    return std::make_pair(left, right);
}

// Centres the image using the current image size. A segment at x = 200, 101 wide, with an 18-point
// image gives 200 + 50.5 - 9 = 241.5, rounded to 242.
QRectF RCTabsControlCell::imageRectForSegmentFrame(const QRectF &segmentFrame) const
{
    // Whole points, halves away from zero, so the image never lands between two pixels.
    const double x = std::round(segmentFrame.x() + segmentFrame.width() / 2 - m_imageSize.width() / 2);
    const double y = std::round(segmentFrame.y() + segmentFrame.height() / 2 - m_imageSize.height() / 2);
    return {QPointF(x, y), m_imageSize};
}

QColor RCTabsControlCell::labelColor() const
{
    return m_enabled ? QColor(Qt::white) : QColor(Qt::lightGray);
}

QFont RCTabsControlCell::labelFont(const QFont &base)
{
    // The desktop's own sans in bold, at a fixed size so the labels fit their segments whatever the theme.
    QFont font = base;
    font.setBold(true);
    // Replaces whatever size the base font carries, in points or pixels.
    font.setPixelSize(static_cast<int>(labelPixelSize));
    return font;
}

void RCTabsControlCell::drawWithFrame(QPainter &painter, const QRectF &frame, const QFont &baseFont,
                                      qreal devicePixelRatio) const
{
    // The whole frame goes along with each segment's own rectangle because the label measures its
    // baseline from the bottom of the frame.
    for (qint64 segment = 0; segment < m_segmentCount; ++segment)
        drawSegment(painter, segment, rectForSegment(segment, frame), frame, baseFont, devicePixelRatio);
}

void RCTabsControlCell::drawSegment(QPainter &painter, qint64 segment, const QRectF &segmentFrame, const QRectF &frame,
                                    const QFont &baseFont, qreal devicePixelRatio) const
{
    // Later steps paint over earlier ones, so the label ends up above both the bar and the image.
    drawSegmentBackground(painter, segment, segmentFrame);
    drawSegmentImage(painter, segment, segmentFrame, devicePixelRatio);
    drawSegmentLabel(painter, segment, segmentFrame, frame, baseFont);
}

void RCTabsControlCell::drawSegmentBackground(QPainter &painter, qint64 segment, const QRectF &segmentFrame) const
{
    const auto colors = barColorsForSegment(segment);
    if (!colors)
        return;
    const QRectF bar = barRectForSegmentFrame(segmentFrame);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, colors->first);
    gradient.setColorAt(1, colors->second);
    painter.fillRect(bar, gradient);
}

void RCTabsControlCell::drawSegmentImage(QPainter &painter, qint64 segment, const QRectF &segmentFrame,
                                         qreal devicePixelRatio) const
{
    const auto image = imageForSegment(segment);
    if (!image || image->isNull())
        return;
    const QRectF target = imageRectForSegmentFrame(segmentFrame);
    // Rendered at the screen's pixel ratio, so the SVG stays sharp on a 2x screen.
    QPixmap pixmap = image->pixmap(m_imageSize.toSize(), devicePixelRatio);
    if (!isSegmentHighlighted(segment)) {
        // The source rectangle counts the pixmap's own pixels, the target logical points: at a
        // ratio of 2, 36 pixels fill 18 points.
        painter.drawPixmap(target, pixmap, pixmap.rect());
        return;
    }
    {
        // The enclosing block ends this painter before the pixmap is drawn below; a pixmap should
        // not be used as a source while it is still being painted on.
        QPainter darken(&pixmap);
        // Paints only where the image already has coverage, so the icon's shape darkens and its
        // transparent surroundings stay clear.
        darken.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        // Painting on the pixmap uses logical units, hence the device-independent size rather than
        // the pixel size.
        darken.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()),
                        QColor::fromRgbF(0, 0, 0, pressedDarkening));
    }
    painter.save();
    // Multiplied rather than set, so an opacity already on the painter still counts: 0.5 becomes
    // 0.375.
    painter.setOpacity(painter.opacity() * pressedOpacity);
    painter.drawPixmap(target, pixmap, pixmap.rect());
    painter.restore();
}

void RCTabsControlCell::drawSegmentLabel(QPainter &painter, qint64 segment, const QRectF &segmentFrame,
                                         const QRectF &frame, const QFont &baseFont) const
{
    const auto label = labelForSegment(segment);
    if (!label || label->isEmpty())
        return;
    const QFont font = labelFont(baseFont);
    const QFontMetricsF metrics(font);
    // The text is neither shortened nor clipped, so a label wider than its segment runs into the
    // neighbours.
    const double textWidth = metrics.horizontalAdvance(*label);
    // Centred in the segment, its baseline a fixed distance above the control's bottom edge.
    const QPointF baseline(segmentFrame.x() + segmentFrame.width() / 2 - textWidth / 2,
                           frame.bottom() - labelBaselineFromBottom);
    painter.save();
    painter.setFont(font);
    painter.setPen(labelColor());
    painter.drawText(baseline, *label);
    painter.restore();
}

// Only highlights the segment; the selection waits for stopTracking(). On a miss it returns false
// and leaves the highlight as it was.
bool RCTabsControlCell::startTrackingAt(QPointF point, const QRectF &bounds)
{
    const qint64 segment = segmentForPoint(point, bounds);
    if (segment < 0)
        return false;
    m_highlightedSegmentIndex = segment;
    return true;
}

// Ignores both points, so the highlight stays on the segment first pressed even when the pointer
// moves over another.
bool RCTabsControlCell::continueTracking(QPointF, QPointF) const
{
    return true;
}

// Selects the segment that was pressed, not the one under the release: a press on 0 released over
// 2 selects 0. When mouseIsUp is false the press is cancelled and the old selection stays.
void RCTabsControlCell::stopTracking(QPointF, QPointF, bool mouseIsUp)
{
    if (mouseIsUp)
        m_selectedSegment = m_highlightedSegmentIndex;
    // Cleared after the selection has been copied from it; the other order would select -1.
    m_highlightedSegmentIndex = -1;
}
