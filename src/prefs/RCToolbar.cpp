// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCToolbar.h"

#include "prefs/RCToolbarDelegate.h"

#include <QAction>
#include <QActionEvent>

// Keeps one selection among the actions that carry an identifier and lets the delegate refuse a
// change to it. A click reaches setSelectedItemIdentifier through the connection made in
// actionEvent, and showSelection then copies m_selectedItemIdentifier onto the checked states. An
// action needs its identifier before it is added, because actionEvent reads it at that moment to
// decide whether the action is selectable.
const char *const RCToolbar::identifierProperty = "identifier";
const char *const RCToolbar::tagProperty = "tag";

RCToolbar::RCToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    // The panes' toolbar is the window's navigation: it cannot be hidden.
    toggleViewAction()->setVisible(false);
}

QString RCToolbar::identifierOfItem(const QAction *item)
{
    return item ? item->property(identifierProperty).toString() : QString();
}

qint64 RCToolbar::tagOfItem(const QAction *item)
{
    return item ? item->property(tagProperty).toLongLong() : 0;
}

QList<QAction *> RCToolbar::items() const
{
    QList<QAction *> result;
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (!identifierOfItem(action).isEmpty())
            result << action;
    }
    return result;
}

void RCToolbar::setSelectedItemIdentifier(const QString &identifier)
{
    // Without a delegate the change is accepted. The identifier is not matched against the items,
    // so an unknown or empty one leaves none checked.
    if (!m_delegate || m_delegate->willSelectItemWithIdentifier(identifier))
        m_selectedItemIdentifier = identifier;
    showSelection();
}

void RCToolbar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    QAction *action = event->action();
    // Without this, an action removed and added again would ask the delegate twice per click.
    if (event->type() == QEvent::ActionRemoved)
        disconnect(action, nullptr, this, nullptr);
    if (event->type() != QEvent::ActionAdded || identifierOfItem(action).isEmpty())
        return;
    action->setCheckable(true);
    // A click toggles the item by itself; the selection is put back unless the delegate agrees.
    connect(action, &QAction::triggered, this, [this, action] { setSelectedItemIdentifier(identifierOfItem(action)); });
    showSelection();
}

// setChecked emits toggled but not triggered, so this does not lead back into
// setSelectedItemIdentifier.
void RCToolbar::showSelection()
{
    const QList<QAction *> all = items();
    for (QAction *item : all)
        item->setChecked(!m_selectedItemIdentifier.isEmpty() && identifierOfItem(item) == m_selectedItemIdentifier);
}
