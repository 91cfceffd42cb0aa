// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCBorderlessPanel.h"

#include <chrono>

class QVBoxLayout;

// The window that hangs beneath the tray icon: a white body holding a content container, which reports when it
// loses activation or Escape is pressed, and fades out when it is dismissed.
class RCAttachedWindow : public RCBorderlessPanel
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds fadeDuration{100};
    // A fade whose completion never arrives (no compositor, a window already gone) must not hold the caller.
    static constexpr std::chrono::milliseconds fadeWaitLimit{500};

    explicit RCAttachedWindow(QWidget *parent = nullptr);

    QWidget *contentContainerView() const { return m_contentContainerView; }
    bool fadeAnimationCompleted() const { return m_fadeAnimationCompleted; }

    // Fades to transparent and returns when the fade has finished (the event loop runs meanwhile).
    void fadeOut();
    // Fades out, leaves the screen, and is fully opaque again for the next showing.
    void orderOut();
    // True from the start of orderOut() until the window has left the screen.
    bool isOrderingOut() const { return m_orderingOut; }
    // Ends a running orderOut() at once and keeps the window on screen, for a showing that comes during the
    // fade.
    void cancelOrderOut();

signals:
    void didResignKey();
    void cancelRequested();
    void orderOutCancelled();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_contentContainerView;
    bool m_fadeAnimationCompleted = true;
    bool m_orderingOut = false;
    bool m_orderOutCancelled = false;
};
