// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCPropertyList.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts a body between the XML declaration and the plist root, so a test spells out only the
// element it is about. The body goes in unescaped and has to be well-formed markup already.
QByteArray document(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

} // namespace

// Integers keep their value and their sign through a read and a write, across the whole 64-bit range
// (libplist keeps one 64-bit field for signed and unsigned numbers).
class TestRCPropertyList : public QObject
{
    Q_OBJECT

private slots:
    void integersRoundTrip_data()
    {
        // Qt Test fills this table first and then runs integersRoundTrip once for each row. Rows
        // without a minus sign expect an unsigned value, the others a signed one.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("zero") << QByteArray("0") << QVariant::fromValue(qulonglong{0});
        QTest::newRow("port") << QByteArray("7650") << QVariant::fromValue(qulonglong{7650});
        QTest::newRow("largest signed") << QByteArray("9223372036854775807")
                                        << QVariant::fromValue(qulonglong{9223372036854775807ULL});
        // This is 2^63, one more than a signed 64-bit number can hold. Treated as signed, the same
        // bits would read as -9223372036854775808.
        QTest::newRow("just above signed")
            << QByteArray("9223372036854775808") << QVariant::fromValue(qulonglong{9223372036854775808ULL});
        QTest::newRow("largest unsigned")
            << QByteArray("18446744073709551615") << QVariant::fromValue(std::numeric_limits<qulonglong>::max());
        // Shares its 64 bits with the largest unsigned number above, so these two rows together
        // show whether the sign survives.
        QTest::newRow("minus one") << QByteArray("-1") << QVariant::fromValue(qlonglong{-1});
        QTest::newRow("smallest signed") << QByteArray("-9223372036854775808")
                                         << QVariant::fromValue(std::numeric_limits<qlonglong>::min());
    }

    void integersRoundTrip()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVariant, value);
        const auto read = RCPropertyList::fromXml(document("<dict><key>N</key><integer>" + text + "</integer></dict>"));
        QVERIFY(read);
        QCOMPARE(read->toMap().value(QStringLiteral("N")), value);
        const QByteArray written = RCPropertyList::toXml(*read);
        // The tags on both sides make this an exact match: a -1 that lost its sign would be
        // written as 18446744073709551615 and fail here.
        QVERIFY2(written.contains("<integer>" + text + "</integer>"), written.constData());
        // A value made in the program is written the same way.
        QVERIFY(RCPropertyList::toXml(QVariantMap{{QStringLiteral("N"), value}})
                    .contains("<integer>" + text + "</integer>"));
    }

    // An entry of the known-routers file this version does not understand keeps its number on a rewrite.
    void unknownEntryKeepsItsNumber()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("KnownRouterSettings.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both numbers sit beside KnownRouters at the root, not inside a router record.
        file.write(document("<dict><key>KnownRouters</key><dict/><key>Huge</key><integer>18446744073709551615</integer>"
                            "<key>Negative</key><integer>-1</integer></dict>"));
        // Closing flushes the text to disk before the database opens the path itself, and lets the
        // same QFile be opened again for reading below.
        file.close();
        // No router is stored here, so the test passes no credential store and needs no keyring.
        RCRouterConnectionSettingsDatabase database(path, nullptr);
        database.readSettings();
        QVERIFY(database.writeSettings());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains("<integer>18446744073709551615</integer>"), written.constData());
        QVERIFY2(written.contains("<integer>-1</integer>"), written.constData());
    }
};

QTEST_GUILESS_MAIN(TestRCPropertyList)
#include "TestRCPropertyList.moc"
