// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCDesktopNotifier.h"

#include <QDBusConnection>

#include <chrono>
#include <functional>
#include <optional>

class QDBusPendingCallWatcher;

// Desktop notifications through the org.freedesktop.Notifications service on the session bus. Each
// notification replaces the one shown before (replaces_id); where no service answers, the fallback shows it
// instead (the tray icon's message).
class RCFreedesktopNotifier : public RCDesktopNotifier
{
    Q_OBJECT

public:
    using Fallback = std::function<void(const Notification &notification)>;

    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;
    static const QString applicationName;
    // A daemon that takes longer than this to answer is treated as absent.
    static constexpr std::chrono::milliseconds callTimeout{5000};

    // `appIcon` is an icon name of the desktop's theme or an absolute file path.
    RCFreedesktopNotifier(QString appIcon, Fallback fallback = {},
                          const QDBusConnection &connection = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~RCFreedesktopNotifier() override;

    void showNotification(const Notification &notification) override;

    // The daemon's id of the notification now shown, 0 for none.
    quint32 notificationId() const { return m_notificationId; }

    // Notify's body may hold markup: &, < and > of our own text are escaped.
    static QString escapedBody(const QString &text);

signals:
    // The daemon took the notification under this id.
    void notificationSent(quint32 id);
    // No daemon answered; the fallback had the notification.
    void fellBack();

private slots:
    void actionInvoked(uint id, const QString &actionKey);
    void notificationClosed(uint id, uint reason);

private:
    void send(const Notification &notification);
    void callFinished(QDBusPendingCallWatcher *watcher, const Notification &notification);
    void fallBack(const Notification &notification);

    QString m_appIcon;
    Fallback m_fallback;
    QDBusConnection m_connection;
    quint32 m_notificationId = 0;
    bool m_shownOffersPreferences = false;
    // One call at a time, so the next one knows the id to replace; only the newest waiting one is kept.
    bool m_callPending = false;
    std::optional<Notification> m_waiting;
};
