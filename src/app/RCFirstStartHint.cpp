// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCFirstStartHint.h"

#include "app/RCArrowPanel.h"
#include "app/RCHintCaption.h"
#include "app/RCWindowPlacement.h"
#include "platform/RCDesktopNotifier.h"
#include "platform/RCLocalizedString.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {

// An XEmbed tray reports the icon's place about a second after start; the hint waits that long for it.
constexpr int arrowPlacementAttempts = 12;
constexpr int arrowPlacementIntervalMs = 250;

} // namespace

RCFirstStartHint::RCFirstStartHint(RCStatusItem &statusItem, RCDesktopNotifier *notifier, QObject *parent)
    : QObject(parent)
    , m_statusItem(statusItem)
    , m_notifier(notifier)
{
}

RCFirstStartHint::~RCFirstStartHint()
{
    hide();
}

void RCFirstStartHint::show()
{
    m_arrowPanel = new RCArrowPanel();
    m_arrowPanel->setAttribute(Qt::WA_DeleteOnClose);
    // A hint that stays for good turns into clutter (and keeps bobbing on the processor's time).
    if (!m_lifetimeTimer) {
        m_lifetimeTimer = new QTimer(this);
        m_lifetimeTimer->setSingleShot(true);
        connect(m_lifetimeTimer, &QTimer::timeout, this, &RCFirstStartHint::hide);
    }
    m_lifetimeTimer->start(m_lifetime);
    qApp->installEventFilter(this);
    // From the event loop: the tray places the icon only once the loop runs.
    QTimer::singleShot(0, this, [this] { placeArrow(arrowPlacementAttempts); });
}

void RCFirstStartHint::placeArrow(int attemptsLeft)
{
    if (!m_arrowPanel)
        return;
    const RCStatusItem::TrayKind kind = m_statusItem.trayKind();
    const QRect anchor = m_statusItem.geometry();
    // Only an XEmbed icon has a place to point at, and only once the tray has embedded it (until then it
    // reports its size at the origin).
    const bool placed = kind == RCStatusItem::TrayKind::XEmbed && !anchor.isEmpty() && anchor.topLeft() != QPoint(0, 0);
    QScreen *screen = placed ? RCWindowPlacement::screenAt(anchor.center()) : nullptr;
    if (!screen) {
        if (kind != RCStatusItem::TrayKind::StatusNotifier && attemptsLeft > 0) {
            QTimer::singleShot(arrowPlacementIntervalMs, this, [this, attemptsLeft] { placeArrow(attemptsLeft - 1); });
            return;
        }
        // An arrow pointing at a guessed corner misleads more than it helps: say it in words instead.
        hide();
        announceRunningInTray(kind);
        return;
    }
    // Sideways at a side panel's icon, so the arrow lies on its side and the panel turns with it.
    m_arrowPanel->setDirection(RCWindowPlacement::hintDirection(anchor, screen->availableGeometry()));
    const QPoint origin = RCWindowPlacement::hintOrigin(anchor, m_arrowPanel->size(), screen->availableGeometry());
    m_arrowPanel->move(origin);
    m_arrowPanel->makeKeyAndOrderFront();
    m_caption = new RCHintCaption();
    m_caption->setAttribute(Qt::WA_DeleteOnClose);
    m_caption->move(m_caption->originBeside(QRect(origin, m_arrowPanel->size()), m_arrowPanel->direction(),
                                            screen->availableGeometry()));
    m_caption->show();
    emit arrowShown();
}

void RCFirstStartHint::announceRunningInTray(RCStatusItem::TrayKind kind)
{
    if (kind == RCStatusItem::TrayKind::None)
        qCInfo(lcApp, "No system tray found");
    // A desktop notification or nothing: with no tray to show a message there is no other place for it.
    if (m_notifier) {
        // Only a tray that is there may be named: without one, the second start is the way to the window.
        const bool noTray = kind == RCStatusItem::TrayKind::None;
        RCDesktopNotifier::Notification notification;
        notification.kind = noTray ? QStringLiteral("NoTray") : QStringLiteral("RunningInTray");
        notification.title =
            noTray ? RCLocalizedString("No tray found") : RCLocalizedString("Quillmere is running in the tray");
        notification.body = RCLocalizedString("Start Quillmere again to open its window.");
        m_notifier->showNotification(notification);
    }
    emit runningInTrayAnnounced();
}

void RCFirstStartHint::setLifetime(std::chrono::milliseconds lifetime)
{
    m_lifetime = lifetime;
    if (m_lifetimeTimer && m_lifetimeTimer->isActive())
        m_lifetimeTimer->start(m_lifetime);
}

bool RCFirstStartHint::eventFilter(QObject *watched, QEvent *event)
{
    if (m_arrowPanel && watched->isWidgetType() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress))
        QTimer::singleShot(0, this, &RCFirstStartHint::hide);
    return QObject::eventFilter(watched, event);
}

void RCFirstStartHint::hide()
{
    if (m_lifetimeTimer)
        m_lifetimeTimer->stop();
    qApp->removeEventFilter(this);
    if (m_caption) {
        m_caption->close();
        m_caption = nullptr;
    }
    if (!m_arrowPanel)
        return;
    m_arrowPanel->orderOut();
    m_arrowPanel->close();
    m_arrowPanel = nullptr;
}

RCArrowPanel *RCFirstStartHint::arrowPanel() const
{
    return m_arrowPanel;
}

RCHintCaption *RCFirstStartHint::caption() const
{
    return m_caption;
}
