// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCMainWindowController.h"

#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowControllerDelegate.h"
#include "session/RCRouter.h"
#include "views/RCMainViewController.h"

#include <QMenu>
#include <QVBoxLayout>

// Keeps the router and the menu as they are set, builds the main view around them on first demand,
// and passes later changes straight on to it. Showing the window prepares the view, lets the base
// class show the window and then starts the updates; closing stops them. The view's requests to be
// dismissed come here as its delegate and go on to this controller's own delegate, if there is
// one.
RCMainWindowController::RCMainWindowController(std::unique_ptr<RCAttachedWindow> window, RCPreferences &preferences,
                                               RCNotificationCenter *notificationCenter, QObject *parent)
    : RCAttachedWindowController(std::move(window), parent)
    , m_preferences(preferences)
    , m_notificationCenter(notificationCenter)
{
}

RCMainViewController *RCMainWindowController::mainViewController()
{
    if (!m_mainViewController)
        setupViews();
    return m_mainViewController;
}

void RCMainWindowController::setRepresentedObject(RCRouter *router)
{
    m_representedObject = router;
    if (m_mainViewController)
        m_mainViewController->setRepresentedObject(router);
}

void RCMainWindowController::setWindowMenu(QMenu *menu)
{
    m_windowMenu = menu;
    if (m_mainViewController)
        m_mainViewController->setWindowMenu(menu);
}

void RCMainWindowController::setupViews()
{
    // A second run would put another view and layout into the same container.
    if (m_mainViewController)
        return;
    m_mainViewController = new RCMainViewController(m_preferences, m_notificationCenter);
    m_mainViewController->setDelegate(this);
    // The router and the menu are kept in QPointers, so one destroyed before this point arrives as
    // null.
    m_mainViewController->setRepresentedObject(m_representedObject);
    m_mainViewController->setWindowMenu(m_windowMenu);
    // The main view fills the container with no margins; the container fills the window.
    auto *layout = new QVBoxLayout(contentContainerView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view was made without a parent; adding it to the layout makes it a child of the
    // container, which then deletes it.
    layout->addWidget(m_mainViewController);
    // Named after its content, so a screen reader says what the window is, not just that one opened.
    QWidget *window = contentContainerView()->window();
    window->setWindowTitle(m_mainViewController->accessibleName());
    window->setAccessibleName(m_mainViewController->accessibleName());
}

void RCMainWindowController::showWindow()
{
    // Builds the view if need be, so the pointer used after the base call is set.
    mainViewController()->windowWillShow();
    RCAttachedWindowController::showWindow();
    m_mainViewController->startUpdating();
}

void RCMainWindowController::windowWillClose()
{
    // The window may close without the view ever having been built.
    if (m_mainViewController)
        m_mainViewController->stopUpdating();
}

void RCMainWindowController::mainViewControllerShouldDismissWindow(RCMainViewController * /*controller*/)
{
    if (m_delegate)
        m_delegate->mainWindowControllerShouldDismissWindow(this);
}
