// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "views/RCContentView.h"
#include "views/RCControlButton.h"
#include "views/RCControlViewController.h"

#include "RCLogCapture.h"
#include "RCRouterTestFixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using Action = RCControlViewController::Action;

namespace {

// A session in the given lifecycle status: -1 never started, 0 active, 1 to 4 after the matching command.
std::unique_ptr<RCRouter> routerWithStatus(RCRouterTestFixture &f, RCLifecycleStatus status)
{
    // A never-started session is simply one on which start() was not called, so it leaves here
    // before the code below can make it active.
    auto router = f.makeRouter(QStringLiteral("valid"));
    if (status == RCLifecycleStatus::Inactive)
        return router;
    router->start();
    // Both commands below are given to an active session, so the event loop runs for up to 5 s
    // until sign-in is done. The helper returns a value, which rules out QVERIFY with its bare
    // return; qFatal aborts the run instead.
    if (!QTest::qWaitFor([&] { return router->isActive(); }, 5000))
        qFatal("session did not become active");
    // One pair of branches covers four states. RestartingGracefully takes this branch and passes
    // true, Restarting passes false, and the two shutdown states do the same in the next branch.
    // Idle matches neither and comes back as started.
    if (isRestartAsked(status))
        router->restartRouterGracefully(isGracefulCommand(status));
    if (isShutdownAsked(status))
        router->shutdownRouterGracefully(isGracefulCommand(status));
    return router;
}

// Lists what the recorded RouterManager requests asked for, in the order of the record. The
// command is itself a parameter key, so the keys are the answer: a graceful restart followed by an
// immediate one gives RestartGraceful, Restart. Comparing the whole list therefore also catches a
// command sent twice or one too many.
QStringList routerManagerActions(const RCRouterTestFixture &f)
{
    QStringList actions;
    for (const auto &request : f.network.requests()) {
        if (request.rpcMethod() == QLatin1String("RouterManager")) {
            QStringList keys = request.params().keys();
            // The token travels as a parameter beside the command; left in, its key would turn up
            // among the actions and no comparison would match.
            keys.removeAll(QStringLiteral("Token"));
            actions << keys;
        }
    }
    return actions;
}

} // namespace

// Where a test needs a session, the fixture is declared before the routers made from it and so is
// destroyed after them. View and router are declared in either order, so the controller has to
// bear its session being destroyed first.
class TestRCControlViewController : public QObject
{
    Q_OBJECT

private slots:
    // Titles and tooltips are compared as texts further down. When this check fails, Qt Test runs
    // none of the test functions, so missing translations show up once and not as a row of wrong
    // titles.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    // A row holds the whole look of the two buttons for one status. Action and enabled are
    // separate columns because they can differ: during a graceful command the second button
    // carries a cancel action and is off all the same.
    void buttonsFollowTheLifecycleStatus_data()
    {
        QTest::addColumn<RCLifecycleStatus>("status");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<Action>("action1");
        QTest::addColumn<Action>("action2");
        QTest::addColumn<bool>("enabled1");
        QTest::addColumn<bool>("enabled2");
        const QStringList normalTitles{QStringLiteral("Restart"), QStringLiteral("Shut Down")};
        const QStringList normalImages{QStringLiteral("Restart"), QStringLiteral("Shutdown")};
        QTest::newRow("-1 not active") << RCLifecycleStatus::Inactive << normalTitles << normalImages << Action::None
                                       << Action::None << false << false;
        QTest::newRow("0 active") << RCLifecycleStatus::Idle << normalTitles << normalImages
                                  << Action::RestartGracefully << Action::ShutdownGracefully << true << true;
        // The first button now offers the immediate form of the command under way and keeps that
        // command's image; the second one turns to cancelling, with an image of its own.
        QTest::newRow("1 graceful restart")
            << RCLifecycleStatus::RestartingGracefully
            << QStringList{QStringLiteral("Restart Now"), QStringLiteral("Cancel Restart")}
            << QStringList{QStringLiteral("Restart"), QStringLiteral("Cancel")} << Action::RestartImmediately
            << Action::CancelRestart << true << false;
        // After the immediate command there is nothing further to offer, so the buttons look as
        // they do for a session that was not started: normal titles, no actions, both off.
        QTest::newRow("2 immediate restart") << RCLifecycleStatus::Restarting << normalTitles << normalImages
                                             << Action::None << Action::None << false << false;
        QTest::newRow("3 graceful shutdown")
            << RCLifecycleStatus::ShuttingDownGracefully
            << QStringList{QStringLiteral("Shut Down Now"), QStringLiteral("Cancel Shutdown")}
            << QStringList{QStringLiteral("Shutdown"), QStringLiteral("Cancel")} << Action::ShutdownImmediately
            << Action::CancelShutdown << true << false;
        QTest::newRow("4 immediate shutdown") << RCLifecycleStatus::ShuttingDown << normalTitles << normalImages
                                              << Action::None << Action::None << false << false;
    }

