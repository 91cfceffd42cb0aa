// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>

// How the banner shows a message: as a warning (the default for anything not plainly information) or as
// information, which the preferences may hide.
enum class RCBannerStyle
{
    Warning = 0,
    Information = 1,
};

Q_DECLARE_METATYPE(RCBannerStyle)
