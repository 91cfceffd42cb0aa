// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"
#include "api/RCRouterProxy.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCCredentialStore.h"
#include "session/RCRouter.h"

#include "RCLogCapture.h"
#include "RCRouterTestFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Script = RCScriptedTransport::Script;
// Drives a session through signing in, with scripted answers in place of a router, and checks what
// it sends, logs and waits for. A session with a stored token first tries it with Echo; without
// one, or when Echo is refused, it sends Authenticate with a password, and after a failure it
// waits on a timer before the next try. Where a test scripts answers or sets intervals, it does so
// before start(), then lets the event loop run through the QTRY macros. Locals that a handler
// captures by reference must outlive the session's last request.
Q_DECLARE_METATYPE(Script)

class TestRCRouterAuthentication : public QObject
{
    Q_OBJECT

private slots:
    void storedTokenIsValidatedWithEcho_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("token") << QStringLiteral("stored");
        QTest::newRow("empty string counts as a token") << QString(QLatin1String(""));
    }

    // The state is read straight after start(), before the event loop has run, so start() itself
    // must enter ValidatingToken. The exact parameters of the first request are compared, then the
    // absence of any Authenticate shows that a valid token is enough to become active.
    void storedTokenIsValidatedWithEcho()
    {
        QFETCH(QString, token);
        RCRouterTestFixture f;
        auto router = f.makeRouter(token);
        router->start();
        QCOMPARE(router->state(), std::optional(RCRouter::State::ValidatingToken));
        QTRY_VERIFY(router->isActive());
        QCOMPARE(f.network.requests().at(0).rpcMethod(), QStringLiteral("Echo"));
        QCOMPARE(f.network.requests().at(0).params(),
                 (QJsonObject{{QStringLiteral("Token"), token}, {QStringLiteral("Echo"), QStringLiteral("fnord")}}));
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), 0);
        QVERIFY(f.managerEvents.isEmpty()); // a valid token is not written again
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);
    }

    // An Echo refused with an error must lead on to a sign-in by password within the same start,
    // without an error left behind for the user to see.
    void failingEchoLeadsToOneAuthenticate()
    {
        RCRouterTestFixture f;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            // Echo alone is refused; the Authenticate that follows gets the fixture's default
            // answer, which supplies the new token.
            if (request.rpcMethod() == QLatin1String("Echo"))
                return Script::rpcError(-32003, QStringLiteral("Invalid token"));
            return f.defaultHandler(request);
        });
        auto router = f.makeRouter(QStringLiteral("expired"));
        router->start();
        QTRY_VERIFY(router->isActive());
        QCOMPARE(f.network.count(QStringLiteral("Authenticate")), 1);
        QVERIFY(!router->lastError());
        // The token from the sign-in has replaced "expired" in the settings, so a later start
        // would not try the refused one again.
        QCOMPARE(router->connectionSettings().authToken(), std::optional(QStringLiteral("new-token")));
    }

    // In the three failure rows a password is stored but cannot be read, so the stock password is
    // expected to go out instead. A locked keyring and one that did not answer in time both count
    // as locked; a failure with another code does not.
    void authenticatesWithTheKeyringPassword_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<int>("keyringFailure"); // an RCCredentialStoreErrorDomain code, 0 for none
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("locked");
        const QString stock = RCRouter::defaultPassword;
        QTest::newRow("stored") << std::optional(QStringLiteral("s3cret")) << 0 << QStringLiteral("s3cret") << false;
        QTest::newRow("none stored") << std::optional<QString>() << 0 << stock << false;
        QTest::newRow("keyring fails") << std::optional(QStringLiteral("s3cret")) << 1 << stock << false;
        QTest::newRow("keyring locked") << std::optional(QStringLiteral("s3cret"))
                                        << RCCredentialStore::keyringLockedCode << stock << true;
        QTest::newRow("keyring did not answer")
            << std::optional(QStringLiteral("s3cret")) << RCCredentialStore::timedOutCode << stock << true;
    }

    void authenticatesWithTheKeyringPassword()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(int, keyringFailure);
        QFETCH(QString, sent);
        QFETCH(bool, locked);
        RCRouterTestFixture f;
        // The service and account names are spelled out instead of taken from the constants, so
        // the "stored" row fails if the session starts looking under other names, where users'
        // existing passwords would not be found.
        if (stored)
            f.credentials.setPassword(QStringLiteral("org.quillmere.Quillmere"), QStringLiteral("RouterPassword"),
                                      *stored);
        if (keyringFailure)
            f.credentials.setFailure(RCError(RCCredentialStoreErrorDomain, keyringFailure, QStringLiteral("failed")));
        auto router = f.makeRouter();
        RCLogCapture log;
        // The spy has to exist before start(), because the first change of authenticatingChanged
        // is expected before start() returns.
        QSignalSpy authenticating(router.get(), &RCRouter::authenticatingChanged);
        router->start();
        QCOMPARE(authenticating.size(), 1);
        QVERIFY(router->isAuthenticating());
        QTRY_VERIFY(router->isActive());
        QCOMPARE(f.network.requests().at(0).params(),
                 (QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Password"), sent}}));
        // The manager hears of the new token before the session is active and before any polling.
        QCOMPARE(f.managerEvents, QStringList{QStringLiteral("updated token=new-token active=0 requests=1")});
        QCOMPARE(router->connectionSettings().authToken(), std::optional(QStringLiteral("new-token")));
        // Checked for the stock password as well as a stored one, since the loop looks for
        // whichever was sent.
        for (const auto &line : log.lines())
            QVERIFY2(!line.message.contains(sent), qPrintable(line.message)); // the password is never logged
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Connect to router...")));
        QVERIFY(log.contains(QtDebugMsg, QStringLiteral("Starting authentication")));
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Authentication succeeded")));
        QCOMPARE(router->keyringWasLocked(), locked);
        // The warning must appear exactly when keyringWasLocked() is set: missing it would leave
        // the fallback to the stock password unexplained, and showing it for another failure would
        // mislead.
        const bool saidLocked = std::any_of(log.lines().cbegin(), log.lines().cend(), [](const auto &line) {
            return line.type == QtWarningMsg && line.message.contains(QStringLiteral("The keyring is locked"));
        });
        QCOMPARE(saidLocked, locked);
    }

    // Three failures in a row leave the router information alone; the fourth announces its update
    // once. The handler refuses connections until the test clears the flag, so the same session
    // can then recover.
    void failuresCountUpToThreeThenDropRouterInfo()
    {
        RCRouterTestFixture f;
        bool fail = true;
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (fail && request.rpcMethod() == QLatin1String("Authenticate"))
                return Script::fail(QNetworkReply::ConnectionRefusedError);
            return f.defaultHandler(request);
        });
        auto router = f.makeRouter();
        QList<int> invalidations;
        QList<bool> errorSetBeforeWaiting;
        // Takes a sample each time an attempt ends, counting the notifications posted so far. The
        // error is sampled at the same moment, so a listener to this signal can rely on
        // lastError() being set already.
        connect(router.get(), &RCRouter::authenticatingChanged, this, [&](bool authenticating) {
            if (authenticating)
                return;
            invalidations << f.notifications(RCRouterDidUpdateRouterInfoNotification);
            errorSetBeforeWaiting << router->lastError().has_value();
        });
        RCLogCapture log;
        router->start();
        QTRY_COMPARE(invalidations.size(), 4);
        // The checks below run without returning to the event loop, so the next try, which will
        // succeed, cannot clear the last error before they have read it.
        fail = false;
        // The fourth failure in a row drops what the router told before.
        QCOMPARE(invalidations, (QList<int>{0, 0, 0, 1}));
        QCOMPARE(errorSetBeforeWaiting, (QList<bool>{true, true, true, true}));
        // A refused connection is reported with the code of NSURLErrorDomain for a host that
        // cannot be connected to.
        QCOMPARE(router->lastError()->code(), qint64(-1004));
        QVERIFY(!router->connectionSettings().authToken());
        QVERIFY(log.contains(QtCriticalMsg,
                             QStringLiteral("Authentication failed with error: Error Domain=NSURLErrorDomain "
                                            "Code=-1004 \"scripted failure\"")));
        // There was no token to drop.
        QVERIFY(!log.contains(QtInfoMsg, QStringLiteral("Invalidate existing auth token")));
        QVERIFY(log.contains(QtDebugMsg, QStringLiteral("Retry authentication...")));
        QTRY_VERIFY(router->isActive());
    }

    // Measures real time between two requests, unlike the back-off test below, which reads the
    // timer's interval and skips the wait.
    void retriesAboutTwoSecondsLater()
    {
        RCRouterTestFixture f;
        QList<qint64> sentAt;
        QElapsedTimer clock;
        clock.start();
        f.network.setHandler([&](const RCScriptedTransport::Request &) {
            sentAt << clock.elapsed();
            return Script::result(QJsonObject()); // i2pd's answer to a wrong password
        });
        auto router = f.makeRouter();
        router->setAuthRetryInterval(RCRouter::authRetryInterval);
        router->start();
        // The first wait alone takes 2 s, so the timeout is raised above the 5 s default of
        // QTRY_COMPARE to leave slack on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(sentAt.size(), 2, 10000);
        router->terminate();
        const qint64 gap = sentAt.at(1) - sentAt.at(0);
        // The lower bound shows that the session did wait; the upper one is wide because a loaded
        // machine may deliver the timer late.
        QVERIFY2(gap >= 1500 && gap <= 6000, qPrintable(QString::number(gap)));
        QCOMPARE(router->lastError()->domain(), RCJsonRpcErrorDomain);
        QVERIFY(!router->isActive());
    }

    // An hour without the router: the same failure every 2 s is written once a minute, and the log stays small.
    void anHourWithoutTheRouterLogsLittle()
    {
        RCRouterTestFixture f;
        int tries = 0;
        f.network.setHandler([&](const RCScriptedTransport::Request &) {
            ++tries;
            // Time is simulated: each try moves the injected clock on by 2 s, so 1800 tries make
            // 3600 s, the hour in question, while the real wait between tries is 1 ms.
            f.clock += std::chrono::seconds(2);
            return Script::fail(QNetworkReply::ConnectionRefusedError);
        });
        auto router = f.makeRouter(QStringLiteral("old token"));
        // The session must read the same clock that the handler moves. On real time the tries
        // would fall within a few moments and no summary per minute would come due.
        router->setTaskPoolTiming(std::chrono::milliseconds(10), [&f] { return f.clock; });
        router->setAuthRetryInterval(std::chrono::milliseconds(1));
        auto capture = std::make_unique<RCLogCapture>();
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(tries >= 1800, 60000);
        router->terminate();
        const QList<RCLogCapture::Line> lines = capture->lines();
        // The capture ends before the test's own qInfo() below; the lines were copied first
        // because they go with it.
        capture.reset();
        qsizetype bytes = 0;
        int failures = 0;
        for (const auto &line : lines) {
            // Debug lines are left out of both the size and the failure count.
            if (line.type == QtDebugMsg)
                continue;
            bytes += line.message.toUtf8().size() + 40; // the time, level and category a sink adds
            if (line.message.startsWith(QLatin1String("Authentication failed")))
                ++failures;
        }
        // At 2 s a try, 30 tries make a minute, so 1800 tries are shown as 60 min.
        qInfo("%d tries over %d min: %d failure lines, about %lld bytes", tries, tries / 30, failures,
              static_cast<long long>(bytes));
        QVERIFY(bytes < 20 * 1024);
        // The first failure in full, then a summary a minute.
        QVERIFY(failures >= 55 && failures <= 65);
        // At least one line must be a summary with a repeat count, which shows that the failures
        // were gathered and not merely dropped.
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const auto &line) {
            return line.type == QtCriticalMsg && line.message.endsWith(QLatin1String(" times in the last 60 s)"));
        }));
        // The token went with the first failure, and is not dropped again.
        QCOMPARE(std::count_if(
                     lines.cbegin(), lines.cend(),
                     [](const auto &line) { return line.message == QLatin1String("Invalidate existing auth token"); }),
                 1);
    }

    // The wait starts at 2 s and doubles with each further refusal up to a cap of 300 s: the
    // eighth gives 2 × 128 = 256 s, and the ninth would give 512 s and is cut to 300 s. No refusal
    // yet counts like the first.
    void refusalRetryInterval_data()
    {
        QTest::addColumn<quint64>("refusals");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("none yet") << quint64(0) << qint64(2);
        QTest::newRow("first") << quint64(1) << qint64(2);
        QTest::newRow("second") << quint64(2) << qint64(4);
        QTest::newRow("eighth") << quint64(8) << qint64(256);
        QTest::newRow("ninth, at the cap") << quint64(9) << qint64(300);
        // A doubling carried out a million times would overflow long before the end, so this row
        // requires the cap to hold for very large counts too.
        QTest::newRow("long after") << quint64(1000000) << qint64(300);
    }

    // The rule is a static function of the count and the base interval, so it can be checked
    // without a session or any waiting.
    void refusalRetryInterval()
    {
        QFETCH(quint64, refusals);
        QFETCH(qint64, seconds);
        QCOMPARE(RCRouterConnection::refusalRetryInterval(refusals, RCRouter::authRetryInterval),
                 std::chrono::milliseconds(std::chrono::seconds(seconds)));
    }

    // A refused password is tried again later and later (each try puts the password in the router's log);
    // a router that is not there is looked for every 2 s.
    void refusedPasswordIsBackedOff_data()
    {
        QTest::addColumn<Script>("answer");
        QTest::addColumn<QList<int>>("waits");
        // A refusal takes two forms: i2pd answers with a result that has no token, the Java router
        // with error -32001. The growing waits are expected for these two; error -32603 keeps the
        // steady 2 s, as does a refused connection.
        QTest::newRow("i2pd refuses") << Script::result(QJsonObject()) << QList<int>{2000, 4000, 8000, 16000};
        QTest::newRow("Java router refuses") << Script::rpcError(-32001, QStringLiteral("Invalid password provided."))
                                             << QList<int>{2000, 4000, 8000, 16000};
        QTest::newRow("nothing listens") << Script::fail(QNetworkReply::ConnectionRefusedError)
                                         << QList<int>{2000, 2000, 2000, 2000};
        QTest::newRow("other JSON-RPC error")
            << Script::rpcError(-32603, QStringLiteral("Internal error")) << QList<int>{2000, 2000, 2000, 2000};
    }

    void refusedPasswordIsBackedOff()
    {
        QFETCH(Script, answer);
        QFETCH(QList<int>, waits);
        RCRouterTestFixture f;
        f.network.setHandler([answer](const auto &) { return answer; });
        auto router = f.makeRouter();
        router->setAuthRetryInterval(RCRouter::authRetryInterval);
        QSignalSpy failures(router.get(), &RCRouter::authenticationDidFail);
        router->start();
        // Each round waits for one more failure, reads the interval of the running retry timer and
        // then calls retryNow(), so the 2 + 4 + 8 + 16 = 30 s are not really spent. The interval
        // must be read before retryNow(), which ends that wait.
        for (qsizetype round = 0; round < waits.size(); ++round) {
            QTRY_COMPARE(failures.size(), round + 1);
            QCOMPARE(router->state(), std::optional(RCRouter::State::WaitingAuthRetry));
            // The timer is found among the session's child objects as the first active one. This
            // relies on no other timer running while the session waits to retry; an additional one
            // could be picked by mistake.
            const auto timers = router->findChildren<QTimer *>();
            const auto waiting =
                std::find_if(timers.cbegin(), timers.cend(), [](QTimer *timer) { return timer->isActive(); });
            QVERIFY(waiting != timers.cend());
            QCOMPARE((*waiting)->interval(), waits.at(round));
            QVERIFY(router->nextAuthRetry().has_value());
            router->retryNow();
        }
        router->terminate();
    }

    // Waiting minutes after a refusal, the session signs in at once with a password stored meanwhile, and
    // learns again from the start how long to wait.
    void newPasswordIsTriedAtOnce()
    {
        RCRouterTestFixture f;
        QStringList passwords;
        // Accepts the single password "right" and answers others with i2pd's empty result, keeping
        // a list of what was sent.
        f.network.setHandler([&](const RCScriptedTransport::Request &request) {
            if (request.rpcMethod() != QLatin1String("Authenticate"))
                return f.defaultHandler(request);
            const QString password = request.params().value(QLatin1String("Password")).toString();
            passwords << password;
            return password == QLatin1String("right") ? f.defaultHandler(request) : Script::result(QJsonObject());
        });
        auto router = f.makeRouter();
        router->setAuthRetryInterval(RCRouter::authRetryInterval);
        QSignalSpy failures(router.get(), &RCRouter::authenticationDidFail);
        router->start();
        QTRY_COMPARE(failures.size(), 1);
        // Nothing is stored yet, so the refused password was the stock one; the flag turns true
        // once the stored password has been sent.
        QVERIFY(!router->sentStoredPassword());
        // Calling retryNow() twice brings the count to three refusals without sitting through the
        // 2 s and 4 s waits.
        router->retryNow();
        QTRY_COMPARE(failures.size(), 2);
        router->retryNow();
        QTRY_COMPARE(failures.size(), 3);
        // The next try is 8 s away; the new password goes out long before.
        f.credentials.setPassword(RCApplicationIdentifier, RCRouter::passwordAccount, QStringLiteral("right"));
        // The timeout of 4 s is shorter than the pending 8 s wait, so success within it cannot
        // come from the retry timer and must follow from the change in the credential store.
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 4000);
        // Three refused tries and one with the new password: storing it triggers a single attempt.
        QCOMPARE(passwords.size(), 4);
        QCOMPARE(passwords.last(), QStringLiteral("right"));
        QVERIFY(router->sentStoredPassword());
        router->terminate();
    }

    // A coarse timer may end a 2 s wait up to 100 ms early or late; the retry has no such slack.
    void retryWaitsOnAPreciseTimer()
    {
        // A refused connection leaves the session waiting on its retry timer, which is then looked
        // up among its children to read both interval and type.
        RCRouterTestFixture f;
        f.network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        auto router = f.makeRouter();
        router->setAuthRetryInterval(RCRouter::authRetryInterval);
        router->start();
        QTRY_COMPARE(router->state(), std::optional(RCRouter::State::WaitingAuthRetry));
        const auto timers = router->findChildren<QTimer *>();
        const auto waiting =
            std::find_if(timers.cbegin(), timers.cend(), [](QTimer *timer) { return timer->isActive(); });
        QVERIFY(waiting != timers.cend());
        QCOMPARE((*waiting)->interval(), 2000);
        QCOMPARE((*waiting)->timerType(), Qt::PreciseTimer);
        router->terminate();
    }

    void terminateWhileWaitingToRetrySendsNothingMore()
    {
        RCRouterTestFixture f;
        f.network.setHandler([](const auto &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        auto router = f.makeRouter();
        router->setAuthRetryInterval(std::chrono::milliseconds(200));
        router->start();
        QTRY_COMPARE(router->state(), std::optional(RCRouter::State::WaitingAuthRetry));
        // Capturing starts after the wait has begun, so the log holds what terminate() and the
        // time after it produce.
        RCLogCapture log;
        router->terminate();
        // Counted after terminate(), then compared after 400 ms, twice the retry interval, by
        // which time a timer left running would have sent another request.
        const auto sent = f.network.requests().size();
        QTest::qWait(400);
        QCOMPARE(f.network.requests().size(), sent);
        // The wait ends with the session: no retry comes to a session that is gone.
        QVERIFY(!log.contains(QtWarningMsg, QStringLiteral("Event has been ignored")));
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Stop polling router")));
    }

    // A host text that contains a path and a question mark must not be turned into a URL to
    // somewhere else. The session reports the bad-URL code -1000 without handing a request to the
    // transport.
    void badHostFailsAsTransportFailure()
    {
        RCRouterTestFixture f;
        auto router = f.makeRouter(std::nullopt, QStringLiteral("evil.example/path?"), 7650);
        router->start();
        QTRY_VERIFY(router->lastError().has_value());
        QCOMPARE(router->lastError()->domain(), NSURLErrorDomain);
        QCOMPARE(router->lastError()->code(), qint64(-1000));
        QVERIFY(f.network.requests().isEmpty());
        router->terminate();
    }

    // The rows cover addresses and names in both groups: three hosts elsewhere, where nothing may
    // be sent, and three spellings of this computer, where plain HTTP is accepted.
    void plainHttpToAnotherComputerSendsNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("sent");
        QTest::newRow("LAN address") << QStringLiteral("192.168.1.20") << false;
        QTest::newRow("name") << QStringLiteral("router.example.org") << false;
        QTest::newRow("IPv6 address") << QStringLiteral("2001:db8::1") << false;
        QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("localhost") << QStringLiteral("localhost") << true;
        QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << true;
    }

    // Refused like any other connection error, with a reason the banner can show, and retried.
    void plainHttpToAnotherComputerSendsNothing()
    {
        QFETCH(QString, host);
        QFETCH(bool, sent);
        RCRouterTestFixture f;
        RCRouterConnectionSettings settings;
        settings.setIdentifier(QStringLiteral("I"));
        settings.setHost(host);
        settings.setPort(7657);
        settings.setEndpointForm(RCRouterEndpointForm::HttpJsonRpc);
        settings.setCertificateFingerprint(QStringLiteral("ab12")); // a pin of an earlier HTTPS use stays out
        // Built directly from the settings because the test needs its own host, endpoint form and
        // fingerprint. It is declared after the fixture, so it is destroyed before the store,
        // network and notification center it points to.
        RCRouter router(settings, &f.credentials, &f.network, &f.center);
        router.setAuthRetryInterval(std::chrono::milliseconds(50));
        QSignalSpy failures(&router, &RCRouter::authenticationDidFail);
        router.start();
        // For a loopback host the scheme has to stay http despite the stored fingerprint, and the
        // path has to be the one of the chosen endpoint form.
        if (sent) {
            QTRY_VERIFY(router.isActive());
            QCOMPARE(f.network.requests().first().url.scheme(), QStringLiteral("http"));
            QCOMPARE(f.network.requests().first().url.path(), QStringLiteral("/jsonrpc/"));
            return;
        }
        // A second failure shows that the refusal does not end the session: it goes on retrying,
        // here every 50 ms, and still sends nothing.
        QTRY_VERIFY(failures.size() >= 2);
        QVERIFY(f.network.requests().isEmpty());
        QCOMPARE(router.lastError()->domain(), NSURLErrorDomain);
        QCOMPARE(router.lastError()->code(), qint64(NSURLErrorAppTransportSecurityRequiresSecureConnection));
        QVERIFY(router.lastError()->description()->contains(QStringLiteral("unencrypted")));
        router.terminate();
    }
};

QTEST_GUILESS_MAIN(TestRCRouterAuthentication)
#include "TestRCRouterAuthentication.moc"
