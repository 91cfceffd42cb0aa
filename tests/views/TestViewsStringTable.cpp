// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCLocalizedString.h"

#include <QDir>
#include <QTest>
#include <QTranslator>

// The monitor views' keys each have an English text, and a key without one shows as itself.
class TestViewsStringTable : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyHasAText_data();
    void everyKeyHasAText();
    void missingKeyShowsAsItself();
    void routerKindKeysHaveTexts_data();
    void routerKindKeysHaveTexts();
};

void TestViewsStringTable::everyKeyHasAText_data()
{
    QTest::addColumn<QString>("key");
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
                          "Network",
                          "Peers",
                          "Control",
                          "RouterConsoleTitle",
                          "RouterConsoleToolTip",
                          "HostCaption",
                          "VersionCaption",
                          "UptimeCaption",
                          "TabsAccessibleName",
                          "NotificationStyleInformation",
                          "NotificationStyleWarning"};
    for (const char *key : keys)
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestViewsStringTable::everyKeyHasAText()
{
    QFETCH(QString, key);
    QTranslator table;
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_views_en.qm")));
    const QString text = table.translate("Localizable", key.toLatin1().constData());
    QVERIFY2(!text.isEmpty(), qPrintable(key));
    // Words for people: the status and error keys never read like keys.
    if (key.startsWith(QLatin1String("kNetStatus")) || key.startsWith(QLatin1String("RCError")))
        QVERIFY2(text.contains(QLatin1Char(' ')) && !text.contains(QLatin1String("kNetStatus")), qPrintable(text));
}

void TestViewsStringTable::missingKeyShowsAsItself()
{
    QTranslator table;
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_views_en.qm")));
    QCoreApplication::installTranslator(&table);
    QCOMPARE(RCLocalizedString("kNetStatusNoSuchKey"), QStringLiteral("kNetStatusNoSuchKey"));
    QVERIFY(RCLocalizedString("kNetStatusFirewalled") != QStringLiteral("kNetStatusFirewalled"));
    QCoreApplication::removeTranslator(&table);
}

// i2pd's network states and the restart tooltip live in a table of their own.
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
    QTranslator table;
    QVERIFY(table.load(QStringLiteral(":/i18n/quillmere_compat_en.qm")));
    const QString text = table.translate("Localizable", key.toLatin1().constData());
    QVERIFY2(text.contains(QLatin1Char(' ')) && !text.startsWith(QLatin1Char('k')), qPrintable(key));
}

QTEST_GUILESS_MAIN(TestViewsStringTable)
#include "TestViewsStringTable.moc"
