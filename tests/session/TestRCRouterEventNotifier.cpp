// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCDesktopNotifier.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "session/RCRouterEventNotifier.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCFakeProcesses.h"
#include "RCJsonRpcTestServer.h"
#include "RCManualOneShotTimer.h"
#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using Script = RCScriptedTransport::Script;

namespace {

class RCRecordingDesktopNotifier : public RCDesktopNotifier
{
public:
    void showNotification(const Notification &notification) override { shown << notification; }

    QStringList kinds() const
    {
        QStringList names;
        for (const Notification &notification : shown)
            names << notification.kind;
        return names;
    }

    QList<Notification> shown;
};

// A scripted router whose availability and password check the test switches, watched by an
// event notifier on a manual timer and temporary preferences.
struct EventFixture : RCRouterTestFixture
{
    RCTestHome home;
    RCPreferences preferences{home.configHome() + QStringLiteral("/Quillmere/Quillmere.conf")};
    RCRecordingDesktopNotifier desktop;
    RCManualOneShotTimer *timer = nullptr;
    RCManualOneShotTimer *commandTimer = nullptr;
    std::unique_ptr<RCRouterEventNotifier> events;
    std::unique_ptr<RCRouter> router;
    bool routerGone = false;
    bool refusesPassword = false;
    // The router presents another certificate than its pinned one.
    bool certificateChanged = false;
    // The router takes polls and keeps their answers until the test releases them: stopped, or hung.
    bool holdsPolls = false;
    // What the held polls end with at last: the transport's deadline instead of the router's answer.
    bool heldPollsTimeOut = false;
    // The router's answer to "Authenticate", where a test sets one.
    std::optional<Script> authenticateAnswer;

    explicit EventFixture(RCRouterManager *manager = nullptr)
    {
        network.setHandler([this](const RCScriptedTransport::Request &request) {
            if (routerGone)
                return Script::fail(QNetworkReply::ConnectionRefusedError);
            if (certificateChanged)
                return Script::certificateChanged();
            if (holdsPolls && request.rpcMethod() == QLatin1String("RouterInfo"))
                return (heldPollsTimeOut ? Script::fail(QNetworkReply::TimeoutError) : defaultHandler(request))
                    .heldBack();
            // i2pd answers a wrong password with an empty result.
            if (refusesPassword && request.rpcMethod() == QLatin1String("Authenticate"))
                return Script::result(QJsonObject());
            if (authenticateAnswer && request.rpcMethod() == QLatin1String("Authenticate"))
                return *authenticateAnswer;
            return defaultHandler(request);
        });
        makeEvents(manager);
    }

    void makeEvents(RCRouterManager *manager)
    {
        events.reset();
        auto manualTimer = std::make_unique<RCManualOneShotTimer>();
        timer = manualTimer.get();
        auto manualCommandTimer = std::make_unique<RCManualOneShotTimer>();
        commandTimer = manualCommandTimer.get();
        events = std::make_unique<RCRouterEventNotifier>(manager, preferences, desktop, &center, std::move(manualTimer),
                                                         nullptr, std::move(manualCommandTimer));
    }

    void startRouter(std::optional<QString> token = QStringLiteral("valid"))
    {
        router = makeRouter(std::move(token));
        // A failed poll ends the session as soon as the test moves the clock on.
        router->setTaskPoolTiming(10ms, [this] { return clock; });
        events->setRouter(router.get());
        router->start();
    }

    bool startActive()
    {
        startRouter();
        return QTest::qWaitFor([this] { return router->isActive(); }, 5000);
    }

    // The router stops answering; the session learns it from its next poll.
    bool loseRouter()
    {
        routerGone = true;
        return pollFails();
    }

    // The session's next poll fails as the router now answers; returns once it has left Active.
    bool pollFails()
    {
        advance(15s);
        return QTest::qWaitFor([this] { return !router->isActive(); }, 5000);
    }

    bool bringRouterBack()
    {
        routerGone = false;
        return QTest::qWaitFor([this] { return router->isActive(); }, 5000);
    }

