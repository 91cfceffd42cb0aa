// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowPanel.h"

#include "app/RCArrowAnimation.h"
#include "app/RCCompositing.h"

#include <QBitmap>
#include <QImage>

#include <QPainter>
#include <QSvgRenderer>

RCArrowPanel::RCArrowPanel(QWidget *parent)
    : RCBorderlessPanel(parent, Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(panelSize);
}

RCArrowPanel::~RCArrowPanel()
{
    stopAnimation();
}

void RCArrowPanel::setPointsUp(bool pointsUp)
{
    m_pointsUp = pointsUp;
    update();
}

QImage RCArrowPanel::arrowImage() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_pointsUp) {
        painter.translate(width(), height());
        painter.rotate(180);
    }
    QSvgRenderer(QStringLiteral(":/images/Arrow.svg")).render(&painter, QRectF(rect()));
    return image;
}

void RCArrowPanel::makeKeyAndOrderFront()
{
    // Without a compositor a translucent window shows black where it is clear: the arrow's shape cuts it out.
    if (RCCompositing::windowOpacityTakesEffect())
        clearMask();
    else
        setMask(QBitmap::fromImage(arrowImage().createAlphaMask()));
    show();
    raise();
    // Away from the icon first, and back: beneath a top panel's icon that is down, above a bottom panel's up.
    startAnimationForDirection(!m_pointsUp);
}

void RCArrowPanel::orderOut()
{
    hide();
    stopAnimation();
}

void RCArrowPanel::startAnimationForDirection(bool up)
{
    stopAnimation();
    m_animation = new RCArrowAnimation(this, up, this);
    // Only a movement that runs to its end starts the next; a stopped one does not.
    connect(m_animation, &QAbstractAnimation::finished, this, &RCArrowPanel::animationDidEnd);
    m_animation->startAnimation();
}

void RCArrowPanel::animationDidEnd()
{
    auto *finished = qobject_cast<RCArrowAnimation *>(sender());
    if (!finished || finished != m_animation)
        return;
    const bool nextUp = !finished->moveDirectionUp();
    startAnimationForDirection(nextUp);
}

void RCArrowPanel::stopAnimation()
{
    if (!m_animation)
        return;
    RCArrowAnimation *animation = m_animation;
    m_animation = nullptr;
    disconnect(animation, nullptr, this, nullptr);
    animation->stop();
    animation->deleteLater();
}

void RCArrowPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, arrowImage());
}
