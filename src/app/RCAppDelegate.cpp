// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"

#include "app/RCArrowPanel.h"
#include "app/RCAttachedWindow.h"
#include "app/RCCompositing.h"
#include "app/RCLogging.h"
#include "app/RCMainWindowController.h"
#include "app/RCStatusBarView.h"
#include "app/RCStatusItem.h"
#include "app/RCSystemTrayStatusItem.h"
#include "app/RCWindowPlacement.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCFreedesktopNotifier.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "prefs/RCPreferencesWindowController.h"
#include "session/RCRouter.h"
#include "session/RCRouterEventNotifier.h"
#include "session/RCRouterKindDetector.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "views/RCMainViewController.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcApp, "quillmere.app")

namespace {

const QString applicationIconPath = QStringLiteral(":/icons/org.quillmere.Quillmere.svg");

// A click on the icon arrives this long after the deactivation it caused, at most, and this close to where the
// pointer was then (a click elsewhere followed by one on the icon is two clicks).
constexpr qint64 clickAfterDeactivationMs = 400;
constexpr int clickAfterDeactivationDistance = 4;
// An XEmbed tray reports the icon's place about a second after start; the hint waits that long for it.
constexpr int arrowPlacementAttempts = 12;
constexpr int arrowPlacementIntervalMs = 250;

// The icon of the notifications: the desktop's icon for Quillmere where the theme has one, else our tray
// image as a file the notification service can read.
QString notificationIcon(const QString &cacheFolder)
{
    if (QIcon::hasThemeIcon(RCApplicationIdentifier))
        return RCApplicationIdentifier;
    const QString path = QDir(cacheFolder).filePath(QStringLiteral("notification-icon.png"));
    if (QDir().mkpath(cacheFolder) && QIcon(QStringLiteral(":/images/StatusBarIcon.svg")).pixmap(64, 64).save(path))
        return path;
    return RCApplicationIdentifier;
}

} // namespace

RCAppDelegate::Services RCAppDelegate::defaultServices()
{
    Services services;
    services.makeStatusItem = [] {
        return std::make_unique<RCSystemTrayStatusItem>();
    };
    services.openUrl = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    services.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    services.makeDesktopNotifier = [folder = services.documentsFolder](RCStatusItem *statusItem) {
        auto fallback = [item = QPointer(statusItem)](const RCDesktopNotifier::Notification &notification) {
            if (item)
                item->showMessage(notification.title, notification.body);
        };
        return std::make_unique<RCFreedesktopNotifier>(notificationIcon(folder), std::move(fallback));
    };
    return services;
}

RCAppDelegate::RCAppDelegate(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (!m_services.notificationCenter)
        m_services.notificationCenter = &RCNotificationCenter::defaultCenter();
    if (!m_services.exitApplication) {
        // Not quit(): that asks every window to close and gives up when one refuses.
        m_services.exitApplication = [] { QCoreApplication::exit(0); };
    }
}

RCAppDelegate::~RCAppDelegate()
{
    unregisterFromNotifications();
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    // The windows and the event notifier refer to the session that the manager owns: they go first.
    m_prefsWindowController.reset();
    m_mainWindowController.reset();
    m_routerEventNotifier.reset();
    m_routerManager.reset();
}

void RCAppDelegate::initializeLogging(RCLogging &logging, const QString &buildNumber)
{
    logging.log(RCLogging::Info, std::string_view("==="));
    logging.log(RCLogging::Info,
                QStringLiteral("App version: %1 (%2)").arg(QStringLiteral(QUILLMERE_VERSION), buildNumber));
}

