// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCStatusBarView;

// Told when a click on the tray icon toggled its highlight.
class RCStatusBarViewDelegate
{
public:
    virtual ~RCStatusBarViewDelegate() = default;
    virtual void statusBarViewDidChangeHighlighted(RCStatusBarView *view) = 0;
};
