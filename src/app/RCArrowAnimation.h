// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointer>
#include <QVariantAnimation>

// One half of the first-start hint's bobbing: moves its panel 30 px down or up (or, sideways, right or left)
// over 0.5 s, easing in and out.
class RCArrowAnimation : public QVariantAnimation
{
    Q_OBJECT

public:
    static constexpr int duration = 500;
    static constexpr double distance = 30.0;

    // Up is towards the screen's top, or its left for a horizontal movement.
    RCArrowAnimation(QWidget *panel, bool moveDirectionUp, QObject *parent = nullptr,
                     Qt::Orientation orientation = Qt::Vertical);

    QWidget *panel() const { return m_panel; }
    QPoint startPosition() const { return m_startPosition; }
    bool moveDirectionUp() const { return m_moveDirectionUp; }
    Qt::Orientation orientation() const { return m_orientation; }

    // Records where the panel is, then runs.
    void startAnimation();
    // The panel's position at the given progress (0 to 1) of this movement.
    QPoint positionAtProgress(double progress) const;

protected:
    void updateCurrentValue(const QVariant &value) override;

private:
    QPointer<QWidget> m_panel;
    QPoint m_startPosition;
    bool m_moveDirectionUp;
    Qt::Orientation m_orientation;
};
