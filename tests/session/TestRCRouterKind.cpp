// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCRouterProxy.h"
#include "session/RCRouter.h"
#include "session/RCRouterKindDetector.h"

#include "RCRouterTestFixture.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using Script = RCScriptedTransport::Script;

namespace {

// The rows below use these keys to drop or overwrite one value in a canned answer. The spelling
// has to match the JSON exactly, or with() would add a new member and leave the old signal in
// place.
const QString statusKey = QStringLiteral("i2p.router.status");
const QString fastKey = QStringLiteral("i2p.router.netdb.fastpeers");
const QString highCapacityKey = QStringLiteral("i2p.router.netdb.highcapacitypeers");
const QString knownKey = QStringLiteral("i2p.router.netdb.knownpeers");
const QString netStatusKey = QStringLiteral("i2p.router.net.status");

// The keys of the session's status request.
QStringList statusRequestKeys()
{
    // The rows that read an i2pd from absent peer counts depend on this list naming the fast and
    // high-capacity keys: a missing value says something only if it was asked for.
    return RCRouterProxy::routerInfoKeys(1015);
}

// The status answers of each router as they come over the wire.
QJsonObject i2pdAnswer()
{
    // Two signals mark this router: the status is a number held in a string, "0", and the fast and
    // high-capacity counts are absent although known peers, 1432, is there.
    return QJsonDocument::fromJson(R"({"i2p.router.net.status":1,"i2p.router.netdb.activepeers":27,
        "i2p.router.netdb.knownpeers":1432,"i2p.router.net.tunnels.participating":3,
        "i2p.router.status":"0","i2p.router.uptime":421000,"i2p.router.version":"2.45.1"})")
        .object();
}

QJsonObject javaAnswer()
{
    // Here both signals point the other way: the status is a sentence, and the fast (30) and
    // high-capacity (40) counts come along with the known peers.
    return QJsonDocument::fromJson(R"({"i2p.router.net.status":0,"i2p.router.netdb.activepeers":120,
        "i2p.router.netdb.fastpeers":30,"i2p.router.netdb.highcapacitypeers":40,"i2p.router.netdb.knownpeers":3000,
        "i2p.router.net.tunnels.participating":50,"i2p.router.status":"Accepting tunnels",
        "i2p.router.uptime":421000,"i2p.router.version":"2.4.0"})")
        .object();
}

// Takes the answer by value and returns the changed copy, so calls can be nested to change several
// members without touching the canned answer.
QJsonObject with(QJsonObject answer, const QString &key, const QJsonValue &value)
{
    // Undefined takes the member out, while Null stays in as a member whose value is null. The row
    // with null counts needs that difference.
    if (value.isUndefined())
        answer.remove(key);
    else
        answer.insert(key, value);
    return answer;
}

// A router of one kind on the scripted network: its status answers, its way with a wrong password, and
// its unreadable answer to commands.
void scriptRouter(RCRouterTestFixture &f, RCRouterKind kind, const QString &password = QStringLiteral("right"))
{
    // The handler outlives this call, so kind and password are captured by value. The fixture is
    // captured by reference, as the handler is kept in its own network.
    f.network.setHandler([&f, kind, password](const RCScriptedTransport::Request &request) {
        const QString method = request.rpcMethod();
        // This check comes before the others, so a wrong password does not reach the default
        // handler. A request without a password reads as an empty string and is refused in the
        // same way.
        if (method == QLatin1String("Authenticate") &&
            request.params().value(QLatin1String("Password")).toString() != password) {
            // An i2pd refuses with a successful result that holds no token, the Java router with a
            // JSON-RPC error. These are the two cases that kindFromAuthenticationError tells
            // apart.
            if (kind == RCRouterKind::I2pd)
                return Script::result(QJsonObject());
            return Script::rpcError(-32001, QStringLiteral("Invalid password provided."));
        }
        // A request that names the status gets the whole canned answer, whatever other keys it
        // lists. A RouterInfo request without that key, such as a plain bandwidth sample, falls
        // through to the default handler.
        if (method == QLatin1String("RouterInfo") && request.params().contains(QLatin1String("i2p.router.status")))
            return Script::result(kind == RCRouterKind::I2pd ? i2pdAnswer() : javaAnswer());
        if (method == QLatin1String("RouterManager") && kind == RCRouterKind::I2pd) {
            Script unreadable;
            // "Shutdown" has a colon but no value, so a JSON parser has to reject the whole body.
            // It is written as raw text because a QJsonObject could not hold it.
            unreadable.body = R"({"id":1,"result":{"Shutdown":},"jsonrpc":"2.0"})";
            return unreadable;
        }
        return f.defaultHandler(request);
    });
}

} // namespace

