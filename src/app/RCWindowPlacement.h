// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows opened from the tray go. The tray's panel may sit at the top, the bottom or a side of the
// screen, so a window that hangs beneath the icon on a top panel opens upwards from a bottom panel and
// sideways from a side panel, and always lies wholly inside the screen's available area.
class QScreen;

namespace RCWindowPlacement {

// Where the first-start hint's arrow points: at an icon above, below, to the left or to the right of it.
enum class HintDirection
{
    Up,
    Down,
    Left,
    Right
};

// The screen that shows `point`, or the primary screen where none does; nullptr without any screen.
QScreen *screenAt(const QPoint &point);

// The icon's area: the tray's geometry when it reports one, else the click position clamped to the screen.
QRect anchorRect(const QRect &trayGeometry, const QPoint &cursor, const QRect &screenGeometry);

// Upper-left corner of the attached window: at the anchor's lower-left corner where that fits.
QPoint attachedWindowOrigin(const QRect &anchor, const QSize &windowSize, const QRect &availableGeometry);

// The first-start hint's arrow points at the icon from the screen's side of the panel: up from beneath a top
// panel's icon, down at a bottom panel's, and sideways at a side panel's.
HintDirection hintDirection(const QRect &anchor, const QRect &availableGeometry);

// Upper-left corner of the first-start hint: centred on the icon, one icon height (or width) away from it, on
// the screen's side of the panel, and inside the screen. `direction` tells where its arrow points.
QPoint hintOrigin(const QRect &anchor, const QSize &hintSize, const QRect &availableGeometry,
                  HintDirection *direction = nullptr);

// Moves a rectangle of the given size at `origin` so that it lies inside `area` (its top-left wins where it
// is larger than the area).
QPoint clampedOrigin(const QPoint &origin, const QSize &size, const QRect &area);

} // namespace RCWindowPlacement
