// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCError.h"

#include <QTest>

// Checks how RCError turns Qt network errors into codes of the URL error domain and how an error
// describes itself. The data slot feeds its rows one by one to its partner, which compares domain,
// code and description of the mapped error. The other two slots stand alone and need no network.
class TestRCError : public QObject
{
    Q_OBJECT

private slots:
    void mapsNetworkErrorsToURLCodes_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<qint64>("code");
        QTest::newRow("refused") << QNetworkReply::ConnectionRefusedError << qint64(-1004);
        QTest::newRow("host not found") << QNetworkReply::HostNotFoundError << qint64(-1003);
        QTest::newRow("timeout") << QNetworkReply::TimeoutError << qint64(-1001);
        QTest::newRow("tls") << QNetworkReply::SslHandshakeFailedError << qint64(-1200);
        QTest::newRow("network down") << QNetworkReply::TemporaryNetworkFailureError << qint64(-1009);
        QTest::newRow("bad url") << QNetworkReply::ProtocolInvalidOperationError << qint64(-1000);
        // An error without a closer match still lands in the URL domain, with code -1.
        QTest::newRow("other") << QNetworkReply::UnknownNetworkError << qint64(-1);
    }

    void mapsNetworkErrorsToURLCodes()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(qint64, code);
        const RCError mapped = RCError::fromNetworkError(error, QStringLiteral("text"));
        QCOMPARE(mapped.domain(), NSURLErrorDomain);
        QCOMPARE(mapped.code(), code);
        QCOMPARE(mapped.description(), std::optional<QString>(QStringLiteral("text")));
        QVERIFY(mapped.isURLError());
    }

    void domainsAreDistinct()
    {
        const QStringList domains{NSURLErrorDomain, RCResponseValidationErrorDomain, RCJsonParserErrorDomain,
                                  RCJsonRpcErrorDomain};
        // A set drops duplicates: if two of the domains shared one string, the size would be 3.
        QCOMPARE(QSet<QString>(domains.begin(), domains.end()).size(), 4);
        QCOMPARE(NSURLErrorDomain, QStringLiteral("NSURLErrorDomain"));
    }

    void describesItselfWithoutDescription()
    {
        // Without a description the optional stays empty, so localizedDescription() has to build a
        // text that names the domain.
        const RCError error(RCJsonRpcErrorDomain, 0);
        QVERIFY(!error.description());
        QVERIFY(error.localizedDescription().contains(RCJsonRpcErrorDomain));
    }
};

QTEST_GUILESS_MAIN(TestRCError)
#include "TestRCError.moc"
