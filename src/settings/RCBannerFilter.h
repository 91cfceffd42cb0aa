// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>

// Which banner messages the window shows, as stored under "ShowNotificationType": 1 keeps only cautions,
// any other number shows every message.
enum class RCBannerFilter
{
    AllMessages = 0,
    CautionsOnly = 1,
};

Q_DECLARE_METATYPE(RCBannerFilter)
