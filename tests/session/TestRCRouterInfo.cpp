// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouterInfo.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

#include <limits>

namespace {

// Checks how a router info record is built from the JSON answer a router sends: which values it
// reads, which it treats as absent, and what it derives from them. Each test builds an answer
// keyed by the router's own key names, hands it to RCRouterInfo together with a clock callback,
// and compares the getters. The callback returns this fixed time, so dates worked out from an
// uptime are exact instead of depending on when the test runs. Tests with a matching _data slot
// run once per row of its table. Later answers go in through updateWithResponseDictionary, which
// must leave nothing of the previous answer behind.
const QDateTime fixedNow = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc());

// The counts run from 11 to 15 with no repeats, so a getter wired to the wrong key fails its
// comparison. Tests that need a variation change their own copy of the returned object.
QJsonObject fullAnswer()
{
    return {{QStringLiteral("i2p.router.status"), QStringLiteral("0")},
            {QStringLiteral("i2p.router.uptime"), 61000},
            {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
            {QStringLiteral("i2p.router.net.status"), 3},
            {QStringLiteral("i2p.router.netdb.activepeers"), 11},
            {QStringLiteral("i2p.router.netdb.fastpeers"), 12},
            {QStringLiteral("i2p.router.netdb.highcapacitypeers"), 13},
            {QStringLiteral("i2p.router.netdb.knownpeers"), 14},
            {QStringLiteral("i2p.router.net.tunnels.participating"), 15.0}};
}

} // namespace

