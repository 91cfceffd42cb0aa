// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCBannerStyle.h"
#include "session/RCLifecycleStatus.h"
#include "session/RCRouterKindDetector.h"
#include "views/RCLinkTextFieldDelegate.h"
#include "views/RCMainHeaderText.h"
#include "views/RCMainHeaderView.h"
#include "views/RCViewController.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;
class QPropertyAnimation;
class QTimer;
class QUrl;
class RCControlViewController;
class RCLinkTextField;
class RCMainBackgroundView;
class RCMainViewControllerDelegate;
class RCNetworkViewController;
class RCNotificationCenter;
class RCNotificationView;
class RCPeersViewController;
class RCPreferences;
class RCRouter;
class RCTabsControl;

// The content of the attached window: a header with the router's host, version and uptime, a banner that
// reports the network status or the last connection error, the tabs, and the shown tab's view. Its size
// follows the banner and the shown tab; the window around it follows its size.
class RCMainViewController : public QWidget, public RCLinkTextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(int headerViewHeight READ headerViewHeight WRITE setHeaderViewHeight)
    Q_PROPERTY(QSize contentContainerSize READ contentContainerSize WRITE setContentContainerSize)

public:
    static constexpr int headerBaseHeight = RCMainHeaderView::fieldsHeight;
    static constexpr int notificationViewHeight = RCMainHeaderView::bannerHeight;
    static constexpr int tabsControlHeight = 56;
    static constexpr int animationDurationMs = 200;
    static constexpr int uiUpdateIntervalMs = 1000;

    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit RCMainViewController(RCPreferences &preferences, RCNotificationCenter *notificationCenter = nullptr,
                                  QWidget *parent = nullptr);
    ~RCMainViewController() override;

    RCMainViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCMainViewControllerDelegate *delegate) { m_delegate = delegate; }

    RCRouter *representedObject() const;
    // Stores the session, hands it to the shown tab and refreshes the header and banner.
    void setRepresentedObject(RCRouter *router);

    // Called by the window's controller: before the window shows, after it showed, when it closes.
    void windowWillShow();
    void startUpdating();
    void stopUpdating();

    // Header and banner from the session, now.
    void updateGUI();

    // Opens the router console (the default browser in the application; tests record the address).
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    void clickableTextFieldMouseDown(RCLinkTextField *textField) override;
    // The session's web console, or an invalid address when there is none to open.
    QUrl routerConsoleURL() const;

    QString uptimeStringForInterval(double interval) const;
    void setNotificationMessage(const std::optional<QString> &message, RCBannerStyle style);
    // What the banner's button offers now.
    RCMainHeaderText::BannerAction bannerAction() const { return m_bannerAction; }
    // The banner's button was pressed: copies the lines that switch I2PControl on, or signs in at once.
    void performBannerAction();
    void showNotification(bool show, bool animate);
    void toggleNotificationView(bool animate);

    void switchToController(RCViewController *controller, bool animate);
    void tabsControlAction(RCTabsControl *sender);

    RCNetworkViewController *networkViewController();
    RCPeersViewController *peersViewController();
    RCControlViewController *controlViewController();
    RCViewController *currentController() const { return m_currentController; }

    RCLinkTextField *headerTitleTextField() const { return m_headerView->titleTextField(); }
    RCNotificationView *notificationView() const { return m_headerView->notificationView(); }
    QLabel *hostTextField() const { return m_headerView->hostTextField(); }
    QLabel *versionTextField() const { return m_headerView->versionTextField(); }
    QLabel *uptimeTextField() const { return m_headerView->uptimeTextField(); }
    QWidget *contentContainerView() const { return m_contentContainerView; }
    RCTabsControl *tabsControl() const { return m_tabsControl; }
    const QTimer *uiUpdateTimer() const { return m_uiUpdateTimer; }
    bool isNotificationViewVisible() const { return m_notificationViewVisible; }
    bool isUpdating() const { return m_updating; }
    // Whether the header shows values the session no longer confirms (dimmed), as while it is not active.
    QToolButton *menuButton() const { return m_headerView->menuButton(); }
    // The application's menu on a button in the header, for desktops with no tray to show it; null hides it.
    void setWindowMenu(QMenu *menu) { m_headerView->setMenu(menu); }
    bool isShowingStaleHeader() const { return m_headerView->isShowingStale(); }

    // The layout values the animations move towards; the shown values reach them when an animation ends.
    int headerViewHeightConstant() const { return m_headerViewHeightConstant; }
    QSize contentContainerSizeConstant() const { return m_contentContainerSizeConstant; }
    int headerViewHeight() const;
    void setHeaderViewHeight(int height);
    QSize contentContainerSize() const;
    void setContentContainerSize(QSize size);

signals:
    // The size the window should take changed (banner opened or closed, another tab shown).
    void preferredSizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadView();
    void addTabsControlView();
    void registerForNotifications();
    void unregisterFromNotifications();
    void restartUiUpdateTimer();
    void uiUpdateTimerFired();
    void routerDidUpdateRouterInfo();
    void routerLifecycleStatusChanged(RCLifecycleStatus status);
    void updateFixedSize();
    void layoutContentView();
    void setBannerAction(RCMainHeaderText::BannerAction action);
    void animate(QPropertyAnimation *animation, const QVariant &to, bool animated);

    RCPreferences &m_preferences;
    RCNotificationCenter *m_notificationCenter;
    RCMainViewControllerDelegate *m_delegate = nullptr;
    QPointer<RCRouter> m_representedObject;
    UrlOpener m_urlOpener;

    RCMainBackgroundView *m_backgroundView = nullptr;
    RCMainHeaderView *m_headerView = nullptr;
    QWidget *m_contentContainerView = nullptr;
    QWidget *m_tabsControlPlaceholderView = nullptr;
    RCTabsControl *m_tabsControl = nullptr;
    QPropertyAnimation *m_headerAnimation = nullptr;
    QPropertyAnimation *m_contentAnimation = nullptr;
    int m_headerViewHeightConstant = headerBaseHeight;
    QSize m_contentContainerSizeConstant;
    QTimer *m_uiUpdateTimer = nullptr;
    QPointer<RCViewController> m_currentController;
    RCNetworkViewController *m_networkViewController = nullptr;
    RCPeersViewController *m_peersViewController = nullptr;
    RCControlViewController *m_controlViewController = nullptr;
    bool m_notificationViewVisible = false;
    RCMainHeaderText::BannerAction m_bannerAction = RCMainHeaderText::BannerAction::None;
    bool m_updating = false;
    // The last restart or shutdown asked of the session (its lifecycle status 1 to 4), 0 for none.
    RCLifecycleStatus m_commandAsked = RCLifecycleStatus::Idle;
};
