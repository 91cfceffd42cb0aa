// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"

#include "app/RCAttachedWindow.h"
#include "app/RCCompositing.h"
#include "app/RCFirstStartHint.h"
#include "app/RCLogging.h"
#include "app/RCMainWindowController.h"
#include "app/RCStatusBarView.h"
#include "app/RCStatusItem.h"
#include "app/RCStatusItemPresenter.h"
#include "app/RCSystemTrayStatusItem.h"
#include "app/RCWindowPlacement.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCFreedesktopNotifier.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "prefs/RCPreferencesWindowController.h"
#include "session/RCRouter.h"
#include "session/RCRouterEventNotifier.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "views/RCMainViewController.h"
#include "views/RCOpenFailureAlert.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>

Q_LOGGING_CATEGORY(lcApp, "quillmere.app")

namespace {

const QString applicationIconPath = QStringLiteral(":/icons/org.quillmere.Quillmere.svg");

// A click on the icon arrives this long after the deactivation it caused, at most, and this close to where the
// pointer was then (a click elsewhere followed by one on the icon is two clicks).
constexpr qint64 clickAfterDeactivationMs = 400;
constexpr int clickAfterDeactivationDistance = 4;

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
        m_services.exitApplication = [] {
            QCoreApplication::exit(0);
        };
    }
}

RCAppDelegate::~RCAppDelegate()
{
    unregisterFromNotifications();
    if (m_statusItemPresenter)
        m_statusItemPresenter->setRouter(nullptr);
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
    if (preferences.isFirstStart()) {
        // Saved before the hint shows, so it shows at most once even if the run ends right away.
        preferences.setIsFirstStart(false);
        preferences.synchronize();
        // Where it cannot point at the icon, the desktop notifier speaks for it.
        showArrow();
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
    m_statusItemPresenter = std::make_unique<RCStatusItemPresenter>(*m_statusBarItem, *m_statusBarView,
                                                                    *m_restartAction, *m_shutdownAction);
    connect(m_menu.get(), &QMenu::aboutToShow, m_statusItemPresenter.get(), &RCStatusItemPresenter::updateMenuItems);
    // The menu found, the first start's hint has done its work.
    connect(m_menu.get(), &QMenu::aboutToShow, this, &RCAppDelegate::hideArrow);
    m_statusItemPresenter->updateMenuItems();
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
}

void RCAppDelegate::registerForNotifications()
{
    RCNotificationCenter &center = *m_services.notificationCenter;
    center.addObserver(this, RCRouterDidUpdateRouterInfoNotification,
                       [this](QObject *) { routerDidUpdateRouterInfo(); });
    // The tooltip carries the newest rates.
    center.addObserver(this, RCRouterDidUpdateBandwidthNotification,
                       [this](QObject *) { routerDidUpdateRouterInfo(); });
    center.addObserver(this, RCManagerDidSetRouterNotification, [this](QObject *) { managerDidSetRouter(); });
}

void RCAppDelegate::unregisterFromNotifications()
{
    m_services.notificationCenter->removeObserver(this);
}

void RCAppDelegate::routerDidUpdateRouterInfo()
{
    m_statusItemPresenter->update();
}

void RCAppDelegate::managerDidSetRouter()
{
    m_statusItemPresenter->setRouter(m_routerManager->activeRouter());
    m_mainWindowController->setRepresentedObject(m_routerManager->activeRouter());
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
        const bool sameClick =
            m_sinceDismissedByDeactivation.isValid() &&
            m_sinceDismissedByDeactivation.elapsed() < clickAfterDeactivationMs &&
            (QCursor::pos() - m_pointerAtDeactivation).manhattanLength() <= clickAfterDeactivationDistance;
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
    // Asked at every opening: a tray host may come or go while the application runs.
    const bool trayShowsMenu = m_statusBarItem->trayKind() != RCStatusItem::TrayKind::None;
    m_mainWindowController->setWindowMenu(trayShowsMenu ? nullptr : m_menu.get());
    m_statusBarView->setHighlighted(true);
    m_mainWindowController->showWindowAtAnchor(statusItemAnchor());
}

void RCAppDelegate::dismissMainWindow()
{
    m_sinceDismissedByDeactivation.invalidate();
    m_statusBarView->setHighlighted(false);
    m_mainWindowController->close();
}

void RCAppDelegate::openAbout()
{
    QMessageBox about;
    about.setWindowTitle(RCLocalizedString("About Quillmere"));
    about.setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
    about.setText(
        RCLocalizedString("AboutText")
            .arg(QStringLiteral(QUILLMERE_VERSION), QCoreApplication::instance()->property("buildNumber").toString()));
    about.setStandardButtons(QMessageBox::Ok);
    // The works Quillmere is built on, one press away from who made it.
    QPushButton *acknowledgments = about.addButton(RCLocalizedString("Acknowledgments…"), QMessageBox::ActionRole);
    about.exec();
    if (about.clickedButton() == acknowledgments)
        openAcknowledgments();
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
    if (m_services.openUrl(QUrl::fromLocalFile(target)))
        return;
    // No browser took the document: it is shown here instead.
    qCWarning(lcApp).noquote() << "Can't open" << target << "with the desktop; showing it in a window";
    showAcknowledgmentsWindow(source);
}

void RCAppDelegate::showAcknowledgmentsWindow(const QString &source)
{
    if (!m_acknowledgmentsWindow) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return;
        auto *window = new QTextBrowser();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("acknowledgmentsWindow"));
        window->setWindowTitle(RCLocalizedString("Acknowledgments"));
        window->setAccessibleName(RCLocalizedString("Acknowledgments"));
        // Its links lead to the projects' licences on the web: a browser's business, where there is one.
        window->setOpenLinks(false);
        connect(window, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (!m_services.openUrl(url))
                RCOpenFailureAlert::showFor(url);
        });
        window->setHtml(QString::fromUtf8(file.readAll()));
        window->resize(window->fontMetrics().averageCharWidth() * 80, window->fontMetrics().height() * 30);
        m_acknowledgmentsWindow = window;
    }
    m_acknowledgmentsWindow->show();
    m_acknowledgmentsWindow->raise();
    m_acknowledgmentsWindow->activateWindow();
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
        router && router->acceptsCommands() && router->canRestartRouter())
        router->restartRouterGracefully(true);
}

void RCAppDelegate::shutdown()
{
    qCInfo(lcApp, "Shutdown");
    RCRouter *router = m_routerManager->activeRouter();
    if (!router || !router->acceptsCommands())
        return;
    // Stopping the user's router is a big step: ask first, as the control tab does.
    const auto answer =
        QMessageBox::question(nullptr, RCLocalizedString("Shut Down Router"), RCLocalizedString("ShutdownConfirmation"),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    router = m_routerManager->activeRouter();
    if (answer == QMessageBox::Yes && router && router->acceptsCommands())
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
    return m_firstStartHint ? m_firstStartHint->arrowPanel() : nullptr;
}

void RCAppDelegate::showArrow()
{
    if (!m_firstStartHint) {
        m_firstStartHint = std::make_unique<RCFirstStartHint>(*m_statusBarItem, m_desktopNotifier.get());
        connect(m_firstStartHint.get(), &RCFirstStartHint::arrowShown, this, &RCAppDelegate::arrowShown);
        connect(m_firstStartHint.get(), &RCFirstStartHint::runningInTrayAnnounced, this,
                &RCAppDelegate::runningInTrayAnnounced);
    }
    m_firstStartHint->show();
}

void RCAppDelegate::hideArrow()
{
    if (m_firstStartHint)
        m_firstStartHint->hide();
}