// The class has no fields, so the tests share nothing but the constant time and can run in any
// order. Qt Test finds the private slots through the meta-object and pairs a test with its _data
// slot by name alone, so the two must be renamed together but need not stand next to each other.
class TestRCRouterInfo : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryField()
    {
        const RCRouterInfo info(fullAnswer(), [] { return fixedNow; });
        QCOMPARE(info.routerStatus(), std::optional(QStringLiteral("0")));
        QCOMPARE(info.routerUptime(), qint64(61000));
        QCOMPARE(info.routerVersion(), std::optional(QStringLiteral("2.45.1")));
        QCOMPARE(info.routerNetStatus(), qint64(3));
        QCOMPARE(info.activePeers(), qint64(11));
        QCOMPARE(info.fastPeers(), qint64(12));
        QCOMPARE(info.highCapacityPeers(), qint64(13));
        QCOMPARE(info.knownPeers(), qint64(14));
        QCOMPARE(info.participatingTunnels(), qint64(15));
        // Uptime arrives in milliseconds: 61000 is 61 seconds, so the start is 07:07:08 for a
        // clock at 07:08:09.
        QCOMPARE(info.estimatedStartupDate(), fixedNow.addSecs(-61));
        QCOMPARE(info.description(), QStringLiteral("Router status: 0, uptime: 61000, version: 2.45.1"));
    }

    // The router's own texts are taken as they are, whatever "%" they hold.
    void descriptionKeepsPlaceholdersInTheRouterTexts()
    {
        QJsonObject answer = fullAnswer();
        // Filling a template with chained QString::arg() calls would rescan the inserted status,
        // so the uptime would land in its "%2" and not in the template's own place. The expected
        // text shows each marker surviving untouched.
        answer.insert(QStringLiteral("i2p.router.status"), QStringLiteral("%2 pending, %3 left, 100%"));
        answer.insert(QStringLiteral("i2p.router.version"), QStringLiteral("%1-dev"));
        const RCRouterInfo info(answer, [] { return fixedNow; });
        QCOMPARE(info.description(),
                 QStringLiteral("Router status: %2 pending, %3 left, 100%, uptime: 61000, version: %1-dev"));
    }

    void estimatesStartupFromTruncatedSeconds_data()
    {
        QTest::addColumn<QJsonValue>("uptime");
        QTest::addColumn<qint64>("secondsBefore");
        // Truncated, not rounded: 1999 ms counts as 1 second, and 999 ms in the next row as 0.
        QTest::newRow("1999 ms") << QJsonValue(1999) << qint64(1);
        QTest::newRow("999 ms") << QJsonValue(999) << qint64(0);
        // A negative uptime must not put the start in the future. It counts as 0, which makes the
        // start equal to now.
        QTest::newRow("negative is none") << QJsonValue(-1500) << qint64(0);
        QTest::newRow("fraction") << QJsonValue(2500.9) << qint64(2);
        QTest::newRow("older routers' text") << QJsonValue(QStringLiteral("5000")) << qint64(5);
        QTest::newRow("unreadable text") << QJsonValue(QStringLiteral("soon")) << qint64(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    }

    void estimatesStartupFromTruncatedSeconds()
    {
        // QFETCH looks a column up by name and type, so both must match the addColumn calls in the
        // _data slot.
        QFETCH(QJsonValue, uptime);
        QFETCH(qint64, secondsBefore);
        QDateTime now = fixedNow;
        // The lambda captures the local clock by reference, so moving it later changes what the
        // record sees without a new answer.
        const RCRouterInfo info(QJsonObject{{QStringLiteral("i2p.router.uptime"), uptime}}, [&] { return now; });
        QCOMPARE(info.estimatedStartupDate(), fixedNow.addSecs(-secondsBefore));
        // Uptime grows with the clock between answers.
        now = now.addSecs(10);
        // The estimate is in seconds and follows the clock from the truncated start. For 1999 ms
        // it gives 1 + 10 = 11, so the dropped 999 ms do not come back.
        QCOMPARE(info.estimatedRouterUptime(), double(secondsBefore + 10));
    }

    // Values no router can have read as absent, and are told apart from absent ones so a view can say why.
    void marksImpossibleValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("impossible");
        const QString peers = QStringLiteral("i2p.router.netdb.activepeers");
        const QString tunnels = QStringLiteral("i2p.router.net.tunnels.participating");
        const QString uptime = QStringLiteral("i2p.router.uptime");
        QTest::newRow("count") << peers << QJsonValue(7) << false;
        // What matters is the value, not its spelling: the text "7.0" is a whole number and
        // passes, while 15.9 and "0.5" below are refused for the same key.
        QTest::newRow("whole count written as a fraction") << tunnels << QJsonValue(QStringLiteral("7.0")) << false;
        QTest::newRow("negative count") << peers << QJsonValue(-1) << true;
        // The sign and fraction must be judged before any truncation, since -0.5 cut to an integer
        // would become an innocent 0.
        QTest::newRow("negative fraction of a peer") << peers << QJsonValue(-0.5) << true;
        QTest::newRow("fraction of a tunnel") << tunnels << QJsonValue(15.9) << true;
        QTest::newRow("fraction as text") << tunnels << QJsonValue(QStringLiteral("0.5")) << true;
        // The upper limit depends on the key. This peer count is refused, yet 5.5e12 passes below
        // as a byte total.
        QTest::newRow("count above the bound") << peers << QJsonValue(1e9 + 1) << true;
        // Uptime may carry a fraction, unlike the counts. 2500.9 ms is a usable value.
        QTest::newRow("uptime") << uptime << QJsonValue(2500.9) << false;
        QTest::newRow("zero uptime") << uptime << QJsonValue(0) << false;
        QTest::newRow("negative uptime") << uptime << QJsonValue(-60000) << true;
        QTest::newRow("slightly negative uptime") << uptime << QJsonValue(-0.5) << true;
        QTest::newRow("negative uptime as text") << uptime << QJsonValue(QStringLiteral("-1")) << true;
        const QString received = QStringLiteral("i2p.router.net.total.received.bytes");
        QTest::newRow("total beyond any count of peers") << received << QJsonValue(5.5e12) << false;
        QTest::newRow("total as text") << received << QJsonValue(QStringLiteral("1048576")) << false;
        QTest::newRow("negative total") << received << QJsonValue(-1) << true;
        // 1e19 exceeds the largest qint64, about 9.22e18, so no total of that type could hold it.
        QTest::newRow("total beyond any router's") << received << QJsonValue(1e19) << true;
    }

    // i2pd reports the bytes moved since it started; the Java router does not, and its totals stay unknown.
    void readsTotalsWhereReported_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<std::optional<qint64>>("received");
        QTest::addColumn<std::optional<qint64>>("sent");
        const QString received = QStringLiteral("i2p.router.net.total.received.bytes");
        const QString sent = QStringLiteral("i2p.router.net.total.sent.bytes");
        QTest::newRow("both") << QJsonObject{{received, 1288490188.0}, {sent, 671088640.0}}
                              << std::optional<qint64>(1288490188) << std::optional<qint64>(671088640);
        QTest::newRow("none") << QJsonObject{} << std::optional<qint64>() << std::optional<qint64>();
        // A reported 0 gives an optional holding 0, while a null gives an empty optional, the same
        // as a missing key.
        QTest::newRow("zero is a total") << QJsonObject{{received, 0}, {sent, QJsonValue()}} << std::optional<qint64>(0)
                                         << std::optional<qint64>();
        // A boolean or an object is not converted to a number, so true does not turn into a total
        // of 1.
        QTest::newRow("wrong type") << QJsonObject{{received, true}, {sent, QJsonObject()}} << std::optional<qint64>()
                                    << std::optional<qint64>();
    }

    void readsTotalsWhereReported()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(std::optional<qint64>, received);
        QFETCH(std::optional<qint64>, sent);
        const RCRouterInfo info(answer, [] { return fixedNow; });
        QCOMPARE(info.totalReceivedBytes(), received);
        QCOMPARE(info.totalSentBytes(), sent);
    }

    void marksImpossibleValues()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, impossible);
        const RCRouterInfo info(QJsonObject{{key, value}}, [] { return fixedNow; });
        QCOMPARE(info.hasImpossibleValueForKey(key), impossible);
        // Every row supplies a value, so exactly one of the two answers must be true: a value is
        // either usable or impossible.
        QCOMPARE(info.hasValueForKey(key), !impossible);
        if (impossible) {
            // The object holds a single key, so the other getters read 0 and the sum shows whether
            // the refused value leaked through. With a refused uptime, the start also falls back
            // to now.
            QCOMPARE(info.activePeers() + info.participatingTunnels() + info.routerUptime(), qint64(0));
            QCOMPARE(info.estimatedStartupDate(), fixedNow);
        }
    }

    // Direction marks could make a version or status read as other text than the router sent.
    void stripsBidiControlsFromTexts_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << QJsonValue(QStringLiteral("2.45.1")) << QStringLiteral("2.45.1");
        QTest::newRow("right-to-left override")
            << QJsonValue(QStringLiteral("2.\u202e1.54\u202c")) << QStringLiteral("2.1.54");
        QTest::newRow("every kind") << QJsonValue(QStringLiteral(
                                           "\u200ea\u200fb\u202ac\u202bd\u202de\u2066f\u2067g\u2068h\u2069"))
                                    << QStringLiteral("abcdefgh");
        // A text made only of marks becomes an empty text, but it still counts as present: the
        // getters return an optional holding "", not an empty optional.
        QTest::newRow("only marks") << QJsonValue(QStringLiteral("\u202e\u2069")) << QString();
        QTest::newRow("other scripts stay") << QJsonValue(QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea 2.45"))
                                            << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea 2.45");
        // U+200D sits right next to U+200E in the code table but carries no direction, so
        // stripping a whole range that included it would be wrong.
        QTest::newRow("zero-width joiner stays")
            << QJsonValue(QStringLiteral("a\u200db")) << QStringLiteral("a\u200db");
    }

    void stripsBidiControlsFromTexts()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(QString, kept);
        const RCRouterInfo info(
            QJsonObject{{QStringLiteral("i2p.router.version"), sent}, {QStringLiteral("i2p.router.status"), sent}},
            [] { return fixedNow; });
        QCOMPARE(info.routerVersion(), std::optional(kept));
        QCOMPARE(info.routerStatus(), std::optional(kept));
    }

    void clampsNumbersOutOfRange()
    {
        // Converting a double outside the range of qint64 is undefined behaviour in C++, so the
        // value has to be limited before the cast. 1e300 ends at the largest qint64 and -1e300 at
        // the smallest.
        QCOMPARE(RCRouterInfo::integerValue(QJsonValue(1e300)), std::numeric_limits<qint64>::max());
        QCOMPARE(RCRouterInfo::integerValue(QJsonValue(-1e300)), std::numeric_limits<qint64>::min());
        QCOMPARE(RCRouterInfo::integerValue(QJsonValue(QJsonArray{1})), qint64(0));
    }

    void everyAnswerOverwritesEveryField()
    {
        RCRouterInfo info(fullAnswer(), [] { return fixedNow; });
        // This answer carries only two keys. The version and the counts set by the full answer
        // must be cleared, not kept from before.
        info.updateWithResponseDictionary(
            QJsonObject{{QStringLiteral("i2p.router.status"), 0}, {QStringLiteral("i2p.router.uptime"), 1000}});
        QCOMPARE(info.routerStatus(), std::optional(QStringLiteral("0"))); // a number read as its text
        QVERIFY(!info.routerVersion());
        QCOMPARE(info.routerNetStatus(), qint64(0));
        // Any count left over from the first answer, 11 to 14, would make this sum nonzero.
        QCOMPARE(info.activePeers() + info.fastPeers() + info.highCapacityPeers() + info.knownPeers(), qint64(0));
        QCOMPARE(info.participatingTunnels(), qint64(0));

        // An empty answer is valid input and resets the record: no status, an uptime of 0 and
        // therefore a start equal to now.
        info.updateWithResponseDictionary(QJsonObject());
        QVERIFY(!info.routerStatus());
        QCOMPARE(info.routerUptime(), qint64(0));
        QCOMPARE(info.estimatedStartupDate(), fixedNow);
    }

    // i2pd leaves out the fast and high-capacity counts; their 0 must be told apart from a reported 0.
    void remembersWhichKeysTheLatestAnswerCarried()
    {
        const QString fast = QStringLiteral("i2p.router.netdb.fastpeers");
        const QString active = QStringLiteral("i2p.router.netdb.activepeers");
        RCRouterInfo info(fullAnswer(), [] { return fixedNow; });
        QVERIFY(info.hasValueForKey(fast));
        QVERIFY(info.hasValueForKey(active));

        // Three cases in one answer: a key with 0, a key with null and, for the known peers, no
        // key at all. Only the first counts as having a value, though the getters return 0 for the
        // other two as well.
        info.updateWithResponseDictionary(QJsonObject{{active, 0}, {fast, QJsonValue::Null}});
        QVERIFY(info.hasValueForKey(active)); // a reported 0 is a value
        QCOMPARE(info.activePeers(), qint64(0));
        QVERIFY(!info.hasValueForKey(fast)); // null is no value
        QVERIFY(!info.hasValueForKey(QStringLiteral("i2p.router.netdb.knownpeers")));
        QCOMPARE(info.fastPeers(), qint64(0)); // the record still reads a missing count as 0

        // Absence is not sticky: once a later answer carries the key again, it is reported as
        // present.
        info.updateWithResponseDictionary(fullAnswer());
        QVERIFY(info.hasValueForKey(QStringLiteral("i2p.router.netdb.knownpeers")));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterInfo)
#include "TestRCRouterInfo.moc"
