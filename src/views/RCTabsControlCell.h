// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <utility>

class QPainter;

// State, drawing and press handling of the tabs control: equal segments, each with an image in its middle,
// a label near its bottom edge and a coloured bar under the label. Coordinates are the control's own,
// origin at the top left.
class RCTabsControlCell
{
public:
    static constexpr double labelPixelSize = 12;
    static constexpr double labelBaselineFromBottom = 8;
    static constexpr double barHeight = 2;
    static constexpr double barFromBottom = 2;
    static constexpr double fadedOpacity = 0.4;
    static constexpr double pressedDarkening = 0.33;
    static constexpr double pressedOpacity = 0.75;

    RCTabsControlCell();

    qint64 selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(qint64 segment) { m_selectedSegment = segment; }
    qint64 segmentCount() const { return m_segmentCount; }
    void setSegmentCount(qint64 count) { m_segmentCount = count; }
    qint64 highlightedSegmentIndex() const { return m_highlightedSegmentIndex; }
    void setHighlightedSegmentIndex(qint64 index) { m_highlightedSegmentIndex = index; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void setImage(const QIcon &image, qint64 segment);
    std::optional<QIcon> imageForSegment(qint64 segment) const;
    void setLabel(const QString &label, qint64 segment);
    std::optional<QString> labelForSegment(qint64 segment) const;
    // Logical size at which the segment images are drawn.
    QSizeF imageSize() const { return m_imageSize; }
    void setImageSize(QSizeF size) { m_imageSize = size; }

    QRectF rectForSegment(qint64 segment, const QRectF &frame) const;
    // The segment under the point within the control's bounds, or -1. Left and top edges are inside.
    qint64 segmentForPoint(QPointF point, const QRectF &bounds) const;
    bool isSegmentHighlighted(qint64 segment) const { return segment == m_highlightedSegmentIndex; }

    // The bar of a segment and its two colours (already faded when not selected); none from segment 3 on.
    QRectF barRectForSegmentFrame(const QRectF &segmentFrame) const;
    std::optional<std::pair<QColor, QColor>> barColorsForSegment(qint64 segment) const;
    QRectF imageRectForSegmentFrame(const QRectF &segmentFrame) const;
    QColor labelColor() const;
    static QFont labelFont(const QFont &base);

    void drawWithFrame(QPainter &painter, const QRectF &frame, const QFont &baseFont, qreal devicePixelRatio) const;
    void drawSegment(QPainter &painter, qint64 segment, const QRectF &segmentFrame, const QRectF &frame,
                     const QFont &baseFont, qreal devicePixelRatio) const;
    void drawSegmentBackground(QPainter &painter, qint64 segment, const QRectF &segmentFrame) const;
    void drawSegmentImage(QPainter &painter, qint64 segment, const QRectF &segmentFrame, qreal devicePixelRatio) const;
    void drawSegmentLabel(QPainter &painter, qint64 segment, const QRectF &segmentFrame, const QRectF &frame,
                          const QFont &baseFont) const;

    // Press tracking: a press on a segment highlights it, moving keeps it, a release selects it.
    bool startTrackingAt(QPointF point, const QRectF &bounds);
    bool continueTracking(QPointF lastPoint, QPointF currentPoint) const;
    void stopTracking(QPointF lastPoint, QPointF endPoint, bool mouseIsUp);

private:
    qint64 m_selectedSegment = -1;
    qint64 m_segmentCount = 0;
    qint64 m_highlightedSegmentIndex = -1;
    QMap<qint64, QIcon> m_images;
    QMap<qint64, QString> m_labels;
    QSizeF m_imageSize{18, 18};
    bool m_enabled = true;
};