void RCAppDelegate::applicationDidFinishLaunching()
{
    initializeApplicationSupportDir();
    addStatusBarItem();
    // The tray host docks the icon while the rest of the launch runs, rather than after it.
    RCCompositing::flush();
    // Every window and dialog (About, preferences, questions) carries the application's icon; the desktop file
    // name lets Wayland compositors and task bars find the same icon.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(RCApplicationIdentifier, QIcon(applicationIconPath)));
    if (QGuiApplication::desktopFileName().isEmpty())
        QGuiApplication::setDesktopFileName(RCApplicationIdentifier);

    RCPreferences &preferences = *m_services.preferences;
    if (preferences.isFirstStart()) {
        // Saved before the hint shows, so it shows at most once even if the run ends right away.
        preferences.setIsFirstStart(false);
        preferences.synchronize();
        showArrow();
    }

    m_routerManager = std::make_unique<RCRouterManager>(preferences, *m_services.database, m_services.credentialStore,
                                                        m_services.transport, m_services.notificationCenter);
    if (m_services.makeDesktopNotifier) {
        // Before the first session starts, so its very first refusal is told too.
        m_desktopNotifier = m_services.makeDesktopNotifier(m_statusBarItem.get());
        connect(m_desktopNotifier.get(), &RCDesktopNotifier::preferencesRequested, this,
                &RCAppDelegate::openPreferences);
        m_routerEventNotifier = std::make_unique<RCRouterEventNotifier>(
            m_routerManager.get(), preferences, *m_desktopNotifier, m_services.notificationCenter);
    }

    m_mainWindowController = std::make_unique<RCMainWindowController>(std::make_unique<RCAttachedWindow>(), preferences,
                                                                      m_services.notificationCenter);
    m_mainWindowController->setDelegate(this);
    RCAttachedWindow *window = m_mainWindowController->window();
    connect(window, &RCAttachedWindow::didResignKey, this, [this, window] { windowDidResignKey(window); });
    connect(window, &RCAttachedWindow::cancelRequested, this, &RCAppDelegate::dismissMainWindow);

    // In place before the manager posts its notification from within startDefaultRouter().
    registerForNotifications();
    m_routerManager->startDefaultRouter();
}

void RCAppDelegate::initializeApplicationSupportDir()
{
    RCError error(QString(), 0);
    if (!RCRouterConnectionSettingsDatabase::createDirectoryAtURLIfNotExists(
            RCRouterConnectionSettingsDatabase::applicationSupportDir(), &error))
        qCCritical(lcApp).noquote() << "Can't create application support directory:" << error.localizedDescription();
}

void RCAppDelegate::addStatusBarItem()
{
    buildMenu();
    m_statusBarItem = m_services.makeStatusItem();
    m_statusBarItem->setMenu(m_menu.get());
    m_statusBarItem->setToolTip(QStringLiteral("Quillmere"));
    m_statusBarView = new RCStatusBarView(m_statusBarItem.get(), this);
    m_statusBarView->setDelegate(this);
    // The icon type stays 0 until the first active session is reported.
    m_statusBarView->setImage(QStringLiteral("StatusBarIcon_Inactive"));
    m_statusBarItem->show();
}

void RCAppDelegate::buildMenu()
{
    m_menu = std::make_unique<QMenu>();
    // The restart entry explains itself when the router cannot restart.
    m_menu->setToolTipsVisible(true);
    m_menu->addAction(RCLocalizedString("About Quillmere"), this, &RCAppDelegate::openAbout);
    m_menu->addAction(RCLocalizedString("Acknowledgments"), this, &RCAppDelegate::openAcknowledgments);
    m_menu->addAction(RCLocalizedString("Preferences…"), this, &RCAppDelegate::openPreferences);
    m_menu->addSeparator();
    m_restartAction = m_menu->addAction(RCLocalizedString("Restart Router"), this, &RCAppDelegate::restart);
    m_shutdownAction = m_menu->addAction(RCLocalizedString("Shut Down Router…"), this, &RCAppDelegate::shutdown);
    m_menu->addSeparator();
    m_menu->addAction(RCLocalizedString("Quit"), this, &RCAppDelegate::quit);
    connect(m_menu.get(), &QMenu::aboutToShow, this, &RCAppDelegate::updateMenuItems);
    updateMenuItems();
}

