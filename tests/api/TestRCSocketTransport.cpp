// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCSocketTransport.h"

#include "RCJsonRpcTestServer.h"

#include <QTest>

#include <memory>

using Response = RCJsonRpcTestServer::Response;
Q_DECLARE_METATYPE(Response)

// moc of Qt 6.4 misreads raw string literals with quotes inside; this file uses escaped strings.

namespace {

RCHttpTransport::Request requestTo(const QUrl &url, std::function<bool(const QString &)> accept = {})
{
    RCHttpTransport::Request request;
    request.url = url;
    request.body = "{\"jsonrpc\":\"2.0\",\"method\":\"Echo\",\"params\":{\"Echo\":\"x\"},\"id\":\"1\"}";
    request.maximumAnswerSize = 1024;
    request.acceptCertificate = accept ? std::move(accept) : [](const QString &) { return true; };
    return request;
}

// Runs one exchange to its end; none when nothing ends it within `timeoutMs`.
std::optional<RCHttpTransport::Answer> exchange(RCSocketTransport &transport, const RCHttpTransport::Request &request,
                                                int timeoutMs = 5000)
{
    std::optional<RCHttpTransport::Answer> answer;
    int calls = 0;
    transport.post(request, nullptr, [&](const RCHttpTransport::Answer &a) {
        answer = a;
        ++calls;
    });
    if (calls != 0) {
        qWarning("The transport answered before post() returned.");
        return std::nullopt;
    }
    if (!QTest::qWaitFor([&] { return calls > 0; }, timeoutMs))
        return std::nullopt;
    return answer;
}

} // namespace

class TestRCSocketTransport : public QObject
{
    Q_OBJECT

private slots:
    void acceptLanguageNeverNamesThePosixLocale_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << QByteArray("en;q=1");
        QTest::newRow("POSIX") << QStringList{QStringLiteral("POSIX")} << QByteArray("en;q=1");
        QTest::newRow("none") << QStringList{} << QByteArray("en;q=1");
        QTest::newRow("C after English") << QStringList{QStringLiteral("en-US"), QStringLiteral("en"),
                                                        QStringLiteral("C")}
                                         << QByteArray("en-US;q=1, en;q=0.9");
        QTest::newRow("German") << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")}
                                << QByteArray("de-DE;q=1, de;q=0.9");
    }

    void acceptLanguageNeverNamesThePosixLocale()
    {
        QFETCH(QStringList, languages);
        QFETCH(QByteArray, header);
        QCOMPARE(RCSocketTransport::acceptLanguage(languages), header);
    }

    // What the router said comes back whole, with the certificate it was said under; a certificate the
    // caller refuses gets no byte of the request.
    void answersUnderTheAcceptedCertificateOnly()
    {
        RCJsonRpcTestServer server;
        server.setHandler([](const auto &) {
            Response response = Response::json("{\"result\":{}}", 404);
            response.contentType = "application/json-rpc; charset=utf-8";
            return response;
        });
        RCSocketTransport transport;
        QStringList asked;
        const auto answer = exchange(transport, requestTo(server.url(), [&](const QString &fingerprint) {
                                         asked << fingerprint;
                                         return true;
                                     }));
        QVERIFY(answer);
        QVERIFY(!answer->transportError);
        QCOMPARE(answer->status, std::optional(404));
        QCOMPARE(answer->contentType, QByteArray("application/json-rpc; charset=utf-8"));
        QCOMPARE(answer->body, QByteArray("{\"result\":{}}"));
        QCOMPARE(answer->certificateFingerprint, std::optional(server.fingerprint()));
        QCOMPARE(asked, QStringList{server.fingerprint()});
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().headers.value("content-type"), QByteArray("application/json; charset=utf-8"));

        server.clearRequests();
        const auto refused = exchange(transport, requestTo(server.url(), [](const QString &) { return false; }));
        QVERIFY(refused);
        QCOMPARE(refused->refusal, RCHttpTransport::Refusal::CertificateChanged);
        QCOMPARE(refused->certificateFingerprint, std::optional(server.fingerprint()));
        QVERIFY(!refused->status);
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 0);
    }

    void endsExchangesItCannotFinish_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<qint64>("errorCode");
        Response large = Response::json(QByteArray(2000, ' ') + "{}");
        QTest::newRow("over the size limit") << large << int(RCHttpTransport::Refusal::TooLarge) << qint64(0);
        QTest::newRow("no progress") << Response::stall() << int(RCHttpTransport::Refusal::None)
                                     << qint64(NSURLErrorTimedOut);
        QTest::newRow("closed without an answer") << Response::close() << int(RCHttpTransport::Refusal::None)
                                                  << qint64(NSURLErrorNetworkConnectionLost);
    }

    void endsExchangesItCannotFinish()
    {
        QFETCH(Response, response);
        QFETCH(int, refusal);
        QFETCH(qint64, errorCode);
        RCJsonRpcTestServer server;
        server.setHandler([response](const auto &) { return response; });
        RCSocketTransport transport;
        RCHttpTransport::Request request = requestTo(server.url());
        request.timeout = std::chrono::milliseconds(300);
        const auto answer = exchange(transport, request);
        QVERIFY(answer);
        QCOMPARE(int(answer->refusal), refusal);
        QCOMPARE(answer->transportError ? answer->transportError->code() : 0, errorCode);
        QVERIFY(!answer->status);
    }

    // One transport may outlive the callers it serves: a caller that is gone hears nothing, and its
    // connection is closed rather than left to the router.
    void aGoneContextEndsItsExchangeSilently()
    {
        RCJsonRpcTestServer server;
        server.setHandler([](const auto &) {
            Response response = Response::result(1);
            response.delayMs = 200;
            return response;
        });
        RCSocketTransport transport;
        auto context = std::make_unique<QObject>();
        int calls = 0;
        transport.post(requestTo(server.url()), context.get(), [&](const RCHttpTransport::Answer &) { ++calls; });
        QTRY_COMPARE(server.requests().size(), 1);
        context.reset();
        QTest::qWait(400);
        QCOMPARE(calls, 0);

        // The transport goes on serving others.
        const auto answer = exchange(transport, requestTo(server.url()));
        QVERIFY(answer && answer->status);
    }
};

QTEST_GUILESS_MAIN(TestRCSocketTransport)
#include "TestRCSocketTransport.moc"
