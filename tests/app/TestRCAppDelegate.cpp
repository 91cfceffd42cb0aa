// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCArrowPanel.h"
#include "app/RCAttachedWindow.h"
#include "app/RCFirstStartHint.h"
#include "app/RCHintCaption.h"
#include "app/RCMainWindowController.h"
#include "app/RCStatusBarView.h"
#include "app/RCStatusItemPresenter.h"
#include "platform/RCDesktopNotifier.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "prefs/RCPreferencesWindowController.h"
#include "prefs/RCPrefsGeneralViewController.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "views/RCMainViewController.h"

#include "RCFakeProcesses.h"
#include "RCFakeStatusItem.h"
#include "RCLogCapture.h"
#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

#include <optional>

// Runs a whole RCAppDelegate through launch, tray clicks, menu commands and dialogs, with fakes
// for the router's network, the keyring, the tray icon and the desktop notifier. Apart from the
// tooltip and traffic tables, which call RCStatusItemPresenter directly, the tests make a
// temporary home, a scripted router and a LaunchedApp in that order, then call
// applicationDidFinishLaunching(). They act through the fake status item or the delegate and read
// results from its windows and from what LaunchedApp recorded. Effects that need the event loop
// are polled for. The declaration below lets an optional failure be a column of test data.
Q_DECLARE_METATYPE(std::optional<RCFailureKind>)

namespace {

// Runs the action from the event loop right after the window's fade has made its first step. Posted events come
// before the next step's timer, so the action falls inside the fade however late a busy machine lets steps come.
void duringTheFade(RCAttachedWindow *window, std::function<void()> action)
{
    // The handler has to disconnect itself, but its connection exists only once connect() has
    // returned. The shared holder is captured first and filled afterwards. The window must have
    // been shown before, because windowHandle() is null until the native window exists.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window->windowHandle(), &QWindow::opacityChanged, window,
                                   [window, connection, action = std::move(action)](qreal opacity) {
                                       // Full opacity is not a step of the fade, so the handler
                                       // stays connected and waits for the first value below 1.0.
                                       if (opacity >= 1.0)
                                           return;
                                       // The fade goes on changing the opacity, so the handler
                                       // disconnects before it posts the action. That way the
                                       // action runs once.
                                       QObject::disconnect(*connection);
                                       // Queued, the action starts after the code that changed the
                                       // opacity has returned, not in the middle of that change.
                                       QMetaObject::invokeMethod(window, action, Qt::QueuedConnection);
                                   });
}

// Keeps the notifications in the order they came instead of showing them on the desktop, so a test
// can count them and read their titles.
class RecordingNotifier : public RCDesktopNotifier
{
public:
    void showNotification(const Notification &notification) override { shown << notification; }
    QList<Notification> shown;
};

// A launched delegate on a scripted router, an in-memory keyring and files in a temporary home.
struct LaunchedApp
{
    // Builds the delegate but does not launch it, so a test can still change desktopOpens or
    // connect to signals first. The services hold pointers into the fixture and into this object,
    // and their lambdas capture this: the fixture must outlive the object, and the object must
    // stay where it was built.
    explicit LaunchedApp(RCRouterTestFixture &fixture, const RCTestHome &home)
        : preferencesPath(QDir(home.configHome()).filePath(QStringLiteral("Quillmere/Quillmere.conf")))
        , preferences(preferencesPath)
        , database(QDir(home.dataHome()).filePath(QStringLiteral("org.quillmere.Quillmere/KnownRouterSettings.plist")),
                   &fixture.credentials)
    {
        // The stored routers are read before the delegate receives the database.
        database.readSettings();
        RCAppDelegate::Services services;
        services.preferences = &preferences;
        services.database = &database;
        services.credentialStore = &fixture.credentials;
        services.transport = &fixture.network;
        services.notificationCenter = &fixture.center;
        // The caller owns the item; statusItem only looks at it. The delegate calls this during
        // launch, so statusItem is null until applicationDidFinishLaunching() has run.
        services.makeStatusItem = [this] {
            auto item = std::make_unique<RCFakeStatusItem>();
            statusItem = item.get();
            return item;
        };
        services.openUrl = [this](const QUrl &url) {
            opened << url;
            // The answer is read at the time of the call, so a test may set desktopOpens after the
            // delegate is built. The URL is recorded even when the answer is false.
            return desktopOpens;
        };
        services.documentsFolder = QDir(home.path()).filePath(QStringLiteral("documents"));
        // Counting in place of ending the process lets a test call quit() and still check what is
        // left.
        services.exitApplication = [this] {
            ++exits;
        };
        // As with the status item, ownership goes to the caller, and notifier stays behind as a
        // way to read what was shown.
        services.makeDesktopNotifier = [this](RCStatusItem *) {
            auto recording = std::make_unique<RecordingNotifier>();
            notifier = recording.get();
            return recording;
        };
        delegate = std::make_unique<RCAppDelegate>(std::move(services));
    }

    // Declared ahead of preferences, because members are initialised in declaration order and
    // preferences is opened from this path.
    QString preferencesPath;
    RCPreferences preferences;
    RCRouterConnectionSettingsDatabase database;
    RCFakeStatusItem *statusItem = nullptr;
    QList<QUrl> opened;
    // Whether the desktop has a program for what is opened (a browser).
    bool desktopOpens = true;
    int exits = 0;
    RecordingNotifier *notifier = nullptr;
    // Declared last and so destroyed first, while the preferences and the database it points to
    // still exist.
    std::unique_ptr<RCAppDelegate> delegate;
};

} // namespace

