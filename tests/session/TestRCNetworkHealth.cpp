// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCI2PControl.h"
#include "platform/RCTranslations.h"
#include "session/RCNetworkHealth.h"
#include "session/RCRouterInfo.h"

#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <optional>

using namespace RCI2PControl;
using OptionalCount = std::optional<qint64>;
using Level = RCNetworkHealth::Level;

// Checks how a router's status answer becomes a health level, a banner message and a one-line
// summary. A table of cases feeds one test function, which builds the JSON answer for a router of
// the given kind, has it assessed with the default grace period and compares the outcome. A second
// test assesses one answer under two grace periods. The input goes in as JSON and the result comes
// back as a value, so no case depends on another. Declaring the level as a metatype lets it be a
// column of the table.
Q_DECLARE_METATYPE(RCNetworkHealth::Level)

// The router's health on the I2P network from what its status answer says: the status code in the numbering of
// its kind and version, its active peers and its uptime against the grace period a starting router is given.
class TestRCNetworkHealth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The summaries are compared as English text with plural forms, "1 peer" against "42
        // peers", so the locale is fixed here instead of being taken from the machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(RCTranslations::install(QLocale(QStringLiteral("en_US"))) > 0);
    }

    // The same number means different things by version: 1 is testing for 2.45.1 but firewalled
    // for 2.56.0, 3 is unknown for the first and a proxy for the second, and 4 is a proxy and then
    // a mesh. A case has to change version and code together.
    void assessesStatusPeersAndUptime_data()
    {
        QTest::addColumn<RCRouterKind>("kind");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<OptionalCount>("peers");
        QTest::addColumn<OptionalCount>("uptimeSeconds");
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("key"); // empty: no banner
        QTest::addColumn<RCBannerStyle>("style");
        QTest::addColumn<QString>("summary");

        const RCRouterKind i2pd = RCRouterKind::I2pd;
        const RCRouterKind java = RCRouterKind::JavaI2P;
        const QString v245 = QStringLiteral("2.45.1");
        const QString v256 = QStringLiteral("2.56.0");
        const QString java268 = QStringLiteral("2.6.0");
        const OptionalCount hour = 3600;
        const OptionalCount twoMinutes = 120;
        const RCBannerStyle warning = RCBannerStyle::Warning;
        const RCBannerStyle information = RCBannerStyle::Information;
        // The typed parameters turn a plain 42 or std::nullopt into an OptionalCount before it
        // reaches the table, because a test row takes a value only when its type is exactly that
        // of the column.
        const auto row = [&](const char *name, RCRouterKind kind, const QString &version, qint64 code,
                             OptionalCount peers, OptionalCount uptime, Level level, const char *key,
                             RCBannerStyle style, const char *summary) {
            QTest::newRow(name) << kind << version << code << peers << uptime << level << QString::fromLatin1(key)
                                << style << QString::fromUtf8(summary);
        };

        row("i2pd OK with peers", i2pd, v245, 0, 42, hour, Level::Good, "", information, "I2P network OK, 42 peers");
        row("i2pd OK, one peer", i2pd, v256, 0, 1, hour, Level::Good, "", information, "I2P network OK, 1 peer");
        row("i2pd OK, no peer count", i2pd, v256, 0, std::nullopt, hour, Level::Good, "", information,
            "I2P network OK");
        // What Debian's i2pd shows where no peer answers: status OK or unknown, and no peers.
        row("i2pd OK but 0 peers after the grace", i2pd, v245, 0, 0, hour, Level::Caution, "kNetStatusNoPeers", warning,
            "not on the I2P network, 0 peers");
        row("i2pd unknown, 0 peers after the grace", i2pd, v256, 2, 0, hour, Level::Caution, "kNetStatusNoPeers",
            warning, "not on the I2P network, 0 peers");
        // Same code and same 0 peers as the caution above; 120 s of uptime instead of 3600 s is
        // what makes it joining.
        row("i2pd 0 peers within the grace", i2pd, v245, 0, 0, twoMinutes, Level::Joining, "kNetStatusJoining",
            information, "joining the I2P network, 0 peers");
        row("i2pd unknown within the grace", i2pd, v256, 2, 8, twoMinutes, Level::Joining, "kNetStatusJoining",
            information, "joining the I2P network, 8 peers");
        row("i2pd 2.45 testing within the grace", i2pd, v245, 1, 8, twoMinutes, Level::Joining, "kNetStatusJoining",
            information, "joining the I2P network, 8 peers");
        row("i2pd 2.45 testing after the grace", i2pd, v245, 1, 8, hour, Level::Caution, "kI2pdNetStatusTesting",
            warning, "testing its I2P connection, 8 peers");
        row("i2pd 2.45 unknown with peers after the grace", i2pd, v245, 3, 8, hour, Level::Caution,
            "kI2pdNetStatusUnknown", warning, "I2P network status unknown, 8 peers");
        // The end of the grace is exclusive: at an uptime of exactly 600 s the router is already
        // judged as a running one.
        row("the grace ends at its length", i2pd, v245, 0, 0, 600, Level::Caution, "kNetStatusNoPeers", warning,
            "not on the I2P network, 0 peers");
        // A missing uptime must not be read as 0 s, which would put the router inside the grace
        // and hide the lack of peers behind the joining message.
        row("no uptime: taken as long", i2pd, v245, 0, 0, std::nullopt, Level::Caution, "kNetStatusNoPeers", warning,
            "not on the I2P network, 0 peers");
        // A proxy the router was told to use is no proof of a way to the network: the peers tell.
        row("i2pd proxy with peers", i2pd, v256, 3, 12, hour, Level::Good, "kI2pdNetStatusProxy", information,
            "I2P network OK, 12 peers");
        // The summary matches the case without a proxy; the banner key is what tells the two
        // apart.
        row("i2pd 2.45 proxy, 0 peers", i2pd, v245, 4, 0, hour, Level::Caution, "kNetStatusNoPeersThroughProxy",
            warning, "not on the I2P network, 0 peers");
        row("i2pd mesh with peers", i2pd, v256, 4, 3, hour, Level::Good, "kI2pdNetStatusMesh", information,
            "I2P network OK, 3 peers");
        // The grace holds back statuses that may still settle, such as testing or unknown. A
        // firewalled status is reported at 120 s as well.
        row("i2pd firewalled, even while starting", i2pd, v256, 1, 30, twoMinutes, Level::Caution,
            "kI2pdNetStatusFirewalled", warning, "firewalled, 30 peers");

        row("Java OK", java, java268, 0, 20, hour, Level::Good, "", information, "I2P network OK, 20 peers");
        // A banner does not imply a problem: hidden keeps the level Good and the information
        // style, yet has a message.
        row("Java hidden", java, java268, 3, 20, hour, Level::Good, "kNetStatusHidden", information,
            "I2P network OK, 20 peers");
        row("Java firewalled and fast", java, java268, 4, 20, hour, Level::Caution, "kNetStatusWarnFirewalledAndFast",
            warning, "firewalled, 20 peers");
        row("Java clock skew", java, java268, 9, 20, hour, Level::Caution, "kNetStatusErrorClockSkew", warning,
            "I2P network error, 20 peers");
        // Java's code 13 ends in the same key as an i2pd that reports OK with 0 peers, so both
        // kinds share one message.
        row("Java no active peers", java, java268, 13, 0, hour, Level::Caution, "kNetStatusNoPeers", warning,
            "not on the I2P network, 0 peers");
        row("Java testing within the grace", java, java268, 1, 2, twoMinutes, Level::Joining, "kNetStatusJoining",
            information, "joining the I2P network, 2 peers");
    }

    void assessesStatusPeersAndUptime()
    {
        QFETCH(RCRouterKind, kind);
        QFETCH(QString, version);
        QFETCH(qint64, code);
        QFETCH(OptionalCount, peers);
        QFETCH(OptionalCount, uptimeSeconds);
        QFETCH(Level, level);
        QFETCH(QString, key);
        QFETCH(RCBannerStyle, style);
        QFETCH(QString, summary);

        QJsonObject answer{{versionKey, version}, {netStatusKey, code}};
        if (kind == RCRouterKind::JavaI2P)
            answer.insert(statusKey, QStringLiteral("Accepting tunnels"));
        // An unknown count is left out of the answer, not sent as 0. The two differ: after an
        // hour, status 0 is Good without a count and Caution with a count of 0.
        if (peers)
            answer.insert(activePeersKey, *peers);
        // The answer carries the uptime in milliseconds, so 3600 s goes in as 3600000.
        if (uptimeSeconds)
            answer.insert(uptimeKey, *uptimeSeconds * 1000);
        const RCNetworkHealth health = RCNetworkHealth::assess(RCRouterInfo(answer), kind);

        QCOMPARE(health.level(), level);
        QCOMPARE(health.isNetworkOK(), level == Level::Good);
        QCOMPARE(health.message().key, key);
        // Also guards the dereference of the text below, since a failed comparison returns from
        // the test function.
        QCOMPARE(health.message().text.has_value(), !key.isEmpty());
        QCOMPARE(health.message().style, style);
        QCOMPARE(health.summary(), summary);
        // Joining, and a status that leaves the way to the network open, say how many peers answer.
        static const QStringList countingPeers{
            QStringLiteral("kNetStatusJoining"),     QStringLiteral("kI2pdNetStatusTesting"),
            QStringLiteral("kI2pdNetStatusUnknown"), QStringLiteral("kI2pdNetStatusProxy"),
            QStringLiteral("kI2pdNetStatusMesh"),    QStringLiteral("kNetStatusHidden")};
        // Cases without a peer count are passed over, as there is no number to look for in the
        // text.
        if (peers && countingPeers.contains(key))
            QVERIFY2(health.message().text->contains(QStringLiteral("Active peers: %1.").arg(*peers)),
                     qPrintable(*health.message().text));
    }

    void aShorterGraceCautionsSooner()
    {
        // The uptime of 30 s lies inside the default grace but beyond the 20 s one, so the grace
        // argument alone changes the level between the two calls.
        const QJsonObject answer{
            {versionKey, QStringLiteral("2.56.0")}, {netStatusKey, 0}, {activePeersKey, 0}, {uptimeKey, 30'000}};
        QCOMPARE(RCNetworkHealth::assess(RCRouterInfo(answer), RCRouterKind::I2pd).level(), Level::Joining);
        QCOMPARE(RCNetworkHealth::assess(RCRouterInfo(answer), RCRouterKind::I2pd, std::chrono::seconds(20)).level(),
                 Level::Caution);
    }
};

QTEST_GUILESS_MAIN(TestRCNetworkHealth)
#include "TestRCNetworkHealth.moc"
