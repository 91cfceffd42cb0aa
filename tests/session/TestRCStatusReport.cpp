// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCStatusReport.h"

#include "platform/RCTranslations.h"

#include "RCRouterTestFixture.h"
#include "RCStatusReportSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <functional>

using Script = RCScriptedTransport::Script;

using RCStatusReportSchema::panelSchemaErrors;
using RCStatusReportSchema::schemaErrors;

namespace {

// Checks the JSON report made from a session and all that is derived from it. Scripted router
// answers go into a session, build turns its values into a report, and that report is held against
// a schema and then passed to exitStatus, plainText and panelObject. Tests without a session start
// from the report for a null router and alter single fields using the helper below. The fixed time
// is handed to build so that the report's own time can be compared exactly, as
// 2026-03-04T05:06:07Z.
const QDateTime reportTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());

// Works on its own copy, so the base object can serve many rows. Changes go in first and removals
// come after, so a key named in both ends up absent.
QJsonObject with(QJsonObject object, const QJsonObject &changes, const QStringList &removed = {})
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        object.insert(it.key(), it.value());
    for (const QString &key : removed)
        object.remove(key);
    return object;
}

} // namespace

// Lets the exit status be a test data column; it has to come before the first addColumn or QFETCH
// that uses it.
Q_DECLARE_METATYPE(RCStatusReport::ExitStatus)