    // i2pd cannot restart itself: its restart button is off and says why; shutdown stays.
    void restartFollowsTheRouterKind_data()
    {
        QTest::addColumn<RCRouterKind>("kind");
        QTest::addColumn<bool>("restartEnabled");
        // A router whose kind is still open counts as one that can restart, so the button does not
        // start out disabled and then switch on for a Java router.
        QTest::newRow("not yet told") << RCRouterKind::Unknown << true;
        QTest::newRow("Java router") << RCRouterKind::JavaI2P << true;
        QTest::newRow("i2pd") << RCRouterKind::I2pd << false;
    }

    void restartFollowsTheRouterKind()
    {
        QFETCH(RCRouterKind, kind);
        QFETCH(bool, restartEnabled);
        RCRouterTestFixture f;
        RCControlViewController view;
        auto router = routerWithStatus(f, RCLifecycleStatus::Idle);
        view.setRepresentedObject(router.get());
        // On before the kind is told, for i2pd too. The change checked below must therefore come
        // from the view noticing the router's answer, as the session is not set a second time.
        QVERIFY(view.actionButton1()->isEnabled());
        QVERIFY(f.tellRouterKind(*router, kind)); // told while shown, by the router's answer
        QCOMPARE(view.actionButton1()->isEnabled(), restartEnabled);
        // One flag serves both checks, since the tooltip is there exactly when the button is off:
        // for i2pd restartEnabled is false, so isEmpty() has to be false as well.
        QCOMPARE(view.actionButton1()->toolTip().isEmpty(), restartEnabled);
        if (!restartEnabled)
            QCOMPARE(view.actionButton1()->toolTip(),
                     QStringLiteral("This router cannot restart itself. Restart it the way you started it."));
        QVERIFY(view.actionButton2()->isEnabled());
        QCOMPARE(view.action2(), Action::ShutdownGracefully);

        // On i2pd this click meets a disabled button and has to leave the status at Idle; on the
        // other kinds it starts the graceful restart at once.
        QTest::mouseClick(view.actionButton1(), Qt::LeftButton);
        QCOMPARE(router->lifecycleStatus(),
                 restartEnabled ? RCLifecycleStatus::RestartingGracefully : RCLifecycleStatus::Idle);

        if (kind == RCRouterKind::I2pd) {
            // Shutdown is still offered and sent, after the confirmation.
            view.shutdownGracefully();
            // The request goes out through the event loop, hence the polling. The list must hold
            // this one entry, which also shows that the earlier click on the disabled restart
            // button sent nothing.
            QTRY_COMPARE(routerManagerActions(f), QStringList{QStringLiteral("ShutdownGraceful")});
            QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDownGracefully);
            // "Shut Down Now" is no restart: on, and without the restart's tooltip.
            QCOMPARE(view.action1(), Action::ShutdownImmediately);
            QVERIFY(view.actionButton1()->isEnabled());
            QVERIFY(view.actionButton1()->toolTip().isEmpty());
        }
    }

    void buttonsFollowTheLifecycleStatus()
    {
        QFETCH(RCLifecycleStatus, status);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, images);
        QFETCH(Action, action1);
        QFETCH(Action, action2);
        QFETCH(bool, enabled1);
        QFETCH(bool, enabled2);
        RCRouterTestFixture f;
        RCControlViewController view;
        QCOMPARE(view.contentView()->colorType(), quint64(3));
        // Given the session before it reaches the status, so the observation has to carry every change.
        auto router = f.makeRouter(QStringLiteral("valid"));
        view.setRepresentedObject(router.get());
        auto reached = routerWithStatus(f, status);
        // The session handed over here has its status already, and the view held a never-started
        // one until now. What the checks below read must come from the new session and not be left
        // over from the old one.
        view.setRepresentedObject(reached.get());
        // Checks the row's own precondition: had the commands led to another status, the
        // comparisons below would blame the buttons for it.
        QCOMPARE(reached->lifecycleStatus(), status);

        QCOMPARE(view.actionButton1()->text(), titles.at(0));
        QCOMPARE(view.actionButton2()->text(), titles.at(1));
        QCOMPARE(view.actionButton1()->imageName(), images.at(0));
        QCOMPARE(view.actionButton2()->imageName(), images.at(1));
        QCOMPARE(view.action1(), action1);
        QCOMPARE(view.action2(), action2);
        QCOMPARE(view.actionButton1()->isEnabled(), enabled1);
        QCOMPARE(view.actionButton2()->isEnabled(), enabled2);
        QCOMPARE(view.actionButton1()->titleColor(), QColor(Qt::white));
    }

    void withoutSessionNothingCanBeSent()
    {
        RCControlViewController view;
        // With no session set at all the view has to match the inactive row above: both buttons
        // off, but with the normal title in place and not blank.
        QVERIFY(!view.actionButton1()->isEnabled());
        QVERIFY(!view.actionButton2()->isEnabled());
        QCOMPARE(view.actionButton1()->text(), QStringLiteral("Restart"));
    }

    void restartIsSentAtOnceAndTheButtonsSwitch()
    {
        RCRouterTestFixture f;
        auto router = routerWithStatus(f, RCLifecycleStatus::Idle);
        RCControlViewController view;
        view.setRepresentedObject(router.get());
        QTest::mouseClick(view.actionButton1(), Qt::LeftButton);
        // Status and actions are compared directly after the click, so they must change within it.
        // The request is compared with QTRY_COMPARE, because it reaches the network later.
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::RestartingGracefully);
        QCOMPARE(view.action1(), Action::RestartImmediately);
        QCOMPARE(view.action2(), Action::CancelRestart);
        QTRY_COMPARE(routerManagerActions(f), QStringList{QStringLiteral("RestartGraceful")});

        // The same button now stands for RestartImmediately. click() does nothing on a disabled
        // button, so the new status also proves that it was on.
        view.actionButton1()->click();
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Restarting);
        QVERIFY(!view.actionButton1()->isEnabled());
        QTRY_COMPARE(routerManagerActions(f),
                     (QStringList{QStringLiteral("RestartGraceful"), QStringLiteral("Restart")}));
    }

    void shutdownWaitsForConfirmation()
    {
        RCRouterTestFixture f;
        auto router = routerWithStatus(f, RCLifecycleStatus::Idle);
        RCControlViewController view;
        view.setRepresentedObject(router.get());

        view.actionButton2()->click();
        // A shutdown button press only poses a question: the action waits in pendingConfirmation()
        // while the lifecycle status stays where it was. The status is what tells whether a
        // command was given.
        QCOMPARE(view.pendingConfirmation(), Action::ShutdownGracefully);
        QCOMPARE(view.confirmationTextField()->text(),
                 QStringLiteral("Shut down the router once its participating tunnels have ended?"));
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);
        // Declining clears the waiting action and gives no command. The next press of the same
        // button must then be able to ask afresh.
        view.keepRunningButton()->click();
        QCOMPARE(view.pendingConfirmation(), Action::None);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);

        view.actionButton2()->click();
        view.confirmButton()->click();
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDownGracefully);
        QCOMPARE(view.pendingConfirmation(), Action::None);

        view.actionButton1()->click(); // now "Shut Down Now"
        // The first yes does not cover the immediate shutdown: it is asked about separately, and
        // the graceful one goes on until that answer comes.
        QCOMPARE(view.pendingConfirmation(), Action::ShutdownImmediately);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDownGracefully);
        view.confirmButton()->click();
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDown);
        // Three questions were asked and two confirmed, so two requests are expected; the declined
        // one must leave no trace.
        QTRY_COMPARE(routerManagerActions(f),
                     (QStringList{QStringLiteral("ShutdownGraceful"), QStringLiteral("Shutdown")}));
    }

    void confirmationEndsWhenItsCommandIsGone()
    {
        RCRouterTestFixture f;
        auto router = routerWithStatus(f, RCLifecycleStatus::Idle);
        RCControlViewController view;
        view.setRepresentedObject(router.get());
        view.actionButton2()->click();
        QCOMPARE(view.pendingConfirmation(), Action::ShutdownGracefully);

        router->restartRouterGracefully(true); // another way in changes the status underneath
        // The question was about a shutdown, which is no longer on offer once a restart is under
        // way, so the status change itself has to withdraw it.
        QCOMPARE(view.pendingConfirmation(), Action::None);
        // Pressed with no question waiting: the button must act on the present state, None, and
        // not on the action it was last asked about.
        view.confirmButton()->click();
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::RestartingGracefully); // nothing was shut down

        // A second idle session is needed, because the first one is restarting by now and its
        // second button stands for a cancel action that is off.
        auto other = routerWithStatus(f, RCLifecycleStatus::Idle);
        view.setRepresentedObject(other.get());
        view.actionButton2()->click();
        view.setRepresentedObject(router.get()); // a new session also ends the question
        QCOMPARE(view.pendingConfirmation(), Action::None);
    }

    void aSecondSessionEndsTheFirstOnesObservation()
    {
        RCRouterTestFixture f;
        auto first = routerWithStatus(f, RCLifecycleStatus::Idle);
        auto second = routerWithStatus(f, RCLifecycleStatus::Idle);
        RCControlViewController view;
        view.setRepresentedObject(first.get());
        view.setRepresentedObject(second.get());
        // The view has moved on from this session. If it still followed it, the first button would
        // change to RestartImmediately instead of keeping the second session's action.
        first->restartRouterGracefully(true);
        QCOMPARE(view.action1(), Action::RestartGracefully);
        second->shutdownRouterGracefully(true);
        QCOMPARE(view.action1(), Action::ShutdownImmediately);

        // The session is taken away before it ends, so the status change that terminate() causes
        // must find no view listening, and the buttons stay off.
        view.setRepresentedObject(nullptr);
        second->terminate();
        QVERIFY(!view.actionButton1()->isEnabled());
    }

    void outlineDimsWhilePressedOrDisabled()
    {
        RCControlButton button;
        button.resize(100, 60);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The colour is white throughout and only the opacity tells the state: 0.8 when enabled
        // and up, 0.5 when pressed or disabled.
        QCOMPARE(button.outlineColor(), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.8f));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.outlineColor(), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.5f));
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(button.outlineColor(), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.8f));
        // Disabled after the release, so that the dimming can come from this state alone and not
        // from a press still going on.
        button.setEnabled(false);
        QCOMPARE(button.outlineColor(), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.5f));
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        // The keypad's Enter arrives with KeypadModifier set, so the button cannot demand that no
        // modifier is present. It has to let this one pass and still ignore the Ctrl of the last
        // row.
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        RCControlButton button;
        button.resize(100, 60);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::keyClick(&button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A key press shows the press before it clicks: the click has come once the button is up again.
        QTRY_VERIFY_WITH_TIMEOUT(!button.isDown(), 10000);
        // For Ctrl+Return the button is not expected to go down, so the wait above ends at once
        // and the count has to be 0.
        QCOMPARE(clicked.size(), clicks);
    }
};

// QTEST_MAIN supplies the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRCControlViewController)
#include "TestRCControlViewController.moc"
