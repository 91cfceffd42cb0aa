// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCRouterEndpoint.h"

#include <QTest>

// Checks how a host and port become a router URL, without any network. The data-driven tests pair
// a slot with a `_data` slot of the same name: Qt Test runs the `_data` slot first, then calls the
// test once per row, which reads its columns back by name. One table serves both endpoint forms,
// so a host accepted or refused for HTTPS must fare the same for plain HTTP. An empty expected URL
// stands for a refused input.
class TestRCRouterEndpoint : public QObject
{
    Q_OBJECT

private slots:
    void buildsEndpointURLs_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<quint64>("port");
        QTest::addColumn<QString>("url");
        QTest::newRow("ipv4") << QStringLiteral("127.0.0.1") << quint64(7650)
                              << QStringLiteral("https://127.0.0.1:7650");
        // The host comes back in lower case, so a URL can't be compared byte for byte with what
        // the user typed.
        QTest::newRow("name") << QStringLiteral("Router.Local") << quint64(7651)
                              << QStringLiteral("https://router.local:7651");
        QTest::newRow("ipv6") << QStringLiteral("::1") << quint64(7650) << QStringLiteral("https://[::1]:7650");
        // Brackets already present are kept as one pair, not doubled into [[::1]].
        QTest::newRow("ipv6 bracketed") << QStringLiteral("[::1]") << quint64(7650)
                                        << QStringLiteral("https://[::1]:7650");
        QTest::newRow("path") << QStringLiteral("a.b/c") << quint64(7650) << QString();
        QTest::newRow("user info") << QStringLiteral("x@a.b") << quint64(7650) << QString();
        QTest::newRow("space") << QStringLiteral("a b") << quint64(7650) << QString();
        QTest::newRow("empty") << QString() << quint64(7650) << QString();
        // 70000 is above 65535, the largest port. The quint64 column lets it arrive whole: cut to
        // 16 bits it would turn into 4464 and look valid.
        QTest::newRow("port too large") << QStringLiteral("a.b") << quint64(70000) << QString();
        // IP literals Qt writes in their normal form are still the host the user typed.
        QTest::newRow("short ipv4") << QStringLiteral("127.1") << quint64(7650)
                                    << QStringLiteral("https://127.0.0.1:7650");
        // Both the case and the leading zeros change here: FD00::0010 becomes fd00::10, still the
        // same address.
        QTest::newRow("ipv6 upper case with zeros")
            << QStringLiteral("FD00::0010") << quint64(7650) << QStringLiteral("https://[fd00::10]:7650");
        QTest::newRow("ipv6 written in full")
            << QStringLiteral("0:0:0:0:0:0:0:1") << quint64(7650) << QStringLiteral("https://[::1]:7650");
        QTest::newRow("ipv6 upper case bracketed")
            << QStringLiteral("[FE80::1]") << quint64(7650) << QStringLiteral("https://[fe80::1]:7650");
        // What would change where the URL points stays refused.
        QTest::newRow("ipv4 with a path") << QStringLiteral("127.1/x") << quint64(7650) << QString();
        QTest::newRow("ipv6 with a zone") << QStringLiteral("fe80::1%eth0") << quint64(7650) << QString();
        // The colon makes this neither an IPv4 literal nor an IPv6 one; the port may come from the
        // port argument alone.
        QTest::newRow("ipv4 with a port") << QStringLiteral("127.0.0.1:8080") << quint64(7650) << QString();
        QTest::newRow("query") << QStringLiteral("a.b?x") << quint64(7650) << QString();
        QTest::newRow("fragment") << QStringLiteral("a.b#x") << quint64(7650) << QString();
    }

    void buildsEndpointURLs()
    {
        QFETCH(QString, host);
        QFETCH(quint64, port);
        QFETCH(QString, url);
        const QUrl built = RCRouterEndpoint::url(host, port);
        // An invalid QUrl is mapped to an empty string, so a refusal and a built URL can be
        // compared with the same column.
        QCOMPARE(built.isValid() ? built.toString() : QString(), url);
        // The built-in form: the same checks, plain HTTP and its path.
        const QUrl builtIn = RCRouterEndpoint::url(host, port, RCRouterEndpointForm::HttpJsonRpc);
        QCOMPARE(builtIn.isValid() ? builtIn.toString() : QString(),
                 url.isEmpty() ? QString()
                               : QString(url).replace(QStringLiteral("https:"), QStringLiteral("http:")) +
                                     QStringLiteral("/jsonrpc/"));
    }

    void bracketsIPv6LiteralsOnly_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("authority");
        QTest::newRow("name") << QStringLiteral("router.lan") << QStringLiteral("router.lan");
        QTest::newRow("ipv4") << QStringLiteral("127.0.0.1") << QStringLiteral("127.0.0.1");
        QTest::newRow("ipv6") << QStringLiteral("::1") << QStringLiteral("[::1]");
        QTest::newRow("ipv6 bracketed") << QStringLiteral("[::1]") << QStringLiteral("[::1]");
    }

    void bracketsIPv6LiteralsOnly()
    {
        QFETCH(QString, host);
        QFETCH(QString, authority);
        // Unlike the URL tests, this compares the host part alone, with no scheme or port around
        // it.
        QCOMPARE(RCRouterEndpoint::authority(host), authority);
    }

    void builtInEndpointIsTheJavaRoutersOnThisComputer()
    {
        QCOMPARE(RCRouterEndpoint::builtInEndpointURL().toString(), QStringLiteral("http://127.0.0.1:7657/jsonrpc/"));
    }
};

QTEST_GUILESS_MAIN(TestRCRouterEndpoint)
#include "TestRCRouterEndpoint.moc"
