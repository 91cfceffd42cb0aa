// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace RCWindowPlacement {

namespace {

// Works out where windows opened from the tray go, purely from rectangles. An anchor is matched
// against the screen's available area to find the panel's edge; that edge picks the side on which
// the window or hint opens, and a final clamp shifts the result back into the area. No state is
// kept between calls, but the anchor and the area must share one coordinate system.
enum class PanelEdge
{
    Top,
    Bottom,
    Left,
    Right
};

// Which screen edge the icon's panel lies along, judged by where the icon sits against the available area
// (which excludes the panels). An icon inside the area (no panel reserves space) counts as the nearer of top
// and bottom.
PanelEdge panelEdge(const QRect &anchor, const QRect &available)
{
    // The sides are tested before the height, so an icon wholly beyond the left or right edge
    // counts as a side panel's even near a corner.
    if (anchor.right() < available.left())
        return PanelEdge::Left;
    if (anchor.left() > available.right())
        return PanelEdge::Right;
    // With an area from y 30 and 1050 high the middle is 555: an icon ending at 29 is Top, one
    // starting at 1080 is Bottom.
    if (anchor.bottom() < available.top() + available.height() / 2)
        return PanelEdge::Top;
    return PanelEdge::Bottom;
}

} // namespace

QScreen *screenAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect anchorRect(const QRect &trayGeometry, const QPoint &cursor, const QRect &screenGeometry)
{
    if (trayGeometry.isValid() && !trayGeometry.isEmpty())
        return trayGeometry;
    // std::clamp needs its lower bound no greater than its upper, so the screen rectangle must not
    // be empty.
    const QPoint inside(std::clamp(cursor.x(), screenGeometry.left(), screenGeometry.right()),
                        std::clamp(cursor.y(), screenGeometry.top(), screenGeometry.bottom()));
    return QRect(inside, QSize(1, 1));
}

QPoint clampedOrigin(const QPoint &origin, const QSize &size, const QRect &area)
{
    // The maximum is taken last so that the left edge wins: a width of 1000 in an area 800 wide
    // from 0 gives min(x, -200), then 0.
    const int x = std::max(area.left(), std::min(origin.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(origin.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

QPoint attachedWindowOrigin(const QRect &anchor, const QSize &windowSize, const QRect &availableGeometry)
{
    QPoint origin;
    switch (panelEdge(anchor, availableGeometry)) {
    case PanelEdge::Top:
        // QRect::bottom() is the last row inside, so an icon at top 0, 24 high, puts the window at
        // 24.
        origin = QPoint(anchor.left(), anchor.bottom() + 1);
        break;
    case PanelEdge::Bottom:
        origin = QPoint(anchor.left(), anchor.top() - windowSize.height());
        break;
    case PanelEdge::Left:
        origin = QPoint(anchor.right() + 1, anchor.top());
        break;
    case PanelEdge::Right:
        origin = QPoint(anchor.left() - windowSize.width(), anchor.top());
        break;
    }
    return clampedOrigin(origin, windowSize, availableGeometry);
}

HintDirection hintDirection(const QRect &anchor, const QRect &availableGeometry)
{
    switch (panelEdge(anchor, availableGeometry)) {
    case PanelEdge::Top:
        return HintDirection::Up;
    case PanelEdge::Bottom:
        return HintDirection::Down;
    case PanelEdge::Left:
        return HintDirection::Left;
    case PanelEdge::Right:
        return HintDirection::Right;
    }
    return HintDirection::Up;
}

QPoint hintOrigin(const QRect &anchor, const QSize &hintSize, const QRect &availableGeometry, HintDirection *direction)
{
    const int gap = anchor.height();
    const int centredX = anchor.left() + anchor.width() / 2 - hintSize.width() / 2;
    const int centredY = anchor.top() + anchor.height() / 2 - hintSize.height() / 2;
    QPoint origin;
    const HintDirection pointing = hintDirection(anchor, availableGeometry);
    switch (pointing) {
    case HintDirection::Up:
        // One icon height stays free: for that same icon the hint starts at 23 + 1 + 24 = 48.
        origin = QPoint(centredX, anchor.bottom() + 1 + gap);
        break;
    case HintDirection::Down:
        origin = QPoint(centredX, anchor.top() - gap - hintSize.height());
        break;
    case HintDirection::Left:
        origin = QPoint(anchor.right() + 1 + anchor.width(), centredY);
        break;
    case HintDirection::Right:
        origin = QPoint(anchor.left() - anchor.width() - hintSize.width(), centredY);
        break;
    }
    // The direction comes from the panel's edge alone; the clamp below may move the hint without
    // turning its arrow.
    if (direction)
        *direction = pointing;
    return clampedOrigin(origin, hintSize, availableGeometry);
}

} // namespace RCWindowPlacement
