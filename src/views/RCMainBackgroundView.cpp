// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainBackgroundView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QResizeEvent>

RCMainBackgroundView::RCMainBackgroundView(QWidget *parent)
    : QWidget(parent)
    , m_pattern(QImage(QStringLiteral(":/images/micro_carbon.svg")))
{
    // paintEvent covers the whole dirty rectangle with opaque pixels, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RCMainBackgroundView::resizeEvent(QResizeEvent *event)
{
    m_cache = QPixmap();
    QWidget::resizeEvent(event);
}

void RCMainBackgroundView::paintEvent(QPaintEvent *event)
{
    const QPixmap &background = cachedBackground();
    const qreal ratio = background.devicePixelRatio();
    const QRect dirty = event->rect();
    QPainter painter(this);
    // The target is in logical coordinates, the source in the pixmap's own pixels: at ratio 2, a
    // dirty rectangle at (10, 20) of 30 by 40 reads 60 by 80 pixels from (20, 40).
    painter.drawPixmap(dirty, background,
                       QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
}

const QPixmap &RCMainBackgroundView::cachedBackground()
{
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels, so a changed screen scale also causes a new drawing, even without
    // a resize.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!m_cache.isNull() && m_cache.size() == pixels)
        return m_cache;
    // Opaque, so that copying it needs no blending.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(rect(), m_pattern);
    // The spot sits at 0.8 of the way from the middle to the upper-right corner and fades out at the edge.
    const QRectF bounds = rect();
    // y grows downwards, hence the minus: a 300 by 200 view puts the spot at (270, 20), with a
    // radius of 300.
    const QPointF centre(bounds.center().x() + 0.8 * bounds.width() / 2,
                         bounds.center().y() - 0.8 * bounds.height() / 2);
    QRadialGradient spot(centre, std::max(bounds.width(), bounds.height()));
    spot.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.3f));
    spot.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.fillRect(bounds, spot);
    // The painter must let go of the image before it is moved from.
    painter.end();
    m_cache = QPixmap::fromImage(std::move(image));
    return m_cache;
}
