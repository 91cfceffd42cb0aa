// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Interface through which an object hears which preference key has changed.
class RCPreferencesObserver
{
public:
    virtual ~RCPreferencesObserver() = default;
    virtual void preferenceChangedForKey(const QString &key) = 0;
};
