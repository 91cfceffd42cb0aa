// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCHttpTransport.h"
#include "platform/RCError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QSslCertificate;
class RCHttpTransport;
class RCSocketTransport;

// A JSON-RPC 2.0 client bound to one endpoint of the router's control API: HTTPS (I2PControl), or plain
// HTTP to this computer only (the Java router's built-in endpoint), since the password goes in the body.
//
// The router's certificate is self-signed and issued for another name, so ordinary verification fails.
// The client pins it instead: with no pin it accepts the router's certificate and reports its SHA-256
// fingerprint (certificatePinned), with a pin it accepts exactly that certificate and fails any other
// before the request body (which may hold the password) is sent.
//
// Each call is one HTTP exchange through a transport: by default sockets of the client's own
// (RCSocketTransport), which ask the client about the certificate on every handshake, resumed or not,
// before a byte is written. An "http" endpoint uses the same transport without TLS, with every other rule
// unchanged.
class RCJsonRpcClient : public QObject
{
    Q_OBJECT

public:
    using Success = std::function<void(const QJsonValue &result)>;
    using Failure = std::function<void(const RCError &error)>;

    // Connect, handshake and answer together; a busy router's first answer takes well over 8 s.
    static constexpr std::chrono::milliseconds defaultRequestTimeout{30000};
    static constexpr qint64 maximumAnswerSize = qint64{1024} * 1024;
    // Text of the router's that an error carries (a JSON-RPC error message, a content type) is cut to this
    // many characters: it reaches banners and logs on every retry.
    static constexpr qsizetype maximumRouterTextLength = 300;

    // With a transport given (it must outlive the client), calls go through it; without one, through
    // sockets of the client's own.
    explicit RCJsonRpcClient(QUrl endpointURL, RCHttpTransport *transport = nullptr, QObject *parent = nullptr);
    ~RCJsonRpcClient() override;

    const QUrl &endpointURL() const { return m_endpointURL; }

    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }

    const QSet<QString> &acceptableContentTypes() const { return m_acceptableContentTypes; }
    void setAcceptableContentTypes(QSet<QString> types);

    // Lowercase hex SHA-256 of the router's DER certificate.
    const std::optional<QString> &pinnedCertificateFingerprint() const { return m_pinnedFingerprint; }
    void setPinnedCertificateFingerprint(std::optional<QString> fingerprint);

    // The failure of an answer that is no JSON-RPC object with a usable result or error.
    static RCError unknownResponseError();
    // 127.0.0.0/8, ::1 or "localhost": the only hosts plain HTTP may go to.
    static bool isLoopbackHost(const QString &host);
    // The failure of a call over plain HTTP to any other host; nothing is sent.
    static RCError insecureConnectionError(const QString &host);
    // The newest TLS session the router gave this client, in DER form; empty before the first handshake
    // or with a transport of the caller's.
    QByteArray sessionTicket() const;
    // Whether the latest handshake resumed a session rather than making a new one.
    bool lastHandshakeResumed() const;

    // Keys of the data map of the changed-certificate error (-1202): the pinned fingerprint and the one
    // the router presented instead, so the user can compare them before trusting the new one.
    static const QString pinnedFingerprintKey;
    static const QString presentedFingerprintKey;

    // Exactly one continuation runs, once, on this thread, after this call has returned; none runs once
    // `context` (when given) or the client is gone.
    void invokeMethod(const QString &method, const QJsonObject &params, Success success, Failure failure,
                      QObject *context = nullptr);

signals:
    // The certificate of the first connection made without a pin; the client keeps it as its pin.
    void certificatePinned(const QString &fingerprint);

private:
    struct Call;

    bool acceptsCertificate(const QString &fingerprint) const;
    void deliver(const std::shared_ptr<Call> &call, const RCHttpTransport::Answer &answer);
    std::variant<QJsonValue, RCError> validateAnswer(const RCHttpTransport::Answer &answer) const;

    QUrl m_endpointURL;
    bool m_plainHttp;                                  // an "http" endpoint: no TLS, no certificate, no pin
    std::unique_ptr<RCSocketTransport> m_ownTransport; // none with a transport of the caller's
    RCHttpTransport *m_transport;
    std::chrono::milliseconds m_requestTimeout = defaultRequestTimeout;
    QSet<QString> m_acceptableContentTypes;
    std::optional<QString> m_pinnedFingerprint;
};
