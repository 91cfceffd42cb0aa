// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCStatusItem.h"

#include <QPointer>

#include <chrono>
#include <memory>

class QDBusServiceWatcher;
class QSystemTrayIcon;

// The status item on the desktop's tray: a StatusNotifierItem where a host is on the session bus, an XEmbed
// icon otherwise. A tray host that comes after the application (the usual race at login) gets the item too.
class RCSystemTrayStatusItem : public RCStatusItem
{
    Q_OBJECT

public:
    static const QString statusNotifierWatcherService;

    explicit RCSystemTrayStatusItem(QObject *parent = nullptr);
    ~RCSystemTrayStatusItem() override;

    void setIcon(const QIcon &icon) override;
    void setToolTip(const QString &toolTip) override;
    void setMenu(QMenu *menu) override;
    QMenu *menu() const override;
    void show() override;
    QRect geometry() const override;
    TrayKind trayKind() const override;
    void showMessage(const QString &title, const QString &message) override;

    // Whether a StatusNotifierItem host is registered on the session bus now.
    static bool isStatusNotifierHostRegistered();
    // How long the start waits for the tray watcher's answer.
    static constexpr std::chrono::milliseconds watcherAnswerBound{1000};

private Q_SLOTS:
    void trayHostAppeared();

private:
    // `statusNotifier`: the icon goes to a StatusNotifierItem host rather than an XEmbed tray.
    void createTrayIcon(bool statusNotifier);
    void activated(int reason);

    // Made only once it can reach a tray: Qt decides once per process whether the D-Bus tray is there.
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
    QPointer<QMenu> m_menu;
    QIcon m_icon;
    QString m_toolTip;
    bool m_shown = false;
    // Qt shows the icon through a StatusNotifierItem host when one was there as the icon was made.
    bool m_statusNotifier = false;
    QDBusServiceWatcher *m_watcherWatcher = nullptr;
};