// Tests how the router's kind is found and what the session does with it. The first two tests give
// the detector single answers and errors, with no session involved. The others run a session
// against scriptRouter() and follow the kind from the first status answer or a refused sign-in to
// its effects: which keys the polls ask for, whether a restart is sent, and how the answer to a
// shutdown is taken. They wait until the kind is known before testing its effects, since an
// unknown kind is treated differently.
class TestRCRouterKind : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an answer with the keys that were requested, because the same answer can lead
    // to another kind when the request was shorter.
    void kindFromRouterInfo_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<RCRouterKind>("kind");

        const QStringList all = statusRequestKeys();
        QTest::newRow("i2pd 2.45") << i2pdAnswer() << all << RCRouterKind::I2pd;
        QTest::newRow("Java router") << javaAnswer() << all << RCRouterKind::JavaI2P;
        // A plain number counts like the number in a string: the type of the JSON value does not
        // matter, only that it is no sentence.
        QTest::newRow("i2pd, status as a number") << with(i2pdAnswer(), statusKey, 1) << all << RCRouterKind::I2pd;
        QTest::newRow("Java router, status while starting")
            << with(javaAnswer(), statusKey, QStringLiteral("Rejecting tunnels: Starting up")) << all
            << RCRouterKind::JavaI2P;
        // Version numbers look alike: they decide nothing.
        QTest::newRow("version only") << QJsonObject{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")}}
                                      << all << RCRouterKind::Unknown;
        QTest::newRow("empty answer") << QJsonObject() << all << RCRouterKind::Unknown;
        QTest::newRow("bandwidth answer") << QJsonObject{{QStringLiteral("i2p.router.net.bw.inbound.15s"), 10.0}}
                                          << RCRouterProxy::routerInfoKeys(8) << RCRouterKind::Unknown;
        // Without a status the peer counts decide: known peers is there, the other two were asked
        // for and did not come, so it is an i2pd.
        QTest::newRow("no status, peers without fast and high-capacity")
            << with(i2pdAnswer(), statusKey, QJsonValue::Undefined) << all << RCRouterKind::I2pd;
        QTest::newRow("no status, all peer counts")
            << with(javaAnswer(), statusKey, QJsonValue::Undefined) << all << RCRouterKind::JavaI2P;
        // The same answer as in the row for an i2pd without status, but the request did not name
        // the two counts. Their absence then proves nothing.
        QTest::newRow("fast and high-capacity not asked for")
            << with(i2pdAnswer(), statusKey, QJsonValue::Undefined) << QStringList{knownKey, netStatusKey}
            << RCRouterKind::Unknown;
        // High-capacity (40) is left and fast is gone. That fits neither router, so the kind stays
        // open.
        QTest::newRow("only one of fast and high-capacity")
            << with(with(javaAnswer(), statusKey, QJsonValue::Undefined), fastKey, QJsonValue::Undefined) << all
            << RCRouterKind::Unknown;
        // From the inside out: the status is removed, then both counts are set to null. Known
        // peers, 3000, remains, so the answer reads like that of an i2pd.
        QTest::newRow("null counts read as missing")
            << with(with(with(javaAnswer(), statusKey, QJsonValue::Undefined), fastKey, QJsonValue::Null),
                    highCapacityKey, QJsonValue::Null)
            << all << RCRouterKind::I2pd;
        // Signals that disagree decide nothing.
        QTest::newRow("numeric status with fast peers")
            << with(javaAnswer(), statusKey, QStringLiteral("0")) << all << RCRouterKind::Unknown;
        QTest::newRow("sentence without fast peers")
            << with(i2pdAnswer(), statusKey, QStringLiteral("Accepting tunnels")) << all << RCRouterKind::Unknown;
        QTest::newRow("empty status text, all peer counts")
            << with(javaAnswer(), statusKey, QString()) << all << RCRouterKind::JavaI2P;
        QTest::newRow("status not asked for")
            << with(javaAnswer(), fastKey, QJsonValue::Undefined) << QStringList{knownKey} << RCRouterKind::Unknown;
    }

    void kindFromRouterInfo()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QStringList, requested);
        QFETCH(RCRouterKind, kind);
        QCOMPARE(RCRouterKindDetector::kindFromRouterInfo(answer, requested), kind);
    }

    void kindFromAuthenticationError_data()
    {
        QTest::addColumn<RCError>("error");
        QTest::addColumn<RCRouterKind>("kind");
        QTest::newRow("result without a token") << RCRouterProxy::missingTokenError() << RCRouterKind::I2pd;
        QTest::newRow("-32001") << RCError(RCJsonRpcErrorDomain, -32001, QStringLiteral("Invalid password provided."))
                                << RCRouterKind::JavaI2P;
        // The code alone cannot stand for a missing token, since a router may send code 0 in an
        // error of its own.
        QTest::newRow("other JSON-RPC error, same code as no token")
            << RCError(RCJsonRpcErrorDomain, 0, QStringLiteral("Unknown Error")) << RCRouterKind::Unknown;
        // Domain and code have to match together: the same number from the URL loading domain is
        // no answer of a router.
        QTest::newRow("-32001 of another domain") << RCError(NSURLErrorDomain, -32001) << RCRouterKind::Unknown;
        QTest::newRow("connection refused")
            << RCError(NSURLErrorDomain, NSURLErrorCannotConnectToHost) << RCRouterKind::Unknown;
    }

    void kindFromAuthenticationError()
    {
        QFETCH(RCError, error);
        QFETCH(RCRouterKind, kind);
        QCOMPARE(RCRouterKindDetector::kindFromAuthenticationError(error), kind);
    }

    // The session learns the kind from its first status answer, tells it once, and keeps it through answers
    // that say nothing.
    void sessionKeepsTheKind_data()
    {
        QTest::addColumn<RCRouterKind>("kind");
        QTest::newRow("i2pd") << RCRouterKind::I2pd;
        QTest::newRow("Java router") << RCRouterKind::JavaI2P;
    }

    void sessionKeepsTheKind()
    {
        QFETCH(RCRouterKind, kind);
        // Declared before the router and so destroyed after it: the session sends its requests
        // through the fixture's network.
        RCRouterTestFixture f;
        scriptRouter(f, kind);
        auto router = f.makeRouter(QStringLiteral("valid"));
        // Set up before start(), so that the first change from Unknown is counted too.
        QSignalSpy changes(router.get(), &RCRouter::routerKindChanged);
        QCOMPARE(router->routerKind(), RCRouterKind::Unknown);
        // An unknown kind still allows a restart; it is withheld only once the router is known to
        // be an i2pd.
        QVERIFY(router->canRestartRouter());
        router->start();
        QTRY_COMPARE(router->routerKind(), kind);
        QCOMPARE(router->canRestartRouter(), kind != RCRouterKind::I2pd);

        // Answers that say nothing, or contradict themselves, keep the kind.
        f.network.setHandler(f.defaultHandler);
        QVERIFY(f.answerRouterInfo(*router, QJsonObject()));
        // "0" beside 30 fast peers reads as Unknown, and an Unknown must not replace a kind
        // already found.
        QVERIFY(f.answerRouterInfo(*router, with(javaAnswer(), statusKey, QStringLiteral("0"))));
        QCOMPARE(router->routerKind(), kind);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().value<RCRouterKind>(), kind);

        // Another router behind the same address: the session follows it.
        const bool wasI2pd = kind == RCRouterKind::I2pd;
        // A clear answer of the other kind does replace it, so the kind is not fixed for the life
        // of the session.
        QVERIFY(f.answerRouterInfo(*router, wasI2pd ? javaAnswer() : i2pdAnswer()));
        QCOMPARE(router->routerKind(), wasI2pd ? RCRouterKind::JavaI2P : RCRouterKind::I2pd);
        QCOMPARE(changes.size(), 2);
    }

    // An i2pd logs an error for every key it does not know: once the kind is known, the polls ask an i2pd
    // only for what it reports, and the Java router for every value.
    void pollsAskOnlyWhatTheKindReports_data()
    {
        QTest::addColumn<RCRouterKind>("kind");
        QTest::addColumn<bool>("asksForFastPeers");
        QTest::newRow("i2pd") << RCRouterKind::I2pd << false;
        QTest::newRow("Java router") << RCRouterKind::JavaI2P << true;
    }

    void pollsAskOnlyWhatTheKindReports()
    {
        QFETCH(RCRouterKind, kind);
        QFETCH(bool, asksForFastPeers);
        RCRouterTestFixture f;
        scriptRouter(f, kind);
        // Watched from the start: the kind is told by the answer of the watched poll itself.
        auto router = f.makeRouter(QStringLiteral("valid"));
        // The pool ticks every 10 ms of real time but reads the fixture's clock, so polls fall due
        // only when the test advances it.
        router->setTaskPoolTiming(std::chrono::milliseconds(10), [&f] { return f.clock; });
        router->setWatched(true);
        router->start();
        QTRY_COMPARE(router->routerKind(), kind);
        // Two rounds show that the choice of keys lasts from poll to poll.
        for (int round = 0; round < 2; ++round) {
            // Drops the earlier requests, among them the first poll, which went out while the kind
            // was still unknown.
            f.network.clearRequests();
            // A watched session asks for the status every two seconds, so three seconds make the
            // next poll due.
            f.advance(std::chrono::seconds(3));
            // Searches the requests anew at each call, so QTRY_VERIFY can wait for the poll to
            // arrive. Looking for the status key passes over requests for bandwidth alone.
            const auto statusRequest = [&] {
                for (const auto &request : f.network.requests()) {
                    if (request.rpcMethod() == QLatin1String("RouterInfo") && request.params().contains(statusKey))
                        return std::optional(request.params());
                }
                return std::optional<QJsonObject>();
            };
            QTRY_VERIFY(statusRequest());
            QCOMPARE(statusRequest()->contains(fastKey), asksForFastPeers);
            QCOMPARE(statusRequest()->contains(highCapacityKey), asksForFastPeers);
            // Known peers is asked of both kinds: the list is shortened, not emptied.
            QVERIFY(statusRequest()->contains(knownKey));
        }
    }

    void wrongPasswordTellsTheKind_data() { sessionKeepsTheKind_data(); }

    void wrongPasswordTellsTheKind()
    {
        QFETCH(RCRouterKind, kind);
        RCRouterTestFixture f;
        // The scripted router expects a password the session does not have, so each sign-in is
        // refused.
        scriptRouter(f, kind, QStringLiteral("not the stored one"));
        auto router = f.makeRouter();
        router->start();
        QTRY_VERIFY(router->lastError());
        // Compared without waiting: the kind has to be set by the time the error can be seen.
        QCOMPARE(router->routerKind(), kind);
        QVERIFY(!router->isActive());
        router->terminate();
    }

    // i2pd has no restart: none is sent, and the session's status stays where it was.
    void restartIsNotSentToI2pd()
    {
        RCRouterTestFixture f;
        scriptRouter(f, RCRouterKind::I2pd);
        auto router = f.makeRouter(QStringLiteral("valid"));
        router->start();
        // The restarts must come after this wait, because a session of unknown kind would still
        // allow them.
        QTRY_COMPARE(router->routerKind(), RCRouterKind::I2pd);
        router->restartRouterGracefully(true);
        router->restartRouterGracefully(false);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Idle);
        // Lets the event loop run, so that a command sent by mistake would show up in the count. A
        // zero read at once would prove little.
        QTest::qWait(50);
        QCOMPARE(f.network.count(QStringLiteral("RouterManager")), 0);
        router->terminate();
    }

    // i2pd answers "Shutdown" with invalid JSON and stops: the session reports the router gone, not the
    // unreadable answer.
    void unreadableShutdownAnswerIsNoError()
    {
        RCRouterTestFixture f;
        scriptRouter(f, RCRouterKind::I2pd);
        auto router = f.makeRouter(QStringLiteral("valid"));
        router->start();
        QTRY_COMPARE(router->routerKind(), RCRouterKind::I2pd);
        router->shutdownRouterGracefully(false);
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterManager")), 1);
        // Gives the unreadable answer time to arrive and be handled before the checks that it
        // changed nothing.
        QTest::qWait(100);
        QVERIFY(router->isActive());
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDown);
        QVERIFY(!router->lastError());

        // The router is gone.
        f.network.setHandler(
            [](const RCScriptedTransport::Request &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
        router->setWatched(true); // the window opens: a status poll at once
        QTRY_VERIFY(!router->isActive());
        QVERIFY(router->lastError());
        // The error comes from the refused connection, not from parsing the shutdown answer.
        QCOMPARE(router->lastError()->domain(), NSURLErrorDomain);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Inactive);
        router->terminate();
    }
};

QTEST_GUILESS_MAIN(TestRCRouterKind)
#include "TestRCRouterKind.moc"
