// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCMainWindowControllerDelegate.h"
#include "app/RCStatusBarViewDelegate.h"
#include "app/RCStatusItem.h"

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class RCHttpTransport;
class RCArrowPanel;
class RCCredentialStore;
class RCDesktopNotifier;
class RCFirstStartHint;
class RCLogging;
class RCMainWindowController;
class RCNotificationCenter;
class RCPreferencesWindowController;
class RCPreferences;
class RCRouter;
class RCRouterConnectionSettingsDatabase;
class RCRouterEventNotifier;
class RCRouterManager;
class RCStatusBarView;
class RCStatusItemPresenter;

// The application's delegate: the launch sequence, what the tray icon's clicks and menu do, and the attached
// window. What the tray shows is its presenter's; the first start's hint is a class of its own.
class RCAppDelegate : public QObject, public RCStatusBarViewDelegate, public RCMainWindowControllerDelegate
{
    Q_OBJECT

public:
    struct Services
    {
        RCPreferences *preferences = nullptr;
        RCRouterConnectionSettingsDatabase *database = nullptr;
        RCCredentialStore *credentialStore = nullptr;
        RCHttpTransport *transport = nullptr;
        RCNotificationCenter *notificationCenter = nullptr;
        std::function<std::unique_ptr<RCStatusItem>()> makeStatusItem;
        // Opens a document or address with the desktop's default application.
        std::function<bool(const QUrl &)> openUrl;
        // The folder the acknowledgments are copied into before they are opened.
        QString documentsFolder;
        // Where the router's events go as desktop notifications; without it none are sent.
        std::function<std::unique_ptr<RCDesktopNotifier>(RCStatusItem *statusItem)> makeDesktopNotifier;
        // Leaves the event loop for good; the application's exit(0) unless set.
        std::function<void()> exitApplication;
    };

    // A tray icon, the desktop's URL handler, the cache folder and desktop notifications; the caller adds the
    // preferences, the known routers and the keyring.
    static Services defaultServices();

    explicit RCAppDelegate(Services services, QObject *parent = nullptr);
    ~RCAppDelegate() override;

    // The first two lines of every run; written before the application object exists.
    static void initializeLogging(RCLogging &logging, const QString &buildNumber);

    void applicationDidFinishLaunching();

    void initializeApplicationSupportDir();
    void addStatusBarItem();
    void registerForNotifications();
    void unregisterFromNotifications();

    RCStatusBarView *statusBarItemView() const { return m_statusBarView; }
    RCRouterManager *routerManager() const { return m_routerManager.get(); }
    RCRouterEventNotifier *routerEventNotifier() const { return m_routerEventNotifier.get(); }
    RCMainWindowController *mainWindowController() const { return m_mainWindowController.get(); }
    RCArrowPanel *arrowPanel() const;
    RCFirstStartHint *firstStartHint() const { return m_firstStartHint.get(); }
    QMenu *menu() const { return m_menu.get(); }
    RCPreferencesWindowController *prefsWindowController() const { return m_prefsWindowController.get(); }

    void routerDidUpdateRouterInfo();
    void managerDidSetRouter();
    void windowDidResignKey(QWidget *window);

    void statusBarViewDidChangeHighlighted(RCStatusBarView *view) override;
    void mainWindowControllerShouldDismissWindow(RCMainWindowController *controller) override;

    void showMainWindow();
    void dismissMainWindow();

    // The tray icon's area on screen, or the pointer's position where the tray reports none.
    QRect statusItemAnchor() const;

    void showArrow();
    void hideArrow();

    // Menu actions.
    void openAbout();
    void openAcknowledgments();
    void openPreferences();
    void restart();
    void shutdown();
    // Ends the application within moments, whatever its windows hold: unapplied preference edits are dropped.
    void quit();

signals:
    // The first-start hint was placed and shown.
    void arrowShown();
    // Instead of the hint, where it could not point at the icon: the user was told in words.
    void runningInTrayAnnounced();

public:
    // The acknowledgments shown by Quillmere itself, where the desktop opened no browser for them.
    QWidget *acknowledgmentsWindow() const { return m_acknowledgmentsWindow; }

private:
    void buildMenu();
    void showAcknowledgmentsWindow(const QString &source);

    Services m_services;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_restartAction = nullptr;
    QAction *m_shutdownAction = nullptr;
    std::unique_ptr<RCStatusItem> m_statusBarItem;
    RCStatusBarView *m_statusBarView = nullptr;
    std::unique_ptr<RCStatusItemPresenter> m_statusItemPresenter;
    std::unique_ptr<RCRouterManager> m_routerManager;
    // Declared after the manager: it watches the manager's session, so it has to go first.
    std::unique_ptr<RCDesktopNotifier> m_desktopNotifier;
    std::unique_ptr<RCRouterEventNotifier> m_routerEventNotifier;
    std::unique_ptr<RCMainWindowController> m_mainWindowController;
    std::unique_ptr<RCPreferencesWindowController> m_prefsWindowController;
    std::unique_ptr<RCFirstStartHint> m_firstStartHint;
    QPointer<QWidget> m_acknowledgmentsWindow;
    // A click on the icon may first take activation from the open window, which closes it; the tray then
    // reports that same click, which must not open the window again. Only that click: it comes at once and
    // where the pointer was when the window lost activation.
    QElapsedTimer m_sinceDismissedByDeactivation;
    QPoint m_pointerAtDeactivation;
};
