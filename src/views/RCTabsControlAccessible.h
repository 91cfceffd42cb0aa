// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class RCTabsControl;

// The tabs control as assistive technology sees it: a page-tab list whose children are its segments,
// each named by its label, selectable and pressable.
class RCTabsControlAccessible : public QAccessibleWidget
{
public:
    explicit RCTabsControlAccessible(RCTabsControl *control);
    ~RCTabsControlAccessible() override;

    // Makes Qt create this interface for every tabs control; safe to call more than once.
    static void installFactory();

    RCTabsControl *control() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text type) const override;

private:
    // Interface ids of the segments, registered with Qt's accessibility cache, made on first use.
    mutable std::vector<QAccessible::Id> m_childIds;
};
