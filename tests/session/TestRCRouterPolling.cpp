// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterTaskManager.h"

#include "RCLogCapture.h"
#include "RCRouterTestFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

using Script = RCScriptedTransport::Script;

namespace {

QStringList sortedParamKeys(const RCScriptedTransport::Request &request)
{
    QStringList keys = request.params().keys();
    keys.removeAll(QStringLiteral("Token"));
    keys.sort();
    return keys;
}

} // namespace

class TestRCRouterPolling : public QObject
{
    Q_OBJECT

    // An active session whose status and bandwidth answers the test chooses.
    std::unique_ptr<RCRouter> activeRouter(RCRouterTestFixture &f)
    {
        auto router = f.makeRouter(QStringLiteral("valid"));
        router->start();
        if (!QTest::qWaitFor([&] { return router->isActive(); }, 5000))
            qFatal("session did not become active");
        return router;
    }

private slots:
    void enteringActiveAsksForStatusAndBandwidthAtOnce()
    {
        RCRouterTestFixture f;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() != QLatin1String("RouterInfo"))
                return f.defaultHandler(request);
            if (request.params().contains(QLatin1String("i2p.router.version")))
                return Script::result(QJsonObject{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                                                  {QStringLiteral("i2p.router.netdb.knownpeers"), 42}});
            return Script::result(
                QJsonObject{{QStringLiteral("i2p.router.net.bw.inbound.15s"), 1024.5},
                            {QStringLiteral("i2p.router.net.bw.outbound.15s"), QStringLiteral("77.25kB")}});
        });
        auto router = activeRouter(f);
        QCOMPARE(f.network.rpcMethods(),
                 (QStringList{QStringLiteral("Echo"), QStringLiteral("RouterInfo"), QStringLiteral("RouterInfo")}));
        QCOMPARE(sortedParamKeys(f.network.requests().at(1)).size(), 9);
        QCOMPARE(sortedParamKeys(f.network.requests().at(2)),
                 (QStringList{QStringLiteral("i2p.router.net.bw.inbound.15s"),
                              QStringLiteral("i2p.router.net.bw.outbound.15s")}));
        QTRY_VERIFY(router->routerInfo() && router->measurementsBuffer().count() == 1);
        QCOMPARE(router->routerInfo()->routerVersion(), std::optional(QStringLiteral("2.45.1")));
        QCOMPARE(router->routerInfo()->knownPeers(), qint64(42));
        QCOMPARE(router->measurementsBuffer().lastObject()->inbound, 1024.5);
        QCOMPARE(router->measurementsBuffer().lastObject()->outbound, 77.25);
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 1);
        QCOMPARE(f.notifications(RCRouterDidUpdateBandwidthNotification), 1);

        const auto *bandwidth = router->taskManager()->taskWithIdentifier(QStringLiteral("Bandwidth")).get();
        QVERIFY(bandwidth && bandwidth->isRecurring());
        // Nobody watches the graph yet: one sample per 15-second average.
        QCOMPARE(bandwidth->frequency(), 15.0);
        QVERIFY(!router->taskManager()->taskWithIdentifier(QStringLiteral("SingleRouterInfo")));
    }

    // Half a minute of a session on a clock the test moves one second per poll, each poll a few ms off the
    // second as a real timer is, and the session's start 5 ms after the pool's first tick. The main view
    // shows (posts its status poll) and hides at the given seconds; the bandwidth task runs every third
    // poll while it is shown or the preference asks for it, every fifteenth otherwise, never a poll late.
    void bandwidthCadenceFollowsTheMainView_data()
    {
        QTest::addColumn<int>("showAt");
        QTest::addColumn<int>("hideAt");
        QTest::addColumn<bool>("sampleWhileHidden");
        QTest::addColumn<QList<int>>("expected");
        const int never = -1;
        QTest::newRow("hidden") << never << never << false << QList<int>{0, 15, 30};
        QTest::newRow("shown from the start")
            << 0 << never << false << QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
        QTest::newRow("hidden, preference on")
            << never << never << true << QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
        // Showing samples at once when the last sample is older than the short cadence, then every 3 s;
        // hiding stretches the wait from the last sample to 15 s.
        QTest::newRow("shown at 7 s, hidden at 20 s") << 7 << 20 << false << QList<int>{0, 7, 10, 13, 16, 19};
        // A sample 2 s old is as fresh as the short cadence gives: the next one follows it 3 s later.
        QTest::newRow("shown at 17 s") << 17 << never << false << QList<int>{0, 15, 18, 21, 24, 27, 30};
    }

    void bandwidthCadenceFollowsTheMainView()
    {
        QFETCH(int, showAt);
        QFETCH(int, hideAt);
        QFETCH(bool, sampleWhileHidden);
        QFETCH(QList<int>, expected);
        using namespace std::chrono;
        RCRouterTestFixture f;
        const steady_clock::time_point origin = steady_clock::now();
        const QList<int> jitterMs{0, 2, -3, -1, 3, -2, 1, -3, 2, -1, 0};
        constexpr int lastPoll = 31;
        int polls = 0;
        const auto clock = [&] {
            // Before the first poll: the moment the session started its tasks.
            const milliseconds offset =
                polls == 0 ? milliseconds(5) : milliseconds(polls * 1000 + jitterMs.at(polls % jitterMs.size()));
            return origin + offset;
        };
        auto router = f.makeRouter(QStringLiteral("valid"));
        router->setTaskPoolTiming(milliseconds(20), clock);
        router->setSampleBandwidthWhileHidden(sampleWhileHidden);

        QList<int> bandwidthAtPoll;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() == QLatin1String("RouterInfo") &&
                request.params().contains(QLatin1String("i2p.router.net.bw.inbound.15s")))
                bandwidthAtPoll << polls;
            return f.defaultHandler(request);
        });
        router->start();
        QTRY_VERIFY(router->isActive());
        if (showAt == 0)
            router->postPeriodicRouterInfoUpdateTask();
        RCRouterTaskManager *pool = router->taskManager();
        QTimer *pollTimer = pool->findChild<QTimer *>();
        QVERIFY(pollTimer);
        // After each poll of the pool: let its runs end, then move the clock to the next poll, where the
        // view shows or hides before the pool polls.
        connect(pollTimer, &QTimer::timeout, pool, [&] {
            const bool settled = QTest::qWaitFor([&] {
                return std::none_of(pool->tasks().cbegin(), pool->tasks().cend(),
                                    [](const auto &task) { return task->isExecuting(); });
            });
            if (!settled)
                qWarning("a run did not end within the wait");
            if (polls >= lastPoll)
                return;
            ++polls;
            if (polls == showAt)
                router->postPeriodicRouterInfoUpdateTask();
            if (polls == hideAt)
                router->cancelPeriodicRouterInfoTask();
        });
        QTRY_COMPARE_WITH_TIMEOUT(polls, lastPoll, 30000);
        QTest::qWait(100); // the last poll's run
        router->terminate();
        QCOMPARE(bandwidthAtPoll, expected);
    }

    void readsBandwidthAsSinglePrecision_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("above 2^24 loses low digits") << QJsonValue(16777217.0) << 16777216.0;
        QTest::newRow("fraction rounds to float") << QJsonValue(0.1) << double(0.1f);
        QTest::newRow("string prefix") << QJsonValue(QStringLiteral(" 12.5 KB/s")) << 12.5;
        QTest::newRow("string without number") << QJsonValue(QStringLiteral("n/a")) << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0.0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0.0;
        QTest::newRow("bool") << QJsonValue(true) << 0.0;
        QTest::newRow("beyond float range") << QJsonValue(1e300) << 0.0;
    }

    void readsBandwidthAsSinglePrecision()
    {
        QFETCH(QJsonValue, value);
        QFETCH(double, expected);
        QCOMPARE(RCRouter::bandwidthValue(value), expected);
    }

    void periodicTaskAddedTwiceIsCancelledOneAtATime()
    {
        RCRouterTestFixture f;
        auto router = activeRouter(f);
        router->postPeriodicRouterInfoUpdateTask();
        router->postPeriodicRouterInfoUpdateTask();
        const auto countPeriodic = [&] {
            const auto &tasks = router->taskManager()->tasks();
            return std::count_if(tasks.cbegin(), tasks.cend(), [](const auto &task) {
                return task->identifier() == QStringLiteral("PeriodicRouterInfo");
            });
        };
        QCOMPARE(countPeriodic(), 2);
        QCOMPARE(router->taskManager()->taskWithIdentifier(QStringLiteral("PeriodicRouterInfo"))->frequency(), 2.0);
        router->cancelPeriodicRouterInfoTask();
        QCOMPARE(countPeriodic(), 1);
    }

    void jsonRpcErrorsAreIgnored()
    {
        RCRouterTestFixture f;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() == QLatin1String("RouterInfo"))
                return Script::rpcError(-32002, QStringLiteral("Non-existent key"));
            return f.defaultHandler(request);
        });
        auto router = activeRouter(f);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterInfo")), 2);
        QTest::qWait(50);
        QVERIFY(router->isActive());
        QVERIFY(!router->lastError());
        QVERIFY(router->taskManager()->taskWithIdentifier(QStringLiteral("Bandwidth")));
    }

    void urlLoadingFailureEndsPollingAndRetries()
    {
        RCRouterTestFixture f;
        bool routerGone = false;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (routerGone)
                return Script::fail(QNetworkReply::ConnectionRefusedError);
            return f.defaultHandler(request);
        });
        auto router = activeRouter(f);
        QTRY_COMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 1);
        QSignalSpy active(router.get(), &RCRouter::activeChanged);
        routerGone = true;
        router->restartRouterGracefully(false); // any task failing with a transport error will do
        QTRY_VERIFY(!router->isActive());
        QCOMPARE(active.size(), 1);
        QCOMPARE(router->lifecycleStatus(), qint64(-1));
        QVERIFY(!router->taskManager());
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 2);
        QCOMPARE(router->lastError()->code(), qint64(-1004));
        QCOMPARE(router->currentState(), std::optional(QStringLiteral("WaitingAuthRetry")));
        QVERIFY(router->routerInfo()); // the record outlives polling

        const auto authenticateBefore = f.network.count(QStringLiteral("Authenticate"));
        routerGone = false;
        QTRY_VERIFY(router->isActive()); // re-authenticates after the wait, without validating the old token
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), authenticateBefore + 1);
    }

    void commandsSendTheirKeysAndSetTheStatus_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("graceful");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("status");
        QTest::newRow("graceful restart") << true << true << QStringLiteral("RestartGraceful") << qint64(1);
        QTest::newRow("restart") << true << false << QStringLiteral("Restart") << qint64(2);
        QTest::newRow("graceful shutdown") << false << true << QStringLiteral("ShutdownGraceful") << qint64(3);
        QTest::newRow("shutdown") << false << false << QStringLiteral("Shutdown") << qint64(4);
    }

    void commandsSendTheirKeysAndSetTheStatus()
    {
        QFETCH(bool, restart);
        QFETCH(bool, graceful);
        QFETCH(QString, key);
        QFETCH(qint64, status);
        RCRouterTestFixture f;
        auto router = activeRouter(f);
        QSignalSpy lifecycle(router.get(), &RCRouter::lifecycleStatusChanged);
        restart ? router->restartRouterGracefully(graceful) : router->shutdownRouterGracefully(graceful);
        QCOMPARE(router->lifecycleStatus(), status);
        QCOMPARE(lifecycle.size(), 1);
        const auto &request = f.network.requests().last();
        QCOMPARE(request.rpcMethod(), QStringLiteral("RouterManager"));
        QCOMPARE(sortedParamKeys(request), QStringList{key});

        // Not active: nothing is sent, but the status is still set.
        RCRouterTestFixture idle;
        auto inactive = idle.makeRouter();
        restart ? inactive->restartRouterGracefully(graceful) : inactive->shutdownRouterGracefully(graceful);
        QCOMPARE(inactive->lifecycleStatus(), status);
        QVERIFY(idle.network.requests().isEmpty());
    }

    void invalidatingWithoutRecordStillPosts()
    {
        RCRouterTestFixture f;
        auto router = f.makeRouter();
        RCLogCapture log;
        router->invalidateRouterInfo();
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 1);
        QVERIFY(!log.contains(QtInfoMsg, QStringLiteral("Invalidating router info")));
        router->didUpdateRouterInfo(QJsonObject());
        router->invalidateRouterInfo();
        QVERIFY(!router->routerInfo());
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Invalidating router info")));
        router->cancelRestart();
        router->cancelShutdown();
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("Cancel restart is not supported yet")));
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("Cancel shutdown is not supported yet")));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterPolling)
#include "TestRCRouterPolling.moc"
