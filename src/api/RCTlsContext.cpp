// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTlsContext.h"

#include <QHostAddress>

#include <openssl/ssl.h>

namespace {

// Marks connections whose certificate the client accepted; only their sessions are kept.
int trustedIndex()
{
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

} // namespace

RCTlsContext::RCTlsContext()
    : m_context(SSL_CTX_new(TLS_client_method()))
{
    if (!m_context)
        return;
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    // The client keeps the newest session itself; OpenSSL's internal client cache would only hold more.
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(m_context, &RCTlsContext::keepSession);
    SSL_CTX_set_ex_data(m_context, 0, this);
}

RCTlsContext::~RCTlsContext()
{
    if (m_session)
        SSL_SESSION_free(m_session);
    if (m_context)
        SSL_CTX_free(m_context);
}

SSL *RCTlsContext::newConnection(const QString &host) const
{
    if (!m_context)
        return nullptr;
    SSL *connection = SSL_new(m_context);
    if (!connection)
        return nullptr;
    // A name, never an address, goes into the server name extension.
    if (QHostAddress address; !address.setAddress(host) && !host.isEmpty()) {
        QByteArray name = host.toUtf8();
        SSL_ctrl(connection, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, name.data());
    }
    if (m_session && SSL_SESSION_is_resumable(m_session))
        SSL_set_session(connection, m_session);
    return connection;
}

void RCTlsContext::accept(SSL *connection)
{
    SSL_set_ex_data(connection, trustedIndex(), connection);
    // TLS 1.3 hands out tickets after the handshake, through keepSession; before it, the session was
    // made during the handshake, before the certificate was accepted.
    if (SSL_version(connection) < TLS1_3_VERSION) {
        if (SSL_SESSION *session = SSL_get1_session(connection); session && !keepSession(connection, session))
            SSL_SESSION_free(session);
    }
}

QByteArray RCTlsContext::sessionData() const
{
    if (!m_session)
        return {};
    const int size = i2d_SSL_SESSION(m_session, nullptr);
    if (size <= 0)
        return {};
    QByteArray data(size, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(data.data());
    i2d_SSL_SESSION(m_session, &out);
    return data;
}

int RCTlsContext::keepSession(SSL *connection, SSL_SESSION *session)
{
    auto *self = static_cast<RCTlsContext *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(connection), 0));
    if (!self || !SSL_get_ex_data(connection, trustedIndex()))
        return 0; // not kept: OpenSSL frees it
    // The newest session serves the next connection; TLS 1.3 tickets are meant for one use each.
    if (self->m_session)
        SSL_SESSION_free(self->m_session);
    self->m_session = session;
    return 1; // kept: the reference is ours now
}
