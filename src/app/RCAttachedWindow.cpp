// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAttachedWindow.h"

#include "app/RCCompositing.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

Q_LOGGING_CATEGORY(lcAttachedWindow, "quillmere.app.window")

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
    // The window itself is no stop on the way through its controls with Tab; Escape still reaches it from
    // the focused control, or directly when none has the focus.
    setFocusPolicy(Qt::NoFocus);
}

void RCAttachedWindow::fadeOut()
{
    m_fadeAnimationCompleted = false;
    // Without a compositor (and on Wayland) opacity shows nothing: the window goes at once instead of
    // standing still for the fade's duration.
    if (!isVisible() || !RCCompositing::windowOpacityTakesEffect()) {
        m_fadeAnimationCompleted = true;
        return;
    }
    QEventLoop loop;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(static_cast<int>(fadeDuration.count()));
    animation->setStartValue(windowOpacity());
    animation->setEndValue(0.0);
    QPointer<RCAttachedWindow> window(this);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &opacity) {
        RCCompositing::setWindowOpacity(this, opacity.toReal());
        // Each step in the verbose log: a 0.1 s fade is too quick to follow from outside.
        qCDebug(lcAttachedWindow).noquote() << "Fade step: opacity" << opacity.toReal();
    });
    connect(animation, &QAbstractAnimation::finished, &loop, [window, &loop] {
        if (window)
            window->m_fadeAnimationCompleted = true;
        loop.quit();
    });
    connect(this, &RCAttachedWindow::orderOutCancelled, &loop, &QEventLoop::quit);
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
    if (m_orderingOut)
        return;
    m_orderingOut = true;
    m_orderOutCancelled = false;
    fadeOut();
    if (!m_orderOutCancelled)
        hide();
    RCCompositing::setWindowOpacity(this, 1.0);
    m_orderingOut = false;
}

void RCAttachedWindow::cancelOrderOut()
{
    if (!m_orderingOut)
        return;
    m_orderOutCancelled = true;
    emit orderOutCancelled();
}

bool RCAttachedWindow::event(QEvent *event)
{
    // Leaving the screen takes the activation away too; that is no news to anyone.
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !m_orderingOut)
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
