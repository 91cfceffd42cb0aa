// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCSocketTransport.h"

#include "session/RCFailureKind.h"

#include "RCJsonRpcTestServer.h"
#include "RCTlsPeerTestServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <memory>

using Response = RCJsonRpcTestServer::Response;
// Needed because QTest::addColumn and QFETCH carry table values in a QVariant, which takes a type
// of one's own only once it is declared here. The macro specialises a template of Qt, so it has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Response)
using Behaviour = RCTlsPeerTestServer::Behaviour;
Q_DECLARE_METATYPE(Behaviour)

// moc of Qt 6.4 misreads raw string literals with quotes inside; this file uses escaped strings.

namespace {

// Without `accept` the request agrees to any certificate, which suits the tests that are about
// something else. Tests about certificates pass their own function to count, record or refuse.
RCHttpTransport::Request requestTo(const QUrl &url, std::function<bool(const QString &)> accept = {})
{
    RCHttpTransport::Request request;
    request.url = url;
    request.body = "{\"jsonrpc\":\"2.0\",\"method\":\"Echo\",\"params\":{\"Echo\":\"x\"},\"id\":\"1\"}";
    // The tables below are built around this number: 1024 bytes of body must pass and 2000 must be
    // refused. Changing it means changing those rows too.
    request.maximumAnswerSize = 1024;
    request.acceptCertificate = accept ? std::move(accept) : [](const QString &) {
        return true;
    };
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
    // The callback must come from the event loop, not from inside post(). An early answer is
    // turned into none, so the caller's QVERIFY(answer) fails even if its content was right.
    if (calls != 0) {
        qWarning("The transport answered before post() returned.");
        return std::nullopt;
    }
    // Waiting this way keeps the event loop running, which the sockets need to make progress.
    // `timeoutMs` should exceed the request's own timeout; otherwise this wait gives up first and
    // the transport's time-out error is never seen.
    if (!QTest::qWaitFor([&] { return calls > 0; }, timeoutMs))
        return std::nullopt;
    return answer;
}

// Left without the blank line that ends a header, so that rows can append fields of their own.
// `chunkedHead` below is complete, and what follows it is already body. It is built from this
// constant, so the two must keep their order.
const QByteArray okHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
const QByteArray chunkedHead = okHead + "Transfer-Encoding: chunked\r\n\r\n";

// `body` as chunks of `size` bytes each, with the last chunk and an empty trailer.
QByteArray chunked(const QByteArray &body, qsizetype size)
{
    QByteArray wire;
    // `size` must be positive or the loop does not advance. mid() cuts the last piece short when
    // the body is no multiple of `size`. 2000 bytes in pieces of 100 give 20 chunks, each under
    // the hexadecimal size line "64"; an empty body gives the last chunk alone.
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray chunk = body.mid(at, size);
        wire += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return wire + "0\r\n\r\n";
}

// The content types of the TLS records in `bytes`, in order; -1 for bytes that are no complete record.
QList<int> recordTypes(const QByteArray &bytes)
{
    QList<int> types;
    for (qsizetype at = 0; at < bytes.size();) {
        // A TLS record starts with five bytes: the type, two of version and two of length. Fewer
        // than that cannot be read as a header, so the walk stops here with -1.
        if (bytes.size() - at < 5) {
            types << -1;
            break;
        }
        // The length is big-endian. The casts to quint8 matter where char is signed: a byte such
        // as 0x80 would otherwise turn negative and spoil the sum. For 16 03 01 00 05 the length
        // is 5, the type 22, and the next record starts 10 bytes on.
        const qsizetype length = (quint8(bytes.at(at + 3)) << 8) | quint8(bytes.at(at + 4));
        // A record whose data is cut off counts as -1. Adding its full length then takes `at` past
        // the end, which finishes the loop.
        types << (bytes.size() - at - 5 < length ? -1 : int(quint8(bytes.at(at))));
        at += 5 + length;
    }
    return types;
}

// Works on its own copy, so a row can wrap a freshly made response in a single expression.
Response keptOpen(Response response)
{
    response.keepOpen = true;
    return response;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// "_data". Tests and rows build their own peer and transport, so no connection or TLS session
// carries over from one to the next. The peer is declared before the transport and therefore
// outlives it.
class TestRCSocketTransport : public QObject
{
    Q_OBJECT

private slots:
    void acceptLanguageNeverNamesThePosixLocale_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QByteArray>("header");
        // "C" and "POSIX" are locale names, not language tags a server could match, so they must
        // give the same header as an empty list: plain English.
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << QByteArray("en;q=1");
        QTest::newRow("POSIX") << QStringList{QStringLiteral("POSIX")} << QByteArray("en;q=1");
        QTest::newRow("none") << QStringList{} << QByteArray("en;q=1");
        // Here the list still holds real languages once "C" is dropped, so the fallback must not
        // be added after them. The second language gets the weight 0.9.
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
            // The 404 is deliberate: an HTTP error status is still an answer, to be handed over
            // with its body and not turned into a transport error. The unusual content type shows
            // that the parameter after the semicolon survives as well.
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
        // Comparing the whole list checks two things at once: the caller was asked exactly once,
        // and about the certificate the server really holds.
        QCOMPARE(asked, QStringList{server.fingerprint()});
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().headers.value("content-type"),
                 QByteArray("application/json; charset=utf-8"));

        // Forgets the request of the first exchange, so that the count of zero below speaks for
        // the refused one alone.
        server.clearRequests();
        // The same transport got a yes for this very certificate a moment ago. The refusal must
        // hold all the same: an earlier consent does not carry over to a later request.
        const auto refused = exchange(transport, requestTo(server.url(), [](const QString &) { return false; }));
        QVERIFY(refused);
        QCOMPARE(refused->refusal, RCHttpTransport::Refusal::CertificateChanged);
        QCOMPARE(refused->certificateFingerprint, std::optional(server.fingerprint()));
        QVERIFY(!refused->status);
        // Gives a request that had slipped out time to arrive; checking at once could pass merely
        // because it was still on its way.
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 0);
    }

    void endsExchangesItCannotFinish_data()
    {
        QTest::addColumn<Response>("response");
        // The refusal travels as an int, which spares the enum a metatype declaration of its own.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<qint64>("errorCode");
        // 2002 bytes of valid JSON, so size is the one reason to turn it down. A refusal is no
        // transport error, hence the error code 0 in its row.
        Response large = Response::json(QByteArray(2000, ' ') + "{}");
        QTest::newRow("over the size limit") << large << int(RCHttpTransport::Refusal::TooLarge) << qint64(0);
        QTest::newRow("no progress") << Response::stall() << int(RCHttpTransport::Refusal::None)
                                     << qint64(NSURLErrorTimedOut);
        QTest::newRow("closed without an answer")
            << Response::close() << int(RCHttpTransport::Refusal::None) << qint64(NSURLErrorNetworkConnectionLost);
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
        // Far below the 5 s that exchange() waits, so the stalled row ends through the transport's
        // timeout and not through the helper's.
        request.timeout = std::chrono::milliseconds(300);
        const auto answer = exchange(transport, request);
        QVERIFY(answer);
        QCOMPARE(int(answer->refusal), refusal);
        // 0 stands for "no transport error", which lets one column cover both kinds of ending.
        QCOMPARE(answer->transportError ? answer->transportError->code() : 0, errorCode);
        QVERIFY(!answer->status);
    }

    // However the router holds the exchange up, it ends at its deadline with the time-out error the session
    // tells as "not answering". A drip would last 20 s; the deadline is 500 ms.
    void deadlineHoldsHoweverTheRouterDrips_data()
    {
        QTest::addColumn<QString>("peer"); // "tls", "plain", or "silent" (a TCP listener that never speaks)
        QTest::addColumn<Response>("response");
        // This header with its body is 72 bytes long, so sent singly at 100 ms it takes about 7 s,
        // still far beyond the 500 ms deadline.
        QByteArray header = okHead + "Content-Length: 2\r\n\r\n{}";
        QList<QByteArray> headerBytes;
        for (const char c : header)
            headerBytes << QByteArray(1, c);
        // The header goes out whole as the first piece, followed by 200 chunks; the cut to 200
        // pieces below leaves 199 of them. That is 199 bytes of body, well under the size limit,
        // and no last chunk, so neither a refusal nor a regular end can come before the deadline.
        QList<QByteArray> chunkBytes{chunkedHead};
        for (int i = 0; i < 200; ++i)
            chunkBytes << "1\r\nx\r\n";
        const auto drip = [](const QList<QByteArray> &pieces) {
            // At 100 ms between pieces something arrives about five times before the deadline. A
            // timer restarted by each arrival would therefore not fire; the limit has to cover the
            // exchange as a whole.
            return keptOpen(Response::raw(pieces.mid(0, 200), 100));
        };

        // The response in this row is a filler: the silent peer is a bare TCP listener and has no
        // handler to give it to.
        QTest::newRow("silent through the handshake") << QStringLiteral("silent") << Response::stall();
        QTest::newRow("stalls after the handshake") << QStringLiteral("tls") << Response::stall();
        QTest::newRow("drips its header a byte at a time") << QStringLiteral("tls") << drip(headerBytes);
        QTest::newRow("drips one-byte chunks") << QStringLiteral("tls") << drip(chunkBytes);
        QTest::newRow("plain HTTP, stalls") << QStringLiteral("plain") << Response::stall();
        QTest::newRow("plain HTTP, drips one-byte chunks") << QStringLiteral("plain") << drip(chunkBytes);
    }

    void deadlineHoldsHoweverTheRouterDrips()
    {
        QFETCH(QString, peer);
        QFETCH(Response, response);
        std::unique_ptr<RCJsonRpcTestServer> server;
        QTcpServer silent;
        QUrl url;
        if (peer == QLatin1String("silent")) {
            // Listening is enough for the TCP connection to succeed. The client then sends its
            // hello and waits for a reply that does not come, so the deadline must also cover the
            // handshake.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            url = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort()));
        } else {
            server = peer == QLatin1String("plain")
                         ? std::make_unique<RCJsonRpcTestServer>(RCJsonRpcTestServer::PlainHttp())
                         : std::make_unique<RCJsonRpcTestServer>();
            server->setHandler([response](const auto &) { return response; });
            url = server->url();
        }
        RCSocketTransport transport;
        RCHttpTransport::Request request = requestTo(url);
        request.timeout = std::chrono::milliseconds(500);
        QElapsedTimer clock;
        clock.start();
        // The 10 s allow for a slow machine yet stay under the 20 s of the long drips. The shorter
        // header drip would by then have ended in a regular answer, which the check for a
        // transport error catches.
        const auto answer = exchange(transport, request, 10000);
        QVERIFY2(answer, "the exchange outlived its deadline");
        qDebug("ended after %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(answer->transportError);
        QCOMPARE(answer->transportError->code(), qint64(NSURLErrorTimedOut));
        QCOMPARE(failureKindOf(*answer->transportError), RCFailureKind::TimedOut);
        // In the rows that drip chunks a complete header with status 200 has already arrived. It
        // must not be reported for an exchange that did not finish.
        QVERIFY(!answer->status);
    }

    // What the router sends, byte for byte and in pieces that reach the client apart, against what the
    // caller hears: the body, a refusal, or an error code of the URL-loading domain. The size limit is 1024.
    void readsAnswersAsTheyArrive_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<qint64>("errorCode");
        const int none = int(RCHttpTransport::Refusal::None);
        const int tooLarge = int(RCHttpTransport::Refusal::TooLarge);
        const QByteArray sixteen = "0123456789abcdef";

        QTest::newRow("length") << Response::raw({okHead + "Content-Length: 2\r\n\r\n{}"}) << QByteArray("{}") << none
                                << qint64(0);
        // The first cut falls inside the blank line that ends the header, between its CR and LF,
        // so the end has to be found across two reads.
        QTest::newRow("length, header and body apart")
            << Response::raw({okHead + "Content-Length: 2\r\n\r", "\n{", "}"}) << QByteArray("{}") << none << qint64(0);
        // The size is hexadecimal 10, that is 16 bytes, cut between its digits. A reader that did
        // not wait for the end of the line would take the "1" for a chunk of one byte.
        QTest::newRow("chunked, split inside the size line")
            << Response::raw({chunkedHead + "1", "0\r\n" + sixteen + "\r\n0\r\n\r\n"}) << sixteen << none << qint64(0);
        QTest::newRow("chunked, split between CR and LF")
            << Response::raw({chunkedHead + "5\r", "\nhello\r", "\n0\r", "\n\r\n"}) << QByteArray("hello") << none
            << qint64(0);
        QTest::newRow("chunked, split inside the data")
            << Response::raw({chunkedHead + "5\r\nhe", "llo\r\n6\r\n worl", "d\r\n0\r\n\r\n"})
            << QByteArray("hello world") << none << qint64(0);
        QTest::newRow("chunked, split inside the trailer")
            << Response::raw({chunkedHead + "5\r\nhello\r\n0\r\nX-Tra", "iler: 1\r\n\r\n"}) << QByteArray("hello")
            << none << qint64(0);
        QTest::newRow("chunked, the header apart from the first chunk")
            << Response::raw({chunkedHead, "5\r\nhello\r\n", "0\r\n\r\n"}) << QByteArray("hello") << none << qint64(0);
        // The quoted value contains a semicolon itself. Everything from the first semicolon on is
        // to be ignored, also on the last chunk.
        QTest::newRow("chunk extensions")
            << Response::raw({chunkedHead + "5;name=value;q=\"a;b\"\r\nhello\r\n0;last\r\n\r\n"}) << QByteArray("hello")
            << none << qint64(0);
        // 00A is 10, the length of the digits that follow; 0000 is a last chunk just as 0 is.
        QTest::newRow("chunk sizes in upper case with leading zeros")
            << Response::raw({chunkedHead + "00A\r\n0123456789\r\n0000\r\n\r\n"}) << QByteArray("0123456789") << none
            << qint64(0);
        // The body is 5 bytes. A client that went by the length would wait for 100 and report a
        // lost connection when the peer closes.
        QTest::newRow("chunked overrides a length")
            << Response::raw(
                   {okHead + "Content-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"})
            << QByteArray("hello") << none << qint64(0);
        // With neither a length nor chunks, the close of the connection is the regular end of the
        // body. The same close is an error where a length or a last chunk is still owed, as in the
        // rows further down.
        QTest::newRow("body ends with the connection")
            << Response::raw({okHead + "\r\n", "{\"a\":", "1}"}) << QByteArray("{\"a\":1}") << none << qint64(0);
        QTest::newRow("empty body ends with the connection")
            << Response::raw({okHead + "\r\n"}) << QByteArray() << none << qint64(0);
        QTest::newRow("length shorter than the data")
            << Response::raw({okHead + "Content-Length: 2\r\n\r\n{}", "garbage"}) << QByteArray("{}") << none
            << qint64(0);
        QTest::newRow("length longer than the data") << Response::raw({okHead + "Content-Length: 20\r\n\r\n{}"})
                                                     << QByteArray() << none << qint64(NSURLErrorNetworkConnectionLost);
        QTest::newRow("length not a number") << Response::raw({okHead + "Content-Length: two\r\n\r\n{}"})
                                             << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("length negative") << Response::raw({okHead + "Content-Length: -2\r\n\r\n{}"}) << QByteArray()
                                         << none << qint64(NSURLErrorBadServerResponse);
        // The peer sends three bytes, enough for either length. Picking one would yield a
        // plausible body, so the contradiction itself has to be the error.
        QTest::newRow("two lengths") << Response::raw({okHead + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{} "})
                                     << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("closed inside the header") << Response::raw({"HTTP/1.1 200 OK\r\nContent-Le"}) << QByteArray()
                                                  << none << qint64(NSURLErrorNetworkConnectionLost);
        QTest::newRow("chunked, closed before the last chunk")
            << Response::raw({chunkedHead + "5\r\nhello\r\n"}) << QByteArray() << none
            << qint64(NSURLErrorNetworkConnectionLost);

        // About 70 KiB in one field. The cap on the header is separate from the 1024 bytes for the
        // body, and exceeding it counts as a bad response, not as TooLarge.
        const QByteArray longHeader = "X-Filler: " + QByteArray(70 * 1024, 'x') + "\r\n";
        QTest::newRow("header over the cap, no end in sight")
            << Response::raw({okHead + longHeader}) << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        // Here the end of the header is already in the data, so the cap has to be checked on a
        // complete header too, not just while waiting for more.
        QTest::newRow("header over the cap, in one piece with its end")
            << Response::raw({okHead + longHeader + "Content-Length: 2\r\n\r\n{}"}) << QByteArray() << none
            << qint64(NSURLErrorBadServerResponse);

        // A peer that is not an HTTP server may talk first and then wait: it is told at once, not by a timeout.
        QTest::newRow("status line of another protocol, kept open")
            << keptOpen(Response::raw({"SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"})) << QByteArray() << none
            << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("status line of markup") << Response::raw({"<html><body>hi</body></html>\r\n\r\n"})
                                               << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("status line of HTTP/2") << Response::raw({"HTTP/2 200\r\nContent-Length: 2\r\n\r\n{}"})
                                               << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("status without a number") << Response::raw({"HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\n{}"})
                                                 << QByteArray() << none << qint64(NSURLErrorBadServerResponse);

        const QByteArray large(2000, 'x');
        const QByteArray atTheCap(1024, 'y');
        // No body follows, so the announced length alone must bring the refusal. A client that
        // waited for data would report a lost connection instead.
        QTest::newRow("over the cap by its length")
            << Response::raw({okHead + "Content-Length: 2000\r\n\r\n"}) << QByteArray() << tooLarge << qint64(0);
        QTest::newRow("over the cap, ending with the connection")
            << Response::raw({okHead + "\r\n", large}) << QByteArray() << tooLarge << qint64(0);
        // 7D0 is 2000. The size line is sent ahead of the data, so the refusal can be made from
        // the size alone.
        QTest::newRow("over the cap in one chunk, its size apart")
            << Response::raw({chunkedHead + "7D0\r\n", large + "\r\n0\r\n\r\n"}) << QByteArray() << tooLarge
            << qint64(0);
        // No single chunk is too large here; the sum is. Ten chunks make 1000 bytes, and the
        // eleventh would make 1100.
        QTest::newRow("over the cap in small chunks")
            << Response::raw({chunkedHead + chunked(large, 100)}) << QByteArray() << tooLarge << qint64(0);
        // The limit is inclusive: exactly 1024 bytes pass.
        QTest::newRow("at the cap by its length")
            << Response::raw({okHead + "Content-Length: 1024\r\n\r\n" + atTheCap}) << atTheCap << none << qint64(0);
        // The cap is on the body, not on the framing around it.
        QTest::newRow("at the cap in one-byte chunks")
            << Response::raw({chunkedHead + chunked(atTheCap, 1)}) << atTheCap << none << qint64(0);
        // The largest signed 64-bit number. It is a well-formed size and hence too large, not
        // malformed; adding it to a count of bytes already received could overflow, so the
        // comparison must avoid that sum.
        QTest::newRow("chunk size beyond any cap")
            << Response::raw({chunkedHead + "7FFFFFFFFFFFFFFF\r\n"}) << QByteArray() << tooLarge << qint64(0);

        // This is 2^64 + 5. Cut to 64 bits it becomes 5, exactly the length of "hello", so a
        // parser that wraps around would accept the answer.
        QTest::newRow("chunk size overflows")
            << Response::raw({chunkedHead + "10000000000000005\r\nhello\r\n0\r\n\r\n"}) << QByteArray() << none
            << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("chunk size negative") << Response::raw({chunkedHead + "-5\r\nhello\r\n0\r\n\r\n"})
                                             << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        QTest::newRow("chunk size of junk") << Response::raw({chunkedHead + "xyz\r\nhello\r\n0\r\n\r\n"})
                                            << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        // An empty size line must not be read as 0, which would pass for the last chunk and make
        // an empty body out of a broken answer.
        QTest::newRow("chunk size missing") << Response::raw({chunkedHead + "\r\nhello\r\n0\r\n\r\n"}) << QByteArray()
                                            << none << qint64(NSURLErrorBadServerResponse);
        // Common number parsers take "0x" in base 16, as they take a minus sign, but a chunk size
        // consists of hexadecimal digits alone.
        QTest::newRow("chunk size with a prefix") << Response::raw({chunkedHead + "0x5\r\nhello\r\n0\r\n\r\n"})
                                                  << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
        // After "hel" the line break that closes a chunk is due, and "lo" stands there instead.
        QTest::newRow("chunk longer than its size") << Response::raw({chunkedHead + "3\r\nhello\r\n0\r\n\r\n"})
                                                    << QByteArray() << none << qint64(NSURLErrorBadServerResponse);
    }

    void readsAnswersAsTheyArrive()
    {
        QFETCH(Response, response);
        QFETCH(QByteArray, body);
        QFETCH(int, refusal);
        QFETCH(qint64, errorCode);
        RCJsonRpcTestServer server;
        server.setHandler([response](const auto &) { return response; });
        RCSocketTransport transport;
        RCHttpTransport::Request request = requestTo(server.url());
        // Long enough never to end a row on a busy machine, short enough to tell a timeout from the outcome.
        request.timeout = std::chrono::milliseconds(20000);
        const auto answer = exchange(transport, request, 40000);
        QVERIFY(answer);
        QCOMPARE(answer->transportError ? answer->transportError->code() : 0, errorCode);
        if (answer->transportError)
            QCOMPARE(answer->transportError->domain(), NSURLErrorDomain);
        QCOMPARE(int(answer->refusal), refusal);
        // Status and body are expected just in the rows with neither an error nor a refusal. In
        // the others the status must be missing, even where the peer sent a valid 200, and the
        // body column is a filler.
        const bool answered = errorCode == 0 && refusal == int(RCHttpTransport::Refusal::None);
        QCOMPARE(answer->status.has_value(), answered);
        if (answered) {
            QCOMPARE(answer->status, std::optional(200));
            QCOMPARE(answer->body, body);
        }
    }

    // A peer that presents no certificate never gets the request, which may carry the password: the client
    // offers no anonymous cipher suite, so the handshake fails, and the caller is never asked about a
    // certificate. Only handshake records (22) and alerts (21) leave the client, never application data.
    void sendsNothingToAPeerWithoutACertificate_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<qint64>("errorCode");
        QTest::newRow("anonymous cipher suites only")
            << Behaviour::AnonymousTls << qint64(NSURLErrorSecureConnectionFailed);
        QTest::newRow("fatal alert") << Behaviour::FatalAlert << qint64(NSURLErrorSecureConnectionFailed);
        QTest::newRow("plain HTTP") << Behaviour::PlainHttp << qint64(NSURLErrorSecureConnectionFailed);
        // The peer hangs up without a TLS reply, so this counts as a lost connection, unlike the
        // rows where the handshake itself goes wrong.
        QTest::newRow("closed at the hello") << Behaviour::CloseAtHello << qint64(NSURLErrorNetworkConnectionLost);
    }

    void sendsNothingToAPeerWithoutACertificate()
    {
        QFETCH(Behaviour, behaviour);
        QFETCH(qint64, errorCode);
        RCTlsPeerTestServer peer(behaviour);
        RCSocketTransport transport;
        int asked = 0;
        RCHttpTransport::Request request = requestTo(peer.url(), [&](const QString &) {
            ++asked;
            // The caller would agree to anything, so if nothing leaks, that is the transport's
            // doing and not the result of a refusal.
            return true;
        });
        request.timeout = std::chrono::milliseconds(20000);
        const auto answer = exchange(transport, request, 40000);
        QVERIFY(answer);
        QVERIFY(answer->transportError);
        QCOMPARE(answer->transportError->domain(), NSURLErrorDomain);
        QCOMPARE(answer->transportError->code(), errorCode);
        QVERIFY(!answer->status);
        QVERIFY(!answer->certificateFingerprint);
        QCOMPARE(asked, 0);
        // No handshake was completed, so there must be no session left that a later connection
        // could resume.
        QVERIFY(transport.sessionTicket().isEmpty());

        // Shows that the client did speak to the peer. Without it the checks for absent data would
        // pass on an empty buffer, and first() below needs a list that is not empty.
        QVERIFY(!peer.received().isEmpty());
        QVERIFY(!peer.handshakeCompleted());
        QVERIFY(peer.applicationData().isEmpty());
        // Looks for the request in clear text, in case it went out without encryption; the record
        // types below cover the encrypted form.
        QVERIFY(!peer.received().contains("POST"));
        QVERIFY(!peer.received().contains(request.body));
        const QList<int> types = recordTypes(peer.received());
        QCOMPARE(types.first(), 22);
        // A -1 from recordTypes() fails here as well, so stray bytes outside a complete record are
        // not overlooked.
        for (const int type : types)
            QVERIFY2(type == 22 || type == 21, qPrintable(QStringLiteral("record type %1").arg(type)));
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
        // Waits until the server holds the request. Its answer is due 200 ms later, so the context
        // goes away in the middle of a running exchange, not before it has started.
        QTRY_COMPARE(server.requests().size(), 1);
        context.reset();
        // Twice the delay of the answer: had the callback still been connected, it would have been
        // called by now.
        QTest::qWait(400);
        QCOMPARE(calls, 0);

        // The transport goes on serving others.
        const auto answer = exchange(transport, requestTo(server.url()));
        // Uses the same transport as the abandoned exchange, so a leftover of that one would show
        // here.
        QVERIFY(answer && answer->status);
    }
};

// The guiless main creates a QCoreApplication: sockets and timers get their event loop, and no
// display is needed.
QTEST_GUILESS_MAIN(TestRCSocketTransport)
#include "TestRCSocketTransport.moc"
