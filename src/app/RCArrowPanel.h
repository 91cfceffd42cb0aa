// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCArrowAnimation.h"
#include "app/RCBorderlessPanel.h"

#include <QImage>
#include <QPointer>

// The first-start hint: an arrow pointing at the tray icon that bobs until the user first opens the window.
class RCArrowPanel : public RCBorderlessPanel
{
    Q_OBJECT

public:
    static constexpr QSize panelSize{40, 60};

    explicit RCArrowPanel(QWidget *parent = nullptr);
    ~RCArrowPanel() override;

    RCArrowAnimation *animation() const { return m_animation; }
    // The arrow points up at an icon above the panel, or down at one below it.
    void setPointsUp(bool pointsUp);
    bool pointsUp() const { return m_pointsUp; }
    // The arrow as drawn, at the panel's size; clear around it.
    QImage arrowImage() const;

    // Shows the panel and starts bobbing, downwards first.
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
    bool m_pointsUp = true;
};
