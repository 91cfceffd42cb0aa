// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"
#include "api/RCRouterProxy.h"

#include "RCCallOutcome.h"
#include "RCI2pdProcess.h"

#include <QSignalSpy>
#include <QTest>

// The API client against the real i2pd of the test namespace.
class TestRouterApiE2E : public QObject
{
    Q_OBJECT

    QUrl routerURL() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(RCI2pdProcess::defaultPort())); }

    // Turns the callback-based sign-in into a blocking call. The callbacks write into locals by
    // reference while qWaitFor runs the event loop for up to 30 seconds. A refusal gives an empty
    // token, with the reason in *error if the caller passed one.
    QString authenticate(RCRouterProxy &proxy, const QString &password, std::optional<RCError> *error = nullptr)
    {
        QString token;
        std::optional<RCError> failure;
        bool done = false;
        proxy.authenticate(
            1, password,
            [&](qint64 version, const QString &t) {
                // QCOMPARE only leaves this lambda when it fails. done then stays false, so a
                // wrong version ends in the qFatal below once the wait runs out.
                QCOMPARE(version, qint64(1));
                token = t;
                done = true;
            },
            [&](const RCError &e) {
                failure = e;
                done = true;
            });
        // Giving up has to abort: returning would leave the pending callbacks with references to
        // dead locals. QVERIFY is no choice either, as its bare return does not compile in a
        // function that returns a QString.
        if (!QTest::qWaitFor([&] { return done; }, 30000))
            qFatal("Authenticate did not answer");
        // Written on success too, so an error left over from an earlier call is reset to nullopt.
        if (error)
            *error = failure;
        return token;
    }

