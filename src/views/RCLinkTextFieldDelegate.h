// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCLinkTextField;

// Told when a link field was activated, by a click or from the keyboard.
class RCLinkTextFieldDelegate
{
public:
    virtual ~RCLinkTextFieldDelegate() = default;
    virtual void clickableTextFieldMouseDown(RCLinkTextField *textField) = 0;
};
