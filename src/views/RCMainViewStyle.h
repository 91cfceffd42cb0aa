// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colours of the main view's dark design, set explicitly so that a light desktop theme cannot make them
// unreadable.
namespace RCMainViewStyle {

inline QColor primaryText()
{
    return QColor(0xf2, 0xf2, 0xf2);
}

inline QColor secondaryText()
{
    return QColor(0x9a, 0xa3, 0xad);
}

inline QColor linkText()
{
    return QColor(0xff, 0xff, 0xff);
}

inline QColor backdrop()
{
    return QColor(0x1b, 0x1d, 0x20);
}

// Values the session no longer confirms: still legible, plainly not current.
inline QColor staleText()
{
    return QColor(0x80, 0x87, 0x8f);
}

} // namespace RCMainViewStyle