private slots:
    // Qt Test runs none of the test functions when initTestCase fails, so a run without the
    // wrapper script stops here with a hint.
    void initTestCase() { QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh"); }

    void resumedSessionsStillCheckThePin()
    {
        RCJsonRpcClient client(routerURL());
        const QJsonObject echo{{QStringLiteral("Echo"), QStringLiteral("x")},
                               {QStringLiteral("Token"), QStringLiteral("x")}};
        // Sends one Echo and blocks until it has succeeded or failed. The caller tells the two
        // apart by whether value or error is set.
        const auto call = [&] {
            auto outcome = std::make_shared<RCCallOutcome<QJsonValue>>();
            client.invokeMethod(QStringLiteral("Echo"), echo, outcome->success(), outcome->failure());
            if (!outcome->wait(30000))
                qFatal("Echo did not answer");
            return outcome;
        };
        // The calls run one after another, so a later handshake can offer a ticket that an earlier
        // connection received.
        for (int i = 0; i < 3; ++i)
            QVERIFY(call()->value);
        // i2pd hands out TLS 1.3 tickets and resumes sessions from them.
        QVERIFY(!client.sessionTicket().isEmpty());
        QVERIFY(client.lastHandshakeResumed());
        const QString fingerprint = *client.pinnedCertificateFingerprint();

        // The client still holds a ticket here, so the next call offers resumption while the pin
        // no longer matches the router's certificate.
        client.setPinnedCertificateFingerprint(QString(64, QLatin1Char('0')));
        const auto refused = call();
        QVERIFY(refused->error);
        // The same code that changedCertificateIsRejected expects from a first contact: holding a
        // session ticket does not change how a refusal is reported.
        QCOMPARE(refused->error->code(), qint64(-1202));

        // The refused connection spent the ticket it offered and kept none of the router's new ones, so the
        // next handshake is a full one; the one after resumes again.
        client.setPinnedCertificateFingerprint(fingerprint);
        QVERIFY(call()->value);
        QVERIFY(call()->value);
        QVERIFY(client.lastHandshakeResumed());
    }

    void authenticatesEchoesAndReadsRouterInfo()
    {
        RCRouterProxy proxy(routerURL(), std::nullopt);
        // The spy has to be in place before the first request, because the pin is set during that
        // connection.
        QSignalSpy pinned(proxy.client(), &RCJsonRpcClient::certificatePinned);
        const QString token = authenticate(proxy, RCI2pdProcess::defaultPassword());
        QVERIFY(!token.isEmpty());
        // The proxy keeps the token itself, which is why the calls below pass none.
        QCOMPARE(proxy.authToken(), std::optional(token));
        // The router's self-signed certificate was accepted and pinned.
        QCOMPARE(pinned.size(), 1);
        // The expected fingerprint is taken from the router's data folder, not from the
        // connection, so the two sides of the comparison are obtained independently.
        QCOMPARE(pinned.at(0).at(0).toString(), RCI2pdProcess::certificateFingerprint(RCI2pdProcess::defaultDataDir()));

        // The outer optional says whether the call succeeded, the inner one whether the answer
        // held a string. A failed call and a success without a string therefore both differ from
        // the expected value.
        RCCallOutcome<std::optional<QString>> echo;
        proxy.echoWithString(QStringLiteral("fnord"), echo.success(), echo.failure());
        QVERIFY(echo.wait(30000));
        QCOMPARE(echo.value, std::optional(std::optional(QStringLiteral("fnord"))));

        RCCallOutcome<QJsonObject> status;
        // The options are bits: 1015 is 1023 - 8, the lowest ten bits without the one for
        // bandwidth. The answer must therefore lack the bandwidth keys, and the request with 8
        // further down must bring just those and no version.
        proxy.routerInfoWithOptions(1015, status.success(), status.failure());
        QVERIFY(status.wait(30000));
        QVERIFY2(status.value, qPrintable(status.error ? status.error->localizedDescription() : QString()));
        const QJsonObject info = *status.value;
        // A missing key reads as an empty string, which would equal an empty installed version, so
        // that case is ruled out first.
        QVERIFY2(!RCI2pdProcess::installedVersion().isEmpty(), "i2pd --version names a version");
        QCOMPARE(info.value(QLatin1String("i2p.router.version")).toString(), RCI2pdProcess::installedVersion());
        // i2pd's known quirks: the status is a string, fast and high-capacity peers are missing.
        QVERIFY(info.value(QLatin1String("i2p.router.status")).isString());
        QVERIFY(info.value(QLatin1String("i2p.router.uptime")).isDouble());
        QVERIFY(info.value(QLatin1String("i2p.router.netdb.knownpeers")).toDouble() >= 0);
        QVERIFY(info.contains(QLatin1String("i2p.router.net.tunnels.participating")));
        QVERIFY(!info.contains(QLatin1String("i2p.router.net.bw.inbound.15s")));

        RCCallOutcome<QJsonObject> bandwidth;
        proxy.routerInfoWithOptions(8, bandwidth.success(), bandwidth.failure());
        QVERIFY(bandwidth.wait(30000));
        QVERIFY(bandwidth.value);
        QVERIFY(bandwidth.value->value(QLatin1String("i2p.router.net.bw.inbound.15s")).isDouble());
        QVERIFY(bandwidth.value->value(QLatin1String("i2p.router.net.bw.outbound.15s")).isDouble());
        QVERIFY(!bandwidth.value->contains(QLatin1String("i2p.router.version")));
    }

    void wrongPasswordFails()
    {
        RCRouterProxy proxy(routerURL(), std::nullopt);
        std::optional<RCError> error;
        const QString token = authenticate(proxy, QStringLiteral("not the password"), &error);
        QVERIFY(token.isEmpty());
        QVERIFY(error);
        // The domain shows that the router itself answered and refused; a failed connection would
        // carry NSURLErrorDomain, as in changedCertificateIsRejected.
        QCOMPARE(error->domain(), RCJsonRpcErrorDomain);
        QCOMPARE(error->code(), qint64(0));
        QVERIFY(!proxy.authToken());
    }

    // i2pd cannot restart itself. 2.45 answers the action with invalid JSON, 2.56 with an empty result; the
    // router keeps running either way.
    void restartActionIsANoOp()
    {
        RCRouterProxy proxy(routerURL(), std::nullopt);
        // The action and the echo after it both rely on the token the proxy keeps from this
        // sign-in.
        QVERIFY(!authenticate(proxy, RCI2pdProcess::defaultPassword()).isEmpty());
        RCCallOutcome<QJsonObject> restart;
        proxy.routerManagerWithAction(RCRouterManagerRestart, restart.success(), restart.failure());
        QVERIFY(restart.wait(30000));
        if (RCI2pdProcess::isAtLeast(2, 56)) {
            QVERIFY2(restart.value, qPrintable(restart.error ? restart.error->localizedDescription() : QString()));
            QCOMPARE(*restart.value, QJsonObject());
        } else {
            QVERIFY(restart.error);
            QCOMPARE(restart.error->domain(), RCJsonParserErrorDomain);
        }
        RCCallOutcome<std::optional<QString>> echo;
        proxy.echoWithString(QStringLiteral("still here"), echo.success(), echo.failure());
        QVERIFY(echo.wait(30000));
        QCOMPARE(echo.value, std::optional(std::optional(QStringLiteral("still here"))));
    }

    void changedCertificateIsRejected()
    {
        // A second router with a fresh data folder makes a certificate of its own.
        const quint16 port = RCI2pdProcess::defaultPort() + 1;
        RCI2pdProcess other(RCI2pdProcess::tempDir() + QStringLiteral("/other"), port);
        QVERIFY(other.waitUntilListening());

        RCRouterProxy proxy(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)), std::nullopt);
        // The pin must be set before the first request. Without one the proxy would accept and pin
        // whatever certificate it meets first, as authenticatesEchoesAndReadsRouterInfo shows.
        proxy.client()->setPinnedCertificateFingerprint(
            RCI2pdProcess::certificateFingerprint(RCI2pdProcess::defaultDataDir()));
        std::optional<RCError> error;
        // The password is the right one, so the certificate is the only reason left for a refusal.
        QVERIFY(authenticate(proxy, RCI2pdProcess::defaultPassword(), &error).isEmpty());
        QVERIFY(error);
        QCOMPARE(error->domain(), NSURLErrorDomain);
        QCOMPARE(error->code(), qint64(-1202));

        // The same router with its own pin is accepted.
        RCRouterProxy trusting(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)), std::nullopt);
        trusting.client()->setPinnedCertificateFingerprint(
            RCI2pdProcess::certificateFingerprint(RCI2pdProcess::tempDir() + QStringLiteral("/other")));
        QVERIFY(!authenticate(trusting, RCI2pdProcess::defaultPassword()).isEmpty());
        other.stop();
    }
};

// The test needs an event loop for its network callbacks but no display, so it runs on a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestRouterApiE2E)
#include "TestRouterApiE2E.moc"
