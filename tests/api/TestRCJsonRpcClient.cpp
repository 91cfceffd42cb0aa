// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"

#include "RCCallOutcome.h"
#include "RCJsonRpcTestServer.h"
#include "RCScriptedTransport.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using Response = RCJsonRpcTestServer::Response;
// Lets plainHttpKeepsTheClientRules_data keep whole prepared answers in a table column.
Q_DECLARE_METATYPE(Response)

// moc of Qt 6.4 misreads raw string literals with quotes inside; this file uses escaped strings.
namespace {

// Marks an error that must carry no description at all. That differs from an empty string in the
// same column, which tells validatesAnswers to leave the text unchecked.
const QString none = QStringLiteral("<none>");

// Starts from a JSON answer and then replaces its content type, so a row can pair any type with
// any body.
Response answer(int status, const QByteArray &contentType, const QByteArray &body)
{
    Response response = Response::json(body, status);
    response.contentType = contentType;
    return response;
}

} // namespace

// Runs the client against local test servers over TLS and plain HTTP, and against a scripted
// transport where no connection may happen. The usual course is to set the handler, start a call,
// let the outcome's wait() run until a callback comes, and then compare. Several tests look at the
// call count before that wait and again some time after it: a callback must not come from inside
// invokeMethod, and must not come twice.
class TestRCJsonRpcClient : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one HTTP answer and the outcome the client must make of it. Where several things
    // are wrong at once, the expected domain shows which check goes first. A code of -1 means that
    // any code will do.
    void validatesAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("description");

        const QByteArray json = "application/json";
        const QString rpc = RCJsonRpcErrorDomain;
        const QString http = RCResponseValidationErrorDomain;
        const QString parser = RCJsonParserErrorDomain;
        QTest::newRow("result") << 200 << json << QByteArray("{\"id\":1,\"result\":{\"a\":1}}") << true << none
                                << qint64(0) << none;
        // Only a missing or null result counts as none; false is a proper value and must reach the
        // success callback.
        QTest::newRow("result false counts")
            << 200 << json << QByteArray("{\"result\":false}") << true << none << qint64(0) << none;
        // With both members present the result wins and the error is ignored.
        QTest::newRow("result with error") << 200 << json << QByteArray("{\"result\":\"x\",\"error\":{\"code\":1}}")
                                           << true << none << qint64(0) << none;
        // The part after the semicolon is not compared, and the JSON-RPC type is as welcome as
        // plain JSON.
        QTest::newRow("json-rpc type with charset")
            << 200 << QByteArray("application/json-rpc; charset=UTF-8") << QByteArray("{\"result\":1}") << true << none
            << qint64(0) << none;
        QTest::newRow("null result") << 200 << json << QByteArray("{\"result\":null}") << false << rpc << qint64(0)
                                     << QStringLiteral("Unknown JSON-RPC Response");
        QTest::newRow("neither") << 200 << json << QByteArray("{\"id\":\"1\"}") << false << rpc << qint64(0)
                                 << QStringLiteral("Unknown JSON-RPC Response");
        // The array is valid JSON, so the complaint comes from the JSON-RPC step and not from the
        // parser.
        QTest::newRow("not an object") << 200 << json << QByteArray("[1,2]") << false << rpc << qint64(0)
                                       << QStringLiteral("Unknown JSON-RPC Response");
        // Without a message the text follows from the code; codes with no text of their own, such
        // as -12 or 7, get the general one.
        QTest::newRow("code without message") << 200 << json << QByteArray("{\"error\":{\"code\":-12}}") << false << rpc
                                              << qint64(-12) << QStringLiteral("Server Error");
        QTest::newRow("code with message") << 200 << json << QByteArray("{\"error\":{\"code\":-12,\"message\":\"m\"}}")
                                           << false << rpc << qint64(-12) << QStringLiteral("m");
        // Zero is treated like a missing code: the error is still reported, but without a
        // description.
        QTest::newRow("code zero") << 200 << json << QByteArray("{\"error\":{\"code\":0}}") << false << rpc << qint64(0)
                                   << none;
        QTest::newRow("no code") << 200 << json << QByteArray("{\"error\":{}}") << false << rpc << qint64(0) << none;
        QTest::newRow("method not found") << 200 << json << QByteArray("{\"error\":{\"code\":-32601}}") << false << rpc
                                          << qint64(-32601) << QStringLiteral("Method Not Found");
        QTest::newRow("parse error") << 200 << json << QByteArray("{\"error\":{\"code\":-32700}}") << false << rpc
                                     << qint64(-32700) << QStringLiteral("Parse Error");
        QTest::newRow("positive code") << 200 << json << QByteArray("{\"error\":{\"code\":7}}") << false << rpc
                                       << qint64(7) << QStringLiteral("Server Error");
        QTest::newRow("code as a whole double") << 200 << json << QByteArray("{\"error\":{\"code\":-32601.0}}") << false
                                                << rpc << qint64(-32601) << QStringLiteral("Method Not Found");
        // The fraction is cut off towards zero. Rounding down would give -32602, and with it a
        // different description.
        QTest::newRow("code as a fraction") << 200 << json << QByteArray("{\"error\":{\"code\":-32601.5}}") << false
                                            << rpc << qint64(-32601) << QStringLiteral("Method Not Found");
        // A number inside a string is accepted, with the spaces around it removed.
        QTest::newRow("code as a numeric string") << 200 << json << QByteArray("{\"error\":{\"code\":\" -32700 \"}}")
                                                  << false << rpc << qint64(-32700) << QStringLiteral("Parse Error");
        QTest::newRow("code as other text")
            << 200 << json << QByteArray("{\"error\":{\"code\":\"busy\"}}") << false << rpc << qint64(0) << none;
        // The value fits a double but no 64-bit integer, so it must not be converted; the error
        // then looks like one without a code.
        QTest::newRow("code out of range")
            << 200 << json << QByteArray("{\"error\":{\"code\":1e300}}") << false << rpc << qint64(0) << none;
        // A null message counts as absent, so the text for the code steps in.
        QTest::newRow("null message") << 200 << json << QByteArray("{\"error\":{\"code\":-32603,\"message\":null}}")
                                      << false << rpc << qint64(-32603) << QStringLiteral("Internal Error");
        // Unlike an empty error object, which gives no description, an error of another type gets
        // a general text.
        QTest::newRow("error not an object") << 200 << json << QByteArray("{\"error\":\"bad\"}") << false << rpc
                                             << qint64(0) << QStringLiteral("Unknown Error");
        // A router's own text is cut where the error is made: it reaches banners and logs on every retry.
        const qsizetype bound = RCJsonRpcClient::maximumRouterTextLength;
        // 900 * 1024 is 921600 characters, which stays under the 1 MiB limit for answers and so
        // reaches the error step. The description keeps the first `bound` characters and names the
        // number left out.
        QTest::newRow("900 KB message") << 200 << json
                                        << "{\"error\":{\"code\":-32603,\"message\":\"" + QByteArray(900 * 1024, 'x') +
                                               "\"}}"
                                        << false << rpc << qint64(-32603)
                                        << QString(bound, QLatin1Char('x')) +
                                               QStringLiteral(" \u2026 (%1 more characters)").arg(900 * 1024 - bound);
        // Exactly at the bound nothing is cut and no note is added.
        QTest::newRow("message at the bound")
            << 200 << json << "{\"error\":{\"code\":1,\"message\":\"" + QByteArray(bound, 'x') + "\"}}" << false << rpc
            << qint64(1) << QString(bound, QLatin1Char('x'));
        // The four UTF-8 bytes become two UTF-16 units, the first of them on the last place before
        // the bound. Cutting at the bound would split them, so the cut moves back by one. The text
        // is three units longer than the bound, and 3 is the number the note has to give.
        QTest::newRow("cut keeps a surrogate pair whole")
            << 200 << json
            << "{\"error\":{\"code\":1,\"message\":\"" + QByteArray(bound - 1, 'x') + "\xf0\x9f\xa7\x85yz\"}}" << false
            << rpc << qint64(1) << QString(bound - 1, QLatin1Char('x')) + QStringLiteral(" \u2026 (3 more characters)");
        // The bound applies to the router's part and not to the whole sentence: "text/" takes 5
        // characters, so bound - 5 of the 5000 letters remain, and 5005 - bound are counted as
        // left out.
        QTest::newRow("huge content type") << 200 << QByteArray("text/") + QByteArray(5000, 'h')
                                           << QByteArray("<html/>") << false << http << qint64(-1016)
                                           << QStringLiteral("Request failed: unacceptable content-type: text/") +
                                                  QString(bound - 5, QLatin1Char('h')) +
                                                  QStringLiteral(" \u2026 (%1 more characters)").arg(5000 + 5 - bound);
        // A readable JSON-RPC error does not outrank a bad status; its code and message are not
        // passed on.
        QTest::newRow("500 with json-rpc error")
            << 500 << json << QByteArray("{\"error\":{\"code\":-32603,\"message\":\"x\"}}") << false << http
            << qint64(-1011) << QStringLiteral("Request failed: internal server error (500)");
        // Here the body outranks the status: a JSON answer that cannot be parsed is a parser error
        // even with status 500.
        QTest::newRow("500 with broken json")
            << 500 << json << QByteArray("{oops") << false << parser << qint64(-1) << QString();
        // Both the status and the type are unacceptable, and the status is the one reported.
        QTest::newRow("404 html") << 404 << QByteArray("text/html") << QByteArray("<html/>") << false << http
                                  << qint64(-1011) << QStringLiteral("Request failed: not found (404)");
        QTest::newRow("200 html") << 200 << QByteArray("text/html") << QByteArray("<html/>") << false << http
                                  << qint64(-1016)
                                  << QStringLiteral("Request failed: unacceptable content-type: text/html");
        // With nothing in the body the type no longer matters, and the call fails for want of a
        // result instead.
        QTest::newRow("200 html, empty body") << 200 << QByteArray("text/html") << QByteArray() << false << rpc
                                              << qint64(0) << QStringLiteral("Unknown JSON-RPC Response");
        // A lone space is treated as an empty body; to the JSON parser it would be an error.
        QTest::newRow("200 single space") << 200 << json << QByteArray(" ") << false << rpc << qint64(0)
                                          << QStringLiteral("Unknown JSON-RPC Response");
        QTest::newRow("200 broken json") << 200 << json << QByteArray("{\"result\":") << false << parser << qint64(-1)
                                         << QString();
        // The first value alone would succeed, so the parser must not stop there and ignore the
        // rest.
        QTest::newRow("200 two values") << 200 << json << QByteArray("{\"result\":1} {\"result\":2}") << false << parser
                                        << qint64(-1) << QString();
    }

    void validatesAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeds);
        QFETCH(QString, domain);
        QFETCH(qint64, code);
        QFETCH(QString, description);

        RCJsonRpcTestServer server;
        // The handler refers to the fetched locals, which is possible because the server answers
        // only while this function waits.
        server.setHandler([&](const auto &) { return answer(status, contentType, body); });
        RCJsonRpcClient client(server.url());
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Echo"), {}, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        // Keeps the event loop running a little longer, so that a second callback would arrive in
        // time for the count below.
        QTest::qWait(20);
        QCOMPARE(outcome.calls, 1);
        // Together with the single call this settles which callback came: no value means that the
        // error is set, and the lines below read it without asking again.
        QCOMPARE(outcome.value.has_value(), succeeds);
        if (succeeds)
            return;
        QCOMPARE(outcome.error->domain(), domain);
        if (code != -1) // the parser's own codes vary by input
            QCOMPARE(outcome.error->code(), code);
        // Three cases: the marker demands that no description exists, an empty text skips the
        // check, and anything else must match exactly.
        if (description == none)
            QVERIFY(!outcome.error->description());
        else if (!description.isEmpty())
            QCOMPARE(outcome.error->description().value_or(QString()), description);
    }

    void sendsTheEnvelopeAndHeaders()
    {
        RCJsonRpcTestServer server;
        RCJsonRpcClient client(server.url());
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Echo"), {{QStringLiteral("Echo"), QStringLiteral("x")}}, outcome.success(),
                            outcome.failure());
        QVERIFY(outcome.wait());
        QCOMPARE(server.requests().size(), 1);
        // Bound by reference to the server's own list, so the server has to stay alive and its
        // requests uncleared while it is used.
        const auto &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/"));
        QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY(request.headers.value("user-agent").startsWith("Quillmere/"));
        // Neither the method nor the parameters contain a space, so any space would come from the
        // formatting.
        QVERIFY(!request.body.contains(' ')); // compact
        QCOMPARE(request.json.value(QLatin1String("jsonrpc")), QJsonValue(QStringLiteral("2.0")));
        // The id is the string "1". A QJsonValue with the number 1 would not compare equal.
        QCOMPARE(request.json.value(QLatin1String("id")), QJsonValue(QStringLiteral("1")));
        QCOMPARE(request.json.value(QLatin1String("method")), QJsonValue(QStringLiteral("Echo")));
        QCOMPARE(request.params(), QJsonObject({{QStringLiteral("Echo"), QStringLiteral("x")}}));
        // i2pd reads a request into a 1024-byte buffer.
        qsizetype size = request.body.size();
        // The 4 stands for the colon, the space and the line end that each field takes on the
        // wire.
        for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
            size += it.key().size() + it.value().size() + 4;
        // The request line is not in the sum; the limit of 900 leaves 124 of the 1024 bytes for
        // it.
        QVERIFY2(size < 900, qPrintable(QString::number(size)));
    }

    void callsInFlightAreIndependent()
    {
        RCJsonRpcTestServer server;
        // The server holds back one of the two answers by 300 ms, depending on the text it is
        // asked to echo.
        server.setHandler([](const RCJsonRpcTestServer::Request &request) {
            const QString echo = request.params().value(QLatin1String("Echo")).toString();
            Response response = Response::result(echo);
            response.delayMs = echo == QLatin1String("slow") ? 300 : 0;
            return response;
        });
        RCJsonRpcClient client(server.url());
        RCCallOutcome<QJsonValue> slow, fast;
        // Started first but answered last. If the client sent its calls one after another, the
        // fast one would have to wait behind it.
        client.invokeMethod(QStringLiteral("Echo"), {{QStringLiteral("Echo"), QStringLiteral("slow")}}, slow.success(),
                            slow.failure());
        client.invokeMethod(QStringLiteral("Echo"), {{QStringLiteral("Echo"), QStringLiteral("fast")}}, fast.success(),
                            fast.failure());
        QVERIFY(fast.wait());
        // Proves the overlap: the second call is done while the first is still open.
        QCOMPARE(slow.calls, 0);
        QVERIFY(slow.wait());
        // Each callback has to get its own answer, not merely the next one to arrive.
        QCOMPARE(slow.value, std::optional(QJsonValue(QStringLiteral("slow"))));
        QCOMPARE(fast.value, std::optional(QJsonValue(QStringLiteral("fast"))));
        // Both calls carry the same id, so the id cannot be what tells their answers apart.
        for (const auto &request : server.requests())
            QCOMPARE(request.json.value(QLatin1String("id")), QJsonValue(QStringLiteral("1")));
    }

    void transportFailures()
    {
        // Connection refused: a port that was free a moment ago.
        QTcpServer probe;
        // Listening without naming a port lets the system pick a free one; closing the socket
        // afterwards leaves a port where nothing answers.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        RCJsonRpcClient refused(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort)));
        RCCallOutcome<QJsonValue> refusedOutcome;
        refused.invokeMethod(QStringLiteral("Echo"), {}, refusedOutcome.success(), refusedOutcome.failure());
        QVERIFY(refusedOutcome.wait());
        QCOMPARE(refusedOutcome.error->domain(), NSURLErrorDomain);
        // The client reports transport failures in the domain and with the codes of NSURLError,
        // here the one for a host that cannot be connected to.
        QCOMPARE(refusedOutcome.error->code(), qint64(-1004));

        // A server that accepts and then says nothing: the no-progress timeout, not a cancel.
        RCJsonRpcTestServer silent;
        silent.setHandler([](const auto &) { return Response::stall(); });
        RCJsonRpcClient client(silent.url());
        // Set before the call, and short so that the test does not have to sit out the default.
        client.setRequestTimeout(std::chrono::milliseconds(400));
        RCCallOutcome<QJsonValue> timedOut;
        client.invokeMethod(QStringLiteral("Echo"), {}, timedOut.success(), timedOut.failure());
        QVERIFY(timedOut.wait());
        QCOMPARE(timedOut.error->domain(), NSURLErrorDomain);
        // The client ends the call itself when time runs out, and the caller must see that as a
        // timeout and not as a cancelled request.
        QCOMPARE(timedOut.error->code(), qint64(-1001));

        // A connection closed without an answer.
        RCJsonRpcTestServer closing;
        closing.setHandler([](const auto &) { return Response::close(); });
        RCJsonRpcClient closed(closing.url());
        RCCallOutcome<QJsonValue> closedOutcome;
        closed.invokeMethod(QStringLiteral("Echo"), {}, closedOutcome.success(), closedOutcome.failure());
        QVERIFY(closedOutcome.wait());
        // Only the domain is fixed for a close over TLS; the plain HTTP table also fixes the code
        // for this case.
        QCOMPARE(closedOutcome.error->domain(), NSURLErrorDomain);

        // Something that answers, but not with TLS: a failed handshake, and nothing of the request sent.
        QTcpServer plain;
        // A bare TCP server, so the test sees the very bytes the client puts on the wire.
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        QByteArray plainReceived;
        connect(&plain, &QTcpServer::newConnection, &plain, [&] {
            QTcpSocket *peer = plain.nextPendingConnection();
            // `peer` is captured by value because it is a local of the outer lambda, which has
            // long returned when data arrives. As the context object it also ends the connection
            // together with the socket.
            connect(peer, &QTcpSocket::readyRead, peer, [&, peer] {
                plainReceived += peer->readAll();
                // The first bytes from the client belong to the TLS handshake; an HTTP text in
                // reply cannot be read as one, so the handshake fails.
                peer->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            });
        });
        RCJsonRpcClient notTls(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(plain.serverPort())));
        RCCallOutcome<QJsonValue> notTlsOutcome;
        notTls.invokeMethod(QStringLiteral("Authenticate"), {{QStringLiteral("Password"), QStringLiteral("secret")}},
                            notTlsOutcome.success(), notTlsOutcome.failure());
        QVERIFY(notTlsOutcome.wait());
        QCOMPARE(notTlsOutcome.error->domain(), NSURLErrorDomain);
        QCOMPARE(notTlsOutcome.error->code(), qint64(-1200));
        // The password would be readable here if the client had sent the request without
        // encryption or before the handshake was done.
        QVERIFY(!plainReceived.contains("secret"));
    }

    void invalidEndpointFailsAfterReturning()
    {
        // A port without a host: there is nothing to connect to.
        RCJsonRpcClient client(QUrl(QStringLiteral("https://:7650")));
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Echo"), {}, outcome.success(), outcome.failure());
        // Even a failure known at once is delivered later from the event loop. Callers may rely on
        // invokeMethod returning before either callback runs.
        QCOMPARE(outcome.calls, 0);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.error->domain(), NSURLErrorDomain);
        QCOMPARE(outcome.error->code(), qint64(-1000));
    }

    void refusesAnswersOverOneMebibyte()
    {
        RCJsonRpcTestServer server;
        // The frame around the letters adds 13 bytes, so the body is 23 bytes over 1 MiB.
        const QByteArray big = "{\"result\":\"" + QByteArray(1024 * 1024 + 10, 'a') + "\"}";
        server.setHandler([&](const auto &) { return Response::json(big); });
        RCJsonRpcClient client(server.url());
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Echo"), {}, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        QVERIFY(outcome.error);
        // The code for an answer that exceeds the maximum length, not a parser error for a body
        // that was cut.
        QCOMPARE(outcome.error->code(), qint64(-1103));

        // Just under the cap is fine.
        const QByteArray fits = "{\"result\":\"" + QByteArray(1024 * 1024 - 20, 'a') + "\"}";
        // Replaces the handler on the running server. The same client is used again, which also
        // shows that a refused answer does not spoil later calls.
        server.setHandler([&](const auto &) { return Response::json(fits); });
        RCCallOutcome<QJsonValue> small;
        client.invokeMethod(QStringLiteral("Echo"), {}, small.success(), small.failure());
        QVERIFY(small.wait());
        QVERIFY(small.value);
    }

    void plainHttpCallOnTheBuiltInPath()
    {
        // The braces matter: with parentheses this line would be read as the declaration of a
        // function.
        RCJsonRpcTestServer server{RCJsonRpcTestServer::PlainHttp()};
        server.setHandler([](const auto &) { return Response::result(QJsonObject{{QStringLiteral("Token"), 1}}); });
        RCJsonRpcClient client(server.url());
        // Connected before the call, or an early signal would be missed.
        QSignalSpy pinned(&client, &RCJsonRpcClient::certificatePinned);
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Authenticate"), {{QStringLiteral("API"), 1}}, outcome.success(),
                            outcome.failure());
        QCOMPARE(outcome.calls, 0); // never before the call has returned
        QVERIFY(outcome.wait());
        // The error is looked at only if there is one, since the message may be put together on
        // success as well.
        QVERIFY2(outcome.value, qPrintable(outcome.error ? outcome.error->debugDescription() : QString()));
        QCOMPARE(outcome.value->toObject().value(QLatin1String("Token")), QJsonValue(1));
        QCOMPARE(server.requests().size(), 1);
        const auto &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/jsonrpc/"));
        // The port belongs in the Host field because it is not the default one for HTTP.
        QCOMPARE(request.headers.value("host"), QByteArray("127.0.0.1:") + QByteArray::number(server.port()));
        QCOMPARE(request.rpcMethod(), QStringLiteral("Authenticate"));
        // No certificate: nothing pinned, no pin asked for.
        QCOMPARE(pinned.size(), 0);
        // Also nothing kept: plain HTTP must leave the client as it was, without a pin.
        QVERIFY(!client.pinnedCertificateFingerprint());
        QTest::qWait(50);
        QCOMPARE(outcome.calls, 1);
    }

    // The client's rules hold over plain HTTP as over TLS.
    void plainHttpKeepsTheClientRules_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<qint64>("code");
        // The stalled answer depends on the short timeout that the test sets before its call.
        QTest::newRow("no progress: timeout") << Response::stall() << NSURLErrorDomain << qint64(-1001);
        QTest::newRow("over 1 MiB") << Response::json("{\"result\":\"" + QByteArray(1024 * 1024 + 10, 'a') + "\"}")
                                    << NSURLErrorDomain << qint64(-1103);
        // As over TLS, the status decides, and the JSON-RPC code -1 in the body does not come
        // through.
        QTest::newRow("status 500 with a JSON-RPC error")
            << Response::json("{\"error\":{\"code\":-1}}", 500) << RCResponseValidationErrorDomain << qint64(-1011);
        QTest::newRow("HTML page") << answer(200, "text/html", "<html></html>") << RCResponseValidationErrorDomain
                                   << qint64(-1016);
        // An error sent with a good status keeps the router's own code, so a caller can tell a
        // wrong password from a failed transport.
        QTest::newRow("JSON-RPC error") << Response::error(-32001, QStringLiteral("Invalid password"))
                                        << RCJsonRpcErrorDomain << qint64(-32001);
        QTest::newRow("closed without an answer") << Response::close() << NSURLErrorDomain << qint64(-1005);
    }

    void plainHttpKeepsTheClientRules()
    {
        QFETCH(Response, response);
        QFETCH(QString, domain);
        QFETCH(qint64, code);
        RCJsonRpcTestServer server{RCJsonRpcTestServer::PlainHttp()};
        // One prepared answer for whatever is asked; it is held by reference and lives until the
        // test returns.
        server.setHandler([&](const auto &) { return response; });
        RCJsonRpcClient client(server.url());
        client.setRequestTimeout(std::chrono::milliseconds(400));
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Echo"), {}, outcome.success(), outcome.failure());
        QCOMPARE(outcome.calls, 0);
        QVERIFY(outcome.wait());
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->domain(), domain);
        QCOMPARE(outcome.error->code(), code);
        // Time for a second callback, for instance one from a timeout that fires after the answer
        // or a close that follows a refusal.
        QTest::qWait(50);
        QCOMPARE(outcome.calls, 1);
    }

    void plainHttpToRemoteHostsIsRefusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("refused");
        QTest::newRow("LAN address") << QStringLiteral("http://192.168.1.20:7657/jsonrpc/") << true;
        QTest::newRow("public name") << QStringLiteral("http://router.example.org:7657/jsonrpc/") << true;
        // Begins with the text of a loopback address but is a name that can lead anywhere, so
        // comparing the start of the host is not enough.
        QTest::newRow("name beginning like loopback")
            << QStringLiteral("http://127.0.0.1.example.org:7657/jsonrpc/") << true;
        // The same trap at the other end: the host must be "localhost" as a whole, not merely end
        // in it.
        QTest::newRow("name ending in localhost") << QStringLiteral("http://evil-localhost:7657/jsonrpc/") << true;
        QTest::newRow("subdomain of localhost") << QStringLiteral("http://localhost.example.org:7657/jsonrpc/") << true;
        // Not a loopback address, whatever a system may do with a connection to it.
        QTest::newRow("unspecified address") << QStringLiteral("http://0.0.0.0:7657/jsonrpc/") << true;
        QTest::newRow("IPv6 link-local") << QStringLiteral("http://[fe80::1]:7657/jsonrpc/") << true;
        QTest::newRow("IPv4 loopback") << QStringLiteral("http://127.0.0.1:7657/jsonrpc/") << false;
        QTest::newRow("elsewhere in 127/8") << QStringLiteral("http://127.10.20.30:7657/jsonrpc/") << false;
        QTest::newRow("IPv6 loopback") << QStringLiteral("http://[::1]:7657/jsonrpc/") << false;
        QTest::newRow("localhost") << QStringLiteral("http://localhost:7657/jsonrpc/") << false;
        QTest::newRow("LOCALHOST") << QStringLiteral("http://LOCALHOST:7657/jsonrpc/") << false;
    }

    // The body carries the password: plain HTTP leaves this computer never, not even for a connection.
    void plainHttpToRemoteHostsIsRefusedBeforeConnecting()
    {
        QFETCH(QString, url);
        QFETCH(bool, refused);
        // Takes the place of the network and keeps the requests it gets, so the rows with outside
        // addresses never leave the computer and the test can count attempts.
        RCScriptedTransport network;
        RCJsonRpcClient client((QUrl(url)), &network);
        RCCallOutcome<QJsonValue> outcome;
        client.invokeMethod(QStringLiteral("Authenticate"), {{QStringLiteral("Password"), QStringLiteral("secret")}},
                            outcome.success(), outcome.failure());
        QCOMPARE(outcome.calls, 0);
        QVERIFY(outcome.wait());
        // The public check and the behaviour of the call must agree, since other code may ask the
        // one and rely on the other.
        QCOMPARE(RCJsonRpcClient::isLoopbackHost(QUrl(url).host()), !refused);
        if (refused) {
            // Zero requests at the transport means the refusal came before any connection, and not
            // as a reaction to one.
            QCOMPARE(network.requests().size(), 0);
            QCOMPARE(outcome.error->domain(), NSURLErrorDomain);
            QCOMPARE(outcome.error->code(), qint64(NSURLErrorAppTransportSecurityRequiresSecureConnection));
            QVERIFY(outcome.error->description()->contains(QStringLiteral("unencrypted")));
        } else {
            // For loopback only the handing over is checked; what becomes of the call afterwards
            // is of no interest here.
            QCOMPARE(network.requests().size(), 1);
        }
    }

    void pinsTheFirstCertificateAndRejectsAnother()
    {
        // The certificate is made out to an unrelated name. The first call has to succeed all the
        // same: the client goes by the fingerprint and not by the name.
        RCJsonRpcTestServer server(RCTestCertificate::create(QStringLiteral("some.other.name")));
        RCJsonRpcClient client(server.url());
        QSignalSpy pinned(&client, &RCJsonRpcClient::certificatePinned);
        RCCallOutcome<QJsonValue> first;
        client.invokeMethod(QStringLiteral("Echo"), {}, first.success(), first.failure());
        QVERIFY(first.wait());
        QVERIFY2(first.value, qPrintable(first.error ? first.error->localizedDescription() : QString()));
        QCOMPARE(pinned.size(), 1);
        // The signal brings the fingerprint itself, in the same form as the server and the pin
        // use, so a receiver can store it and set it again later.
        QCOMPARE(pinned.at(0).at(0).toString(), server.fingerprint());
        QCOMPARE(client.pinnedCertificateFingerprint(), std::optional(server.fingerprint()));

        // The same certificate again: accepted, nothing new to pin.
        RCCallOutcome<QJsonValue> second;
        client.invokeMethod(QStringLiteral("Echo"), {}, second.success(), second.failure());
        QVERIFY(second.wait());
        QVERIFY(second.value);
        // Still one signal. It announces a new pin and not each successful check.
        QCOMPARE(pinned.size(), 1);

        // Another certificate: refused before the body (the password) is sent.
        RCJsonRpcTestServer impostor;
        RCJsonRpcClient pinnedClient(impostor.url());
        // Set before the first call, as with a fingerprint stored earlier, so this client has no
        // first contact on which to accept the other certificate.
        pinnedClient.setPinnedCertificateFingerprint(server.fingerprint());
        RCCallOutcome<QJsonValue> rejected;
        pinnedClient.invokeMethod(QStringLiteral("Authenticate"), {{QStringLiteral("Password"), QStringLiteral("s")}},
                                  rejected.success(), rejected.failure());
        QVERIFY(rejected.wait());
        QVERIFY(rejected.error);
        QCOMPARE(rejected.error->domain(), NSURLErrorDomain);
        // The code for an untrusted server certificate, which tells this case apart from the
        // failed handshake (-1200) in transportFailures.
        QCOMPARE(rejected.error->code(), qint64(-1202));
        QVERIFY(rejected.error->description()->contains(QStringLiteral("certificate changed")));
        // Both fingerprints travel with the error, so the user can compare them before trusting the new one.
        const QVariantMap fingerprints = rejected.error->data().toMap();
        QCOMPARE(fingerprints.value(RCJsonRpcClient::pinnedFingerprintKey).toString(), server.fingerprint());
        QCOMPARE(fingerprints.value(RCJsonRpcClient::presentedFingerprintKey).toString(), impostor.fingerprint());
        // A request sent in spite of the error could arrive after the callback; the wait gives it
        // time to show up.
        QTest::qWait(50);
        QCOMPARE(impostor.requests().size(), 0);
    }

    void offersTheNewestTicketAndChecksThePinEachTime()
    {
        RCJsonRpcTestServer server;
        RCJsonRpcClient client(server.url());
        // Each outcome lives for one round only, so the call has to be finished before the round
        // ends; otherwise its callbacks would refer to an object that is gone.
        for (int i = 0; i < 3; ++i) {
            RCCallOutcome<QJsonValue> outcome;
            client.invokeMethod(QStringLiteral("Echo"), {}, outcome.success(), outcome.failure());
            QVERIFY(outcome.wait());
            QVERIFY(outcome.value);
        }
        QVERIFY(!client.sessionTicket().isEmpty());
        // Three calls, three connections: none is kept open for the next call. Each therefore has
        // its own handshake, in which the ticket can be offered and the pin has to be checked.
        QCOMPARE(server.connectionCount(), 3);

        // A ticket is offered (Qt's server gives each connection keys of its own, so it cannot resume; the
        // end-to-end test does it against i2pd), yet a pin that does not match still keeps the request unsent.
        server.clearRequests();
        // Replaces the pin taken on the first call while the client still holds a ticket from the
        // accepted connections.
        client.setPinnedCertificateFingerprint(QString(64, QLatin1Char('0')));
        RCCallOutcome<QJsonValue> rejected;
        client.invokeMethod(QStringLiteral("Authenticate"), {{QStringLiteral("Password"), QStringLiteral("s")}},
                            rejected.success(), rejected.failure());
        QVERIFY(rejected.wait());
        QVERIFY(rejected.error);
        QCOMPARE(rejected.error->code(), qint64(-1202));
        QTest::qWait(50);
        QCOMPARE(rejected.calls, 1);
        // An old ticket does not excuse a connection from the check, and the check comes before
        // the body is sent.
        QCOMPARE(server.requests().size(), 0);
    }

    // The two rows reach the two callbacks: without a pin the call succeeds, with a pin that does
    // not match it fails during the handshake. Each is reached on a different path through the
    // client.
    void aCallerMayLetGoOfTheClientInItsContinuation_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("answer") << false;
        QTest::newRow("changed certificate") << true;
    }

    // A session drops its client when an answer tells it to start over; the socket that delivered the
    // answer must not be touched after that.
    void aCallerMayLetGoOfTheClientInItsContinuation()
    {
        QFETCH(bool, pinned);
        RCJsonRpcTestServer server;
        // On the heap, so that a callback can destroy it in the middle of the call it belongs to.
        auto client = std::make_unique<RCJsonRpcClient>(server.url());
        if (pinned)
            client->setPinnedCertificateFingerprint(QString(64, QLatin1Char('0')));
        int calls = 0;
        // Both callbacks destroy the client while it is still delivering to them. After a callback
        // returns, the client's code must not use its own members any more.
        client->invokeMethod(
            QStringLiteral("Echo"), {},
            [&](const QJsonValue &) {
                ++calls;
                client.reset();
            },
            [&](const RCError &) {
                ++calls;
                client.reset();
            });
        // Runs the event loop until the count is reached, and fails if that takes too long.
        QTRY_COMPARE(calls, 1);
        QVERIFY(!client);
        // Events still queued for the socket are handled in this time; one that reached the
        // destroyed client would crash here or raise the count.
        QTest::qWait(50);
        QCOMPARE(calls, 1);
    }

    void dropsAnswersForGoneContextOrClient()
    {
        RCJsonRpcTestServer server;
        // The delay leaves a span in which the requests have arrived but no answer is on its way;
        // the client is destroyed within it.
        server.setHandler([](const auto &) {
            Response response = Response::result(1);
            response.delayMs = 100;
            return response;
        });
        auto client = std::make_unique<RCJsonRpcClient>(server.url());
        auto context = std::make_unique<QObject>();
        RCCallOutcome<QJsonValue> withContext, withClient;
        // Only this call is tied to a context object; the other one depends on the client alone.
        client->invokeMethod(QStringLiteral("Echo"), {}, withContext.success(), withContext.failure(), context.get());
        client->invokeMethod(QStringLiteral("Echo"), {}, withClient.success(), withClient.failure());
        // The event loop has not run since the calls began, so the context is gone before either
        // answer can come.
        context.reset();
        // Both requests still arrive: the loss of the context silences the callbacks but does not
        // recall the request. The wait also makes sure that the client is destroyed with calls
        // under way and not before they start.
        QTRY_COMPARE(server.requests().size(), 2);
        client.reset();
        // Three times the server's delay, so both answers would have been delivered by now.
        QTest::qWait(300);
        // Neither success nor failure is reported. Destroying the context or the client is not an
        // error that callers get to hear about.
        QCOMPARE(withContext.calls, 0);
        QCOMPARE(withClient.calls, 0);
    }
};

// Sockets, timers and the waits above need the event loop of a core application, but no display.
QTEST_GUILESS_MAIN(TestRCJsonRpcClient)
#include "TestRCJsonRpcClient.moc"
