// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCRouterProxy.h"
#include "platform/RCError.h"
#include "session/RCFailureKind.h"

#include <QTest>

// Checks how an error is sorted into an RCFailureKind and whether that kind counts as a transport
// failure. Each row holds an error, the kind failureKindOf() must return and the answer
// isTransportFailure() must give for it. Domain and code decide together: within the JSON-RPC
// domain alone, the code leads to PasswordRefused, RouterError or UnreadableAnswer.
Q_DECLARE_METATYPE(RCError)
Q_DECLARE_METATYPE(RCFailureKind)

class TestRCFailureKind : public QObject
{
    Q_OBJECT

private slots:
    void sortsEachErrorOnce_data()
    {
        QTest::addColumn<RCError>("error");
        QTest::addColumn<RCFailureKind>("kind");
        QTest::addColumn<bool>("transport");
        // The rows built with this helper are the ones that count as transport failures.
        const auto url = [](qint64 code) {
            return RCError(NSURLErrorDomain, code);
        };
        QTest::newRow("nothing listens") << url(NSURLErrorCannotConnectToHost) << RCFailureKind::NothingListens << true;
        QTest::newRow("timed out") << url(NSURLErrorTimedOut) << RCFailureKind::TimedOut << true;
        QTest::newRow("certificate changed")
            << url(NSURLErrorServerCertificateUntrusted) << RCFailureKind::CertificateChanged << true;
        // Four different codes, from here to "answer too large", share the kind Unreachable.
        QTest::newRow("host not found") << url(NSURLErrorCannotFindHost) << RCFailureKind::Unreachable << true;
        QTest::newRow("TLS failed") << url(NSURLErrorSecureConnectionFailed) << RCFailureKind::Unreachable << true;
        QTest::newRow("plain HTTP to another computer")
            << url(NSURLErrorAppTransportSecurityRequiresSecureConnection) << RCFailureKind::Unreachable << true;
        QTest::newRow("answer too large")
            << url(NSURLErrorDataLengthExceedsMaximum) << RCFailureKind::Unreachable << true;
        QTest::newRow("Java refuses the password")
            << RCError(RCJsonRpcErrorDomain, RCJsonRpcInvalidPassword) << RCFailureKind::PasswordRefused << false;
        // i2pd answers a wrong password with a result that holds no token.
        QTest::newRow("i2pd refuses the password")
            << RCRouterProxy::missingTokenError() << RCFailureKind::PasswordRefused << false;
        QTest::newRow("API version not supported")
            << RCError(RCJsonRpcErrorDomain, -32006) << RCFailureKind::RouterError << false;
        // Same domain as the row above, but code 0 is not taken for an error the router reported.
        QTest::newRow("JSON-RPC error without a code")
            << RCError(RCJsonRpcErrorDomain, 0) << RCFailureKind::UnreadableAnswer << false;
        QTest::newRow("not JSON") << RCError(RCJsonParserErrorDomain, 3) << RCFailureKind::UnreadableAnswer << false;
        // The code is one of the NSURLError constants, yet the domain is not NSURLErrorDomain, so
        // this is no transport failure.
        QTest::newRow("HTTP error") << RCError(RCResponseValidationErrorDomain, NSURLErrorBadServerResponse)
                                    << RCFailureKind::UnreadableAnswer << false;
    }

    void sortsEachErrorOnce()
    {
        QFETCH(RCError, error);
        QFETCH(RCFailureKind, kind);
        QFETCH(bool, transport);
        QCOMPARE(failureKindOf(error), kind);
        // The check above returns on a mismatch, so here `kind` is what failureKindOf() returned.
        QCOMPARE(isTransportFailure(kind), transport);
    }
};

QTEST_GUILESS_MAIN(TestRCFailureKind)
#include "TestRCFailureKind.moc"
