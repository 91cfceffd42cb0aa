// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

// One HTTP POST exchange with the router, below the JSON-RPC rules: what is sent, what came back, and the
// two refusals a transport makes on the caller's behalf (a certificate the caller does not accept, an
// answer over the size limit). Production speaks over sockets of its own; tests script exact answers.
class RCHttpTransport
{
public:
    struct Request
    {
        QUrl url;        // "https", or "http" to this computer only (the caller checks)
        QByteArray body; // JSON, sent as "application/json; charset=utf-8"
        // The whole exchange (connect, TLS handshake, request and answer) ends with a timeout after this long,
        // however steadily the router trickles bytes meanwhile.
        std::chrono::milliseconds timeout{30000};
        qint64 maximumAnswerSize = 0;
        // Asked on every TLS handshake, resumed or not, with the lowercase hex SHA-256 of the presented
        // certificate; nothing is written unless it agrees. Unused over plain HTTP.
        std::function<bool(const QString &fingerprint)> acceptCertificate;
    };

    enum class Refusal
    {
        None,
        CertificateChanged,
        TooLarge
    };

    struct Answer
    {
        std::optional<int> status; // none when no HTTP answer arrived
        QByteArray contentType;
        QByteArray body;
        std::optional<RCError> transportError;
        Refusal refusal = Refusal::None;
        // The certificate the request was sent to, or the one refused (CertificateChanged).
        std::optional<QString> certificateFingerprint;
    };

    using Done = std::function<void(const Answer &answer)>;

    virtual ~RCHttpTransport() = default;

    // Starts one exchange. `done` runs exactly once, on this thread, after this call has returned, unless
    // `context` is destroyed first: then the exchange ends and nothing runs.
    virtual void post(const Request &request, QObject *context, Done done) = 0;
};
