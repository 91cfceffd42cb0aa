// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"
#include "api/RCRouterProxy.h"

#include "RCCallOutcome.h"
#include "RCJsonRpcTestServer.h"

#include <QTest>

using Response = RCJsonRpcTestServer::Response;

namespace {

// Runs the proxy's calls against an in-process server and checks both ends: the method and
// parameters the server recorded, and the outcome that reached the callbacks. Each test builds its
// own server and proxy, so tokens and recorded requests don't carry over between tests. A call is
// asynchronous, so a test waits for its outcome before it reads the request log. The two helpers
// put key lists in one order so that they compare as sets.
QStringList sortedKeys(QJsonObject params)
{
    QStringList keys = params.keys();
    keys.sort();
    return keys;
}

// Takes the list by value, so sorting leaves the caller's row data in its written order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Where a test sets no handler, the server's default reply is used; tests that depend on the shape
// of the result install their own handler before the first call.
class TestRCRouterProxy : public QObject
{
    Q_OBJECT

private slots:
    void routerInfoParams_data()
    {
        QTest::addColumn<quint64>("options");
        QTest::addColumn<QStringList>("keys");
        const QString token = QStringLiteral("Token");
        // With no option bit set the request still goes out, carrying the token and nothing else.
        QTest::newRow("0") << quint64(0) << QStringList{token};
        // One bit can ask for two keys: bit 3 (value 8) adds both the inbound and the outbound
        // bandwidth.
        QTest::newRow("8") << quint64(8)
                           << QStringList{token, QStringLiteral("i2p.router.net.bw.inbound.15s"),
                                          QStringLiteral("i2p.router.net.bw.outbound.15s")};
        // 1015 is 1023 - 8, that is bits 0 to 9 without bit 3. Those nine bits give the nine keys
        // below, besides the token.
        QTest::newRow("1015") << quint64(1015)
                              << QStringList{token,
                                             QStringLiteral("i2p.router.status"),
                                             QStringLiteral("i2p.router.uptime"),
                                             QStringLiteral("i2p.router.version"),
                                             QStringLiteral("i2p.router.net.status"),
                                             QStringLiteral("i2p.router.netdb.activepeers"),
                                             QStringLiteral("i2p.router.netdb.fastpeers"),
                                             QStringLiteral("i2p.router.netdb.highcapacitypeers"),
                                             QStringLiteral("i2p.router.netdb.knownpeers"),
                                             QStringLiteral("i2p.router.net.tunnels.participating")};
        // Bit 10 is the highest one with a meaning here, and like bit 3 it yields two keys.
        QTest::newRow("1024: the totals") << quint64(1024)
                                          << QStringList{token, QStringLiteral("i2p.router.net.total.received.bytes"),
                                                         QStringLiteral("i2p.router.net.total.sent.bytes")};
        // Bits 11, 12 and 63 add no key; only the 1 in the mask does, which is the status.
        QTest::newRow("bits above 10 ignored")
            << quint64(2048 | 4096 | (quint64(1) << 63) | 1) << QStringList{token, QStringLiteral("i2p.router.status")};
    }

    void routerInfoParams()
    {
        QFETCH(quint64, options);
        QFETCH(QStringList, keys);
        RCJsonRpcTestServer server;
        // The reply holds a key that was never asked for, so the test also shows that the result
        // object is handed on as received, not filtered by the options.
        server.setHandler([](const auto &) { return Response::result(QJsonObject{{QStringLiteral("k"), 1}}); });
        RCRouterProxy proxy(server.url(), QStringLiteral("tok"));
        proxy.client()->setPinnedCertificateFingerprint(server.fingerprint());
        RCCallOutcome<QJsonObject> outcome;
        proxy.routerInfoWithOptions(options, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.value, std::optional(QJsonObject{{QStringLiteral("k"), 1}}));
        const QJsonObject params = server.requests().value(0).params();
        QCOMPARE(server.requests().value(0).rpcMethod(), QStringLiteral("RouterInfo"));
        QCOMPARE(sortedKeys(params), sorted(keys));
        QCOMPARE(params.value(QLatin1String("Token")), QJsonValue(QStringLiteral("tok")));
        // The key sets already match at this point; this loop checks the values. The token is
        // skipped because it carries a real value, compared above.
        for (const QString &key : keys) {
            if (key != QLatin1String("Token"))
                QCOMPARE(params.value(key), QJsonValue(QString()));
        }
    }

    void routerManagerParams_data()
    {
        QTest::addColumn<quint64>("action");
        QTest::addColumn<QString>("key");
        // Zero is an action of its own, not a "do nothing" value.
        QTest::newRow("0") << quint64(0) << QStringLiteral("RestartGraceful");
        QTest::newRow("1") << quint64(1) << QStringLiteral("Restart");
        QTest::newRow("2") << quint64(2) << QStringLiteral("ShutdownGraceful");
        QTest::newRow("3") << quint64(3) << QStringLiteral("Shutdown");
        // An unknown action is still sent and still succeeds, but with no action key: the empty
        // column makes the test expect the token alone.
        QTest::newRow("7") << quint64(7) << QString();
    }

