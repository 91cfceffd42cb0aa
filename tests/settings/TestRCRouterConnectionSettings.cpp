// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCRouterConnectionSettings.h"

#include <QTest>

#include <limits>

// Checks how one router record turns from a stored map into typed values and back into a map, with
// no file or keyring involved. Tests build the record from a QVariantMap or through setters, read
// it through its getters, and compare the map that dictionaryRepresentation gives. The endpoint
// form and port tests take their cases from tables, and Qt runs the test body once for each row.
// The endpoint form travels through such a table as a column of its own type, which is why it is
// declared as a metatype ahead of the class.
Q_DECLARE_METATYPE(RCRouterEndpointForm)

class TestRCRouterConnectionSettings : public QObject
{
    Q_OBJECT

private slots:
    void emptyRecordHoldsOnlyPort()
    {
        const RCRouterConnectionSettings settings;
        // The whole map is compared, so an extra key fails the test too. Port is written even when
        // it is 0, while the optional values leave no key.
        QCOMPARE(settings.dictionaryRepresentation(), (QVariantMap{{QStringLiteral("Port"), quint64(0)}}));
        QCOMPARE(settings.consolePort(), quint64(7657));
    }

    void readsEntryAndNeverWritesAuthKey()
    {
        const QVariantMap entry{{QStringLiteral("Identifier"), QStringLiteral("6F1C0A4E-0000-4000-8000-000000000001")},
                                {QStringLiteral("Host"), QStringLiteral("127.0.0.1")},
                                {QStringLiteral("Port"), 7650},
                                {QStringLiteral("AuthKey"), QStringLiteral("token")}};
        const RCRouterConnectionSettings settings(entry);
        QCOMPARE(settings.identifier(), std::optional(QStringLiteral("6F1C0A4E-0000-4000-8000-000000000001")));
        QCOMPARE(settings.host(), std::optional(QStringLiteral("127.0.0.1")));
        QCOMPARE(settings.port(), quint64(7650));
        QCOMPARE(settings.authToken(), std::optional(QStringLiteral("token")));
        // Still 7657 although the entry has port 7650: the console port does not follow the stored
        // Port.
        QCOMPARE(settings.consolePort(), quint64(7657));
        const QVariantMap map = settings.dictionaryRepresentation();
        // QMap returns its keys in sorted order, so the expected list is alphabetical. AuthKey was
        // read above but is missing here, which keeps the token out of whatever stores this map.
        QCOMPARE(map.keys(),
                 (QStringList{QStringLiteral("Host"), QStringLiteral("Identifier"), QStringLiteral("Port")}));
        QCOMPARE(map.value(QStringLiteral("Port")).toULongLong(), quint64(7650));
    }

    void pinTravelsOnlyWhenPresent()
    {
        RCRouterConnectionSettings settings;
        settings.setCertificateFingerprint(QStringLiteral("ab12"));
        const QVariantMap map = settings.dictionaryRepresentation();
        QCOMPARE(map.value(QStringLiteral("CertificateSHA256")).toString(), QStringLiteral("ab12"));
        // Builds a second record from the first one's output, so the reading and the writing side
        // must agree on the key name.
        QCOMPARE(RCRouterConnectionSettings(map).certificateFingerprint(), std::optional(QStringLiteral("ab12")));
    }

    void endpointForm_data()
    {
        // An invalid QVariant in "stored" or "written" means that the key is absent, not that it
        // holds an empty value.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<RCRouterEndpointForm>("expected");
        QTest::addColumn<QVariant>("written");
        const QString key = QStringLiteral("EndpointForm");
        QTest::newRow("entry of an older version") << QVariant() << RCRouterEndpointForm::Https << QVariant();
        QTest::newRow("built-in endpoint")
            << QVariant(QStringLiteral("HTTPJsonRPC")) << RCRouterEndpointForm::HttpJsonRpc
            << QVariant(QStringLiteral("HTTPJsonRPC"));
        QTest::newRow("HTTPS spelled out")
            << QVariant(QStringLiteral("HTTPS")) << RCRouterEndpointForm::Https << QVariant();
        // A form of a later version, or a damaged value, never turns into plain HTTP.
        QTest::newRow("unknown name") << QVariant(QStringLiteral("HTTP3")) << RCRouterEndpointForm::Https << QVariant();
        // Names are matched with their case, so this one falls back to HTTPS like an unknown name.
        QTest::newRow("name in other case")
            << QVariant(QStringLiteral("httpjsonrpc")) << RCRouterEndpointForm::Https << QVariant();
        QTest::newRow("not text") << QVariant(1) << RCRouterEndpointForm::Https << QVariant();
    }

