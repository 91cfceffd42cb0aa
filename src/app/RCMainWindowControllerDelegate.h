// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCMainWindowController;

// Told when the attached window should be dismissed.
class RCMainWindowControllerDelegate
{
public:
    virtual ~RCMainWindowControllerDelegate() = default;
    virtual void mainWindowControllerShouldDismissWindow(RCMainWindowController *controller) = 0;
};