void RCAppDelegate::registerForNotifications()
{
    RCNotificationCenter &center = *m_services.notificationCenter;
    center.addObserver(this, RCRouterDidUpdateRouterInfoNotification,
                       [this](QObject *) { routerDidUpdateRouterInfo(); });
    center.addObserver(this, RCManagerDidSetRouterNotification, [this](QObject *) { managerDidSetRouter(); });
}

void RCAppDelegate::unregisterFromNotifications()
{
    m_services.notificationCenter->removeObserver(this);
}

void RCAppDelegate::updateStatusBarIcon()
{
    RCRouter *router = m_routerManager ? m_routerManager->activeRouter() : nullptr;
    m_statusBarView->setIconType(router && router->isActive() ? 1 : 0);
    updateStatusToolTip();
}

QString RCAppDelegate::statusToolTip(const RCRouter *router)
{
    const QString name = QStringLiteral("Quillmere");
    if (!router)
        return name;
    const QString address = router->connectionSettings().displayAddress();
    QString state;
    if (router->isActive()) {
        state = RCLocalizedString("Connected");
    } else if (const std::optional<RCError> &error = router->lastError()) {
        // In a few words; the window's banner has the whole story.
        if (error->isURLError() && error->code() == NSURLErrorServerCertificateUntrusted)
            state = RCLocalizedString("Certificate changed");
        else if (error->isURLError() && error->code() == NSURLErrorTimedOut)
            state = RCLocalizedString("No answer");
        else if (error->isURLError())
            state = RCLocalizedString("Can't connect");
        else if (RCRouterKindDetector::isPasswordRefusal(*error))
            state = RCLocalizedString("Password refused");
        // Any other JSON-RPC error that names a code (an API version the router does not support, say); code
        // 0 is an answer that said nothing readable.
        else if (error->domain() == RCJsonRpcErrorDomain && error->code() != 0)
            state = RCLocalizedString("Sign-in failed");
        else
            state = RCLocalizedString("Unreadable answer");
    } else {
        state = RCLocalizedString("Connecting…");
    }
    return QStringLiteral("%1\n%2: %3").arg(name, address, state);
}

void RCAppDelegate::updateStatusToolTip()
{
    m_statusBarItem->setToolTip(statusToolTip(m_routerManager ? m_routerManager->activeRouter() : nullptr));
}

void RCAppDelegate::routerDidUpdateRouterInfo()
{
    updateStatusBarIcon();
}

void RCAppDelegate::managerDidSetRouter()
{
    updateStatusBarIcon();
    observeActiveRouter();
    m_mainWindowController->setRepresentedObject(m_routerManager->activeRouter());
}

void RCAppDelegate::observeActiveRouter()
{
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    m_routerConnections.clear();
    if (RCRouter *router = m_routerManager->activeRouter()) {
        m_routerConnections << connect(router, &RCRouter::lifecycleStatusChanged, this, &RCAppDelegate::updateMenuItems)
                            << connect(router, &RCRouter::activeChanged, this, &RCAppDelegate::updateMenuItems)
                            << connect(router, &RCRouter::routerKindChanged, this, &RCAppDelegate::updateMenuItems)
                            // A failed attempt ends in one of these, after the session has kept its error.
                            << connect(router, &RCRouter::activeChanged, this, &RCAppDelegate::updateStatusToolTip)
                            << connect(router, &RCRouter::authenticatingChanged, this,
                                       &RCAppDelegate::updateStatusToolTip);
    }
    updateMenuItems();
}

void RCAppDelegate::updateMenuItems()
{
    // The commands go to the router only while its session is active and nothing is pending.
    RCRouter *router = m_routerManager ? m_routerManager->activeRouter() : nullptr;
    const bool canCommand = router && router->lifecycleStatus() == 0;
    const bool cannotRestart = router && !router->canRestartRouter();
    m_restartAction->setEnabled(canCommand && !cannotRestart);
    m_restartAction->setToolTip(cannotRestart ? RCLocalizedString("kRouterCannotRestart") : QString());
    m_shutdownAction->setEnabled(canCommand);
}

