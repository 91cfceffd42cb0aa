// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCHttpAnswerReader.h"
#include "api/RCHttpTransport.h"

#include <QAbstractSocket>
#include <QHash>
#include <QObject>

#include <memory>

class RCTlsContext;
class RCTlsSocket;

// The transport users run: each exchange is one HTTP/1.1 request on a TLS (or, for an "http" URL, plain)
// socket of its own on this thread, since the router closes every connection anyway. It keeps the router's
// newest TLS 1.3 session, so later exchanges resume it instead of paying a full handshake with the router's
// large RSA key; the certificate is put to the caller on every handshake, resumed or not, before a byte is
// written. No proxy is used.
//
// One transport serves one router: the session it keeps is that router's.
class RCSocketTransport : public QObject, public RCHttpTransport
{
    Q_OBJECT

public:
    explicit RCSocketTransport(QObject *parent = nullptr);
    // Exchanges still running end here; their callers hear nothing.
    ~RCSocketTransport() override;

    void post(const Request &request, QObject *context, Done done) override;

    // The "Accept-Language" value for the user's interface languages, most preferred first.
    static QByteArray acceptLanguage(const QStringList &uiLanguages);

    // The newest TLS session the router gave, in DER form; empty before the first accepted handshake.
    QByteArray sessionTicket() const;
    // Whether the latest handshake resumed a session rather than making a new one.
    bool lastHandshakeResumed() const { return m_lastHandshakeResumed; }
    // Handshakes made so far, and how many of them resumed a session: told in the log when the transport
    // ends, since a full handshake costs the router several times what a resumed one does.
    quint64 handshakes() const { return m_handshakes; }
    quint64 resumedHandshakes() const { return m_resumedHandshakes; }

private:
    struct Exchange;

    const QByteArray &requestHeadFor(const QUrl &url);
    void sendRequest(RCTlsSocket *socket);
    void readAnswer(RCTlsSocket *socket);
    void handleError(RCTlsSocket *socket, QAbstractSocket::SocketError error);
    // Ends the exchange once the answer is complete or faulty; an incomplete one waits for more.
    void answerWith(RCTlsSocket *socket, RCHttpAnswerReader::State state);
    void refuse(RCTlsSocket *socket, Refusal refusal, std::optional<QString> fingerprint = std::nullopt);
    void fail(RCTlsSocket *socket, const RCError &error);
    void finish(RCTlsSocket *socket, const Answer &answer);
    // Ends an exchange that is no longer in m_exchanges: no signal of its socket reaches this transport again.
    void release(RCTlsSocket *socket, const Exchange &exchange);

    // Made on the first HTTPS exchange, carrying the newest session into the next handshake.
    std::unique_ptr<RCTlsContext> m_tls;
    bool m_lastHandshakeResumed = false;
    quint64 m_handshakes = 0;
    quint64 m_resumedHandshakes = 0;
    QUrl m_headURL;
    QByteArray m_head; // the constant part of every request's header, for m_headURL
    QHash<RCTlsSocket *, std::shared_ptr<Exchange>> m_exchanges;
};
