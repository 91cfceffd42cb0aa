// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCError;

// What kept the session from its router, in the terms the tooltip, the banner and the notifications speak.
// Sorted once from an error, so each of them switches over the same answer.
enum class RCFailureKind
{
    // Nothing listens at the router's address.
    NothingListens,
    // Any other failure to reach the router: no such host, TLS failed, the connection dropped.
    Unreachable,
    TimedOut,
    // The router presented another certificate than the one pinned for it.
    CertificateChanged,
    // Either router's answer to a wrong API password.
    PasswordRefused,
    // The router answered the request with an error of its own (an API version it does not support, say).
    RouterError,
    // An answer that said nothing readable: not HTTP, not JSON, or no JSON-RPC error code.
    UnreadableAnswer,
};

RCFailureKind failureKindOf(const RCError &error);

// Failures of the transport mean the router is gone, for now: the session goes back to signing in.
bool isTransportFailure(RCFailureKind kind);