void RCAppDelegate::windowDidResignKey(QWidget *window)
{
    if (!m_mainWindowController || window != m_mainWindowController->window())
        return;
    // Only a window still open is dismissed by losing activation; one already on its way out is not again.
    RCAttachedWindow *attached = m_mainWindowController->window();
    if (!attached->isVisible() || attached->isOrderingOut())
        return;
    const QPoint pointer = QCursor::pos();
    dismissMainWindow();
    m_pointerAtDeactivation = pointer;
    m_sinceDismissedByDeactivation.start();
}

void RCAppDelegate::statusBarViewDidChangeHighlighted(RCStatusBarView *view)
{
    if (view->isHighlighted()) {
        const bool sameClick = m_sinceDismissedByDeactivation.isValid() &&
                               m_sinceDismissedByDeactivation.elapsed() < clickAfterDeactivationMs &&
                               (QCursor::pos() - m_pointerAtDeactivation).manhattanLength() <=
                                   clickAfterDeactivationDistance;
        m_sinceDismissedByDeactivation.invalidate();
        if (sameClick) {
            // This click already closed the window by taking activation from it.
            view->setHighlighted(false);
            return;
        }
        showMainWindow();
    } else {
        dismissMainWindow();
    }
}

void RCAppDelegate::mainWindowControllerShouldDismissWindow(RCMainWindowController * /*controller*/)
{
    dismissMainWindow();
}

QRect RCAppDelegate::statusItemAnchor() const
{
    const QPoint cursor = QCursor::pos();
    QScreen *screen = RCWindowPlacement::screenAt(cursor);
    const QRect screenGeometry = screen ? screen->geometry() : QRect();
    return RCWindowPlacement::anchorRect(m_statusBarItem->geometry(), cursor, screenGeometry);
}

void RCAppDelegate::showMainWindow()
{
    hideArrow();
    m_statusBarView->setHighlighted(true);
    m_mainWindowController->showWindowAtAnchor(statusItemAnchor());
}

void RCAppDelegate::dismissMainWindow()
{
    m_sinceDismissedByDeactivation.invalidate();
    m_statusBarView->setHighlighted(false);
    m_mainWindowController->close();
}

void RCAppDelegate::showArrow()
{
    m_arrowPanel = new RCArrowPanel();
    m_arrowPanel->setAttribute(Qt::WA_DeleteOnClose);
    // From the event loop: by then the notifier that may speak instead of the hint exists too.
    QTimer::singleShot(0, this, [this] { placeArrow(arrowPlacementAttempts); });
}

void RCAppDelegate::placeArrow(int attemptsLeft)
{
    if (!m_arrowPanel)
        return;
    const RCStatusItem::TrayKind kind = m_statusBarItem->trayKind();
    const QRect anchor = m_statusBarItem->geometry();
    // Only an XEmbed icon has a place to point at, and only once the tray has embedded it (until then it
    // reports its size at the origin).
    const bool placed = kind == RCStatusItem::TrayKind::XEmbed && !anchor.isEmpty() && anchor.topLeft() != QPoint(0, 0);
    QScreen *screen = placed ? RCWindowPlacement::screenAt(anchor.center()) : nullptr;
    if (!screen) {
        if (kind != RCStatusItem::TrayKind::StatusNotifier && attemptsLeft > 0) {
            QTimer::singleShot(arrowPlacementIntervalMs, this, [this, attemptsLeft] { placeArrow(attemptsLeft - 1); });
            return;
        }
        // An arrow pointing at a guessed corner misleads more than it helps: say it in words instead.
        hideArrow();
        announceRunningInTray(kind);
        return;
    }
    bool pointsUp = true;
    const QPoint origin =
        RCWindowPlacement::hintOrigin(anchor, m_arrowPanel->size(), screen->availableGeometry(), &pointsUp);
    m_arrowPanel->setPointsUp(pointsUp);
    m_arrowPanel->move(origin);
    m_arrowPanel->makeKeyAndOrderFront();
    emit arrowShown();
}

