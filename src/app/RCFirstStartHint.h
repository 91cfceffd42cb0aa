// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCStatusItem.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class QTimer;

class RCArrowPanel;
class RCHintCaption;
class RCDesktopNotifier;

// The hint of the very first start: an arrow beneath the tray icon, with a few words, until the user opens the window
// or its menu, clicks anywhere in Quillmere, or half a minute has passed. Where it cannot point at the icon (a tray
// that keeps the icon's place to itself, or none), it says in words where Quillmere runs instead.
class RCFirstStartHint : public QObject
{
    Q_OBJECT

public:
    // The notifier may be absent: then a hint that cannot point says nothing.
    RCFirstStartHint(RCStatusItem &statusItem, RCDesktopNotifier *notifier, QObject *parent = nullptr);
    ~RCFirstStartHint() override;

    // How long the arrow stays at most.
    static constexpr std::chrono::milliseconds defaultLifetime{30000};

    void show();
    void hide();
    RCArrowPanel *arrowPanel() const;
    // The hint's words beside the arrow, while it shows.
    RCHintCaption *caption() const;
    // Tests shorten the arrow's time; a shown arrow's time starts again.
    void setLifetime(std::chrono::milliseconds lifetime);

protected:
    // Any click in the application's windows ends the hint.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The arrow was placed and shown.
    void arrowShown();
    // Instead of the arrow, where it could not point at the icon: the user was told in words.
    void runningInTrayAnnounced();

private:
    void placeArrow(int attemptsLeft);
    void announceRunningInTray(RCStatusItem::TrayKind kind);

    RCStatusItem &m_statusItem;
    QPointer<RCDesktopNotifier> m_notifier;
    QPointer<RCArrowPanel> m_arrowPanel;
    QPointer<RCHintCaption> m_caption;
    QTimer *m_lifetimeTimer = nullptr;
    std::chrono::milliseconds m_lifetime = defaultLifetime;
};
