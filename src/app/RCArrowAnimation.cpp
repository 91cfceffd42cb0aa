// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowAnimation.h"

#include <QWidget>

#include <cmath>

RCArrowAnimation::RCArrowAnimation(QWidget *panel, bool moveDirectionUp, QObject *parent)
    : QVariantAnimation(parent)
    , m_panel(panel)
    , m_moveDirectionUp(moveDirectionUp)
{
    setDuration(duration);
    setEasingCurve(QEasingCurve::InOutQuad);
    setStartValue(0.0);
    setEndValue(1.0);
}

void RCArrowAnimation::startAnimation()
{
    if (m_panel)
        m_startPosition = m_panel->pos();
    start();
}

QPoint RCArrowAnimation::positionAtProgress(double progress) const
{
    const double offset = easingCurve().valueForProgress(progress) * distance;
    const int d = static_cast<int>(std::lround(offset));
    // Screen coordinates grow downwards.
    return m_startPosition + QPoint(0, m_moveDirectionUp ? -d : d);
}

void RCArrowAnimation::updateCurrentValue(const QVariant & /*value*/)
{
    if (m_panel && state() == QAbstractAnimation::Running)
        m_panel->move(positionAtProgress(static_cast<double>(currentTime()) / duration));
}
