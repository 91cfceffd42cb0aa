// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCStatusItem.h"

#include <QObject>
#include <QPointer>

class RCArrowPanel;
class RCDesktopNotifier;

// The hint of the very first start: an arrow beneath the tray icon until the user opens the window. Where it
// cannot point at the icon (a tray that keeps the icon's place to itself, or none), it says in words where
// Quillmere runs instead.
class RCFirstStartHint : public QObject
{
    Q_OBJECT

public:
    // The notifier may be absent: then a hint that cannot point says nothing.
    RCFirstStartHint(RCStatusItem &statusItem, RCDesktopNotifier *notifier, QObject *parent = nullptr);
    ~RCFirstStartHint() override;

    void show();
    void hide();
    RCArrowPanel *arrowPanel() const;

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
};
