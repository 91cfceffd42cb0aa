// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCStatusItem.h"

#include <QMenu>
#include <QPointer>

// A tray item without a tray: records what it is given and lets tests click it.
class RCFakeStatusItem : public RCStatusItem
{
    Q_OBJECT

public:
    using RCStatusItem::RCStatusItem;

    void setIcon(const QIcon &newIcon) override
    {
        icon = newIcon;
        ++iconLoads;
    }
    void setToolTip(const QString &text) override { toolTip = text; }
    void setMenu(QMenu *menu) override { m_menu = menu; }
    QMenu *menu() const override { return m_menu; }
    void show() override { shown = true; }
    QRect geometry() const override { return trayGeometry; }
    TrayKind trayKind() const override { return kind; }

    void clickPrimary() { emit primaryClicked(); }

    QIcon icon;
    int iconLoads = 0;
    QString toolTip;
    bool shown = false;
    QRect trayGeometry;
    TrayKind kind = TrayKind::XEmbed;

private:
    QPointer<QMenu> m_menu;
};
