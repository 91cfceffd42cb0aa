#include "app/RCMainWindowController.h"

#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowControllerDelegate.h"
#include "views/RCMainViewController.h"

#include <QVBoxLayout>

RCMainWindowController::RCMainWindowController(std::unique_ptr<RCAttachedWindow> window, RCPreferences &preferences,
                                               RCNotificationCenter *notificationCenter, QObject *parent)
    : RCAttachedWindowController(std::move(window), parent)
    , m_preferences(preferences)
    , m_notificationCenter(notificationCenter)
{
    setupViews();
}

void RCMainWindowController::setupViews()
{
    m_mainViewController = new RCMainViewController(m_preferences, m_notificationCenter);
    m_mainViewController->setDelegate(this);
    // The main view fills the container with no margins; the container fills the window.
    auto *layout = new QVBoxLayout(contentContainerView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_mainViewController);
}

void RCMainWindowController::showWindow()
{
    m_mainViewController->windowWillShow();
    RCAttachedWindowController::showWindow();
    m_mainViewController->startUpdating();
}

void RCMainWindowController::windowWillClose()
{
    m_mainViewController->stopUpdating();
}

void RCMainWindowController::mainViewControllerShouldDismissWindow(RCMainViewController * /*controller*/)
{
    if (m_delegate)
        m_delegate->mainWindowControllerShouldDismissWindow(this);
}
