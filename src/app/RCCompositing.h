// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether windows can fade here: window opacity needs a compositing manager on X11 and does not exist on
// Wayland. Asked at each use, as a compositor may start or stop while the application runs.
class RCCompositing
{
public:
    static bool windowOpacityTakesEffect();
};
