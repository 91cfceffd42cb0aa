// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowPanel.h"

#include "app/RCArrowAnimation.h"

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

void RCArrowPanel::makeKeyAndOrderFront()
{
    show();
    raise();
    startAnimationForDirection(false);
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
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_pointsUp) {
        painter.translate(width(), height());
        painter.rotate(180);
    }
    QSvgRenderer(QStringLiteral(":/images/Arrow.svg")).render(&painter, QRectF(rect()));
}