// The launch sequence and what the tray icon, its menu and the attached window do for the user.
class TestRCAppDelegate : public QObject
{
    Q_OBJECT

private slots:
    // Both launches share one temporary home, so the second reads what the first has saved. The
    // inner block ends the first application before the second starts.
    void firstStartSavesTheFlagBeforeTheHintAndOnlyOnce()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        // Starts as true, the value that fails the test, so a signal that does not come cannot
        // pass for a saved flag.
        bool storedFlagWhenShown = true;
        {
            LaunchedApp app(fixture, home);
            // A new RCPreferences opened on the same path reads the stored value at the moment the
            // arrow appears. The application's own object could already hold the new value without
            // having written it.
            connect(app.delegate.get(), &RCAppDelegate::arrowShown, this,
                    [&] { storedFlagWhenShown = RCPreferences(app.preferencesPath).isFirstStart(); });
            app.statusItem = nullptr;
            app.delegate->applicationDidFinishLaunching();
            // The item is made during launch, so its place can be given only now. The hint looks
            // for it later, from the event loop, and still finds it.
            app.statusItem->trayGeometry = QRect(500, 0, 22, 22);
            QTRY_VERIFY(app.delegate->arrowPanel() && app.delegate->arrowPanel()->isVisible());
            QVERIFY(!storedFlagWhenShown);
        }
        LaunchedApp again(fixture, home);
        again.delegate->applicationDidFinishLaunching();
        // There is no event to wait for when nothing should happen, so the event loop gets 100 ms
        // before the check.
        QTest::qWait(100);
        QVERIFY(!again.delegate->arrowPanel());
    }

    // The hint shows only where it can point at the icon; elsewhere one notification says it in words.
    void theFirstStartHintPointsAtTheIconOrSpeaks_data()
    {
        QTest::addColumn<RCStatusItem::TrayKind>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("arrow");
        // Whether the log must hold the line about a missing tray. It is kept apart from the arrow
        // column because the middle rows have neither an arrow nor that line.
        QTest::addColumn<bool>("noTrayLine");
        QTest::addColumn<QString>("title");
        const QString inTray = QStringLiteral("Quillmere is running in the tray");
        QTest::newRow("XEmbed, top panel")
            << RCStatusItem::TrayKind::XEmbed << QRect(500, 0, 22, 22) << true << false << QString();
        // The rectangle has a size but still sits at the origin, where an icon is before the tray
        // has placed it. An arrow there would point at the wrong spot, so this row expects words.
        QTest::newRow("XEmbed never placed")
            << RCStatusItem::TrayKind::XEmbed << QRect(0, 0, 22, 22) << false << false << inTray;
        // This kind of tray gives no position for its icon, hence the empty rectangle and the
        // notification in place of the arrow.
        QTest::newRow("StatusNotifierItem host")
            << RCStatusItem::TrayKind::StatusNotifier << QRect() << false << false << inTray;
        // Naming a tray that is not there would send the user looking for it.
        QTest::newRow("no tray") << RCStatusItem::TrayKind::None << QRect() << false << true
                                 << QStringLiteral("No tray found");
    }

    void theFirstStartHintPointsAtTheIconOrSpeaks()
    {
        QFETCH(RCStatusItem::TrayKind, kind);
        QFETCH(QRect, geometry);
        QFETCH(bool, arrow);
        QFETCH(bool, noTrayLine);
        QFETCH(QString, title);
        RCTestHome home;
        RCRouterTestFixture fixture;
        RCLogCapture log;
        LaunchedApp app(fixture, home);
        // Both spies are set up before the launch. Their counts together must reach exactly one:
        // the hint either points or speaks, and does not do both.
        QSignalSpy shown(app.delegate.get(), &RCAppDelegate::arrowShown);
        QSignalSpy announced(app.delegate.get(), &RCAppDelegate::runningInTrayAnnounced);
        app.delegate->applicationDidFinishLaunching();
        app.statusItem->kind = kind;
        app.statusItem->trayGeometry = geometry;
        // The hint tries for a few seconds to learn where the icon is; a busy machine stretches them.
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() + announced.size() == 1, 30000);
        // The bool becomes a count: 1 with the arrow, 0 without it.
        QCOMPARE(shown.size(), int(arrow));
        QCOMPARE(bool(app.delegate->arrowPanel()), arrow);
        // The hint object exists in each row, while its caption comes and goes with the arrow.
        RCHintCaption *caption = app.delegate->firstStartHint()->caption();
        QCOMPARE(bool(caption), arrow);
        if (caption) {
            // The words say where Quillmere lives, beyond the arrow's reach, on the screen and off the icon.
            QVERIFY(caption->isVisible());
            QCOMPARE(caption->text(), RCLocalizedString("FirstStartHintCaption"));
            const QRect words = caption->geometry();
            QVERIFY(caption->screen()->availableGeometry().contains(words));
            QVERIFY(!words.intersects(geometry));
            QRect reach = app.delegate->arrowPanel()->geometry();
            // The arrow's panel is grown by 30 pixels at the top and at the bottom, so a panel
            // covering y 40 to 99 reserves y 10 to 129. The caption must stay clear of that whole
            // band.
            reach.adjust(0, -30, 0, 30);
            QVERIFY(!words.intersects(reach));
        }
        // The notification is the other half of the choice: none beside an arrow, exactly one
        // without it.
        QCOMPARE(app.notifier->shown.size(), int(!arrow));
        if (!arrow)
            QCOMPARE(app.notifier->shown.first().title, title);
        QCOMPARE(log.contains(QtInfoMsg, QStringLiteral("No system tray found")), noTrayLine);
        // The window's first showing ends the hint; nothing more is said.
        app.statusItem->clickPrimary();
        QVERIFY(!app.delegate->arrowPanel());
        // A second hint would come from the event loop, so it gets 300 ms to appear before the
        // counts are read again.
        QTest::qWait(300);
        QCOMPARE(shown.size() + announced.size(), 1);
        app.delegate->dismissMainWindow();
    }

    // The window carries the application's menu only where no tray shows it, as the tray is at each opening.
    void theWindowCarriesTheMenuOnlyWithoutATray_data()
    {
        QTest::addColumn<RCStatusItem::TrayKind>("kind");
        QTest::addColumn<bool>("button");
        QTest::newRow("XEmbed") << RCStatusItem::TrayKind::XEmbed << false;
        QTest::newRow("StatusNotifierItem host") << RCStatusItem::TrayKind::StatusNotifier << false;
        QTest::newRow("no tray") << RCStatusItem::TrayKind::None << true;
    }

    void theWindowCarriesTheMenuOnlyWithoutATray()
    {
        QFETCH(RCStatusItem::TrayKind, kind);
        QFETCH(bool, button);
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        // The kind changes after the launch on purpose: the window must look at the tray when it
        // opens, not keep what was true at launch.
        app.statusItem->kind = kind;
        app.delegate->showMainWindow();
        // The pointer is used again after the second opening, so the test relies on the window
        // keeping its view while it is closed.
        QToolButton *menuButton = app.delegate->mainWindowController()->mainViewController()->menuButton();
        QCOMPARE(menuButton->isVisible(), button);
        // The button must carry the delegate's own menu object, not a copy, so that commands
        // enabled in one place are enabled in the other. With a tray it carries none.
        QCOMPARE(menuButton->menu(), button ? app.delegate->menu() : nullptr);
        app.delegate->dismissMainWindow();

        // The tray went (its host ended) or came: the next opening follows.
        app.statusItem->kind = button ? RCStatusItem::TrayKind::XEmbed : RCStatusItem::TrayKind::None;
        // The expectation turns round: a row that began without a tray now has one and loses the
        // button, and the other rows gain it.
        app.delegate->showMainWindow();
        QCOMPARE(menuButton->isVisible(), !button);
        app.delegate->dismissMainWindow();
    }

    // The arrow does not stay for good: the menu found, a click in Quillmere, or half a minute ends it.
    void theHintGoesAwayOnItsOwn_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("the menu opens") << QStringLiteral("menu");
        QTest::newRow("a click in a window") << QStringLiteral("click");
        QTest::newRow("time passes") << QStringLiteral("time");
    }

    void theHintGoesAwayOnItsOwn()
    {
        QFETCH(QString, what);
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        app.statusItem->trayGeometry = QRect(500, 0, 22, 22);
        QTRY_VERIFY(app.delegate->arrowPanel() && app.delegate->arrowPanel()->isVisible());
        // The default is checked before the last row shortens it, so the half minute itself is
        // tested without waiting for it.
        QCOMPARE(app.delegate->firstStartHint()->defaultLifetime, std::chrono::milliseconds(30000));
        if (what == QLatin1String("menu")) {
            // The signal alone is enough to end the hint. Opening the menu for real would put up a
            // popup that takes the input.
            emit app.delegate->menu()->aboutToShow();
        } else if (what == QLatin1String("click")) {
            // This window does not belong to the delegate, so the hint has to notice clicks across
            // the whole application.
            QWidget somewhere;
            somewhere.show();
            // The window must be on the screen before it can take the click.
            QVERIFY(QTest::qWaitForWindowExposed(&somewhere));
            QTest::mouseClick(&somewhere, Qt::LeftButton);
        } else {
            // The arrow is already visible here, so a new lifetime must also work for a hint that
            // is being shown.
            app.delegate->firstStartHint()->setLifetime(std::chrono::milliseconds(200));
        }
        QTRY_VERIFY(!app.delegate->arrowPanel());
        // The caption is a window of its own and must go together with the arrow.
        QVERIFY(!app.delegate->firstStartHint()->caption());
        // Clicks after it are nobody's business.
        QWidget later;
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTest::mouseClick(&later, Qt::LeftButton);
        // Once the hint has ended, a further click must neither bring the arrow back nor trip over
        // what is gone.
        QVERIFY(!app.delegate->arrowPanel());
    }

    void theFirstActiveSessionReachesTheIconAndTheView()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        // On its way to the router, not lost: the connecting icon.
        QCOMPARE(app.delegate->statusBarItemView()->imageName(), QStringLiteral("StatusBarIcon_Connecting"));
        // Type 3 goes with the connecting icon and type 1, further down, with the connected one.
        // The cast is needed because QCOMPARE wants the same type on both sides.
        QCOMPARE(app.delegate->statusBarItemView()->iconType(), quint64(3));
        QVERIFY(app.statusItem->shown);
        QVERIFY(app.statusItem->menu());

        // The manager's notification came while the delegate observed: the view shows the session.
        QTRY_VERIFY(app.delegate->routerManager()->activeRouter());
        RCRouter *router = app.delegate->routerManager()->activeRouter();
        // The window's views wait for the window; built later, they still show the session.
        QVERIFY(!app.delegate->mainWindowController()->isMainViewLoaded());
        // Asking for mainViewController() builds the views, so the check that they are not loaded
        // has to come before this line.
        QCOMPARE(app.delegate->mainWindowController()->mainViewController()->representedObject(), router);
        QTRY_VERIFY(router->isActive());
        // The session turns active first and the icon follows its notification, so the icon type
        // is polled for as well.
        QTRY_COMPARE(app.delegate->statusBarItemView()->iconType(), quint64(1));
        QCOMPARE(app.delegate->statusBarItemView()->imageName(), QStringLiteral("StatusBarIcon"));
    }

    void clicksOpenAndCloseTheWindowAndEndTheHint()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        app.statusItem->trayGeometry = QRect(500, 0, 22, 22);
        QTRY_VERIFY(app.delegate->arrowPanel());
        // The window exists before the first click; clicks only show and hide it.
        RCAttachedWindow *window = app.delegate->mainWindowController()->window();

        app.statusItem->clickPrimary();
        QVERIFY(window->isVisible());
        QVERIFY(app.delegate->statusBarItemView()->isHighlighted());
        QVERIFY(!app.delegate->arrowPanel());
        // The window hangs below the icon: its left edge at the icon's x, 500, and its top at the
        // icon's lower edge, 0 + 22 = 22.
        QCOMPARE(window->pos(), QPoint(500, 22));

        // The window is hidden by the time the click returns, so the checks need no waiting.
        app.statusItem->clickPrimary();
        QVERIFY(!window->isVisible());
        QVERIFY(!app.delegate->statusBarItemView()->isHighlighted());
    }

    void losingActivationClosesTheWindowAndTheSameClickDoesNotReopenIt()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        RCAttachedWindow *window = app.delegate->mainWindowController()->window();
        app.statusItem->clickPrimary();
        QVERIFY(window->isVisible());

        // A click on the icon: the window loses activation first, then the tray reports the click.
        emit window->didResignKey();
        QVERIFY(!window->isVisible());
        QVERIFY(!app.delegate->statusBarItemView()->isHighlighted());
        // The click that took the activation away must not count as a request to open. Otherwise a
        // click on the icon could not close the window.
        app.statusItem->clickPrimary();
        QVERIFY(!window->isVisible());
        QVERIFY(!app.delegate->statusBarItemView()->isHighlighted());

        // A later click opens it again; another window's deactivation is ignored.
        QTest::qWait(500);
        app.statusItem->clickPrimary();
        QVERIFY(window->isVisible());
        QWidget other;
        // The delegate has to compare the window it is told about with its own. Without that,
        // leaving the preferences, say, would close the main window.
        app.delegate->windowDidResignKey(&other);
        QVERIFY(window->isVisible());
        app.delegate->dismissMainWindow();
    }

    // However the window goes, it closes once (the fade's own loss of activation closes nothing more) and the
    // next click on the icon opens it at once.
    void aDismissalClosesOnceAndTheNextClickOpensAtOnce_data()
    {
        QTest::addColumn<QString>("dismissal");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("click on the icon") << QStringLiteral("icon");
        QTest::newRow("click elsewhere, then on the icon") << QStringLiteral("elsewhere");
        QTest::newRow("the view asks") << QStringLiteral("view");
    }

    void aDismissalClosesOnceAndTheNextClickOpensAtOnce()
    {
        QFETCH(QString, dismissal);
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        RCAttachedWindow *window = app.delegate->mainWindowController()->window();
        // The pointer gets a known place, because the last dismissal below depends on how far it
        // moves afterwards.
        QCursor::setPos(QPoint(300, 300));
        app.statusItem->clickPrimary();
        QVERIFY(window->isVisible());

        // Capturing starts after the window has opened, so the count further down covers the
        // closing alone.
        RCLogCapture log;
        // Hiding takes the activation away while the window still counts as visible.
        duringTheFade(window, [window] {
            // sendEvent() delivers at once and does not take ownership, so the event can live on
            // the stack.
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(window, &deactivate);
        });
        // The fade runs inside each of these calls, which is why duringTheFade() had to be set up
        // beforehand.
        if (dismissal == QStringLiteral("escape")) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (dismissal == QStringLiteral("icon")) {
            app.statusItem->clickPrimary();
        } else if (dismissal == QStringLiteral("view")) {
            app.delegate->mainWindowControllerShouldDismissWindow(app.delegate->mainWindowController());
        } else {
            // The activation is lost with the pointer at x 300, and the next click comes at x 340.
            // That distance marks it as another click, so it opens the window without the wait
            // that a click in the same place needs.
            emit window->didResignKey();
            QCursor::setPos(QPoint(340, 300));
        }
        QVERIFY(!window->isVisible());
        // The line is logged when the window closes. A second one would mean that the deactivation
        // during the fade had started another closing.
        QCOMPARE(log.count(QStringLiteral("Stop updating")), 1);
        // The fade must leave full opacity behind, or the next opening would show a window that
        // cannot be seen.
        QCOMPARE(window->windowOpacity(), 1.0);

        app.statusItem->clickPrimary();
        QVERIFY(window->isVisible());
        QVERIFY(app.delegate->statusBarItemView()->isHighlighted());
        app.delegate->dismissMainWindow();
    }

    // A click that comes while the window fades out keeps it open.
    void aClickDuringTheFadeKeepsTheWindow()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        RCAttachedWindow *window = app.delegate->mainWindowController()->window();
        QCursor::setPos(QPoint(300, 300));
        app.statusItem->clickPrimary();
        // The key press below returns only when the fade is over or broken off, so this click has
        // to be arranged in advance and runs from within it.
        duringTheFade(window, [&app] { app.statusItem->clickPrimary(); });
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(window->isVisible());
        // Breaking off the fade must also undo it: the window is back at full opacity and not left
        // half transparent.
        QCOMPARE(window->windowOpacity(), 1.0);
        QVERIFY(app.delegate->statusBarItemView()->isHighlighted());
        // The action above disconnected itself when it ran, so nothing interrupts this fade and
        // the window does close.
        app.delegate->dismissMainWindow();
        QVERIFY(!window->isVisible());
    }

    void theToolTipTellsAddressAndState_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("active");
        QTest::addColumn<std::optional<RCFailureKind>>("failure");
        // What the look at local processes found. Empty stands for no finding, and the text then
        // falls back to the kind of failure.
        QTest::addColumn<QString>("localRouter");
        QTest::addColumn<QString>("expected");
        const QString local = QStringLiteral("127.0.0.1:7650");
        const auto row = [](const char *name, const QString &address, bool active, std::optional<RCFailureKind> failure,
                            const char *state, const QString &localRouter = QString()) {
            QTest::newRow(name) << address << active << failure << localRouter
                                << QStringLiteral("Quillmere\n%1: %2").arg(address, QString::fromUtf8(state));
        };
        // What a look at this computer's processes found says more than "Can't connect".
        const QString controlOff = QStringLiteral("I2PControl is off in i2pd");
        row("I2PControl off", local, false, RCFailureKind::NothingListens, "I2PControl is off in i2pd", controlOff);
        row("no router runs", local, false, RCFailureKind::NothingListens, "No I2P router runs",
            QStringLiteral("No I2P router runs"));
        // An active link outranks both the old failure and the finding. The text must not keep
        // naming a trouble that is over.
        row("active again after a look", local, true, RCFailureKind::NothingListens, "Connected", controlOff);
        row("not looked", local, false, RCFailureKind::NothingListens, "Can't connect");
        // Inactive without a failure means that no attempt has ended yet, which is why this says
        // connecting and not lost.
        row("first attempt", local, false, std::nullopt, "Connecting…");
        row("active", local, true, std::nullopt, "Connected");
        row("active again after an error", local, true, RCFailureKind::NothingListens, "Connected");
        row("nothing listens", local, false, RCFailureKind::NothingListens, "Can't connect");
        // Two kinds of failure share one text: an address nobody listens on and a host that can't
        // be found are the same to the user.
        row("host not found", local, false, RCFailureKind::Unreachable, "Can't connect");
        row("timed out", local, false, RCFailureKind::TimedOut, "No answer");
        row("password refused", QStringLiteral("router.lan:7650"), false, RCFailureKind::PasswordRefused,
            "Password refused");
        row("API version not supported", local, false, RCFailureKind::RouterError, "Sign-in failed");
        row("no usable answer", local, false, RCFailureKind::UnreadableAnswer, "Unreadable answer");
        // An IPv6 address comes with its brackets and must appear unchanged, so that its colons
        // stay apart from the port's.
        row("certificate changed", QStringLiteral("[::1]:7650"), false, RCFailureKind::CertificateChanged,
            "Certificate changed");
    }

    void theToolTipTellsAddressAndState()
    {
        QFETCH(QString, address);
        QFETCH(bool, active);
        QFETCH(std::optional<RCFailureKind>, failure);
        QFETCH(QString, localRouter);
        QFETCH(QString, expected);
        // The two empty strings are the network state and the traffic, which have their own table
        // below.
        QCOMPARE(RCStatusItemPresenter::toolTip(address, active, failure, QString(), QString(), localRouter), expected);
        // Without a router there is no address or state to tell, and the application's name stands
        // alone.
        QCOMPARE(RCStatusItemPresenter::toolTip(nullptr), QStringLiteral("Quillmere"));
    }

    // While linked, the router's state on the network follows the link's, and the traffic comes on a line of its
    // own; a router out of reach has neither.
    void theToolTipTellsNetworkAndTraffic_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("traffic");
        QTest::addColumn<QString>("expected");
        const QString network = QStringLiteral("I2P network OK, 42 peers");
        const QString traffic = QStringLiteral("traffic");
        // The network state joins the address line after a middle dot, and the traffic starts a
        // third line.
        QTest::newRow("linked")
            << true << network << traffic
            << QStringLiteral("Quillmere\n127.0.0.1:7650: Connected \u00b7 %1\n%2").arg(network, traffic);
        // Empty parts must leave neither a dangling dot nor an empty last line.
        QTest::newRow("linked, no answer yet")
            << true << QString() << QString() << QStringLiteral("Quillmere\n127.0.0.1:7650: Connected");
        // Network and traffic are passed in although the link is lost. The row proves that the old
        // values are dropped and not merely absent.
        QTest::newRow("lost") << false << network << traffic
                              << QStringLiteral("Quillmere\n127.0.0.1:7650: Can't connect");
    }

    void theToolTipTellsNetworkAndTraffic()
    {
        QFETCH(bool, active);
        QFETCH(QString, network);
        QFETCH(QString, traffic);
        QFETCH(QString, expected);
        // The rows need no failure column: a linked router has none, and a lost one gets the same
        // refusal each time.
        const std::optional<RCFailureKind> failure =
            active ? std::nullopt : std::optional(RCFailureKind::NothingListens);
        QCOMPARE(RCStatusItemPresenter::toolTip(QStringLiteral("127.0.0.1:7650"), active, failure, network, traffic),
                 expected);
    }

    void trafficTextInBinaryUnits_data()
    {
        QTest::addColumn<std::optional<double>>("inbound");
        QTest::addColumn<std::optional<double>>("outbound");
        QTest::addColumn<std::optional<qint64>>("received");
        QTest::addColumn<std::optional<qint64>>("sent");
        QTest::addColumn<QString>("expected");
        using D = std::optional<double>;
        using I = std::optional<qint64>;
        // The units are steps of 1024: 35 * 1024 = 35840 bytes a second reads 35.0 KiB/s, and
        // 1288490189 / 1024³ is just above 1.2, so it reads 1.2 GiB.
        QTest::newRow("rates and totals")
            << D(35.0 * 1024) << D(12.0 * 1024) << I(qint64(1288490189)) << I(qint64(640) * 1024 * 1024)
            << QStringLiteral("\u2193 35.0 KiB/s \u2191 12.0 KiB/s \u00b7 received 1.2 GiB, sent 640.0 MiB");
        // A rate of zero is a measurement and is shown, while totals without a value drop out
        // together with their dot.
        QTest::newRow("the Java router: rates only")
            << D(2048.0) << D(0.0) << I() << I() << QStringLiteral("\u2193 2.0 KiB/s \u2191 0 bytes/s");
        // Below 1024 the number is given in whole bytes, without a decimal place. The missing
        // rates take their arrows with them.
        QTest::newRow("no sample yet: totals only")
            << D() << D() << I(qint64(512)) << I(qint64(0)) << QStringLiteral("received 512 bytes, sent 0 bytes");
        // With nothing known the text is empty, and the tooltip then leaves out its traffic line.
        QTest::newRow("nothing") << D() << D() << I() << I() << QString();
        // NaN is a value that is present but no number. It shows as zero and does not drop the
        // pair, so the other direction can still be read. One byte keeps the plural.
        QTest::newRow("NaN rate reads as none")
            << D(std::nan("")) << D(1.0) << I() << I() << QStringLiteral("\u2193 0 bytes/s \u2191 1 bytes/s");
    }

    void trafficTextInBinaryUnits()
    {
        QFETCH(std::optional<double>, inbound);
        QFETCH(std::optional<double>, outbound);
        QFETCH(std::optional<qint64>, received);
        QFETCH(std::optional<qint64>, sent);
        QFETCH(QString, expected);
        // The locale decides the decimal sign and the translation decides the words, so both are
        // fixed to American English before the comparison. They apply to the whole process and
        // stay set for the tests that follow.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(RCTranslations::install(QLocale(QStringLiteral("en_US"))) > 0);
        QCOMPARE(RCStatusItemPresenter::trafficText(inbound, outbound, received, sent), expected);
    }

    void theToolTipFollowsTheSession()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        // Looks inside the text, because network state and traffic may follow the word. The lost
        // states further down must end the tooltip, since nothing may follow them.
        QTRY_VERIFY2(app.statusItem->toolTip.contains(QStringLiteral(": Connected")),
                     qPrintable(app.statusItem->toolTip));
        RCRouter *router = app.delegate->routerManager()->activeRouter();
        // The router goes away: the session keeps the error and the tooltip says it.
        fixture.network.setHandler(
            [](const auto &) { return RCScriptedTransport::Script::fail(QNetworkReply::ConnectionRefusedError); });
        router->setWatched(true); // a status poll at once
        QTRY_VERIFY2(app.statusItem->toolTip.endsWith(QStringLiteral(": Can't connect")),
                     qPrintable(app.statusItem->toolTip));
        // An i2pd runs here with I2PControl off: the tooltip names that in short once the session has looked.
        QVERIFY(RCTranslations::install(QLocale(QStringLiteral("en_US"))) > 0);
        RCFakeProcesses processes;
        // The false describes an i2pd whose I2PControl is off, the case in which a running router
        // still can't be reached.
        processes.setProcesses({RCFakeProcesses::systemI2pd(false)});
        // The scripted router goes on refusing, so the link stays lost and the finding alone
        // changes the text.
        router->setProcessFinder(processes.finder());
        QTRY_VERIFY2(app.statusItem->toolTip.endsWith(QStringLiteral(": I2PControl is off in i2pd")),
                     qPrintable(app.statusItem->toolTip));
    }

    // Quit ends the application even while the preferences hold a refused entry; nothing of it is saved.
    void quitDropsARefusedEntryAndEnds()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        app.delegate->openPreferences();
        RCPreferencesWindowController *prefs = app.delegate->prefsWindowController();
        QVERIFY(QTest::qWaitForWindowExposed(prefs));
        QLineEdit *port = prefs->generalPrefsCtrl()->portTextField();
        // Read before the typing starts, so the value after quitting can be compared with what was
        // really stored.
        const quint64 storedPort = app.preferences.routerPort();
        port->setFocus(Qt::MouseFocusReason);
        // Selecting first makes the typed digits replace the old port instead of being added to
        // it.
        port->selectAll();
        // The highest port number is 65535, so 99999 is an entry the preferences must refuse.
        QTest::keyClicks(port, QStringLiteral("99999"));
        // Shows that the refused entry does hold the window open. Otherwise quitting would have
        // nothing to overcome.
        QVERIFY(!prefs->close());

        // quit() may delete the window, and a plain pointer would then dangle. A QPointer turns
        // null instead.
        const QPointer<RCPreferencesWindowController> window = prefs;
        app.delegate->quit();
        // One exit exactly: the refused entry must neither stop the quitting nor make it run
        // twice.
        QCOMPARE(app.exits, 1);
        // Closed: hidden, or already let go.
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(app.preferences.routerPort(), storedPort);
        // A window let go is deleted later: here, while the preferences it observes still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void menuCommandsFollowTheSession()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        // Finds a command by its visible text and gives null if the menu has none. The cast gives
        // both returns the same type, which the lambda needs because it names no return type.
        const auto action = [&](const QString &text) {
            for (QAction *a : app.delegate->menu()->actions())
                if (a->text() == text)
                    return a;
            return static_cast<QAction *>(nullptr);
        };
        QAction *restart = action(QStringLiteral("Restart Router"));
        QVERIFY(restart);
        QTRY_VERIFY(app.delegate->routerManager()->activeRouter() &&
                    app.delegate->routerManager()->activeRouter()->isActive());
        // The menu learns of the active session by notification, so the command may be enabled a
        // little later than the session is active.
        QTRY_VERIFY(restart->isEnabled());

        // Capturing begins just before the command, so a line about restarting must come from it.
        RCLogCapture log;
        restart->trigger();
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Restart")));
        // The status changes while trigger() runs, before the request has reached the router. That
        // closes the gap in which a second command could be given.
        QCOMPARE(app.delegate->routerManager()->activeRouter()->lifecycleStatus(),
                 RCLifecycleStatus::RestartingGracefully);
        // The request goes out through the event loop. The count must be 1, so a restart sent
        // twice would fail here.
        QTRY_COMPARE(fixture.network.count(QStringLiteral("RouterManager")), 1);
        // Nothing more to command while the restart is pending.
        QVERIFY(!restart->isEnabled());
    }

    // i2pd cannot restart itself: the menu's restart is off and says why, shutdown stays on.
    void menuRestartFollowsTheRouterKind()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        QAction *restart = nullptr;
        QAction *shutdown = nullptr;
        for (QAction *a : app.delegate->menu()->actions()) {
            if (a->text() == QStringLiteral("Restart Router"))
                restart = a;
            else if (a->text().startsWith(QStringLiteral("Shut")))
                shutdown = a;
        }
        // Both commands must have been found before they are used below, since either pointer
        // stays null if its text has changed.
        QVERIFY(restart && shutdown);
        QTRY_VERIFY(app.delegate->routerManager()->activeRouter() &&
                    app.delegate->routerManager()->activeRouter()->isActive());
        RCRouter *router = app.delegate->routerManager()->activeRouter();
        QTRY_VERIFY(restart->isEnabled());
        // A QAction without a tooltip of its own returns its text, so either result means that no
        // reason is given yet.
        QVERIFY(restart->toolTip().isEmpty() || restart->toolTip() == restart->text());

        // i2pd gives its status as a number and reports neither fast nor high-capacity peers.
        QVERIFY(
            fixture.answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.status"), QStringLiteral("0")},
                                                          {QStringLiteral("i2p.router.netdb.activepeers"), 3},
                                                          {QStringLiteral("i2p.router.netdb.knownpeers"), 40}}));
        // The kind is taken from the answer, which here has a number as status and lacks both of
        // the peer counts that the second answer brings.
        QCOMPARE(router->routerKind(), RCRouterKind::I2pd);
        QVERIFY(!restart->isEnabled());
        // The restriction covers the restart alone, since this kind of router can still be shut
        // down.
        QVERIFY(shutdown->isEnabled());
        QCOMPARE(restart->toolTip(), RCLocalizedString("kRouterCannotRestart"));
        // A QMenu does not show its actions' tooltips unless told to, and without that the reason
        // would stay hidden.
        QVERIFY(app.delegate->menu()->toolTipsVisible());
        // Triggered anyway (a stale menu): nothing is sent.
        restart->trigger();
        // The command has to check again when it is triggered, because being disabled in the menu
        // is not enough. An idle status shows that no restart was begun.
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);

        // An answer with a status in words and both peer counts changes the kind again. It is not
        // fixed for the session, and the restart must come back with it.
        QVERIFY(fixture.answerRouterInfo(
            *router, QJsonObject{{QStringLiteral("i2p.router.status"), QStringLiteral("Accepting tunnels")},
                                 {QStringLiteral("i2p.router.netdb.fastpeers"), 5},
                                 {QStringLiteral("i2p.router.netdb.highcapacitypeers"), 7}}));
        QCOMPARE(router->routerKind(), RCRouterKind::JavaI2P);
        QVERIFY(restart->isEnabled());
    }

    void preferencesOpenOneWindow()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        app.delegate->openPreferences();
        RCPreferencesWindowController *first = app.delegate->prefsWindowController();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        app.delegate->openPreferences();
        // The same pointer means that the second call used the open window and did not build
        // another one beside it.
        QCOMPARE(app.delegate->prefsWindowController(), first);
        QVERIFY(first->isVisible());

        // The windows carry the application's icon, dialogs too.
        QVERIFY(!first->windowIcon().availableSizes().isEmpty() || !first->windowIcon().pixmap(32).isNull());
        // The box is given no icon of its own, so what it shows is the one set for the whole
        // application.
        QVERIFY(!QMessageBox().windowIcon().pixmap(32).isNull());
        // Desktops use this name to match a window with the application's desktop entry.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.quillmere.Quillmere"));

        // Closed, the window is let go; the next opening builds a new one.
        const QPointer<RCPreferencesWindowController> closed = first;
        first->close();
        // The delegate forgets the window during close(), but the object is deleted later, so its
        // end is polled for on the next line.
        QVERIFY(!app.delegate->prefsWindowController());
        QTRY_VERIFY(!closed);
        app.delegate->openPreferences();
        QVERIFY(app.delegate->prefsWindowController());
        QVERIFY(app.delegate->prefsWindowController()->isVisible());
    }

    // The desktop opens a copy; where it has no program for it (no browser), Quillmere shows the text itself.
    void acknowledgmentsOpenACopyOfTheShippedDocument_data()
    {
        QTest::addColumn<bool>("desktopOpens");
        QTest::newRow("a browser") << true;
        QTest::newRow("no browser") << false;
    }

    void acknowledgmentsOpenACopyOfTheShippedDocument()
    {
        QFETCH(bool, desktopOpens);
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        // Set before the document is asked for, because the lambda in LaunchedApp reads it during
        // that call.
        app.desktopOpens = desktopOpens;
        app.delegate->applicationDidFinishLaunching();
        app.delegate->openAcknowledgments();
        if (!QFile::exists(QStringLiteral(":/Acknowledgments.html")))
            QSKIP("no acknowledgments document in the resources");
        // One URL in both rows: the desktop is asked first, and the window of its own comes only
        // after it has declined.
        QCOMPARE(app.opened.size(), 1);
        // Another program can't read a Qt resource path, so the document must have been copied to
        // a real file, and the copy must not be empty.
        QVERIFY(app.opened.first().isLocalFile());
        QVERIFY(QFile(app.opened.first().toLocalFile()).size() > 0);
        QWidget *window = app.delegate->acknowledgmentsWindow();
        // The window exists exactly when the desktop could not open the copy. With a browser the
        // test is finished after this.
        QCOMPARE(window != nullptr, !desktopOpens);
        if (!window)
            return;
        QVERIFY(window->isVisible());
        auto *browser = qobject_cast<QTextBrowser *>(window);
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Thank you")));
        // Asked again, the same window comes to the front.
        app.delegate->openAcknowledgments();
        // Comparing pointers shows that the second request reused the window and did not stack a
        // new one on it.
        QCOMPARE(app.delegate->acknowledgmentsWindow(), window);
        window->close();
    }

    // About leads to the acknowledgments.
    void aboutLeadsToTheAcknowledgments()
    {
        RCTestHome home;
        RCRouterTestFixture fixture;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        if (!QFile::exists(QStringLiteral(":/Acknowledgments.html")))
            QSKIP("no acknowledgments document in the resources");
        QString title;
        bool pressed = false;
        // openAbout() keeps control until its box is closed, so the callback is queued beforehand
        // and runs inside the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The title is kept for later because the box is gone once openAbout() has returned.
            title = box->windowTitle();
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == RCLocalizedString("Acknowledgments…")) {
                    pressed = true;
                    button->click();
                }
            }
            // Without the expected button the box is closed all the same. Otherwise openAbout()
            // would not return, and the test would hang instead of failing on pressed.
            if (!pressed)
                box->reject();
        });
        app.delegate->openAbout();
        QCOMPARE(title, RCLocalizedString("About Quillmere"));
        QVERIFY(pressed);
        // The desktop takes the document here, as desktopOpens is true by default, so one recorded
        // URL proves that the button reached the acknowledgments.
        QCOMPARE(app.opened.size(), 1);
        QVERIFY(app.opened.first().toLocalFile().endsWith(QStringLiteral("Acknowledgments.html")));
    }

    void aSupportFolderThatCannotBeMadeLogsOneErrorAndLaunchGoesOn()
    {
        RCTestHome home;
        // A file where the data folder should be.
        QFile blocker(home.dataHome());
        // The folder has to go first, since a file can't be created under a name that a directory
        // holds. With the file in its place, making the directory fails.
        QDir(home.dataHome()).removeRecursively();
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        RCRouterTestFixture fixture;
        // Capturing starts before the application is built, so an error logged at either stage is
        // counted.
        RCLogCapture log;
        LaunchedApp app(fixture, home);
        app.delegate->applicationDidFinishLaunching();
        int errors = 0;
        // Each matching line adds one, as true counts as 1 in the sum. More than one would mean
        // that the same trouble is reported again by a later step.
        for (const auto &line : log.lines())
            errors += line.message.startsWith(QStringLiteral("Can't create application support directory:"));
        QCOMPARE(errors, 1);
        // The router manager is made in the course of the launch, so its presence shows that the
        // failed folder did not stop the rest.
        QVERIFY(app.delegate->routerManager());
    }
};

QTEST_MAIN(TestRCAppDelegate)
#include "TestRCAppDelegate.moc"
