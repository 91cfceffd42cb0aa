// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAttachedWindowController.h"

#include "app/RCAttachedWindow.h"
#include "app/RCCompositing.h"
#include "app/RCWindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

RCAttachedWindowController::RCAttachedWindowController(std::unique_ptr<RCAttachedWindow> window, QObject *parent)
    : QObject(parent)
    , m_window(std::move(window))
{
    Q_ASSERT(m_window);
    m_window->installEventFilter(this);
    // setupViews() is virtual: subclasses call it from their own constructor.
}

RCAttachedWindowController::~RCAttachedWindowController() = default;

QWidget *RCAttachedWindowController::contentContainerView() const
{
    return m_window->contentContainerView();
}

void RCAttachedWindowController::setupViews()
{
}

void RCAttachedWindowController::windowWillClose()
{
}

void RCAttachedWindowController::showWindow()
{
    // A showing during the fade keeps the window instead of letting it go a moment later.
    m_window->cancelOrderOut();
    RCCompositing::setWindowOpacity(m_window.get(), 1.0);
    m_window->adjustSize();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void RCAttachedWindowController::showWindowAtPoint(const QPoint &point)
{
    m_placesAtAnchor = false;
    showWindow();
    m_window->move(point);
}

void RCAttachedWindowController::showWindowAtAnchor(const QRect &anchor)
{
    m_anchor = anchor;
    m_placesAtAnchor = true;
    m_window->adjustSize();
    // Placed before it shows as well, so the window does not flash at its old place.
    place();
    showWindow();
    place();
}

void RCAttachedWindowController::close()
{
    // Once per dismissal: the fade runs the event loop, which may bring another request to close.
    if (!m_window->isVisible() || m_window->isOrderingOut())
        return;
    windowWillClose();
    m_window->orderOut();
}

bool RCAttachedWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::Resize && m_placesAtAnchor && m_window->isVisible())
        place();
    return QObject::eventFilter(watched, event);
}

void RCAttachedWindowController::place()
{
    QScreen *screen = RCWindowPlacement::screenAt(m_anchor.center());
    if (!screen)
        return;
    m_window->move(RCWindowPlacement::attachedWindowOrigin(m_anchor, m_window->size(), screen->availableGeometry()));
}
