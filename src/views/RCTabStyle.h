// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QWidget>

// Colours and fonts of the tab views. They sit on the main view's dark backdrop, so every colour is set
// explicitly rather than taken from the desktop theme.
namespace RCTabStyle {

inline QColor valueColor()
{
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.95f);
}

inline QColor captionColor()
{
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.6f);
}

inline void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

// The application font scaled, at least 7 points so it stays legible.
inline QFont scaledFont(const QFont &base, double factor)
{
    QFont font = base;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * factor));
    return font;
}

// Where the keyboard is: a ring bright enough to see on the dark backdrop and over the tabs' colours, which
// the style's own focus frame is not.
inline QColor focusRingColor()
{
    return QColor(0x6c, 0xb8, 0xff);
}

inline void drawFocusRing(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColor(), 2.0));
    painter.drawRoundedRect(rect.adjusted(1.0, 1.0, -1.0, -1.0), 3.0, 3.0);
    painter.restore();
}

} // namespace RCTabStyle
