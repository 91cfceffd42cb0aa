// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCRouterProxy.h"
#include "session/RCRouterEchoTask.h"
#include "session/RCRouterInfoTask.h"
#include "session/RCRouterManagerTask.h"
#include "session/RCRouterTaskManager.h"
#include "session/RCRouterTaskManagerDelegate.h"

#include "RCLogCapture.h"
#include "RCScriptedTransport.h"

#include <QTest>

using namespace std::chrono;
using Script = RCScriptedTransport::Script;

namespace {

// Runs a pool of router tasks against a scripted network and checks when tasks start, who hears of
// their answers and when the pool wakes by itself. Fixture puts network, proxy, pool and delegate
// on a clock that only the test moves; a new task, or one that startTasks finds due, sends a
// request, and settle runs the event loop until the answer is in. RecordingDelegate turns
// callbacks into strings, and one test's completion handler writes to the same list, so their
// order can be compared. The tests of the poll timer build their own pools, with a short interval
// or on the real clock.
class RecordingDelegate : public RCRouterTaskManagerDelegate
{
public:
    // The pool is asked during the callback itself, so the event shows whether the task had
    // already left it at that moment: inPool=0 for a one-shot, which is taken out first.
    void routerTaskManagerTaskDidFail(RCRouterTaskManager *manager, RCTask *task, const RCError &error) override
    {
        events << QStringLiteral("delegate:%1:inPool=%2")
                      .arg(task->name())
                      .arg(manager->taskWithIdentifier(task->name()) != nullptr);
        lastError = error;
    }
    void routerTaskManagerTaskIsOverdue(RCRouterTaskManager *, RCTask *task) override
    {
        events << QStringLiteral("overdue:%1").arg(task->name());
    }
    QStringList events;
    std::optional<RCError> lastError;
};

// A pool that polls only when the test says so, on a clock the test moves.
struct Fixture
{
    // Member order matters: the proxy is built with a pointer to the network, and the pool with a
    // pointer to the proxy and a lambda that reads now, so each is declared before its user.
    RCScriptedTransport network;
    RCRouterProxy proxy{QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network};
    steady_clock::time_point now = steady_clock::now();
    // An interval of one hour keeps the timer quiet during a test, so starts come from addTask and
    // startTasks alone. The lambda captures this, which ties the pool to the address of this
    // Fixture: do not copy or move one.
    RCRouterTaskManager pool{&proxy, nullptr, hours(1), [this] {
                                 return now;
                             }};
    RecordingDelegate delegate;

    Fixture() { pool.setDelegate(&delegate); }

    // The frequency is the time in seconds from one start to the next, not a rate: 3.0 makes the
    // task due 3 s after it last started. Adding the task to the pool is left to the caller, since
    // that already starts it.
    std::shared_ptr<RCRouterInfoTask> recurring(const QString &identifier, double frequency)
    {
        auto task = std::make_shared<RCRouterInfoTask>(identifier, 8);
        task->setRecurring(true);
        task->setFrequency(frequency);
        return task;
    }

    // Runs the event loop until the task is idle and returns false if it still runs after 5 s of
    // real time; the test's clock stays put. A task that never started is idle as well, so tests
    // also count requests.
    bool settle(const std::shared_ptr<RCTask> &task)
    {
        return QTest::qWaitFor([&] { return !task->isExecuting(); }, 5000);
    }
};

} // namespace

class TestRCRouterTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void startsRecurringTasksWhenDue_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<bool>("starts");
        QTest::newRow("not yet") << 3.0 << 2.999 << false;
        QTest::newRow("equal counts as due") << 3.0 << 3.0 << true;
        QTest::newRow("overdue") << 3.0 << 7.5 << true;
        QTest::newRow("frequency 0 at every poll") << 0.0 << 0.0 << true;
    }

    void startsRecurringTasksWhenDue()
    {
        QFETCH(double, frequency);
        QFETCH(double, elapsed);
        QFETCH(bool, starts);
        Fixture f;
        auto task = f.recurring(QStringLiteral("Bandwidth"), frequency);
        f.pool.addTask(task);
        QCOMPARE(f.network.requests().size(), 1); // a new task starts before addTask returns
        // The first run has to end before the poll below: a running task is not started again, and
        // the due rows would then see one request.
        QVERIFY(f.settle(task));
        // The clock counts whole ticks, so the fraction needs an explicit cast. 3.0 is exact in
        // binary and loses nothing, which keeps the equality row truly equal.
        f.now += duration_cast<steady_clock::duration>(duration<double>(elapsed));
        f.pool.startTasks();
        QCOMPARE(f.network.requests().size(), starts ? 2 : 1);
        QCOMPARE(f.pool.tasks().size(), 1);
    }

    void neverOverlapsARunningTask()
    {
        Fixture f;
        // The answer takes 300 ms of real time while the test's clock jumps 10 s at once, so the
        // task is long past its 3 s and still running when startTasks looks at it.
        f.network.setHandler([](const auto &) { return Script::result(QJsonObject()).after(300); });
        auto task = f.recurring(QStringLiteral("Slow"), 3.0);
        f.pool.addTask(task);
        f.now += seconds(10);
        f.pool.startTasks();
        QCOMPARE(f.network.requests().size(), 1);
        QVERIFY(f.settle(task));
        f.pool.startTasks();
        QCOMPARE(f.network.requests().size(), 2);
    }

    void oneShotLeavesThePoolBeforeTheDelegateAndHandlerHear()
    {
        Fixture f;
        f.network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Once"), 1015);
        task->setCompletionHandler(
            [&](const std::optional<QJsonObject> &response, const std::optional<RCError> &error) {
                QVERIFY(!response);
                QVERIFY(error);
                f.delegate.events << QStringLiteral("handler:inPool=%1").arg(f.pool.tasks().contains(task));
            });
        RCLogCapture log;
        f.pool.addTask(task);
        QVERIFY(f.settle(task));
        QCOMPARE(f.delegate.events,
                 (QStringList{QStringLiteral("delegate:Once:inPool=0"), QStringLiteral("handler:inPool=0")}));
        // A refused connection arrives as code -1004, in the domain that the log line below names.
        // The cast gives both sides of QCOMPARE one type.
        QCOMPARE(f.delegate.lastError->code(), qint64(-1004));
        QVERIFY(f.pool.tasks().isEmpty());
        QVERIFY(!task->parentManager());
        QVERIFY(log.count(QStringLiteral("Task Once failed with error: Error Domain=NSURLErrorDomain Code=-1004 "
                                         "\"scripted failure\"")) == 1);
    }

    void failedRecurringTaskStaysAndRecovers()
    {
        Fixture f;
        bool fail = true;
        f.network.setHandler([&](const auto &) {
            return fail ? Script::rpcError(-32603, QStringLiteral("busy")) : Script::result(QJsonObject());
        });
        auto task = f.recurring(QStringLiteral("Bandwidth"), 3.0);
        f.pool.addTask(task);
        QVERIFY(f.settle(task));
        QCOMPARE(f.pool.tasks().size(), 1);
        QCOMPARE(task->lastError()->code(), qint64(-32603));
        QCOMPARE(f.delegate.events.size(), 1);
        fail = false;
        // Exactly the frequency, which counts as due: the failed run neither removed the task nor
        // put off its next start.
        f.now += seconds(3);
        f.pool.startTasks();
        QVERIFY(f.settle(task));
        QVERIFY(!task->lastError());
    }

    void aRecurringTaskPostedAgainTakesTheOldOnesPlace()
    {
        Fixture f;
        auto first = f.recurring(QStringLiteral("Same"), 60);
        auto second = f.recurring(QStringLiteral("Same"), 60);
        auto other = f.recurring(QStringLiteral("Other"), 60);
        f.pool.addTask(first);
        f.pool.addTask(other);
        f.pool.addTask(second);
        // Identifiers decide what is replaced, pointers what is compared. The pool goes from
        // first, other to other, second: the newcomer joins at the end and does not inherit the
        // old position.
        QCOMPARE(f.pool.tasks(), (QList<std::shared_ptr<RCTask>>{other, second}));
        QVERIFY(!first->parentManager());
        f.pool.removeTaskWithIdentifier(QStringLiteral("Nothing"));
        QCOMPARE(f.pool.tasks().size(), 2);
        f.pool.removeTaskWithIdentifier(QStringLiteral("Same"));
        QCOMPARE(f.pool.tasks(), (QList<std::shared_ptr<RCTask>>{other}));
    }

    void answerForTaskRemovedInFlightIsDropped()
    {
        Fixture f;
        f.network.setHandler(
            [](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError).after(200); });
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Gone"), 1015);
        bool handled = false;
        task->setCompletionHandler([&](const auto &, const auto &) { handled = true; });
        f.pool.addTask(task);
        QVERIFY(task->isExecuting());
        f.pool.removeTask(task.get());
        // Captures from here on, so it would show anything the late failure writes. The wait of
        // 400 ms outlasts the 200 ms of the answer.
        RCLogCapture log;
        QTest::qWait(400);
        QVERIFY(!handled);
        QVERIFY(f.delegate.events.isEmpty());
        QVERIFY(log.lines().isEmpty());
    }

    // The first run's answer is dropped when the task leaves the pool; added again, it runs anew.
    void taskRemovedInFlightAndAddedAgainRunsAgain()
    {
        Fixture f;
        f.network.setHandler([](const auto &) { return Script::result(QJsonObject()).after(200); });
        auto task = f.recurring(QStringLiteral("Bandwidth"), 3.0);
        int answers = 0;
        task->setCompletionHandler([&](const auto &, const auto &) { ++answers; });
        f.pool.addTask(task);
        QVERIFY(task->isExecuting());
        f.pool.removeTask(task.get());
        // Coming back does not bring the immediate start of a new task: the clock has not moved
        // since the first start, so at a frequency of 3 s the task is not due.
        f.pool.addTask(task);
        QVERIFY(!task->isExecuting());
        QTest::qWait(300); // the first run's answer comes, and is dropped
        QCOMPARE(answers, 0);
        f.now += seconds(3);
        f.pool.startTasks();
        QCOMPARE(f.network.requests().size(), 2); // due again, and not held back as "executing"
        QVERIFY(f.settle(task));
        QCOMPARE(answers, 1);
    }

    void poolWithoutDelegateDropsFailures()
    {
        Fixture f;
        f.pool.setDelegate(nullptr);
        f.network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        auto task = f.recurring(QStringLiteral("Lonely"), 3);
        f.pool.addTask(task);
        QVERIFY(f.settle(task));
        QCOMPARE(task->lastError()->code(), qint64(-1004));
    }

    void managerAndEchoTasks()
    {
        Fixture f;
        auto restart = std::make_shared<RCRouterManagerTask>(QStringLiteral("RestartRouter"), 1);
        f.pool.addTask(restart);
        QVERIFY(f.settle(restart));
        QCOMPARE(f.network.requests().at(0).rpcMethod(), QStringLiteral("RouterManager"));
        QCOMPARE(f.network.requests().at(0).params(),
                 (QJsonObject{{QStringLiteral("Token"), QStringLiteral("T")}, {QStringLiteral("Restart"), QString()}}));
        QVERIFY(f.pool.tasks().isEmpty());
        QVERIFY(f.delegate.events.isEmpty());

        auto echo = std::make_shared<RCRouterEchoTask>(QStringLiteral("KeepAlive"));
        QVERIFY(echo->isRecurring());
        QCOMPARE(echo->frequency(), 60.0);
        f.pool.addTask(echo);
        QVERIFY(f.settle(echo));
        QCOMPARE(f.network.requests().at(1).params().value(QLatin1String("Echo")), QJsonValue(QStringLiteral("fnord")));
        QCOMPARE(f.pool.tasks().size(), 1);
    }

    // A timed poll counts a task due a little before its frequency is up, so a task started just after a
    // poll is not put off for a whole interval; a call by hand measures exactly.
    void timedPollToleratesItsOwnJitter_data()
    {
        // The rows bracket RCRouterTaskManager::pollTolerance: at a frequency of 3.0, 2.96 is 40
        // ms short and starts, 2.9 is 100 ms short and does not. A tolerance outside that range
        // needs other rows.
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<bool>("starts");
        QTest::newRow("a few ms short") << 2.995 << true;
        QTest::newRow("within the tolerance") << 2.96 << true;
        QTest::newRow("well short") << 2.9 << false;
    }

    void timedPollToleratesItsOwnJitter()
    {
        QFETCH(double, elapsed);
        QFETCH(bool, starts);
        RCScriptedTransport network;
        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network);
        steady_clock::time_point now = steady_clock::now();
        // Timer and clock are separate here: the timer fires every 10 ms of real time, but what is
        // due is measured on now, which moves only by hand.
        RCRouterTaskManager pool(&proxy, nullptr, milliseconds(10), [&] { return now; });
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Bandwidth"), 8);
        task->setRecurring(true);
        task->setFrequency(3.0);
        pool.addTask(task);
        QTRY_VERIFY(!task->isExecuting());
        now += duration_cast<steady_clock::duration>(duration<double>(elapsed));
        pool.startTasks(); // by hand: exact
        QCOMPARE(network.requests().size(), 1);
        QTest::qWait(100); // several timed polls
        // At most one more request, however many polls pass: after a start the clock stands still,
        // so the task is back at 0 of its 3 s.
        QCOMPARE(network.requests().size(), starts ? 2 : 1);
    }

    // On the real clock the pool sleeps until the earliest start among its waiting tasks, and not at all
    // while every task is running or none is held.
    void pollTimerIsArmedForTheNextDueTask()
    {
        RCScriptedTransport network;
        network.setHandler([](const auto &) { return Script::result(QJsonObject()).after(100); });
        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network);
        RCRouterTaskManager pool(&proxy);
        QVERIFY(!pool.nextPollIn());

        auto slow = std::make_shared<RCRouterInfoTask>(QStringLiteral("Slow"), 8);
        slow->setRecurring(true);
        slow->setFrequency(60);
        pool.addTask(slow);
        QVERIFY(slow->isExecuting());
        QVERIFY(!pool.nextPollIn()); // only a running task: its end arms the timer
        QTRY_VERIFY(!slow->isExecuting());
        // The 60 s count from the start, so about 59.9 s remain after a run of 100 ms. An empty
        // optional compares less than any value, so a timer that is not armed fails here too.
        QVERIFY(pool.nextPollIn() > milliseconds(59000));

        auto fast = std::make_shared<RCRouterInfoTask>(QStringLiteral("Fast"), 8);
        fast->setRecurring(true);
        fast->setFrequency(0.4);
        pool.addTask(fast);
        QTRY_VERIFY(!fast->isExecuting());
        QVERIFY(pool.nextPollIn() <= milliseconds(400));
        const auto firstStart = *fast->lastStartDate();
        QTRY_COMPARE(network.requests().size(), 3);
        QCOMPARE(network.requests().size(), 3); // the 60 s task did not start with it
        // A timed start may come early by the tolerance, so that much is allowed below the 400 ms.
        QVERIFY(*fast->lastStartDate() - firstStart >= milliseconds(400) - RCRouterTaskManager::pollTolerance);

        QTRY_VERIFY(!fast->isExecuting());
        pool.removeTask(fast.get());
        // With the earlier task gone, the timer is set anew for Slow; 50 s leaves room for what
        // the test has used of the 60.
        QVERIFY(pool.nextPollIn() > milliseconds(50000));
        pool.removeTask(slow.get());
        QVERIFY(!pool.nextPollIn());
    }

    // A run that waits for its answer past the bound is told once, at the bound: the sleeping pool wakes for
    // it though no other start is due. Its answer ends it; the next run may be told again.
    void aRunPastTheAnswerBoundIsToldOnce()
    {
        RCScriptedTransport network;
        network.setHandler([](const auto &) { return Script::result(QJsonObject()).heldBack(); });
        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network);
        RCRouterTaskManager pool(&proxy);
        RecordingDelegate delegate;
        pool.setDelegate(&delegate);
        pool.setAnswerBound(milliseconds(150));
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Held"), 8);
        task->setRecurring(true);
        task->setFrequency(60);
        pool.addTask(task);
        QVERIFY(task->isExecuting());
        QVERIFY(pool.nextPollIn() && *pool.nextPollIn() <= milliseconds(150));
        QTRY_COMPARE(delegate.events, QStringList{QStringLiteral("overdue:Held")});
        QVERIFY(!pool.nextPollIn()); // told: nothing to wake for until the run ends
        QTest::qWait(300);
        QCOMPARE(delegate.events.size(), 1);

        QCOMPARE(network.releaseHeld(), 1);
        QTRY_VERIFY(!task->isExecuting());
        QVERIFY(pool.nextPollIn() > milliseconds(50000));
        // Frequency 0 makes the task due at once, so startTasks begins a second run without
        // waiting out the 60 s. The handler holds that answer back too.
        task->setFrequency(0);
        pool.startTasks();
        QVERIFY(task->isExecuting());
        QTRY_COMPARE(delegate.events.size(), 2);
        network.releaseHeld();
    }

    // A run longer than its frequency delays the next start until it ends; then it is due at once. A run that
    // ends after the pool is discarded arms nothing.
    void overdueTaskStartsWhenItsRunEndsUntilDiscarded()
    {
        RCScriptedTransport network;
        network.setHandler([](const auto &) { return Script::result(QJsonObject()).after(200); });
        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network);
        RCRouterTaskManager pool(&proxy);
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Long"), 8);
        task->setRecurring(true);
        task->setFrequency(0.05);
        pool.addTask(task);
        // The second request comes from the pool itself: the task was due after 50 ms, but its
        // first answer takes 200 ms, and the end of that run brings the start.
        QTRY_COMPARE(network.requests().size(), 2);
        QVERIFY(task->isExecuting());
        // Discarded in the middle of the second run. That run still ends, but the 100 ms after it,
        // twice the frequency, bring no third request.
        pool.discard();
        QTRY_VERIFY(!task->isExecuting());
        QVERIFY(!pool.nextPollIn());
        QTest::qWait(100);
        QCOMPARE(network.requests().size(), 2);
    }

    void pollTimerStartsDueTasksUntilDiscarded()
    {
        RCScriptedTransport network;
        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:7650")), QStringLiteral("T"), &network);
        RCRouterTaskManager pool(&proxy, nullptr, milliseconds(20));
        auto task = std::make_shared<RCRouterInfoTask>(QStringLiteral("Fast"), 8);
        task->setRecurring(true);
        task->setFrequency(0);
        pool.addTask(task);
        QTRY_VERIFY(network.requests().size() >= 3);
        pool.discard();
        QVERIFY(!pool.isPolling());
        // Gives what was already under way time to finish before the count is taken; the next 100
        // ms then span five poll intervals.
        QTest::qWait(50);
        const auto count = network.requests().size();
        QTest::qWait(100);
        QCOMPARE(network.requests().size(), count);
    }
};

QTEST_GUILESS_MAIN(TestRCRouterTaskManager)
#include "TestRCRouterTaskManager.moc"