    // Files written before the form existed read as HTTPS, and HTTPS is never written, so such files stay
    // exactly as they were and older versions read ours.
    void endpointForm()
    {
        QFETCH(QVariant, stored);
        QFETCH(RCRouterEndpointForm, expected);
        QFETCH(QVariant, written);
        QVariantMap entry{{QStringLiteral("Identifier"), QStringLiteral("I")},
                          {QStringLiteral("Host"), QStringLiteral("127.0.0.1")},
                          {QStringLiteral("Port"), quint64(7657)}};
        // Leaves the key out for the older-version row, since an entry holding an invalid value
        // would be a different case.
        if (stored.isValid())
            entry.insert(QStringLiteral("EndpointForm"), stored);
        const RCRouterConnectionSettings settings(entry);
        QCOMPARE(settings.endpointForm(), expected);
        const QVariantMap map = settings.dictionaryRepresentation();
        QCOMPARE(map.value(QStringLiteral("EndpointForm")), written);
        // For HTTPS the map has no form key at all, so this also shows that the absence reads back
        // as HTTPS.
        QCOMPARE(RCRouterConnectionSettings(map).endpointForm(), expected);
        // Turns the input into the expected output by swapping the stored form for the written
        // one. With "HTTPS" stored, the key is removed and nothing is put back, leaving
        // Identifier, Host and Port.
        entry.remove(QStringLiteral("EndpointForm"));
        if (written.isValid())
            entry.insert(QStringLiteral("EndpointForm"), written);
        QCOMPARE(map, entry);
    }

    void portOfOtherTypes_data()
    {
        QTest::addColumn<QVariant>("port");
        QTest::addColumn<quint64>("expected");
        // Whatever is not a number from 0 to 65535 is expected to read as 0, the same value as a
        // missing port.
        QTest::newRow("missing") << QVariant() << quint64(0);
        QTest::newRow("unsigned") << QVariant(quint64(7651)) << quint64(7651);
        QTest::newRow("double") << QVariant(7652.0) << quint64(7652);
        QTest::newRow("negative") << QVariant(-5) << quint64(0);
        // Text is not converted, even when it spells a valid port.
        QTest::newRow("string") << QVariant(QStringLiteral("7650")) << quint64(0);
        QTest::newRow("list") << QVariant(QVariantList{1}) << quint64(0);
        QTest::newRow("highest port") << QVariant(quint64(65535)) << quint64(65535);
        QTest::newRow("above the port range") << QVariant(quint64(65536)) << quint64(0);
        // This is 2^64 - 1, the bits of -1 seen as unsigned. Cutting it to 16 bits would give
        // 65535, a valid-looking port, so the range has to be checked on the full value.
        QTest::newRow("-1 as the file reader gives it") << QVariant(std::numeric_limits<quint64>::max()) << quint64(0);
        // Cut to 16 bits, 70000 would become 4464, so this row tells a range check from a
        // truncation. The 65536 row cannot, because it gives 0 either way.
        QTest::newRow("double above the port range") << QVariant(70000.0) << quint64(0);
    }

    void portOfOtherTypes()
    {
        QFETCH(QVariant, port);
        QFETCH(quint64, expected);
        QVariantMap entry{{QStringLiteral("Host"), 5}}; // a host that is not text is absent
        if (port.isValid())
            entry.insert(QStringLiteral("Port"), port);
        const RCRouterConnectionSettings settings(entry);
        QCOMPARE(settings.port(), expected);
        QVERIFY(!settings.host());
    }

    void setObjectIfNotNilKeepsExistingValue()
    {
        QVariantMap map{{QStringLiteral("Key"), 1}};
        // An empty optional neither removes nor clears the key: the 1 stays. A present value
        // replaces it, as the 2 does below.
        setObjectIfNotNil(map, std::nullopt, QStringLiteral("Key"));
        QCOMPARE(map.value(QStringLiteral("Key")), QVariant(1));
        setObjectIfNotNil(map, QVariant(2), QStringLiteral("Key"));
        QCOMPARE(map.value(QStringLiteral("Key")), QVariant(2));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterConnectionSettings)
#include "TestRCRouterConnectionSettings.moc"