void RCAppDelegate::announceRunningInTray(RCStatusItem::TrayKind kind)
{
    if (kind == RCStatusItem::TrayKind::None)
        qCInfo(lcApp, "No system tray found");
    // A desktop notification or nothing: with no tray to show a message there is no other place for it.
    if (m_desktopNotifier) {
        RCDesktopNotifier::Notification notification;
        notification.kind = QStringLiteral("RunningInTray");
        notification.title = RCLocalizedString("Quillmere is running in the tray");
        notification.body = RCLocalizedString("Start Quillmere again to open its window.");
        m_desktopNotifier->showNotification(notification);
    }
    emit runningInTrayAnnounced();
}

void RCAppDelegate::hideArrow()
{
    if (!m_arrowPanel)
        return;
    m_arrowPanel->orderOut();
    m_arrowPanel->close();
    m_arrowPanel = nullptr;
}

void RCAppDelegate::openAbout()
{
    QMessageBox::about(
        nullptr, RCLocalizedString("About Quillmere"),
        RCLocalizedString("AboutText")
            .arg(QStringLiteral(QUILLMERE_VERSION), QCoreApplication::instance()->property("buildNumber").toString()));
}

void RCAppDelegate::openAcknowledgments()
{
    // The document ships inside the program; the desktop opens files, so it gets a copy of its own.
    const QString source = QStringLiteral(":/Acknowledgments.html");
    if (!QFile::exists(source))
        return;
    QDir().mkpath(m_services.documentsFolder);
    const QString target = QDir(m_services.documentsFolder).filePath(QStringLiteral("Quillmere Acknowledgments.html"));
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        qCWarning(lcApp).noquote() << "Can't write the acknowledgments to" << target;
        return;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_services.openUrl(QUrl::fromLocalFile(target));
}

void RCAppDelegate::openPreferences()
{
    if (!m_prefsWindowController) {
        m_prefsWindowController = std::make_unique<RCPreferencesWindowController>(
            *m_services.preferences, *m_routerManager, *m_services.database, m_services.credentialStore,
            m_services.notificationCenter);
        // Built again when next asked for: a closed window holds nothing.
        connect(m_prefsWindowController.get(), &RCPreferencesWindowController::windowDidClose, this, [this] {
            if (m_prefsWindowController)
                m_prefsWindowController.release()->deleteLater();
        });
    }
    m_prefsWindowController->showWindow();
}

void RCAppDelegate::restart()
{
    qCInfo(lcApp, "Restart");
    if (RCRouter *router = m_routerManager->activeRouter();
        router && router->lifecycleStatus() == 0 && router->canRestartRouter())
        router->restartRouterGracefully(true);
}

void RCAppDelegate::shutdown()
{
    qCInfo(lcApp, "Shutdown");
    RCRouter *router = m_routerManager->activeRouter();
    if (!router || router->lifecycleStatus() != 0)
        return;
    // Stopping the user's router is a big step: ask first, as the control tab does.
    const auto answer =
        QMessageBox::question(nullptr, RCLocalizedString("Shut Down Router"), RCLocalizedString("ShutdownConfirmation"),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    router = m_routerManager->activeRouter();
    if (answer == QMessageBox::Yes && router && router->lifecycleStatus() == 0)
        router->shutdownRouterGracefully(true);
}

void RCAppDelegate::quit()
{
    // The preferences window's guard against closing with a refused entry is for closing that window; here
    // the entry is dropped and the stored value stays.
    if (m_prefsWindowController)
        m_prefsWindowController->dropEditsAndClose();
    m_services.exitApplication();
}

RCArrowPanel *RCAppDelegate::arrowPanel() const
{
    return m_arrowPanel;
}
