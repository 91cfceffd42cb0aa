// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCAttachedWindowController.h"
#include "views/RCMainViewControllerDelegate.h"

#include <QPointer>

class QMenu;
class RCMainViewController;
class RCMainWindowControllerDelegate;
class RCNotificationCenter;
class RCPreferences;
class RCRouter;

// Puts the main monitor view into the attached window and relays its requests to close. The view and its
// tabs are built when first asked for (at the latest when the window first shows), so a run that never
// opens the window never holds them.
class RCMainWindowController : public RCAttachedWindowController, public RCMainViewControllerDelegate
{
    Q_OBJECT

public:
    RCMainWindowController(std::unique_ptr<RCAttachedWindow> window, RCPreferences &preferences,
                           RCNotificationCenter *notificationCenter = nullptr, QObject *parent = nullptr);

    RCMainWindowControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCMainWindowControllerDelegate *delegate) { m_delegate = delegate; }
    // Builds the view on first use.
    RCMainViewController *mainViewController();
    bool isMainViewLoaded() const { return m_mainViewController != nullptr; }
    // The session the view shows, handed to it now or when it is built.
    void setRepresentedObject(RCRouter *router);
    // The application's menu on a button in the window, for when no tray shows it; null takes it away.
    void setWindowMenu(QMenu *menu);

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
    QPointer<RCRouter> m_representedObject;
    QPointer<QMenu> m_windowMenu;
};
