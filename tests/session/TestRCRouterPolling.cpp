// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCFailureKind.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterPoller.h"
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
            return Script::result(
                QJsonObject{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                            {QStringLiteral("i2p.router.netdb.knownpeers"), 42},
                            {QStringLiteral("i2p.router.net.bw.inbound.15s"), 1024.5},
                            {QStringLiteral("i2p.router.net.bw.outbound.15s"), QStringLiteral("77.25kB")}});
        });
        auto router = activeRouter(f);
        // Nobody watches: one request brings the status and the first sample.
        QCOMPARE(f.network.rpcMethods(), (QStringList{QStringLiteral("Echo"), QStringLiteral("RouterInfo")}));
        const QStringList keys = sortedParamKeys(f.network.requests().at(1));
        QCOMPARE(keys.size(), 11);
        QVERIFY(keys.contains(QStringLiteral("i2p.router.version")));
        QVERIFY(keys.contains(QStringLiteral("i2p.router.net.bw.inbound.15s")));
        QTRY_VERIFY(router->routerInfo() && router->measurementsBuffer().count() == 1);
        QCOMPARE(router->routerInfo()->routerVersion(), std::optional(QStringLiteral("2.45.1")));
        QCOMPARE(router->routerInfo()->knownPeers(), qint64(42));
        QCOMPARE(router->measurementsBuffer().lastObject()->inbound, 1024.5);
        QCOMPARE(router->measurementsBuffer().lastObject()->outbound, 77.25);
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 1);
        QCOMPARE(f.notifications(RCRouterDidUpdateBandwidthNotification), 1);

        // Nobody watches the graph yet: one sample (with the status) per 15-second average, nothing in between.
        QCOMPARE(router->bandwidthInterval(), std::chrono::milliseconds(15000));
        QTest::qWait(50);
        QCOMPARE(f.network.count(QStringLiteral("RouterInfo")), 1);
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
        int clockReads = 0;
        const auto clock = [&] {
            ++clockReads;
            // Before the first poll: the moment the session started its tasks.
            const milliseconds offset =
                polls == 0 ? milliseconds(5) : milliseconds(polls * 1000 + jitterMs.at(polls % jitterMs.size()));
            return origin + offset;
        };
        auto router = f.makeRouter(QStringLiteral("valid"));
        router->setTaskPoolTiming(milliseconds(10), clock);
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
            router->setWatched(true);
        // The pool reads the clock at each tick; a few ticks at one time let the runs started there end (the
        // scripted answers come within a turn of the event loop) before the clock moves to the next second.
        const auto settle = [&] {
            const int target = clockReads + 3;
            return QTest::qWaitFor([&] { return clockReads >= target; }, 10000);
        };
        QVERIFY(settle());
        while (polls < lastPoll) {
            ++polls;
            // The view shows or hides before the pool polls.
            if (polls == showAt)
                router->setWatched(true);
            if (polls == hideAt)
                router->setWatched(false);
            QVERIFY(settle());
        }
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
        QCOMPARE(RCRouterPoller::bandwidthValue(value), expected);
    }

    void watchingTwiceStillPollsOnceEveryTwoSeconds()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        const auto statusPolls = [&] {
            const auto &requests = f.network.requests();
            return std::count_if(requests.cbegin(), requests.cend(), [](const auto &request) {
                return request.rpcMethod() == QLatin1String("RouterInfo") &&
                       request.params().contains(QLatin1String("i2p.router.version"));
            });
        };
        router->setWatched(true);
        router->setWatched(true);
        QTRY_COMPARE(statusPolls(), 3); // the first status answer, and one poll for each time it was watched
        f.advance(std::chrono::seconds(2));
        QTRY_COMPARE(statusPolls(), 4);
        QTest::qWait(50);
        QCOMPARE(statusPolls(), 4);
        router->setWatched(false);
        f.advance(std::chrono::seconds(2));
        QCOMPARE(statusPolls(), 4);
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
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterInfo")), 1);
        QTest::qWait(50);
        QVERIFY(router->isActive());
        QVERIFY(!router->lastError());
    }

    // A router that keeps answering its polls with an error (a JSON-RPC error, a result that holds no values)
    // stays linked, but
    // after two such polls in a row what it said before is stale and its health unknown; one good poll ends it.
    void failingPollsMarkTheDataStale_data()
    {
        QTest::addColumn<int>("rpcError"); // 0: a result that is no object of values instead
        QTest::newRow("JSON-RPC error") << -32002;
        QTest::newRow("result of the wrong type") << 0;
    }

    void failingPollsMarkTheDataStale()
    {
        QFETCH(int, rpcError);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(f.answerRouterInfo(*router, RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd)));
        QVERIFY(router->networkHealth());
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() != QLatin1String("RouterInfo"))
                return f.defaultHandler(request);
            return rpcError ? Script::rpcError(rpcError, QStringLiteral("Non-existent key"))
                            : Script::result(QJsonValue(QStringLiteral("<html>busy</html>")));
        });
        const auto failedPolls = [&] {
            return f.network.count(QStringLiteral("RouterInfo"));
        };
        f.network.clearRequests();
        f.advance(std::chrono::seconds(15));
        QTRY_COMPARE(failedPolls(), 1);
        QTest::qWait(50);
        QVERIFY(!router->pollError());
        QVERIFY(router->networkHealth());
        f.advance(std::chrono::seconds(15));
        QTRY_VERIFY(router->pollError());
        QVERIFY(router->isActive());
        QVERIFY(!router->lastError());
        QVERIFY(!router->networkHealth());
        QVERIFY(router->routerInfo()); // kept, to be shown dimmed

        f.network.setHandler(f.defaultHandler);
        f.advance(std::chrono::seconds(15));
        QTRY_VERIFY(!router->pollError());
        QVERIFY(router->networkHealth());
    }

    // A router that takes a poll and does not answer it (stopped, or hung with its port still open) is
    // shown as not answering once the poll has waited past the bound, while the session stays linked and the
    // request goes on; whatever answer comes at last ends it. The bound is the one of a router on this computer.
    void aPollLeftUnansweredMarksTheRouterNotAnswering_data()
    {
        QTest::addColumn<bool>("answersWithAnError");
        QTest::newRow("answers late") << false;
        QTest::newRow("answers late, with an error") << true;
    }

    void aPollLeftUnansweredMarksTheRouterNotAnswering()
    {
        QFETCH(bool, answersWithAnError);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(f.answerRouterInfo(*router, RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd)));
        QSignalSpy answering(router.get(), &RCRouter::answeringChanged);
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() != QLatin1String("RouterInfo"))
                return f.defaultHandler(request);
            return (answersWithAnError ? Script::rpcError(-32002, QStringLiteral("Non-existent key"))
                                       : f.defaultHandler(request))
                .heldBack();
        });
        f.network.clearRequests();
        f.advance(std::chrono::seconds(15));
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterInfo")), 1);
        const int updates = f.notifications(RCRouterDidUpdateRouterInfoNotification);

        f.advance(RCRouterPoller::localAnswerBound - std::chrono::seconds(1));
        QTest::qWait(50);
        QVERIFY(router->isAnswering());
        QVERIFY(!router->pollError());

        f.advance(std::chrono::seconds(2));
        QTRY_VERIFY(!router->isAnswering());
        QCOMPARE(answering.size(), 1);
        QCOMPARE(answering.first().first().toBool(), false);
        QVERIFY(router->notAnsweringFor() >= RCRouterPoller::localAnswerBound);
        QVERIFY(router->isActive());
        QVERIFY(router->pollError());
        QCOMPARE(failureKindOf(*router->pollError()), RCFailureKind::TimedOut);
        QVERIFY(!router->networkHealth());
        QVERIFY(router->routerInfo()); // kept, to be shown dimmed
        QVERIFY(f.notifications(RCRouterDidUpdateRouterInfoNotification) > updates);
        // Still one request under way: the session waits for it, and asks nothing more meanwhile.
        f.advance(std::chrono::seconds(30));
        QTest::qWait(50);
        QCOMPARE(f.network.count(QStringLiteral("RouterInfo")), 1);
        QCOMPARE(answering.size(), 1);

        QCOMPARE(f.network.releaseHeld(), 1);
        QTRY_VERIFY(router->isAnswering());
        QCOMPARE(answering.size(), 2);
        QCOMPARE(answering.last().first().toBool(), true);
        QCOMPARE(router->notAnsweringFor(), std::chrono::milliseconds::zero());
        // One odd answer is no reason to keep the values stale, as without the wait.
        QVERIFY(!router->pollError());
        QVERIFY(router->networkHealth());
        QVERIFY(router->isActive());
    }

    // Polls run side by side: one that stalls while the others are answered says nothing of the router. Once
    // every poll goes unanswered, the one that started after the last answer tells.
    void aStalledPollBesideAnsweredOnesIsNoHang()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        router->setWatched(true);
        const auto isBandwidth = [](const RCScriptedTransport::Request &request) {
            return request.params().contains(QStringLiteral("i2p.router.net.bw.inbound.15s"));
        };
        bool holdAll = false;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() == QLatin1String("RouterInfo") && (holdAll || !isBandwidth(request)))
                return f.defaultHandler(request).heldBack();
            return f.defaultHandler(request);
        });
        f.network.clearRequests();
        QSignalSpy answering(router.get(), &RCRouter::answeringChanged);
        // The status poll stalls; the bandwidth samples go on being answered.
        for (int second = 0; second < 12; ++second) {
            f.advance(std::chrono::seconds(1));
            QTest::qWait(20);
        }
        QVERIFY(f.network.count(QStringLiteral("RouterInfo")) >= 4);
        QTest::qWait(50);
        QCOMPARE(answering.size(), 0);
        QVERIFY(!router->pollError());

        holdAll = true;
        for (int second = 0; second < 12 && router->isAnswering(); ++second) {
            f.advance(std::chrono::seconds(1));
            QTest::qWait(20);
        }
        QTRY_VERIFY(!router->isAnswering());
        QVERIFY(router->notAnsweringFor() >= RCRouterPoller::localAnswerBound);
        QVERIFY(router->notAnsweringFor() < RCRouterPoller::localAnswerBound + std::chrono::seconds(4));
        f.network.releaseHeld();
        QTRY_VERIFY(router->isAnswering());
    }

    // A restart or shutdown may take its time: only polls count.
    void aSlowCommandIsNoSignOfAHungRouter()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() == QLatin1String("RouterManager"))
                return f.defaultHandler(request).heldBack();
            return f.defaultHandler(request);
        });
        router->shutdownRouterGracefully(true);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterManager")), 1);
        f.advance(std::chrono::seconds(9));
        QTest::qWait(50);
        QVERIFY(router->isAnswering());
        QVERIFY(!router->pollError());
        f.network.releaseHeld();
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
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Inactive);
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 2);
        QCOMPARE(router->lastError()->code(), qint64(-1004));
        QCOMPARE(router->state(), std::optional(RCRouter::State::WaitingAuthRetry));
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
        QTest::addColumn<RCLifecycleStatus>("status");
        QTest::newRow("graceful restart")
            << true << true << QStringLiteral("RestartGraceful") << RCLifecycleStatus::RestartingGracefully;
        QTest::newRow("restart") << true << false << QStringLiteral("Restart") << RCLifecycleStatus::Restarting;
        QTest::newRow("graceful shutdown")
            << false << true << QStringLiteral("ShutdownGraceful") << RCLifecycleStatus::ShuttingDownGracefully;
        QTest::newRow("shutdown") << false << false << QStringLiteral("Shutdown") << RCLifecycleStatus::ShuttingDown;
    }

    void commandsSendTheirKeysAndSetTheStatus()
    {
        QFETCH(bool, restart);
        QFETCH(bool, graceful);
        QFETCH(QString, key);
        QFETCH(RCLifecycleStatus, status);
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

    void routerInfoIsDroppedOnlyAfterFailedSignIns()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(router->routerInfo());
        RCLogCapture log;
        QVERIFY(f.loseRouter(*router));
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Invalidating router info")));
        QCOMPARE(f.notifications(RCRouterDidUpdateRouterInfoNotification), 3); // the answer, the loss, the drop

        // Never reached: the views still hear that there is nothing, and nothing is said to be dropped.
        RCRouterTestFixture gone;
        gone.network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        auto unreached = gone.makeRouter();
        RCLogCapture quiet;
        unreached->start();
        QTRY_COMPARE(gone.notifications(RCRouterDidUpdateRouterInfoNotification), 1);
        QVERIFY(!quiet.contains(QtInfoMsg, QStringLiteral("Invalidating router info")));
        unreached->terminate();
    }
};

QTEST_GUILESS_MAIN(TestRCRouterPolling)
#include "TestRCRouterPolling.moc"
