// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCMainViewController;

// Told by the main view when the window that holds it should close.
class RCMainViewControllerDelegate
{
public:
    virtual ~RCMainViewControllerDelegate() = default;
    virtual void mainViewControllerShouldDismissWindow(RCMainViewController *controller) = 0;
};
