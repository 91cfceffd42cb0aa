// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

class RCToolbarDelegate;

// A toolbar of selectable items, one per preference pane. An item is an action with the dynamic
// properties "identifier" (string) and "tag" (integer); every change of the selection, by a click or by
// the program, goes through setSelectedItemIdentifier and so past the delegate.
class RCToolbar : public QToolBar
{
    Q_OBJECT

public:
    static const char *const identifierProperty;
    static const char *const tagProperty;

    explicit RCToolbar(QWidget *parent = nullptr);

    RCToolbarDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCToolbarDelegate *delegate) { m_delegate = delegate; }

    static QString identifierOfItem(const QAction *item);
    static qint64 tagOfItem(const QAction *item);
    // The selectable items, in their order on the toolbar.
    QList<QAction *> items() const;

    const QString &selectedItemIdentifier() const { return m_selectedItemIdentifier; }
    // Selects the item when the delegate agrees; otherwise the selection stays as it is.
    void setSelectedItemIdentifier(const QString &identifier);

protected:
    void actionEvent(QActionEvent *event) override;

private:
    void showSelection();

    RCToolbarDelegate *m_delegate = nullptr;
    QString m_selectedItemIdentifier;
};
