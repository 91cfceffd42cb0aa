// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCStatusItem.h"

#include <QPointer>
#include <QSystemTrayIcon>

// The status item on the desktop's tray: a StatusNotifierItem where a host is on the session bus, an XEmbed
// icon otherwise.
class RCSystemTrayStatusItem : public RCStatusItem
{
    Q_OBJECT

public:
    explicit RCSystemTrayStatusItem(QObject *parent = nullptr);

    void setIcon(const QIcon &icon) override;
    void setToolTip(const QString &toolTip) override;
    void setMenu(QMenu *menu) override;
    QMenu *menu() const override;
    void show() override;
    QRect geometry() const override;
    void popUpMenu() override;
    void showMessage(const QString &title, const QString &message) override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon m_trayIcon;
    QPointer<QMenu> m_menu;
};