    // Lets the session fail `attempts` more authentications.
    bool failAuthentications(int attempts)
    {
        const int target = network.count(QStringLiteral("Authenticate")) + attempts;
        return QTest::qWaitFor([&] { return network.count(QStringLiteral("Authenticate")) >= target; }, 5000) &&
               QTest::qWaitFor([&] { return router->state() == RCRouter::State::WaitingAuthRetry; }, 5000);
    }
};

} // namespace

class TestRCRouterEventNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void flappingWithinTheGracePeriodNotifiesNothing()
    {
        EventFixture f;
        QVERIFY(f.startActive());
        for (int flap = 0; flap < 3; ++flap) {
            QVERIFY(f.loseRouter());
            QVERIFY(f.failAuthentications(2));
            QVERIFY(f.timer->isActive());
            f.timer->advance(9s);
            QVERIFY(f.bringRouterBack());
            QVERIFY(!f.timer->isActive());
            f.timer->advance(60s);
        }
        QCOMPARE(f.desktop.kinds(), QStringList());
    }

    // "Router lost" comes 10 s after the session found the router gone, which its polls find within one
    // cadence: the open window's 2 s status poll, the closed window's 15 s bandwidth sample. The README says so.
    void lostIsToldWithinItsBound_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::addColumn<int>("bound");
        QTest::newRow("window open") << true << 12;
        QTest::newRow("window closed") << false << 25;
    }

    void lostIsToldWithinItsBound()
    {
        QFETCH(bool, watched);
        QFETCH(int, bound);
        EventFixture f;
        QVERIFY(f.startActive());
        f.router->setWatched(watched);
        // Right after the session's polls, the worst moment for the router to go.
        f.advance(60s);
        QTRY_COMPARE(f.desktop.kinds(), QStringList());
        f.routerGone = true;
        int seconds = 0;
        while (f.desktop.kinds().isEmpty() && seconds < 60) {
            ++seconds;
            f.advance(1s);
            f.timer->advance(1s);
        }
        qInfo("\"Router lost\" %d s after the router went", seconds);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterLost")});
        QVERIFY(seconds >= 10);
        QVERIFY(seconds <= bound);
    }

    void lostThenBackGivesOneOfEach()
    {
        EventFixture f;
        QVERIFY(f.startActive());
        // This time a poll finds the router gone, as in a real run: the closed window samples bandwidth
        // every 15 s.
        f.routerGone = true;
        QVERIFY(f.pollFails());
        QVERIFY(f.failAuthentications(2));
        f.timer->advance(10s);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterLost")});
        QCOMPARE(f.desktop.shown.first().category, QStringLiteral("network.disconnected"));
        QVERIFY(!f.desktop.shown.first().offersPreferences);

        QVERIFY(f.failAuthentications(3)); // the retries go on, the news stays told
        f.timer->advance(60s);
        QCOMPARE(f.desktop.shown.size(), 1);

        QVERIFY(f.bringRouterBack());
        QCOMPARE(f.desktop.kinds(), (QStringList{QStringLiteral("RouterLost"), QStringLiteral("RouterBack")}));
        QCOMPARE(f.desktop.shown.last().category, QStringLiteral("network.connected"));

        // A second, short flap after that is no news again.
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(1));
        QVERIFY(f.bringRouterBack());
        f.timer->advance(60s);
        QCOMPARE(f.desktop.shown.size(), 2);
    }

    // A router that hangs keeps the link up; it is lost 10 s after the poll it left unanswered, as a dead one
    // is after its failed poll, unless its answer comes first.
    void aRouterThatStopsAnsweringIsLostAsADeadOneIs_data()
    {
        QTest::addColumn<bool>("answersInTime");
        QTest::newRow("answers after the grace") << false;
        QTest::newRow("answers within the grace") << true;
    }

    void aRouterThatStopsAnsweringIsLostAsADeadOneIs()
    {
        QFETCH(bool, answersInTime);
        EventFixture f;
        QVERIFY(f.startActive());
        f.holdsPolls = true;
        f.advance(15s);
        QTRY_VERIFY(f.network.count(QStringLiteral("RouterInfo")) >= 2);
        f.advance(9s);
        QTRY_VERIFY(!f.router->isAnswering());
        QVERIFY(f.timer->isActive());
        f.timer->advance(900ms);
        QCOMPARE(f.desktop.kinds(), QStringList());
        if (answersInTime) {
            f.holdsPolls = false;
            QCOMPARE(f.network.releaseHeld(), 1);
            QTRY_VERIFY(f.router->isAnswering());
            QVERIFY(!f.timer->isActive());
            f.timer->advance(60s);
            QCOMPARE(f.desktop.kinds(), QStringList());
            return;
        }
        f.timer->advance(100ms);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterLost")});
        QVERIFY(f.router->isActive());

        f.holdsPolls = false;
        QCOMPARE(f.network.releaseHeld(), 1);
        QTRY_VERIFY(f.router->isAnswering());
        QCOMPARE(f.desktop.kinds(), (QStringList{QStringLiteral("RouterLost"), QStringLiteral("RouterBack")}));
    }

    // The hung router's request ends at last in the transport: the loss is told once, not again.
    void aHungRouterThatDropsTheLinkIsToldOnce()
    {
        EventFixture f;
        QVERIFY(f.startActive());
        f.holdsPolls = true;
        f.heldPollsTimeOut = true;
        f.advance(15s);
        QTRY_VERIFY(f.network.count(QStringLiteral("RouterInfo")) >= 2);
        f.advance(10s);
        QTRY_VERIFY(!f.router->isAnswering());
        f.timer->advance(10s);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterLost")});
        f.holdsPolls = false;
        f.routerGone = true;
        QCOMPARE(f.network.releaseHeld(), 1);
        QTRY_VERIFY(!f.router->isActive());
        QVERIFY(f.failAuthentications(2));
        f.timer->advance(60s);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterLost")});
        QVERIFY(f.bringRouterBack());
        QCOMPARE(f.desktop.kinds(), (QStringList{QStringLiteral("RouterLost"), QStringLiteral("RouterBack")}));
    }

    void routerUnreachableFromTheStartIsNoLoss()
    {
        EventFixture f;
        f.routerGone = true;
        f.startRouter();
        QVERIFY(f.failAuthentications(3));
        f.timer->advance(60s);
        QVERIFY(!f.timer->isActive());
        QVERIFY(f.bringRouterBack());
        QCOMPARE(f.desktop.kinds(), QStringList());
    }

    // An i2pd on this computer that runs with I2PControl off is told once, with the file and the line, not at
    // each failed try; again only after it was on meanwhile. The loss's switch decides: a user who does not
    // want to hear that the router is out of reach does not want to hear why either.
    void controlOffIsToldOncePerFinding_data()
    {
        QTest::addColumn<bool>("lostSwitch");
        QTest::addColumn<int>("told");
        QTest::addColumn<QStringList>("expected");
        const QString controlOff = QStringLiteral("ControlOff");
        const QString back = QStringLiteral("RouterBack");
        // The second loss is told as I2PControl off, not again as a loss; its end is news either way.
        QTest::newRow("switch on") << true << 1 << QStringList{controlOff, controlOff, back};
        QTest::newRow("switch off") << false << 0 << QStringList{back};
    }

    void controlOffIsToldOncePerFinding()
    {
        QFETCH(bool, lostSwitch);
        QFETCH(int, told);
        QFETCH(QStringList, expected);
        EventFixture f;
        f.preferences.setNotifyRouterLost(lostSwitch);
        RCFakeProcesses processes;
        processes.setProcesses({RCFakeProcesses::systemI2pd(false)});
        f.routerGone = true;
        f.startRouter();
        f.router->setProcessFinder(processes.finder());
        QVERIFY(f.failAuthentications(4));
        QVERIFY(f.router->localRouterScan().has_value());
        QCOMPARE(f.desktop.shown.size(), told);
        if (told) {
            const RCDesktopNotifier::Notification &shown = f.desktop.shown.first();
            QCOMPARE(shown.kind, QStringLiteral("ControlOff"));
            QCOMPARE(shown.title, QStringLiteral("I2PControl is off in i2pd"));
            QVERIFY2(shown.body.contains(QStringLiteral("/etc/i2pd/i2pd.conf")) &&
                         shown.body.contains(QStringLiteral("[i2pcontrol] enabled = true")),
                     qPrintable(shown.body));
            QVERIFY(!shown.offersPreferences);
        }

        // The user switches it on; later the router comes back with it off again: news once more.
        processes.setProcesses({RCFakeProcesses::systemI2pd(true)});
        QVERIFY(f.bringRouterBack());
        processes.setProcesses({RCFakeProcesses::systemI2pd(false)});
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(3));
        f.timer->advance(60s);
        processes.setProcesses({RCFakeProcesses::systemI2pd(true)});
        QVERIFY(f.bringRouterBack());
        QCOMPARE(f.desktop.kinds(), expected);
    }

    // No router runs, or the one that runs has I2PControl on (listening elsewhere): the banner says what it
    // can, but there is nothing to switch on and no notification beyond the loss.
    void otherFindingsAreNoNews_data()
    {
        QTest::addColumn<QByteArrayList>("processes");
        QTest::newRow("no router") << QByteArrayList();
        QTest::newRow("I2PControl on") << QByteArrayList{RCFakeProcesses::systemI2pd(true)};
    }

    void otherFindingsAreNoNews()
    {
        QFETCH(QByteArrayList, processes);
        EventFixture f;
        RCFakeProcesses folder;
        folder.setProcesses(processes);
        f.routerGone = true;
        f.startRouter();
        f.router->setProcessFinder(folder.finder());
        QVERIFY(f.failAuthentications(3));
        QVERIFY(f.router->localRouterScan().has_value());
        QCOMPARE(f.desktop.kinds(), QStringList());
    }

    void commandsAskedForFromQuillmere_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("graceful");
        QTest::addColumn<QStringList>("expected");
        // A restart the user asked for ends with "back"; a shutdown is expected, and so is its silence.
        QTest::newRow("graceful restart") << true << true << QStringList{QStringLiteral("RouterBack")};
        QTest::newRow("immediate restart") << true << false << QStringList{QStringLiteral("RouterBack")};
        QTest::newRow("graceful shutdown") << false << true << QStringList();
        QTest::newRow("immediate shutdown") << false << false << QStringList();
    }

    void commandsAskedForFromQuillmere()
    {
        QFETCH(bool, restart);
        QFETCH(bool, graceful);
        QFETCH(QStringList, expected);
        EventFixture f;
        QVERIFY(f.startActive());
        if (restart)
            f.router->restartRouterGracefully(graceful);
        else
            f.router->shutdownRouterGracefully(graceful);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterManager")), 1);

        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(3));
        f.timer->advance(60s);
        QCOMPARE(f.desktop.kinds(), QStringList());

        QVERIFY(f.bringRouterBack()); // after a shutdown: someone started it again
        QCOMPARE(f.desktop.kinds(), expected);

        // The command is spent: the next loss is a loss again.
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(1));
        f.timer->advance(10s);
        QCOMPARE(f.desktop.kinds().last(), QStringLiteral("RouterLost"));
    }

    // Each command's bound on the injected timer: a restart that is not back by then is a loss; a command
    // the router never carried out excuses nothing after it.
    void commandBounds_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("graceful");
        QTest::addColumn<bool>("carriedOut"); // the router went away after the command
        QTest::addColumn<std::chrono::milliseconds>("bound");

        QTest::newRow("immediate restart, not back") << true << false << true << std::chrono::milliseconds(90s);
        QTest::newRow("graceful restart, not back") << true << true << true << std::chrono::milliseconds(11min);
        QTest::newRow("immediate restart never done") << true << false << false << std::chrono::milliseconds(90s);
        QTest::newRow("immediate shutdown never done") << false << false << false << std::chrono::milliseconds(90s);
        QTest::newRow("graceful shutdown never done") << false << true << false << std::chrono::milliseconds(11min);
        QTest::newRow("immediate shutdown done") << false << false << true << std::chrono::milliseconds(90s);
    }

    void commandBounds()
    {
        QFETCH(bool, restart);
        QFETCH(bool, graceful);
        QFETCH(bool, carriedOut);
        QFETCH(std::chrono::milliseconds, bound);
        const QString lost = QStringLiteral("RouterLost");
        EventFixture f;
        QVERIFY(f.startActive());
        if (restart)
            f.router->restartRouterGracefully(graceful);
        else
            f.router->shutdownRouterGracefully(graceful);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterManager")), 1);
        QVERIFY(f.commandTimer->isActive());

        if (carriedOut) {
            QVERIFY(f.loseRouter());
            QVERIFY(f.failAuthentications(2));
            f.timer->advance(60s);
            f.commandTimer->advance(bound - 1s);
            QCOMPARE(f.desktop.kinds(), QStringList());
            f.commandTimer->advance(1s);
            QVERIFY(f.failAuthentications(1));
            // A restart should be over by now; a shutdown did what was asked and stays quiet.
            QCOMPARE(f.desktop.kinds(), restart ? QStringList{lost} : QStringList());
            if (restart) {
                QVERIFY(f.bringRouterBack());
                QCOMPARE(f.desktop.kinds(), (QStringList{lost, QStringLiteral("RouterBack")}));
            }
            return;
        }

        // The router goes on answering past the bound: the command is void, the next loss is told.
        f.commandTimer->advance(bound);
        QVERIFY(f.router->isActive());
        QCOMPARE(f.desktop.kinds(), QStringList());
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(1));
        f.timer->advance(10s);
        QCOMPARE(f.desktop.kinds(), QStringList{lost});
    }

    void restartBackWithinItsBoundIsNoLoss()
    {
        EventFixture f;
        QVERIFY(f.startActive());
        f.router->restartRouterGracefully(false);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterManager")), 1);
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(2));
        f.commandTimer->advance(89s);
        QVERIFY(f.bringRouterBack());
        QVERIFY(!f.commandTimer->isActive());
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("RouterBack")});
    }

    // A refusal asks for the password; any other error at sign-in is named instead.
    void authenticationErrorsByFamily_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named"); // a part of the body that names the password or the error

        const QString refused = QStringLiteral("AuthenticationRefused");
        const QString failed = QStringLiteral("AuthenticationFailed");
        const QByteArray json = "application/json";
        QTest::newRow("i2pd refusal: no token") << 200 << json << QByteArray(R"({"jsonrpc":"2.0","id":1,"result":{}})")
                                                << refused << QStringLiteral("“itoopie”");
        QTest::newRow("Java refusal -32001")
            << 200 << json
            << QByteArray(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32001,"message":"Invalid password provided."}})")
            << refused << QStringLiteral("“itoopie”");
        QTest::newRow("API version -32006")
            << 200 << json
            << QByteArray(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32006,"message":"API version not supported"}})")
            << failed << QStringLiteral("API version not supported (-32006)");
        QTest::newRow("other JSON-RPC error -32603")
            << 200 << json
            << QByteArray(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32603,"message":"Internal error"}})") << failed
            << QStringLiteral("Internal error (-32603)");
        QTest::newRow("HTTP 403") << 403 << QByteArray("text/html") << QByteArray("<html>Forbidden</html>") << failed
                                  << QStringLiteral("403");
        QTest::newRow("not JSON") << 200 << json << QByteArray("{\"jsonrpc\":") << failed << QString();
    }

    void authenticationErrorsByFamily()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, named);
        EventFixture f;
        Script answer;
        answer.status = status;
        answer.contentType = contentType;
        answer.body = body;
        f.authenticateAnswer = answer;
        f.startRouter(std::nullopt);
        QVERIFY(f.failAuthentications(3));
        f.timer->advance(60s);
        QCOMPARE(f.desktop.kinds(), QStringList{kind});
        const RCDesktopNotifier::Notification &shown = f.desktop.shown.first();
        QVERIFY2(shown.body.contains(QStringLiteral("127.0.0.1:7650")), qPrintable(shown.body));
        QVERIFY2(shown.body.contains(named), qPrintable(shown.body));
        QVERIFY(shown.offersPreferences);
        // Only a refusal speaks of the password.
        QCOMPARE(shown.body.contains(QStringLiteral("password")), kind == QLatin1String("AuthenticationRefused"));
    }

    void refusedPasswordIsToldOncePerRunOfFailures()
    {
        EventFixture f;
        f.refusesPassword = true;
        f.startRouter(std::nullopt);
        QVERIFY(f.failAuthentications(4));
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("AuthenticationRefused")});
        QVERIFY(f.desktop.shown.first().offersPreferences);
        QCOMPARE(f.desktop.shown.first().category, QStringLiteral("network.error"));
        // Nothing stored: the notification names the stock password that was refused.
        QVERIFY2(f.desktop.shown.first().body.contains(QStringLiteral("stock API password “itoopie”")),
                 qPrintable(f.desktop.shown.first().body));

        // Unreachable for a while within the same run: still no second notice, and no loss either.
        f.routerGone = true;
        QVERIFY(f.failAuthentications(2));
        f.routerGone = false;
        QVERIFY(f.failAuthentications(2));
        QVERIFY(!f.router->isActive());
        QCOMPARE(f.desktop.shown.size(), 1);

        // The password mended: the run ends, quietly.
        f.refusesPassword = false;
        QVERIFY(f.bringRouterBack());
        QCOMPARE(f.desktop.shown.size(), 1);

        // The router restarts with another password: a new run, told again, and not as a loss.
        f.refusesPassword = true;
        QVERIFY(f.loseRouter());
        f.routerGone = false;
        QVERIFY(f.failAuthentications(3));
        f.timer->advance(60s);
        QCOMPARE(f.desktop.kinds(),
                 (QStringList{QStringLiteral("AuthenticationRefused"), QStringLiteral("AuthenticationRefused")}));
    }

    void changedCertificateIsToldOnce()
    {
        // A real TLS peer whose certificate is not the one pinned for this router.
        EventFixture f;
        RCJsonRpcTestServer server;
        server.setHandler(
            [](const RCJsonRpcTestServer::Request &) { return RCJsonRpcTestServer::Response::result(QJsonObject()); });
        RCRouterConnectionSettings settings;
        settings.setIdentifier(QStringLiteral("7E57AB1E-0000-4000-8000-000000000002"));
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(server.port());
        settings.setAuthToken(QStringLiteral("kept"));
        settings.setCertificateFingerprint(QString(64, QLatin1Char('a')));
        RCRouter router(settings, &f.credentials, nullptr, &f.center);
        router.setAuthRetryInterval(50ms);
        f.events->setRouter(&router);
        QSignalSpy failures(&router, &RCRouter::authenticationDidFail);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(failures.size() >= 3, 10000);
        QTRY_VERIFY(router.state() == RCRouter::State::WaitingAuthRetry);
        QCOMPARE(router.lastError()->code(), qint64(NSURLErrorServerCertificateUntrusted));
        QVERIFY(server.requests().isEmpty()); // nothing, the password least of all, went to the stranger
        f.timer->advance(60s);
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("CertificateChanged")});
        QVERIFY(f.desktop.shown.first().offersPreferences);
        router.terminate();
    }

    void certificateChangeWhileActiveIsNoLoss()
    {
        EventFixture f;
        QVERIFY(f.startActive());
        f.certificateChanged = true;
        QVERIFY(f.pollFails());
        QCOMPARE(f.desktop.kinds(), QStringList{QStringLiteral("CertificateChanged")});
        QVERIFY(f.failAuthentications(2)); // told once for the whole run of refusals
        QVERIFY(!f.timer->isActive());
        f.timer->advance(60s);
        QCOMPARE(f.desktop.shown.size(), 1);
    }

    void switchesDecideWhatIsSent_data()
    {
        QTest::addColumn<QString>("switchedOff");
        QTest::addColumn<QStringList>("expected");
        const QString lost = QStringLiteral("RouterLost");
        const QString back = QStringLiteral("RouterBack");
        const QString refused = QStringLiteral("AuthenticationRefused");
        const QString certificate = QStringLiteral("CertificateChanged");
        QTest::newRow("all on") << QString() << QStringList{lost, back, refused, certificate};
        // "Back" still follows a real loss when the loss itself was not to be told.
        QTest::newRow("lost off") << RCPreferences::notifyRouterLostKey << QStringList{back, refused, certificate};
        QTest::newRow("back off") << RCPreferences::notifyRouterBackKey << QStringList{lost, refused, certificate};
        QTest::newRow("refused off") << RCPreferences::notifyAuthenticationRefusedKey
                                     << QStringList{lost, back, certificate};
        QTest::newRow("certificate off") << RCPreferences::notifyCertificateChangedKey
                                         << QStringList{lost, back, refused};
        QTest::newRow("all off") << QStringLiteral("*") << QStringList();
    }

    void switchesDecideWhatIsSent()
    {
        QFETCH(QString, switchedOff);
        QFETCH(QStringList, expected);
        EventFixture f;
        QVERIFY(f.preferences.notifyRouterLost() && f.preferences.notifyRouterBack() &&
                f.preferences.notifyAuthenticationRefused() && f.preferences.notifyCertificateChanged());
        if (switchedOff == QLatin1String("*")) {
            f.preferences.setNotifyRouterLost(false);
            f.preferences.setNotifyRouterBack(false);
            f.preferences.setNotifyAuthenticationRefused(false);
            f.preferences.setNotifyCertificateChanged(false);
        } else if (!switchedOff.isEmpty()) {
            f.preferences.setBool(false, switchedOff);
        }

        QVERIFY(f.startActive());
        QVERIFY(f.loseRouter());
        QVERIFY(f.failAuthentications(1));
        f.timer->advance(10s);
        QVERIFY(f.bringRouterBack());
        f.refusesPassword = true;
        QVERIFY(f.loseRouter());
        f.routerGone = false;
        QVERIFY(f.failAuthentications(1));
        f.refusesPassword = false;
        QVERIFY(f.bringRouterBack());
        f.certificateChanged = true;
        QVERIFY(f.pollFails());
        QVERIFY(f.failAuthentications(1));
        QCOMPARE(f.desktop.kinds(), expected);
    }

    void switchesAreStoredWithTheOtherPreferences()
    {
        RCTestHome home;
        const QString file = home.configHome() + QStringLiteral("/Quillmere/Quillmere.conf");
        {
            RCPreferences preferences(file);
            QVERIFY(!preferences.hasStoredValue(RCPreferences::notifyRouterBackKey));
            preferences.setNotifyRouterBack(true); // the default: nothing to store
            QVERIFY(!preferences.hasStoredValue(RCPreferences::notifyRouterBackKey));
            preferences.setNotifyRouterBack(false);
            preferences.setNotifyCertificateChanged(false);
            preferences.synchronize();
        }
        RCPreferences reread(file);
        QVERIFY(reread.notifyRouterLost());
        QVERIFY(!reread.notifyRouterBack());
        QVERIFY(reread.notifyAuthenticationRefused());
        QVERIFY(!reread.notifyCertificateChanged());
    }

    void followsTheManagersSessionAndForgetsTheOldOne()
    {
        EventFixture f;
        RCRouterConnectionSettingsDatabase database(f.home.path() + QStringLiteral("/KnownRouterSettings.plist"),
                                                    &f.credentials);
        database.readSettings();
        RCRouterManager manager(f.preferences, database, &f.credentials, &f.network, &f.center);
        f.makeEvents(&manager);

        manager.startDefaultRouter();
        QTRY_VERIFY(manager.activeRouter() && manager.activeRouter()->isActive());
        QCOMPARE(f.events->router(), manager.activeRouter());

        f.routerGone = true;
        manager.activeRouter()->setWatched(true); // polls at once, and fails
        QTRY_VERIFY(!manager.activeRouter()->isActive());
        QVERIFY(f.timer->isActive());

        // Another port: another router, and the old one's outage is no news about it.
        f.preferences.setRouterPort(7651);
        QCOMPARE(f.events->router(), manager.activeRouter());
        QVERIFY(!f.timer->isActive());
        f.timer->advance(60s);
        f.routerGone = false;
        QTRY_VERIFY(manager.activeRouter()->isActive());
        QCOMPARE(f.desktop.kinds(), QStringList());

        manager.stopActiveRouter();
        QVERIFY(!f.events->router());
        f.events.reset();
    }
};

QTEST_GUILESS_MAIN(TestRCRouterEventNotifier)
#include "TestRCRouterEventNotifier.moc"