    void routerManagerParams()
    {
        QFETCH(quint64, action);
        QFETCH(QString, key);
        RCJsonRpcTestServer server;
        RCRouterProxy proxy(server.url(), QStringLiteral("tok"));
        RCCallOutcome<QJsonObject> outcome;
        proxy.routerManagerWithAction(action, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        QVERIFY(outcome.value);
        const QJsonObject params = server.requests().value(0).params();
        QCOMPARE(server.requests().value(0).rpcMethod(), QStringLiteral("RouterManager"));
        QStringList expected{QStringLiteral("Token")};
        if (!key.isEmpty())
            expected << key;
        // Comparing the whole key set also catches a second action key sent along with the right
        // one.
        QCOMPARE(sortedKeys(params), sorted(expected));
    }

    void authenticateTakesOverTheToken()
    {
        RCJsonRpcTestServer server;
        // Answers by method: a login gets a new token, and other calls get their Echo parameter
        // back as the Result.
        server.setHandler([](const RCJsonRpcTestServer::Request &request) {
            if (request.rpcMethod() == QLatin1String("Authenticate"))
                return Response::result(
                    QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("new")}});
            return Response::result(
                QJsonObject{{QStringLiteral("Result"), request.params().value(QLatin1String("Echo"))}});
        });
        // Starts without a token, so the one seen later can only come from the login reply.
        RCRouterProxy proxy(server.url(), std::nullopt);
        qint64 version = -1;
        QString token;
        bool failed = false;
        // The success callback takes two arguments, the version and the token, so plain locals
        // collect them here.
        proxy.authenticate(
            1, QStringLiteral("pässword"),
            [&](qint64 v, const QString &t) {
                version = v;
                token = t;
            },
            [&](const RCError &) { failed = true; });
        // Waiting for either outcome ends the wait at once on a failure; the comparisons below
        // then fail on the version, still -1.
        QTRY_VERIFY(!token.isEmpty() || failed);
        QCOMPARE(version, qint64(1));
        QCOMPARE(token, QStringLiteral("new"));
        QCOMPARE(proxy.authToken(), std::optional(QStringLiteral("new")));
        const QJsonObject params = server.requests().value(0).params();
        // The whole object is compared, so a Token parameter in the login request would fail. The
        // "ä" checks that non-ASCII text survives the trip through JSON.
        QCOMPARE(params,
                 (QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Password"), QStringLiteral("pässword")}}));
        // Qt reports any JSON number as a double, so this holds for 1 and would not for the string
        // "1".
        QVERIFY(params.value(QLatin1String("API")).isDouble());

        // The outer optional tells whether success was reported, the inner one whether the reply
        // held a string.
        RCCallOutcome<std::optional<QString>> echo;
        proxy.echoWithString(QStringLiteral("fnord"), echo.success(), echo.failure());
        QVERIFY(echo.wait());
        QCOMPARE(echo.value, std::optional(std::optional(QStringLiteral("fnord"))));
        // Request 0 was the login; request 1 is the echo, which must already carry the new token.
        QCOMPARE(server.requests().value(1).params().value(QLatin1String("Token")), QJsonValue(QStringLiteral("new")));
    }

    void authenticateWithoutTokenFails_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::newRow("empty result (i2pd, wrong password)") << QJsonValue(QJsonObject());
        // A number is not converted to the string "5"; it counts as no token.
        QTest::newRow("token not a string") << QJsonValue(QJsonObject{{QStringLiteral("Token"), 5}});
        QTest::newRow("result not an object") << QJsonValue(QStringLiteral("tok"));
    }

    void authenticateWithoutTokenFails()
    {
        QFETCH(QJsonValue, result);
        RCJsonRpcTestServer server;
        server.setHandler([&](const auto &) { return Response::result(result); });
        // Begins with a token in place, to see that a failed login does not overwrite it.
        RCRouterProxy proxy(server.url(), QStringLiteral("old"));
        bool succeeded = false;
        std::optional<RCError> error;
        proxy.authenticate(
            1, QStringLiteral("x"), [&](qint64, const QString &) { succeeded = true; },
            [&](const RCError &e) { error = e; });
        QTRY_VERIFY(error || succeeded);
        // One of the two was set by the wait above, so ruling out success guarantees that the
        // error can be dereferenced below.
        QVERIFY(!succeeded);
        QCOMPARE(error->domain(), RCJsonRpcErrorDomain);
        QCOMPARE(error->code(), qint64(0));
        QVERIFY(error->description());
        QCOMPARE(proxy.authToken(), std::optional(QStringLiteral("old")));
    }

    // A reply that is valid JSON-RPC but whose result is a bare string must end in the failure
    // callback, for the router info and the echo alike.
    void nonObjectResultsFail()
    {
        RCJsonRpcTestServer server;
        server.setHandler([](const auto &) { return Response::result(QStringLiteral("a string")); });
        RCRouterProxy proxy(server.url(), QStringLiteral("t"));
        RCCallOutcome<QJsonObject> info;
        proxy.routerInfoWithOptions(1015, info.success(), info.failure());
        QVERIFY(info.wait());
        QCOMPARE(info.error->description(), std::optional(QStringLiteral("Unknown JSON-RPC Response")));
        RCCallOutcome<std::optional<QString>> echo;
        proxy.echoWithString(QStringLiteral("x"), echo.success(), echo.failure());
        QVERIFY(echo.wait());
        QCOMPARE(echo.error->code(), qint64(0));
    }

    // An absent Result is a success with an empty inner optional, unlike a result that is no
    // object, which fails.
    void echoWithoutResultMember()
    {
        RCJsonRpcTestServer server;
        RCRouterProxy proxy(server.url(), QStringLiteral("t"));
        RCCallOutcome<std::optional<QString>> echo;
        proxy.echoWithString(QStringLiteral("x"), echo.success(), echo.failure());
        QVERIFY(echo.wait());
        QVERIFY(echo.value);
        QVERIFY(!echo.value->has_value());
    }
};

QTEST_GUILESS_MAIN(TestRCRouterProxy)
#include "TestRCRouterProxy.moc"
