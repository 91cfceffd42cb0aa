// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCArrowAnimation.h"

#include <QWidget>

#include <cmath>

// Moves a panel along one axis, computing each position from the start recorded in
// startAnimation() plus an eased offset, so rounding never accumulates.
RCArrowAnimation::RCArrowAnimation(QWidget *panel, bool moveDirectionUp, QObject *parent, Qt::Orientation orientation)
    : QVariantAnimation(parent)
    , m_panel(panel)
    , m_moveDirectionUp(moveDirectionUp)
    , m_orientation(orientation)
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
    // Start position comes first: starting already delivers a value, which moves the panel.
    start();
}

QPoint RCArrowAnimation::positionAtProgress(double progress) const
{
    // At progress 0.25 the easing gives 0.125, so 3.75 px, rounded to 4.
    const double offset = easingCurve().valueForProgress(progress) * distance;
    const int d = static_cast<int>(std::lround(offset));
    // Screen coordinates grow downwards and to the right.
    const int step = m_moveDirectionUp ? -d : d;
    return m_startPosition + (m_orientation == Qt::Vertical ? QPoint(0, step) : QPoint(step, 0));
}

void RCArrowAnimation::updateCurrentValue(const QVariant & /*value*/)
{
    // Progress comes from elapsed time because the passed value is already eased and would be
    // eased twice.
    if (m_panel && state() == QAbstractAnimation::Running)
        m_panel->move(positionAtProgress(static_cast<double>(currentTime()) / duration));
}
