// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;
using SSL_SESSION = struct ssl_session_st;

// The TLS side of one API client: one OpenSSL context for all its connections, and the newest session the
// router handed out, offered on the next connection so that it resumes instead of paying a full handshake
// with the router's large RSA key. There is no chain verification: the caller pins the router's certificate.
class RCTlsContext
{
public:
    RCTlsContext();
    ~RCTlsContext();
    RCTlsContext(const RCTlsContext &) = delete;
    RCTlsContext &operator=(const RCTlsContext &) = delete;

    // A client connection to `host`, offering the newest session; nullptr when OpenSSL cannot make one.
    SSL *newConnection(const QString &host) const;
    // The caller accepted the connection's certificate: from now on its sessions are kept. Sessions of a
    // connection that was never accepted are dropped.
    void accept(SSL *connection);

    // The newest session in DER form; empty before the first one.
    QByteArray sessionData() const;
    bool isValid() const { return m_context != nullptr; }

private:
    static int keepSession(SSL *connection, SSL_SESSION *session);

    SSL_CTX *m_context = nullptr;
    SSL_SESSION *m_session = nullptr;
};
