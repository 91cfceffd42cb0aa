#pragma once

#include "app/RCAttachedWindowController.h"
#include "views/RCMainViewControllerDelegate.h"

class RCMainViewController;
class RCMainWindowControllerDelegate;
class RCNotificationCenter;
class RCPreferences;

// Puts the main monitor view into the attached window and relays its requests to close.
class RCMainWindowController : public RCAttachedWindowController, public RCMainViewControllerDelegate
{
    Q_OBJECT

public:
    RCMainWindowController(std::unique_ptr<RCAttachedWindow> window, RCPreferences &preferences,
                           RCNotificationCenter *notificationCenter = nullptr, QObject *parent = nullptr);

    RCMainWindowControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCMainWindowControllerDelegate *delegate) { m_delegate = delegate; }
    RCMainViewController *mainViewController() const { return m_mainViewController; }

    void showWindow() override;
    void mainViewControllerShouldDismissWindow(RCMainViewController *controller) override;

protected:
    void setupViews() override;
    void windowWillClose() override;

private:
    RCPreferences &m_preferences;
    RCNotificationCenter *m_notificationCenter;
    RCMainWindowControllerDelegate *m_delegate = nullptr;
    RCMainViewController *m_mainViewController = nullptr;
};
