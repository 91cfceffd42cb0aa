// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCLinkTextField.h"

#include "views/RCLinkTextFieldAccessible.h"
#include "views/RCLinkTextFieldDelegate.h"
#include "views/RCTabStyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

RCLinkTextField::RCLinkTextField(QWidget *parent)
    : QLabel(parent)
{
    RCLinkTextFieldAccessible::installFactory();
    setTextInteractionFlags(Qt::NoTextInteraction);
    setTextFormat(Qt::PlainText);
    // Links are reached with Tab like any other control; a click does not steal the focus. Set after the
    // interaction flags, which reset the label's focus policy.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void RCLinkTextField::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateText();
}

void RCLinkTextField::updateText()
{
    if (text().isEmpty())
        return;
    QFont changed = font();
    changed.setUnderline(m_highlighted);
    setFont(changed);
}

void RCLinkTextField::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    setHighlighted(true);
}

void RCLinkTextField::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    setHighlighted(false);
}

void RCLinkTextField::mousePressEvent(QMouseEvent *event)
{
    // Only the primary button follows the link; the label's own press handling never runs.
    if (event->button() == Qt::LeftButton)
        activate();
    event->accept();
}

void RCLinkTextField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            activate();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void RCLinkTextField::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Keyboard users need to see where the focus is; the label draws no focus frame of its own.
    QPainter painter(this);
    RCTabStyle::drawFocusRing(painter, QRectF(rect()));
}

void RCLinkTextField::activate()
{
    // The delegate may close the window around the field; the signal goes out only if the field lives on.
    const QPointer<RCLinkTextField> self(this);
    if (m_delegate)
        m_delegate->clickableTextFieldMouseDown(this);
    if (self)
        emit clicked();
}
