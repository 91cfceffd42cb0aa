// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAttachedWindow.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

RCAttachedWindow::RCAttachedWindow(QWidget *parent)
    : RCBorderlessPanel(parent)
    , m_contentContainerView(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes exactly the size its content asks for, and follows it when it changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_contentContainerView);
    setFocusPolicy(Qt::StrongFocus);
}

void RCAttachedWindow::fadeOut()
{
    m_fadeAnimationCompleted = false;
    // Wayland has no window opacity: the window simply goes.
    if (!isVisible() || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        m_fadeAnimationCompleted = true;
        return;
    }
    QEventLoop loop;
    auto *animation = new QPropertyAnimation(this, "windowOpacity", this);
    animation->setDuration(static_cast<int>(fadeDuration.count()));
    animation->setEndValue(0.0);
    QPointer<RCAttachedWindow> window(this);
    connect(animation, &QPropertyAnimation::finished, &loop, [window, &loop] {
        if (window)
            window->m_fadeAnimationCompleted = true;
        loop.quit();
    });
    QTimer::singleShot(fadeWaitLimit, &loop, &QEventLoop::quit);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    if (!m_fadeAnimationCompleted)
        loop.exec();
    if (window && !m_fadeAnimationCompleted) {
        animation->stop();
        m_fadeAnimationCompleted = true;
    }
}

void RCAttachedWindow::orderOut()
{
    fadeOut();
    hide();
    setWindowOpacity(1.0);
}

bool RCAttachedWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        emit didResignKey();
    return RCBorderlessPanel::event(event);
}

void RCAttachedWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelRequested();
        return;
    }
    RCBorderlessPanel::keyPressEvent(event);
}

void RCAttachedWindow::paintEvent(QPaintEvent * /*event*/)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
