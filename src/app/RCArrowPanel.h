// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCArrowAnimation.h"
#include "app/RCBorderlessPanel.h"
#include "app/RCWindowPlacement.h"

#include <QImage>
#include <QPointer>

// The first-start hint: an arrow pointing at the tray icon that bobs towards it and away, until it is let go.
class RCArrowPanel : public RCBorderlessPanel
{
    Q_OBJECT

public:
    // Its size with the arrow upright; lying on its side for a side panel, it is as wide as this is tall.
    static constexpr QSize panelSize{40, 60};

    explicit RCArrowPanel(QWidget *parent = nullptr);
    ~RCArrowPanel() override;

    RCArrowAnimation *animation() const { return m_animation; }
    // The arrow points at the icon: up at one above the panel, down at one below it, or sideways.
    void setDirection(RCWindowPlacement::HintDirection direction);
    RCWindowPlacement::HintDirection direction() const { return m_direction; }
    void setPointsUp(bool pointsUp)
    {
        setDirection(pointsUp ? RCWindowPlacement::HintDirection::Up : RCWindowPlacement::HintDirection::Down);
    }
    bool pointsUp() const { return m_direction == RCWindowPlacement::HintDirection::Up; }
    // The arrow as drawn, at the panel's size; clear around it.
    QImage arrowImage() const;

    // Shows the panel and starts bobbing, away from the icon first.
    void makeKeyAndOrderFront();
    // Hides the panel where it is and stops bobbing.
    void orderOut();

    void startAnimationForDirection(bool up);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void animationDidEnd();
    void stopAnimation();

    QPointer<RCArrowAnimation> m_animation;
    RCWindowPlacement::HintDirection m_direction = RCWindowPlacement::HintDirection::Up;
};
