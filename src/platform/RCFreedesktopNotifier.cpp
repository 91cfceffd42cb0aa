// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCFreedesktopNotifier.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCLocalizedString.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

// Sends desktop notifications over D-Bus without blocking, and hands them to a callback when the
// bus is not connected or the call fails. While one call is in flight, a new notification waits in
// m_waiting. The reply brings the daemon's id, which the next call passes back so that the shown
// notification is replaced, and then releases the waiting one. The daemon's two signals are
// matched against that same id, to open the preferences or to forget a closed notification.
Q_LOGGING_CATEGORY(lcDesktopNotifier, "quillmere.notifications")

const QString RCFreedesktopNotifier::serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString RCFreedesktopNotifier::objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString RCFreedesktopNotifier::interfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString RCFreedesktopNotifier::applicationName = QStringLiteral("Quillmere");

namespace {

const QString defaultActionKey = QStringLiteral("default");
const QString preferencesActionKey = QStringLiteral("preferences");
constexpr int serverDefaultExpiry = -1;
// The type matters: D-Bus carries the urgency hint as a byte, and a uchar in the variant is sent
// as one, where an int would not be.
constexpr uchar normalUrgency = 1;

} // namespace

RCFreedesktopNotifier::RCFreedesktopNotifier(QString appIcon, Fallback fallback, const QDBusConnection &connection,
                                             QObject *parent)
    : RCDesktopNotifier(parent)
    , m_appIcon(std::move(appIcon))
    , m_fallback(std::move(fallback))
    , m_connection(connection)
{
    if (!m_connection.isConnected())
        return;
    // The slots are named as text, so a renamed slot or changed parameter types would fail only at
    // run time. The parameters must match what the signal carries.
    m_connection.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                         SLOT(actionInvoked(uint, QString)));
    m_connection.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                         SLOT(notificationClosed(uint, uint)));
}

RCFreedesktopNotifier::~RCFreedesktopNotifier()
{
    if (!m_connection.isConnected())
        return;
    m_connection.disconnect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                            SLOT(actionInvoked(uint, QString)));
    m_connection.disconnect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                            SLOT(notificationClosed(uint, uint)));
}

QString RCFreedesktopNotifier::escapedBody(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // A single pass never looks at its own output, so the ampersand of an entity is not escaped
    // again: "a<b & c" becomes "a&lt;b &amp; c".
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

void RCFreedesktopNotifier::showNotification(const Notification &notification)
{
    // With A in flight, B and then C arriving leaves only C waiting; B is dropped without being
    // shown or reported.
    if (m_callPending) {
        m_waiting = notification;
        return;
    }
    send(notification);
}

void RCFreedesktopNotifier::send(const Notification &notification)
{
    // Here the fallback runs before showNotification returns; after a failed call it runs later,
    // from the event loop.
    if (!m_connection.isConnected()) {
        fallBack(notification);
        return;
    }
    QStringList actions;
    if (notification.offersPreferences) {
        const QString label = RCLocalizedString("OpenPreferences");
        // The list is flat, each key followed by its label: default, label, preferences, label.
        actions << defaultActionKey << label << preferencesActionKey << label;
    }
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(normalUrgency)},
                      {QStringLiteral("desktop-entry"), RCApplicationIdentifier}};
    if (!notification.category.isEmpty())
        hints.insert(QStringLiteral("category"), notification.category);

    QDBusMessage call =
        QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Notify"));
    // The order and types of these arguments are the signature of Notify. An id of 0 asks for a
    // new notification.
    call << applicationName << m_notificationId << m_appIcon << notification.title << escapedBody(notification.body)
         << actions << hints << serverDefaultExpiry;
    m_callPending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, int(callTimeout.count())), this);
    // The notification is captured by copy, because the caller's reference may be gone when the
    // reply comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification](QDBusPendingCallWatcher *finished) { callFinished(finished, notification); });
}

void RCFreedesktopNotifier::callFinished(QDBusPendingCallWatcher *watcher, const Notification &notification)
{
    watcher->deleteLater();
    m_callPending = false;
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        qCWarning(lcDesktopNotifier).noquote()
            << "No desktop notification service answered:" << reply.error().name() << reply.error().message();
        // With the id back at 0, the next call does not try to replace anything.
        m_notificationId = 0;
        fallBack(notification);
    } else {
        m_notificationId = reply.value();
        m_shownOffersPreferences = notification.offersPreferences;
        emit notificationSent(m_notificationId);
    }
    if (m_waiting) {
        // Emptied before sending, or the next reply would send the same notification again.
        const Notification next = *std::exchange(m_waiting, std::nullopt);
        send(next);
    }
}

void RCFreedesktopNotifier::fallBack(const Notification &notification)
{
    m_shownOffersPreferences = false;
    if (m_fallback)
        m_fallback(notification);
    // Emitted even when no fallback was given.
    emit fellBack();
}

void RCFreedesktopNotifier::actionInvoked(uint id, const QString &actionKey)
{
    // The daemon's signals also concern other programs' notifications, so the id must match. 0
    // stands for none shown and is never a match.
    if (id == 0 || id != m_notificationId || !m_shownOffersPreferences)
        return;
    if (actionKey == defaultActionKey || actionKey == preferencesActionKey)
        emit preferencesRequested();
}

void RCFreedesktopNotifier::notificationClosed(uint id, uint)
{
    // A closed notification cannot be replaced; the next one starts afresh.
    if (id != 0 && id == m_notificationId) {
        m_notificationId = 0;
        m_shownOffersPreferences = false;
    }
}
