// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowController.h"
#include "app/RCStatusItem.h"
#include "platform/RCDesktopNotifier.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCTranslations.h"
#include "prefs/RCPreferencesWindowController.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "views/RCMainViewController.h"

#include "RCTestHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

class RecordingNotifier : public RCDesktopNotifier
{
public:
    void showNotification(const Notification &notification) override { shown << notification; }
    QList<Notification> shown;
};

// The real program's parts with the real tray item, on a desktop that has no tray; only the end of the
// application and the notifications are recorded instead of done.
struct TraylessApp
{
    explicit TraylessApp(const RCTestHome &home)
        : preferences(QDir(home.configHome()).filePath(QStringLiteral("Quillmere/Quillmere.conf")))
        , database(QDir(home.dataHome()).filePath(QStringLiteral("org.quillmere.Quillmere/KnownRouterSettings.plist")),
                   &credentials)
    {
        RCAppDelegate::Services services = RCAppDelegate::defaultServices();
        services.preferences = &preferences;
        services.database = &database;
        services.credentialStore = &credentials;
        services.exitApplication = [this] {
            ++exits;
        };
        services.makeDesktopNotifier = [this](RCStatusItem *) {
            auto recording = std::make_unique<RecordingNotifier>();
            notifier = recording.get();
            return recording;
        };
        delegate = std::make_unique<RCAppDelegate>(std::move(services));
    }

    RCMemoryCredentialStore credentials;
    RCPreferences preferences;
    RCRouterConnectionSettingsDatabase database;
    RecordingNotifier *notifier = nullptr;
    int exits = 0;
    std::unique_ptr<RCAppDelegate> delegate;
};

// Once the menu is up, walks to the entry with the arrow keys and takes it with Return, as a user would.
void chooseFromMenuWhenOpen(QMenu *menu, const QString &entry)
{
    auto *poll = new QTimer(menu);
    QObject::connect(poll, &QTimer::timeout, menu, [menu, entry, poll] {
        if (QApplication::activePopupWidget() != menu)
            return;
        poll->deleteLater();
        const qsizetype entries = menu->actions().size();
        for (qsizetype step = 0; step <= entries; ++step) {
            QTest::keyClick(menu, Qt::Key_Down);
            if (menu->activeAction() && menu->activeAction()->text() == entry)
                break;
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start(50);
}

} // namespace

// A desktop without a tray (GNOME without its extension, some Wayland desktops): the user is told so in
// words that hold, and the window carries the application's menu so Preferences, About and Quit stay reachable.
// Run on X11 with no tray host and on Wayland with no StatusNotifierItem host.
class TestNoTrayShell : public QObject
{
    Q_OBJECT

private slots:
    // The texts the user reads, in English as the test environment asks.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void theFirstStartSaysThereIsNoTray()
    {
        RCTestHome home;
        TraylessApp app(home);
        app.delegate->applicationDidFinishLaunching();
        QSignalSpy announced(app.delegate.get(), &RCAppDelegate::runningInTrayAnnounced);
        // The hint waits a few seconds for a tray to place the icon; a busy machine stretches them.
        QTRY_VERIFY_WITH_TIMEOUT(announced.size() == 1, 30000);
        QCOMPARE(app.notifier->shown.size(), 1);
        QCOMPARE(app.notifier->shown.first().title, QStringLiteral("No tray found"));
        QCOMPARE(app.notifier->shown.first().body, QStringLiteral("Start Quillmere again to open its window."));
        QVERIFY(!app.delegate->arrowPanel());
    }

    void theWindowsMenuReachesWhatTheTrayWould_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("Quit") << QByteArray("Quit");
        QTest::newRow("Preferences") << QByteArray("Preferences…");
        QTest::newRow("About") << QByteArray("About Quillmere");
    }

    void theWindowsMenuReachesWhatTheTrayWould()
    {
        QFETCH(QByteArray, key);
        const QString entry = RCLocalizedString(key.constData());
        RCTestHome home;
        TraylessApp app(home);
        app.delegate->applicationDidFinishLaunching();
        RCAttachedWindow *window = app.delegate->mainWindowController()->window();
        app.delegate->showMainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle() && window->windowHandle()->isExposed(), 20000);

        QToolButton *button = app.delegate->mainWindowController()->mainViewController()->menuButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->accessibleName(), QStringLiteral("Menu"));
        QCOMPARE(button->menu(), app.delegate->menu());
        if (const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            window->grab().save(
                QStringLiteral("%1/no-tray-window-%2.png").arg(folder, QGuiApplication::platformName()));
        }
        QString aboutTitle;
        if (key.startsWith("About")) {
            // The About box waits for its OK; it is read and closed from the event loop.
            auto *poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [poll, &aboutTitle] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                poll->deleteLater();
                aboutTitle = box->windowTitle();
                box->accept();
            });
            poll->start(50);
        }
        chooseFromMenuWhenOpen(button->menu(), entry);
        // The button's menu runs its own event loop until an entry is chosen.
        QTest::mouseClick(button, Qt::LeftButton);

        if (key == "Quit") {
            QTRY_COMPARE(app.exits, 1);
        } else if (key.startsWith("Preferences")) {
            QTRY_VERIFY(app.delegate->prefsWindowController() && app.delegate->prefsWindowController()->isVisible());
            QCOMPARE(app.exits, 0);
        } else {
            QTRY_COMPARE(aboutTitle, QStringLiteral("About Quillmere"));
            QCOMPARE(app.exits, 0);
        }
        app.delegate.reset();
    }
};

QTEST_MAIN(TestNoTrayShell)
#include "TestNoTrayShell.moc"
