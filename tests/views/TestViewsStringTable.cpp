// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"

#include <QTest>

// The monitor views' keys each have an English text, whichever library's table holds it, and a key without one
// shows as itself.
class TestViewsStringTable : public QObject
{
    Q_OBJECT

private slots:
    // A key without a text comes back as itself, so every lookup below depends on the tables being
    // loaded. If none is installed this fails, and Qt Test then runs none of the other tests.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }
    void everyKeyHasAText_data();
    void everyKeyHasAText();
    void missingKeyShowsAsItself();
    void routerKindKeysHaveTexts_data();
    void routerKindKeysHaveTexts();
};

void TestViewsStringTable::everyKeyHasAText_data()
{
    QTest::addColumn<QString>("key");
    // The tab names read as their keys in English, so they cannot show here whether a table holds them.
    const char *keys[] = {"kNetStatusOK",
                          "kNetStatusTesting",
                          "kNetStatusFirewalled",
                          "kNetStatusHidden",
                          "kNetStatusWarnFirewalledAndFast",
                          "kNetStatusWarnFirewalledAndFloodfill",
                          "kNetStatusWarnFirewalledWithInboundTCP",
                          "kNetStatusWarnFirewalledWithUDPDisabled",
                          "kNetStatusErrorI2CP",
                          "kNetStatusErrorClockSkew",
                          "kNetStatusErrorPrivateTCPAddress",
                          "kNetStatusErrorSymmetricNat",
                          "kNetStatusErrorUDPPortInUse",
                          "kNetStatusErrorNoActivePeersCheckConnectionAndFirewall",
                          "kNetStatusErrorUDPDisabledAndTCPUnset",
                          "RCErrorCantConnectToRouter",
                          "RCErrorConnectionTimeout",
                          "RCErrorCertificateChanged",
                          "kSecondsShortAbbr",
                          "kMinutesShortAbbr",
                          "kHoursShortAbbr",
                          "kDaysShortAbbr",
                          "RouterConsoleTitle",
                          "RouterConsoleToolTip",
                          "HostCaption",
                          "VersionCaption",
                          "UptimeCaption",
                          "TabsAccessibleName",
                          "NotificationStyleInformation",
                          "NotificationStyleWarning"};
    // Each row is named after its key, so a failure names the missing text directly.
    for (const char *key : keys)
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestViewsStringTable::everyKeyHasAText()
{
    QFETCH(QString, key);
    // The byte array from toLatin1() is a temporary that lives until the end of this statement,
    // which is long enough for the call to read its pointer.
    const QString text = RCLocalizedString(key.toLatin1().constData());
    // Getting the key back unchanged is the sign that no table holds it.
    QVERIFY2(text != key, qPrintable(key));
    // Words for people: the status and error keys never read like keys.
    if (key.startsWith(QLatin1String("kNetStatus")) || key.startsWith(QLatin1String("RCError")))
        QVERIFY2(text.contains(QLatin1Char(' ')) && !text.contains(QLatin1String("kNetStatus")), qPrintable(text));
}

void TestViewsStringTable::missingKeyShowsAsItself()
{
    // Has the same prefix as real status keys, so this also shows that a lookup needs the whole
    // key to match. The other tests rely on this fallback to notice a missing text.
    QCOMPARE(RCLocalizedString("kNetStatusNoSuchKey"), QStringLiteral("kNetStatusNoSuchKey"));
}

// i2pd's network states and the restart tooltip.
void TestViewsStringTable::routerKindKeysHaveTexts_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key :
         {"kI2pdNetStatusOK", "kI2pdNetStatusTesting", "kI2pdNetStatusFirewalled", "kI2pdNetStatusUnknown",
          "kI2pdNetStatusProxy", "kI2pdNetStatusMesh", "kI2pdNetStatusStan", "kRouterCannotRestart"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestViewsStringTable::routerKindKeysHaveTexts()
{
    QFETCH(QString, key);
    const QString text = RCLocalizedString(key.toLatin1().constData());
    // One check covers both a missing text and one that reads like a key. If kI2pdNetStatusOK had
    // no text it would come back as itself, with no space and a leading k, and fail. A real text
    // must therefore have at least two words and not begin with a small k.
    QVERIFY2(text.contains(QLatin1Char(' ')) && !text.startsWith(QLatin1Char('k')), qPrintable(key));
}

// Looking up strings needs no windows, so this main creates only a core application and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestViewsStringTable)
#include "TestViewsStringTable.moc"
