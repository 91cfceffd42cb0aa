// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSystemTrayStatusItem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

Q_LOGGING_CATEGORY(lcTray, "quillmere.tray")

const QString RCSystemTrayStatusItem::statusNotifierWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

namespace {

const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

RCSystemTrayStatusItem::RCSystemTrayStatusItem(QObject *parent)
    : RCStatusItem(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_watcherWatcher =
            new QDBusServiceWatcher(statusNotifierWatcherService, bus, QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_watcherWatcher, &QDBusServiceWatcher::serviceRegistered, this,
                &RCSystemTrayStatusItem::trayHostAppeared);
        // The watcher's own service may come before its host (the panel's tray) registers with it.
        bus.connect(statusNotifierWatcherService, watcherPath, statusNotifierWatcherService,
                    QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(trayHostAppeared()));
    }
    // On X11 an XEmbed tray that comes later is found by Qt itself. Elsewhere only a StatusNotifierItem host can
    // show the item, and the icon made before one is there would never reach it.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool statusNotifierHost = isStatusNotifierHostRegistered();
    if (x11 || statusNotifierHost)
        createTrayIcon(!x11 || statusNotifierHost);
    else
        qCInfo(lcTray) << "No tray host yet; the icon appears when one starts";
}

RCSystemTrayStatusItem::~RCSystemTrayStatusItem() = default;

bool RCSystemTrayStatusItem::isStatusNotifierHostRegistered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // One round trip, before the icon shows: no introspection, no watcher started on demand, and a short bound
    // for a watcher that hangs (the bus's own would be 25 s). No answer reads as no host.
    QDBusMessage get =
        QDBusMessage::createMethodCall(statusNotifierWatcherService, watcherPath,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << statusNotifierWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get, QDBus::Block, static_cast<int>(watcherAnswerBound.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            qCInfo(lcTray).noquote() << "The tray watcher did not tell whether a host runs:" << reply.errorName();
        return false;
    }
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

void RCSystemTrayStatusItem::createTrayIcon(bool statusNotifier)
{
    m_statusNotifier = statusNotifier;
    m_trayIcon = std::make_unique<QSystemTrayIcon>();
    connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    m_trayIcon->setIcon(m_icon);
    m_trayIcon->setToolTip(m_toolTip);
    m_trayIcon->setContextMenu(m_menu);
    if (m_shown)
        m_trayIcon->show();
}

void RCSystemTrayStatusItem::trayHostAppeared()
{
    if (!m_trayIcon) {
        if (isStatusNotifierHostRegistered()) {
            qCInfo(lcTray) << "A tray host appeared; showing the icon there";
            createTrayIcon(true);
        }
        return;
    }
    // An item registered with a watcher that has gone since is unknown to the new one: register again. An
    // XEmbed icon that is embedded already stays where it is.
    if (m_shown && m_trayIcon->geometry().isEmpty()) {
        qCInfo(lcTray) << "A tray host appeared; registering the icon again";
        m_trayIcon->hide();
        m_trayIcon->show();
    }
}

void RCSystemTrayStatusItem::setIcon(const QIcon &icon)
{
    m_icon = icon;
    if (m_trayIcon)
        m_trayIcon->setIcon(icon);
}

void RCSystemTrayStatusItem::setToolTip(const QString &toolTip)
{
    // Asked for after every poll; a tray host hears of a tooltip only when it changes.
    if (toolTip == m_toolTip)
        return;
    m_toolTip = toolTip;
    if (m_trayIcon)
        m_trayIcon->setToolTip(toolTip);
}

void RCSystemTrayStatusItem::setMenu(QMenu *menu)
{
    // Always set: some hosts (GNOME's AppIndicator extension) hide items that have no menu.
    m_menu = menu;
    if (m_trayIcon)
        m_trayIcon->setContextMenu(menu);
}

QMenu *RCSystemTrayStatusItem::menu() const
{
    return m_menu;
}

void RCSystemTrayStatusItem::show()
{
    m_shown = true;
    if (m_trayIcon)
        m_trayIcon->show();
}

QRect RCSystemTrayStatusItem::geometry() const
{
    return m_trayIcon ? m_trayIcon->geometry() : QRect();
}

RCStatusItem::TrayKind RCSystemTrayStatusItem::trayKind() const
{
    if (!m_trayIcon || !QSystemTrayIcon::isSystemTrayAvailable())
        return TrayKind::None;
    return m_statusNotifier ? TrayKind::StatusNotifier : TrayKind::XEmbed;
}

void RCSystemTrayStatusItem::activated(int reason)
{
    switch (static_cast<QSystemTrayIcon::ActivationReason>(reason)) {
    case QSystemTrayIcon::Trigger:
    // The second of two quick clicks (open, Escape, open again) comes as a double click, and only so.
    case QSystemTrayIcon::DoubleClick:
        emit primaryClicked();
        break;
    // Both kinds of tray show the context menu on their own.
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void RCSystemTrayStatusItem::showMessage(const QString &title, const QString &message)
{
    // Asked only with an icon: the question itself would settle Qt's choice of tray for good.
    if (m_trayIcon && QSystemTrayIcon::supportsMessages())
        m_trayIcon->showMessage(title, message, m_trayIcon->icon());
}
