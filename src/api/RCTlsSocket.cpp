// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTlsSocket.h"

#include "api/RCTlsContext.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>

#include <utility>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

QString openSslErrors()
{
    QStringList errors;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        errors << QString::fromLatin1(text);
    }
    return errors.join(QStringLiteral("; "));
}

} // namespace

RCTlsSocket::RCTlsSocket(RCTlsContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_tcp(new QTcpSocket(this))
{
    m_tcp->setProxy(QNetworkProxy::NoProxy); // the router is reached directly, never through a proxy
    connect(m_tcp, &QTcpSocket::connected, this, [this] {
        // A receiver may let go of the socket in any of these signals.
        QPointer<RCTlsSocket> self(this);
        emit connected();
        if (!self)
            return;
        if (m_context)
            continueHandshake();
        else
            emit encrypted();
        if (self)
            sendNow();
    });
    connect(m_tcp, &QTcpSocket::readyRead, this, &RCTlsSocket::receive);
    connect(m_tcp, &QTcpSocket::bytesWritten, this, &RCTlsSocket::bytesWritten);
    connect(m_tcp, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        m_errorString = m_tcp->errorString();
        emit errorOccurred(error);
    });
    connect(m_tcp, &QTcpSocket::disconnected, this, &RCTlsSocket::disconnected);
}

RCTlsSocket::~RCTlsSocket()
{
    releaseConnection();
}

void RCTlsSocket::releaseConnection()
{
    if (!m_ssl)
        return;
    // The router closes every connection without a goodbye. Without this, OpenSSL would take that for a
    // broken connection and make its session, the one kept for the next connection, unusable.
    if (m_handshakeDone)
        SSL_set_shutdown(m_ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
    SSL_free(m_ssl);
    m_ssl = nullptr;
}

void RCTlsSocket::connectToHost(const QString &host, quint16 port)
{
    if (m_context) {
        ERR_clear_error();
        m_ssl = m_context->newConnection(host);
        if (!m_ssl) {
            fail(QAbstractSocket::SslInternalError, QStringLiteral("TLS is not available"));
            return;
        }
        BIO *incoming = BIO_new(BIO_s_mem());
        BIO *outgoing = BIO_new(BIO_s_mem());
        BIO_set_mem_eof_return(incoming, -1); // no bytes yet means "wait", not the end
        SSL_set_bio(m_ssl, incoming, outgoing);
        SSL_set_connect_state(m_ssl);
    }
    m_tcp->connectToHost(host, port);
}

void RCTlsSocket::abort()
{
    m_tcp->abort();
    releaseConnection();
}

void RCTlsSocket::write(const QByteArray &data)
{
    if (!m_context) {
        m_tcp->write(data);
        return;
    }
    if (!m_handshakeDone || data.isEmpty())
        return;
    // A memory channel takes every byte at once; flush hands them to the TCP socket.
    if (SSL_write(m_ssl, data.constData(), int(data.size())) <= 0) {
        fail(QAbstractSocket::SslInternalError, QStringLiteral("TLS write failed"));
        return;
    }
    flush();
}

QByteArray RCTlsSocket::readAll()
{
    return std::exchange(m_received, {});
}

std::optional<QString> RCTlsSocket::peerCertificateFingerprint() const
{
    if (!m_ssl)
        return std::nullopt;
    // A resumed session carries the certificate of the handshake it came from.
    X509 *certificate = SSL_get0_peer_certificate(m_ssl);
    if (!certificate)
        return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1)
        return std::nullopt;
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

bool RCTlsSocket::isSessionResumed() const
{
    return m_ssl && SSL_session_reused(m_ssl);
}

void RCTlsSocket::acceptPeer()
{
    if (m_ssl)
        m_context->accept(m_ssl);
}

void RCTlsSocket::receive()
{
    const QByteArray data = m_tcp->readAll();
    if (!m_context) {
        m_received += data;
        emit readyRead();
        return;
    }
    if (!data.isEmpty())
        BIO_write(SSL_get_rbio(m_ssl), data.constData(), int(data.size()));
    // The receivers of `encrypted` and `readyRead` may let go of the socket; then nothing is left to send.
    QPointer<RCTlsSocket> self(this);
    if (m_handshakeDone || continueHandshake())
        readPlain();
    if (self)
        sendNow();
}

void RCTlsSocket::sendNow()
{
    // What this turn of the event loop wrote (the client's handshake flight together with the request) goes
    // out in one write now, not a turn later when the socket reports itself writable.
    if (m_tcp->state() == QAbstractSocket::ConnectedState)
        m_tcp->flush();
}

// False once the handshake failed or a receiver of `encrypted` let go of the socket.
bool RCTlsSocket::continueHandshake()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl);
    flush();
    if (result == 1) {
        m_handshakeDone = true;
        QPointer<RCTlsSocket> self(this);
        emit encrypted();
        return self && m_tcp->state() == QAbstractSocket::ConnectedState;
    }
    if (SSL_get_error(m_ssl, result) == SSL_ERROR_WANT_READ)
        return false;
    fail(QAbstractSocket::SslHandshakeFailedError, QStringLiteral("The TLS handshake failed"));
    return false;
}

void RCTlsSocket::readPlain()
{
    bool received = false;
    char buffer[16 * 1024];
    for (;;) {
        ERR_clear_error();
        const int count = SSL_read(m_ssl, buffer, sizeof buffer);
        if (count > 0) {
            m_received.append(buffer, count);
            received = true;
            continue;
        }
        const int error = SSL_get_error(m_ssl, count);
        flush(); // reading may have to answer, e.g. a key update
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_ZERO_RETURN)
            break; // more to come, or the peer said goodbye and will close
        fail(QAbstractSocket::SslInternalError, QStringLiteral("Reading from the TLS connection failed"));
        return;
    }
    if (received)
        emit readyRead();
}

void RCTlsSocket::flush()
{
    BIO *outgoing = SSL_get_wbio(m_ssl);
    char buffer[16 * 1024];
    while (BIO_ctrl_pending(outgoing) > 0) {
        const int count = BIO_read(outgoing, buffer, sizeof buffer);
        if (count <= 0)
            break;
        m_tcp->write(buffer, count);
    }
}

void RCTlsSocket::fail(QAbstractSocket::SocketError error, const QString &what)
{
    const QString details = openSslErrors();
    m_errorString = details.isEmpty() ? what : what + QStringLiteral(": ") + details;
    // The error is told before the connection drops, so that it, not the drop, is what the caller hears.
    QPointer<RCTlsSocket> self(this);
    emit errorOccurred(error);
    if (self)
        m_tcp->abort();
}
