#include "app/RCMainBackgroundView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

RCMainBackgroundView::RCMainBackgroundView(QWidget *parent)
    : QWidget(parent)
    , m_pattern(QImage(QStringLiteral(":/images/micro_carbon.svg")))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RCMainBackgroundView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_pattern);
    // The spot sits at 0.8 of the way from the middle to the upper-right corner and fades out at the edge.
    const QRectF bounds = rect();
    const QPointF centre(bounds.center().x() + 0.8 * bounds.width() / 2,
                         bounds.center().y() - 0.8 * bounds.height() / 2);
    QRadialGradient spot(centre, std::max(bounds.width(), bounds.height()));
    spot.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.3f));
    spot.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.fillRect(bounds, spot);
}
