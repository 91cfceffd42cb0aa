// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Decides whether the toolbar may select an item; every change of selection asks first.
class RCToolbarDelegate
{
public:
    virtual ~RCToolbarDelegate() = default;
    virtual bool willSelectItemWithIdentifier(const QString &identifier) = 0;
};