// The status report of a session, as scripts read it: each field from the session's values, the exit status
// a script tests, and the line a person reads.
class TestRCStatusReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The rows compare whole English lines with numbers such as 35.0, so language and decimal
        // point must not depend on the machine the test runs on.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(RCTranslations::install(QLocale(QStringLiteral("en_US"))) > 0);
    }

    void linkedSession_data()
    {
        QTest::addColumn<QJsonObject>("routerInfo");
        QTest::addColumn<QJsonValue>("inbound");
        QTest::addColumn<QJsonValue>("outbound");
        // The fields to compare; the others are checked by the schema alone.
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<RCStatusReport::ExitStatus>("exitStatus");
        // An empty text means that the row does not check the plain line, not that the line is
        // empty.
        QTest::addColumn<QString>("plainText");

        // Both base answers tell version 2.45.1 and 120 peers; the i2pd one also gives an uptime
        // of 7200 s and 50 tunnels. Rows change only what they are about.
        const QJsonObject i2pd = RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd);
        const QJsonObject java = RCRouterTestFixture::routerInfoOfKind(RCRouterKind::JavaI2P);
        // The plain line divides by 1024: 35840 bytes/s reads as 35.0 KiB/s and 12288 as 12.0
        // KiB/s, while the report keeps the raw numbers.
        QTest::newRow("i2pd on the network")
            << with(i2pd, {{QStringLiteral("i2p.router.net.total.received.bytes"), 5000000},
                           {QStringLiteral("i2p.router.net.total.sent.bytes"), 4000000}})
            << QJsonValue(35840) << QJsonValue(12288)
            << QJsonObject{{QStringLiteral("state"), QStringLiteral("connected")},
                           {QStringLiteral("health"), QStringLiteral("ok")},
                           {QStringLiteral("health_text"), QStringLiteral("I2P network OK, 120 peers")},
                           {QStringLiteral("address"), QStringLiteral("127.0.0.1:7650")},
                           {QStringLiteral("router_kind"), QStringLiteral("i2pd")},
                           {QStringLiteral("router_version"), QStringLiteral("2.45.1")},
                           {QStringLiteral("uptime"), 7200},
                           {QStringLiteral("peers"), 120},
                           {QStringLiteral("tunnels"), 50},
                           {QStringLiteral("rate_in"), 35840},
                           {QStringLiteral("rate_out"), 12288},
                           {QStringLiteral("received_bytes"), 5000000},
                           {QStringLiteral("sent_bytes"), 4000000},
                           {QStringLiteral("failure_kind"), QJsonValue::Null},
                           {QStringLiteral("failure_text"), QJsonValue::Null}}
            << RCStatusReport::NetworkOK
            << QStringLiteral("i2pd 2.45.1 at 127.0.0.1:7650 \u2014 I2P network OK, 120 peers, "
                              "\u2193 35.0 KiB/s \u2191 12.0 KiB/s");
        // Shows the difference between nothing and unknown: rates of 0 are values and are printed
        // as 0 bytes/s, totals that the router does not give are null.
        QTest::newRow("Java router, no totals")
            << java << QJsonValue(0) << QJsonValue(0)
            << QJsonObject{{QStringLiteral("health"), QStringLiteral("ok")},
                           {QStringLiteral("router_kind"), QStringLiteral("java")},
                           {QStringLiteral("received_bytes"), QJsonValue::Null},
                           {QStringLiteral("sent_bytes"), QJsonValue::Null}}
            << RCStatusReport::NetworkOK
            << QStringLiteral("Java I2P 2.45.1 at 127.0.0.1:7650 \u2014 I2P network OK, 120 peers, "
                              "\u2193 0 bytes/s \u2191 0 bytes/s");
        // State and health are separate: the link stands, so the state is connected, yet the exit
        // status is NetworkNotOK because the health is only caution.
        QTest::newRow("i2pd firewalled") << with(i2pd, {{QStringLiteral("i2p.router.net.status"), 2}})
                                         << QJsonValue(100) << QJsonValue(100)
                                         << QJsonObject{{QStringLiteral("state"), QStringLiteral("connected")},
                                                        {QStringLiteral("health"), QStringLiteral("caution")}}
                                         << RCStatusReport::NetworkNotOK << QString();
        // The router counts its uptime in milliseconds and the report in seconds, so 30000 becomes
        // 30. No peers this soon after a start reads as joining, which still is not NetworkOK for
        // a script.
        QTest::newRow("i2pd joining after its start")
            << with(i2pd,
                    {{QStringLiteral("i2p.router.uptime"), 30000}, {QStringLiteral("i2p.router.netdb.activepeers"), 0}})
            << QJsonValue(0) << QJsonValue(0)
            << QJsonObject{{QStringLiteral("health"), QStringLiteral("joining")},
                           {QStringLiteral("uptime"), 30},
                           {QStringLiteral("peers"), 0}}
            << RCStatusReport::NetworkNotOK << QString();
        // The same 0 peers as in the row before, but with the base uptime of 7200 s: too long
        // after the start for joining, so it is caution.
        QTest::newRow("i2pd without peers long after its start")
            << with(i2pd, {{QStringLiteral("i2p.router.netdb.activepeers"), 0}}) << QJsonValue(0) << QJsonValue(0)
            << QJsonObject{{QStringLiteral("health"), QStringLiteral("caution")}, {QStringLiteral("peers"), 0}}
            << RCStatusReport::NetworkNotOK << QString();
        // What no router can have, or says nothing of, reads as null, never as a made-up 0.
        QTest::newRow("impossible and missing values")
            << with(i2pd, {{QStringLiteral("i2p.router.netdb.activepeers"), -5}},
                    {QStringLiteral("i2p.router.uptime"), QStringLiteral("i2p.router.net.tunnels.participating"),
                     QStringLiteral("i2p.router.version")})
            << QJsonValue(1) << QJsonValue(2)
            << QJsonObject{{QStringLiteral("state"), QStringLiteral("connected")},
                           {QStringLiteral("peers"), QJsonValue::Null},
                           {QStringLiteral("uptime"), QJsonValue::Null},
                           {QStringLiteral("tunnels"), QJsonValue::Null},
                           {QStringLiteral("router_version"), QJsonValue::Null}}
            << RCStatusReport::NetworkOK << QString();
        // A router's words travel on bounded: the report must fit the channel's answer, whatever it says.
        QTest::newRow("endless version") << with(i2pd, {{QStringLiteral("i2p.router.version"),
                                                         QString(100000, QLatin1Char('9'))}})
                                         << QJsonValue(0) << QJsonValue(0)
                                         << QJsonObject{{QStringLiteral("router_version"),
                                                         QString(RCStatusReport::maximumTextLength, QLatin1Char('9'))}}
                                         << RCStatusReport::NetworkOK << QString();
        // The plain line goes to a terminal: a router's escape sequences must not reach it as such (the session
        // already drops some of the other invisible characters).
        QTest::newRow("version with terminal escapes")
            << with(i2pd, {{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1\u001b[2J\u009b31m\u202e")}})
            << QJsonValue(0) << QJsonValue(0) << QJsonObject() << RCStatusReport::NetworkOK
            << QStringLiteral("i2pd 2.45.1\ufffd[2J\ufffd31m at 127.0.0.1:7650 \u2014 I2P network OK, 120 peers, "
                              "\u2193 0 bytes/s \u2191 0 bytes/s");
    }

    // Takes each row's answers through a real session, so the test covers the session's reading of
    // the router's values as well as the report built from them.
    void linkedSession()
    {
        QFETCH(QJsonObject, routerInfo);
        QFETCH(QJsonValue, inbound);
        QFETCH(QJsonValue, outbound);
        QFETCH(QJsonObject, expected);
        QFETCH(RCStatusReport::ExitStatus, exitStatus);
        QFETCH(QString, plainText);
        RCRouterTestFixture f;
        f.routerInfoAnswer = routerInfo;
        auto router = f.makeActiveRouter();
        QVERIFY(f.answerRouterInfo(*router, routerInfo));
        QVERIFY(f.answerBandwidth(*router, inbound, outbound));

        const QJsonObject report = RCStatusReport::build(router.get(), reportTime);
        QVERIFY2(schemaErrors(report).isEmpty(), qPrintable(schemaErrors(report)));
        // Looks only at the fields the row names. A missing key gives an undefined value, which is
        // not equal to null, so a row expecting null also proves that the key is there.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QVERIFY2(report.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key(), report.value(it.key()).toVariant().toString())));
        QCOMPARE(report.value(QStringLiteral("time")).toString(), QStringLiteral("2026-03-04T05:06:07Z"));
        // Has a value because a bandwidth sample was answered above.
        QVERIFY(report.value(QStringLiteral("rate_time")).isString());
        QVERIFY(RCStatusReport::isValid(report));
        QCOMPARE(RCStatusReport::exitStatus(report), exitStatus);
        if (!plainText.isEmpty())
            QCOMPARE(RCStatusReport::plainText(report), plainText);
        // Holds for the row with a version of 100000 characters too, since the report cuts that
        // text to maximumTextLength. A new text field needs a bound of its own to keep this true.
        QVERIFY(QJsonDocument(report).toJson(QJsonDocument::Compact).size() < 4096);
    }

    // Without a link the report says why, keeps nothing of the router's last values and exits with 2.
    void sessionWithoutLink_data()
    {
        // Each row brings the handler that answers every request of the session, so the failure
        // arises in the session itself and is not written into a report by hand.
        QTest::addColumn<std::function<Script(const RCScriptedTransport::Request &)>>("answer");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("failureKind");
        QTest::addColumn<QString>("plainText");
        // The value streamed into a row must have exactly the column's type, so the lambda is
        // wrapped in std::function. The plain text is only the start of the line: what follows the
        // colon is not fixed by this row.
        QTest::newRow("nothing listens") << std::function([](const RCScriptedTransport::Request &) {
            return Script::fail(QNetworkReply::ConnectionRefusedError);
        }) << QStringLiteral("no link") << QStringLiteral("nothing-listens")
                                         << QStringLiteral("I2P router at 127.0.0.1:7650 \u2014 no link: ");
        QTest::newRow("certificate changed")
            << std::function([](const RCScriptedTransport::Request &) { return Script::certificateChanged(); })
            << QStringLiteral("no link") << QStringLiteral("certificate-changed")
            << QStringLiteral("I2P router at 127.0.0.1:7650 \u2014 no link: ");
        // Only the sign-in is refused; other calls get an ordinary result. Because the router did
        // answer, its own message ends the line, and the line names Java I2P where the rows above
        // say just I2P router.
        QTest::newRow("password refused")
            << std::function([](const RCScriptedTransport::Request &request) {
                   return request.rpcMethod() == QLatin1String("Authenticate")
                              ? Script::rpcError(-32001, QStringLiteral("Invalid password provided"))
                              : Script::result(QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
               })
            << QStringLiteral("no link") << QStringLiteral("password-refused")
            << QStringLiteral("Java I2P at 127.0.0.1:7650 \u2014 no link: Invalid password provided");
        // An empty failure kind marks the row in which nothing has failed yet: the request hangs,
        // so the session is neither linked nor without hope of a link.
        QTest::newRow("first sign-in still under way")
            << std::function([](const RCScriptedTransport::Request &) { return Script::hang(); })
            << QStringLiteral("connecting") << QString()
            << QStringLiteral("I2P router at 127.0.0.1:7650 \u2014 connecting");
    }

    void sessionWithoutLink()
    {
        using Handler = std::function<Script(const RCScriptedTransport::Request &)>;
        QFETCH(Handler, answer);
        QFETCH(QString, state);
        QFETCH(QString, failureKind);
        QFETCH(QString, plainText);
        RCRouterTestFixture f;
        f.network.setHandler(answer);
        auto router = f.makeRouter(std::nullopt);
        router->start();
        // Without a failure there is no event to wait for, so a fixed 200 ms must do. Otherwise
        // the wait ends as soon as the session has an error, or fails after 5 s.
        if (failureKind.isEmpty())
            QTest::qWait(200);
        else
            QTRY_VERIFY_WITH_TIMEOUT(router->lastError().has_value(), 5000);
        QVERIFY(!router->isActive());

        const QJsonObject report = RCStatusReport::build(router.get(), reportTime);
        QVERIFY2(schemaErrors(report).isEmpty(), qPrintable(schemaErrors(report)));
        QCOMPARE(report.value(QStringLiteral("state")).toString(), state);
        // A null field turns into an empty string here, which is what the row for connecting
        // expects. The next check ties the text to the kind: both are given or neither is.
        QCOMPARE(report.value(QStringLiteral("failure_kind")).toString(), failureKind);
        QCOMPARE(report.value(QStringLiteral("failure_text")).toString().isEmpty(), failureKind.isEmpty());
        // A missing key would not count as null, so this also proves that the fields stay in the
        // report when there is no link.
        for (const char *field : {"health", "peers", "rate_in", "uptime"})
            QVERIFY2(report.value(QLatin1String(field)).isNull(), field);
        // Holds for connecting as well: a script sees no difference between a link not made yet
        // and one that failed.
        QCOMPARE(RCStatusReport::exitStatus(report), RCStatusReport::NoLink);
        QVERIFY2(RCStatusReport::plainText(report).startsWith(plainText),
                 qPrintable(RCStatusReport::plainText(report)));
    }

    // A lost router: its last values go with the link, the report tells the failure.
    void lostRouter()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(f.tellRouterKind(*router, RCRouterKind::I2pd));
        QVERIFY(f.loseRouter(*router));
        const QJsonObject report = RCStatusReport::build(router.get(), reportTime);
        QVERIFY2(schemaErrors(report).isEmpty(), qPrintable(schemaErrors(report)));
        QCOMPARE(report.value(QStringLiteral("state")).toString(), QStringLiteral("no link"));
        QCOMPARE(report.value(QStringLiteral("failure_kind")).toString(), QStringLiteral("nothing-listens"));
        // What kind of router it was outlives the link, unlike the peers checked next, so the
        // report can still name the router that was lost.
        QCOMPARE(report.value(QStringLiteral("router_kind")).toString(), QStringLiteral("i2pd"));
        QVERIFY(report.value(QStringLiteral("peers")).isNull());
        QCOMPARE(RCStatusReport::exitStatus(report), RCStatusReport::NoLink);
    }

    // A router that took a poll and has not answered it past the bound: no link to a script, exit 2.
    void routerNotAnswering()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(f.tellRouterKind(*router, RCRouterKind::I2pd));
        // Builds the usual answer for each request but keeps it back, so that releaseHeld can
        // later deliver a proper reply and not just end the wait.
        f.network.setHandler(
            [&](const RCScriptedTransport::Request &request) { return f.defaultHandler(request).heldBack(); });
        // Moves the session's clock far enough for its next poll to be due. The poll has to be out
        // before the clock moves on, because the test is about the wait for its answer.
        f.advance(std::chrono::seconds(15));
        QTRY_COMPARE(f.network.count(QStringLiteral("RouterInfo")) > 0, true);
        // Another 10 s without an answer takes the waiting poll past the bound. The network has
        // reported no error; the missing answer alone makes the report say no link and timed-out.
        f.advance(std::chrono::seconds(10));
        QTRY_VERIFY(!router->isAnswering());
        const QJsonObject report = RCStatusReport::build(router.get(), reportTime);
        QVERIFY2(schemaErrors(report).isEmpty(), qPrintable(schemaErrors(report)));
        QCOMPARE(report.value(QStringLiteral("state")).toString(), QStringLiteral("no link"));
        QCOMPARE(report.value(QStringLiteral("failure_kind")).toString(), QStringLiteral("timed-out"));
        QCOMPARE(RCStatusReport::exitStatus(report), RCStatusReport::NoLink);
        // The late answer is enough to bring the state back to connected; nothing is started again
        // by the test.
        f.network.releaseHeld();
        QTRY_VERIFY(router->isAnswering());
        QCOMPARE(RCStatusReport::build(router.get(), reportTime).value(QStringLiteral("state")).toString(),
                 QStringLiteral("connected"));
    }

    void noSession()
    {
        // A null router is valid input and gives a complete report that passes the schema, so
        // callers need no case of their own for a session that does not exist.
        const QJsonObject report = RCStatusReport::build(nullptr, reportTime);
        QVERIFY2(schemaErrors(report).isEmpty(), qPrintable(schemaErrors(report)));
        QCOMPARE(report.value(QStringLiteral("state")).toString(), QStringLiteral("no link"));
        QVERIFY(report.value(QStringLiteral("address")).isNull());
        QCOMPARE(RCStatusReport::exitStatus(report), RCStatusReport::NoLink);
        QCOMPARE(RCStatusReport::plainText(report), QStringLiteral("No router chosen"));
    }

    // The panel bar's object: short text, the plain line as tooltip, a class a style sheet can colour.
    void panelObject_data()
    {
        QTest::addColumn<QJsonObject>("report");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cssClass");
        // Made from the report without a session by filling in the fields of a linked one, so no
        // network is needed; fields not named here keep the values they have without a session.
        // 2048 bytes/s reads as 2.0 KiB/s.
        const QJsonObject linked = with(RCStatusReport::build(nullptr, reportTime),
                                        {{QStringLiteral("state"), QStringLiteral("connected")},
                                         {QStringLiteral("address"), QStringLiteral("127.0.0.1:7650")},
                                         {QStringLiteral("router_kind"), QStringLiteral("i2pd")},
                                         {QStringLiteral("health"), QStringLiteral("ok")},
                                         {QStringLiteral("health_text"), QStringLiteral("I2P network OK, 4 peers")},
                                         {QStringLiteral("rate_in"), 2048},
                                         {QStringLiteral("rate_out"), 0}});
        // A good health is left out of the text and shows only in the class; the other healths are
        // written before the rates.
        QTest::newRow("network OK") << linked << QStringLiteral("I2P \u2193 2.0 KiB/s \u2191 0 bytes/s")
                                    << QStringLiteral("ok");
        // Only the inbound rate is null, the outbound one is still 0, yet neither is shown: the
        // panel gives both rates or none.
        QTest::newRow("joining, no sample yet") << with(linked, {{QStringLiteral("health"), QStringLiteral("joining")},
                                                                 {QStringLiteral("rate_in"), QJsonValue::Null}})
                                                << QStringLiteral("I2P joining") << QStringLiteral("joining");
        QTest::newRow("caution") << with(linked, {{QStringLiteral("health"), QStringLiteral("caution")}})
                                 << QStringLiteral("I2P caution \u2193 2.0 KiB/s \u2191 0 bytes/s")
                                 << QStringLiteral("caution");
        // An unknown health is shown as caution, so a linked router never looks fine before it has
        // said so.
        QTest::newRow("linked, health not known yet")
            << with(linked, {{QStringLiteral("health"), QJsonValue::Null}})
            << QStringLiteral("I2P caution \u2193 2.0 KiB/s \u2191 0 bytes/s") << QStringLiteral("caution");
        // The base still says health ok and has rates, but the state goes first: without a link
        // neither reaches the text or the class.
        QTest::newRow("connecting") << with(linked, {{QStringLiteral("state"), QStringLiteral("connecting")}})
                                    << QStringLiteral("I2P connecting") << QStringLiteral("connecting");
        // Text and class differ here: a style sheet class cannot contain a space, so no link
        // becomes nolink.
        QTest::newRow("no link") << with(linked, {{QStringLiteral("state"), QStringLiteral("no link")}})
                                 << QStringLiteral("I2P no link") << QStringLiteral("nolink");
        QTest::newRow("no session") << RCStatusReport::build(nullptr, reportTime) << QStringLiteral("I2P no link")
                                    << QStringLiteral("nolink");
    }

    void panelObject()
    {
        QFETCH(QJsonObject, report);
        QFETCH(QString, text);
        QFETCH(QString, cssClass);
        const QJsonObject panel = RCStatusReport::panelObject(report);
        QVERIFY2(panelSchemaErrors(panel).isEmpty(), qPrintable(panelSchemaErrors(panel)));
        QCOMPARE(panel.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(panel.value(QStringLiteral("class")).toString(), cssClass);
        // The same word goes into alt and class, so a panel can choose an icon by the one and a
        // colour by the other.
        QCOMPARE(panel.value(QStringLiteral("alt")).toString(), cssClass);
        QCOMPARE(panel.value(QStringLiteral("tooltip")).toString(), RCStatusReport::plainText(report));
    }

    // Only the times of reading and of the sample do not count as news for a follower.
    void tellsTheSame()
    {
        const QJsonObject report = RCStatusReport::build(nullptr, reportTime);
        // Both times move on by a second, from 05:06:07 to 05:06:08, and the reports still count
        // as the same; otherwise each new sample would be sent to followers as a change.
        QVERIFY(RCStatusReport::tellsTheSame(
            report, with(report, {{QStringLiteral("time"), QStringLiteral("2026-03-04T05:06:08Z")},
                                  {QStringLiteral("rate_time"), QStringLiteral("2026-03-04T05:06:08Z")}})));
        QVERIFY(!RCStatusReport::tellsTheSame(report, with(report, {{QStringLiteral("peers"), 3}})));
        // A field that is gone counts as a change too, not just one with another value.
        QVERIFY(!RCStatusReport::tellsTheSame(report, with(report, {}, {QStringLiteral("peers")})));
    }

    // What another process sends is checked before it decides the exit status.
    void foreignObjects_data()
    {
        QTest::addColumn<QJsonObject>("report");
        // A valid report as the base, so each row made from it is wrong in one point only and
        // shows that this point alone is enough to refuse it.
        const QJsonObject good = RCStatusReport::build(nullptr, reportTime);
        QTest::newRow("empty") << QJsonObject();
        // A higher format number is refused, not read as far as it is understood, so raising the
        // number shuts out readers that know only the old one.
        QTest::newRow("later format") << with(good, {{QStringLiteral("format"), 2}});
        QTest::newRow("no format") << with(good, {}, {QStringLiteral("format")});
        QTest::newRow("unknown state") << with(good, {{QStringLiteral("state"), QStringLiteral("connected!")}});
        QTest::newRow("state of the wrong type") << with(good, {{QStringLiteral("state"), 1}});
    }

    void foreignObjects()
    {
        QFETCH(QJsonObject, report);
        QVERIFY(!RCStatusReport::isValid(report));
        // Called though the object has just been found invalid: exitStatus checks for itself, and
        // answers LocalError rather than NoLink, so a garbled report is not taken for a router
        // without a link.
        QCOMPARE(RCStatusReport::exitStatus(report), RCStatusReport::LocalError);
    }
};

// Supplies a main with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRCStatusReport)
#include "TestRCStatusReport.moc"
