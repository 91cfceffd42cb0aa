// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSystemTrayStatusItem.h"

#include <QMenu>

RCSystemTrayStatusItem::RCSystemTrayStatusItem(QObject *parent)
    : RCStatusItem(parent)
{
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &RCSystemTrayStatusItem::activated);
}

void RCSystemTrayStatusItem::setIcon(const QIcon &icon)
{
    m_trayIcon.setIcon(icon);
}

void RCSystemTrayStatusItem::setToolTip(const QString &toolTip)
{
    m_trayIcon.setToolTip(toolTip);
}

void RCSystemTrayStatusItem::setMenu(QMenu *menu)
{
    // Always set: some hosts (GNOME's AppIndicator extension) hide items that have no menu.
    m_menu = menu;
    m_trayIcon.setContextMenu(menu);
}

QMenu *RCSystemTrayStatusItem::menu() const
{
    return m_menu;
}

void RCSystemTrayStatusItem::show()
{
    m_trayIcon.show();
}

QRect RCSystemTrayStatusItem::geometry() const
{
    return m_trayIcon.geometry();
}

void RCSystemTrayStatusItem::popUpMenu()
{
    // Both kinds of tray show the context menu on their own; popping it up here as well would show two.
}

void RCSystemTrayStatusItem::activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit primaryClicked();
        break;
    case QSystemTrayIcon::Context:
        emit secondaryClicked();
        break;
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void RCSystemTrayStatusItem::showMessage(const QString &title, const QString &message)
{
    if (QSystemTrayIcon::supportsMessages())
        m_trayIcon.showMessage(title, message, m_trayIcon.icon());
}
