// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCCredentialStore.h"
#include "prefs/RCPrefsViewControllerDelegate.h"
#include "prefs/RCToolbarDelegate.h"

#include <QMainWindow>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class QPropertyAnimation;
class QScrollArea;
class RCNotificationCenter;
class RCPreferences;
class RCPrefsBaseViewController;
class RCPrefsGeneralViewController;
class RCRouterConnectionSettingsDatabase;
class RCRouterManager;
class RCToolbar;

namespace Ui {
class Preferences;
}

// The preferences window: a toolbar with one item per pane and a container showing the selected pane.
// The current pane is asked before the window switches away from it or closes, and may hold either
// request and release it later; the window is resized to each pane with its top edge kept in place.
// Closing hides it and says so; the application lets it go then.
class RCPreferencesWindowController : public QMainWindow, public RCPrefsViewControllerDelegate, public RCToolbarDelegate
{
    Q_OBJECT

public:
    static const QString generalItemIdentifier;

    RCPreferencesWindowController(RCPreferences &preferences, RCRouterManager &routerManager,
                                  RCRouterConnectionSettingsDatabase &database, RCCredentialStore *credentialStore,
                                  RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);
    ~RCPreferencesWindowController() override;

    RCRouterManager &routerManager() const { return m_routerManager; }
    RCToolbar *toolbar() const;
    QWidget *prefContainerView() const;
    // Holds the container; it scrolls only where the screen is too short for the pane.
    QScrollArea *scrollArea() const;
    const QVariantMap &closingTabContextInfo() const { return m_closingTabContextInfo; }

    // Shows the window, or brings it to the front when it is already shown.
    void showWindow();
    // Whether the window may close now; asks the current pane.
    bool windowShouldClose();
    // Closes the window without asking; edits the pane has not applied are dropped.
    void closeWindowImmediately();
    // For the application's end and Escape (Cancel): closes without asking and writes nothing, not even the
    // text of the field that has the focus; the fields show the stored values again.
    void dropEditsAndClose();

    bool willSelectItemWithIdentifier(const QString &identifier) override;
    void switchToPrefsWithController(RCPrefsBaseViewController *controller);
    void updateMainWindowSizeWithCtrlView(const QRect &frame, bool animate);
    RCPrefsBaseViewController *controllerForItemWithIdentifier(const QString &identifier);
    RCPrefsBaseViewController *prefsControllerWithTag(qint64 tag);
    RCPrefsBaseViewController *currentSelectedController();
    RCPrefsGeneralViewController *generalPrefsCtrl();
    // 0 closes the window, 1 selects the toolbar item named by `param`; other codes do nothing.
    void performOperationWithCode(qint32 code, const QVariant &param);

    void prefsEditedStatusDidChange() override;
    void responseTabWillClose(bool proceed, const QVariantMap &context) override;
    void controllerChangeViewSize(RCPrefsBaseViewController *controller, const QSizeF &newSize) override;

signals:
    // The window closed (the pane agreed, or the close did not ask).
    void windowDidClose();

protected:
    // Makes the general pane; tests give one of their own.
    virtual RCPrefsGeneralViewController *allocGeneralPrefsController();
    void closeEvent(QCloseEvent *event) override;
    QMenu *createPopupMenu() override;

private:
    void localizeTexts();
    // The window's size for a pane of that size, no taller than the screen has room for (then `scrolls`).
    QSize windowSizeForPane(const QSize &paneSize, bool *scrolls = nullptr) const;
    // The free area of the window's screen; invalid without a screen.
    QRect availableGeometry() const;
    // The height the window manager's frame adds.
    int frameHeight() const;
    // Moves a shown window up where growing to `target` would take its bottom off the screen.
    void keepOnScreen(const QSize &target);

    // Before the window manager has framed the window, its title bar is taken to be this tall.
    static constexpr int estimatedTitleBarHeight = 40;
    // However short the screen, this much of the pane shows between the scroll bar's ends.
    static constexpr int minimumScrolledPaneHeight = 160;

    std::unique_ptr<Ui::Preferences> m_ui;
    RCPrefsGeneralViewController *m_generalPrefsCtrl = nullptr;
    QVariantMap m_closingTabContextInfo;
    RCPreferences &m_preferences;
    RCRouterManager &m_routerManager;
    RCRouterConnectionSettingsDatabase &m_database;
    QPointer<RCCredentialStore> m_credentialStore;
    RCNotificationCenter *m_notificationCenter;
    QPointer<RCPrefsBaseViewController> m_shownController;
    QPointer<QPropertyAnimation> m_resizeAnimation;
    bool m_closingImmediately = false;
};
