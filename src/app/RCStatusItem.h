// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>

class QMenu;

// The application's item in the desktop's tray. An interface of ours, so that the logic above it runs in
// tests without a tray host.
class RCStatusItem : public QObject
{
    Q_OBJECT

public:
    enum class TrayKind
    {
        None,          // no tray shows the item
        XEmbed,        // an icon window of ours inside the tray, with a place on screen
        StatusNotifier // a tray host draws the item; where is its own business
    };
    Q_ENUM(TrayKind)

    using QObject::QObject;

    virtual TrayKind trayKind() const = 0;

    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setToolTip(const QString &toolTip) = 0;
    // The tray shows this menu on a secondary click; it stays owned by the caller.
    virtual void setMenu(QMenu *menu) = 0;
    virtual QMenu *menu() const = 0;
    virtual void show() = 0;
    // The icon's area on screen, or an empty rectangle where the tray reports none.
    virtual QRect geometry() const = 0;
    // A short message at the item, for desktops without a notification service; trays that cannot show
    // one drop it.
    virtual void showMessage(const QString &title, const QString &message)
    {
        Q_UNUSED(title)
        Q_UNUSED(message)
    }

signals:
    void primaryClicked();
};
