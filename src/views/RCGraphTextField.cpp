// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCGraphTextField.h"

#include <QPainter>

// Paints a rounded, translucent backdrop and lets QLabel draw the text over it; the text colour
// lives in the palette.
RCGraphTextField::RCGraphTextField(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setContentsMargins(5, 1, 5, 1);
}

void RCGraphTextField::setTextColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

QColor RCGraphTextField::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void RCGraphTextField::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own, as a widget takes only
        // one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(backgroundColor());
        painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    }
    QLabel::paintEvent(event);
}
