// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCFailureKind.h"

#include "platform/RCError.h"
#include "session/RCRouterKindDetector.h"

// Sorts an error by its source: URL errors by code, then a refused password, then a JSON-RPC error
// with a code. The password test comes before the JSON-RPC one, since a refusal in that domain
// would otherwise end as RouterError. isTransportFailure accepts exactly the four kinds that the
// URL branch returns.
RCFailureKind failureKindOf(const RCError &error)
{
    if (error.isURLError()) {
        switch (error.code()) {
        case NSURLErrorCannotConnectToHost:
            return RCFailureKind::NothingListens;
        case NSURLErrorTimedOut:
            return RCFailureKind::TimedOut;
        case NSURLErrorServerCertificateUntrusted:
            return RCFailureKind::CertificateChanged;
        default:
            return RCFailureKind::Unreachable;
        }
    }
    if (RCRouterKindDetector::isPasswordRefusal(error))
        return RCFailureKind::PasswordRefused;
    // Code 0 is what the client makes of an answer that named no code.
    if (error.domain() == RCJsonRpcErrorDomain && error.code() != 0)
        return RCFailureKind::RouterError;
    return RCFailureKind::UnreadableAnswer;
}

bool isTransportFailure(RCFailureKind kind)
{
    // Without a default, a compiler can warn about a kind added but not sorted here.
    switch (kind) {
    case RCFailureKind::NothingListens:
    case RCFailureKind::Unreachable:
    case RCFailureKind::TimedOut:
    case RCFailureKind::CertificateChanged:
        return true;
    case RCFailureKind::PasswordRefused:
    case RCFailureKind::RouterError:
    case RCFailureKind::UnreadableAnswer:
        break;
    }
    return false;
}
