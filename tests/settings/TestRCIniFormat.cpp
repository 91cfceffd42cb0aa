// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCIniFormat.h"

#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// What RCIniFormat writes, QSettings reads back to the same value: the preferences file stays one that
// QSettings (and so every earlier version) reads.
class TestRCIniFormat : public QObject
{
    Q_OBJECT

private slots:
    // The last three rows expect something other than what was written: an INI file keeps a number
    // or a boolean as bare text, so QSettings hands back a string, and quint64 7650 returns as
    // "7650".
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected"); // what QSettings gives back
        const auto same = [](const char *row, const QString &key, const QVariant &value) {
            QTest::newRow(row) << key << value << value;
        };
        same("plain", QStringLiteral("RouterHost"), QStringLiteral("router.lan"));
        same("IPv6 address", QStringLiteral("RouterHost"), QStringLiteral("::1"));
        same("empty", QStringLiteral("RouterHost"), QString());
        same("separators", QStringLiteral("K"), QStringLiteral("a;b,c=d"));
        same("quotes and backslashes", QStringLiteral("K"), QStringLiteral("say \"hi\" \\ there"));
        same("outer spaces", QStringLiteral("K"), QStringLiteral("  padded  "));
        // The literal is split after \x01 because a hex escape swallows the hex digits that follow
        // it. The split puts 1f right behind the control character, so a writer that escapes that
        // character in hex must keep the two apart.
        same("control characters", QStringLiteral("K"),
             QStringLiteral("tab\there\nnew\rline\x01"
                            "1f"));
        same("non-ASCII", QStringLiteral("K"), QStringLiteral("Grüße 路由器 🙂"));
        // QSettings marks typed values with a leading @, so plain text that starts with one has to
        // be escaped to come back as text.
        same("leading @", QStringLiteral("K"), QStringLiteral("@Variant(not really)"));
        same("long", QStringLiteral("K"), QString(5000, QLatin1Char('x')));
        same("key with odd characters", QStringLiteral("key with spaces=and;more ü"), QStringLiteral("v"));
        same("grouped key", QStringLiteral("Group/Sub/Key"), QStringLiteral("v"));
        // The [General] section holds keys without a group, so a real group of that name must be
        // told apart from it.
        same("group called General", QStringLiteral("General/Key"), QStringLiteral("v"));
        same("string list", QStringLiteral("K"), QStringList{QStringLiteral("a"), QStringLiteral("b, c")});
        // The length is given because the first byte is NUL. Ten bytes are three escapes, six for
        // " bytes" and the literal's closing NUL.
        same("bytes", QStringLiteral("K"), QByteArray("\x00\x01\xff bytes", 10));
        same("rectangle", QStringLiteral("K"), QRect(1, 2, 3, 4));
        QTest::newRow("unsigned") << QStringLiteral("RouterPort") << QVariant::fromValue(quint64{7650})
                                  << QVariant(QStringLiteral("7650"));
        QTest::newRow("negative") << QStringLiteral("K") << QVariant::fromValue(qint64{-5})
                                  << QVariant(QStringLiteral("-5"));
        QTest::newRow("boolean") << QStringLiteral("FirstStart") << QVariant(false)
                                 << QVariant(QStringLiteral("false"));
    }

    void valuesReadBackAsWritten()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("test.conf"));
        // Beside another key, so that sections and lines stay apart.
        const QVariantMap values{{key, value}, {QStringLiteral("Zzz"), QStringLiteral("last")}};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RCIniFormat::serialize(values));
        file.close();

        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        // A key or value broken at a separator or a line end would show up here as an extra key.
        QCOMPARE(settings.allKeys().size(), 2);
        QCOMPARE(settings.value(key), expected);
        QCOMPARE(settings.value(QStringLiteral("Zzz")), QVariant(QStringLiteral("last")));
    }
};

QTEST_GUILESS_MAIN(TestRCIniFormat)
#include "TestRCIniFormat.moc"
