// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QWidget;

// Window opacity, which fades windows: it needs a compositing manager on X11 and does not exist on Wayland.
// Whether it takes effect is asked at each use, as a compositor may start or stop while the application runs.
class RCCompositing
{
public:
    static bool windowOpacityTakesEffect();
    // Gives a window its opacity and has the display server learn it now, so each step of a fade shows.
    static void setWindowOpacity(QWidget *window, qreal level);
    // Sends what Qt has queued for the X server now rather than when the event loop next wakes.
    static void flush();
};
