// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTlsPeerTestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <openssl/ssl.h>

namespace {

// Plays a faulty TLS peer on the loopback address. Each socket's incoming bytes go to
// handleData(), which records them and then answers according to the chosen behaviour. For the
// anonymous one, OpenSSL never touches the socket: continueAnonymous() feeds the bytes into a
// memory BIO, runs the handshake or reads data, and flush() carries OpenSSL's replies back. The
// per-socket SSL object is kept in a socket property and freed with the socket.
SSL_CTX *anonymousContext()
{
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    if (!context)
        qFatal("test peer: no TLS context");
    // Anonymous suites exist only up to TLS 1.2 and only below OpenSSL's default security level.
    SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_security_level(context, 0);
    // Lets OpenSSL choose the Diffie-Hellman parameters, which the anonymous DH suites need and no
    // certificate or file supplies here.
    SSL_CTX_set_dh_auto(context, 1);
    if (SSL_CTX_set_cipher_list(context, "aNULL:@SECLEVEL=0") != 1)
        qFatal("test peer: no anonymous cipher suites");
    return context;
}

// Ends a server connection with its socket.
class ConnectionOwner : public QObject
{
public:
    ConnectionOwner(SSL *connection, QObject *socket)
        : QObject(socket)
        , m_connection(connection)
    {
    }
    // SSL_free also releases both memory BIOs, which the connection took over in SSL_set_bio.
    ~ConnectionOwner() override { SSL_free(m_connection); }

private:
    SSL *m_connection;
};

void flush(SSL *connection, QTcpSocket *socket)
{
    BIO *outgoing = SSL_get_wbio(connection);
    char buffer[16 * 1024];
    while (BIO_ctrl_pending(outgoing) > 0) {
        const int count = BIO_read(outgoing, buffer, sizeof buffer);
        if (count <= 0)
            break;
        socket->write(buffer, count);
    }
    socket->flush();
}

} // namespace

RCTlsPeerTestServer::RCTlsPeerTestServer(Behaviour behaviour, QObject *parent)
    : QObject(parent)
    , m_behaviour(behaviour)
    , m_server(new QTcpServer(this))
{
    if (m_behaviour == Behaviour::AnonymousTls)
        m_context = anonymousContext();
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Pending sockets start as children of the QTcpServer; this object takes them over.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleData(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // No port is given, so the system picks a free one, and url() reads it back.
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("test peer cannot listen: %s", qPrintable(m_server->errorString()));
}

RCTlsPeerTestServer::~RCTlsPeerTestServer()
{
    // A connection holds a reference of its own to the context, so it may end later, with its socket.
    if (m_context)
        SSL_CTX_free(static_cast<SSL_CTX *>(m_context));
}

QUrl RCTlsPeerTestServer::url() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_server->serverPort()));
}

void RCTlsPeerTestServer::handleData(QTcpSocket *socket)
{
    const QByteArray data = socket->readAll();
    m_received += data;
    switch (m_behaviour) {
    case Behaviour::AnonymousTls:
        continueAnonymous(socket, data);
        return;
    case Behaviour::CloseAtHello:
        // abort() drops the connection at once, while disconnectFromHost() in the cases below
        // first lets the written reply go out.
        socket->abort();
        return;
    case Behaviour::FatalAlert:
        // Alert record of TLS 1.2: fatal (2), handshake_failure (40).
        socket->write(QByteArray::fromHex("150303000202"
                                          "28"));
        socket->disconnectFromHost();
        return;
    case Behaviour::PlainHttp:
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
}

void RCTlsPeerTestServer::continueAnonymous(QTcpSocket *socket, const QByteArray &data)
{
    auto *connection = static_cast<SSL *>(socket->property("ssl").value<void *>());
    // The property is unset on a socket's first data, so value() yields null and the connection is
    // created once; later data finds it again.
    if (!connection) {
        connection = SSL_new(static_cast<SSL_CTX *>(m_context));
        SSL_set_bio(connection, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
        SSL_set_accept_state(connection);
        socket->setProperty("ssl", QVariant::fromValue<void *>(connection));
        new ConnectionOwner(connection, socket);
    }
    BIO_write(SSL_get_rbio(connection), data.constData(), int(data.size()));
    if (!SSL_is_init_finished(connection)) {
        const int result = SSL_do_handshake(connection);
        // Flushed before the result is looked at, since an unfinished or failed handshake may also
        // have left bytes for the client.
        flush(connection, socket);
        if (result != 1) {
            // WANT_READ only means the memory BIO ran dry before the handshake was complete: the
            // socket stays open and the next readyRead resumes it. Any other error ends the
            // connection.
            if (SSL_get_error(connection, result) != SSL_ERROR_WANT_READ)
                socket->disconnectFromHost();
            return;
        }
        m_handshakeCompleted = true;
    }
    char buffer[16 * 1024];
    int count = 0;
    // Runs straight after the handshake too, as the client's last handshake bytes and its first
    // request can arrive together. The loop stops once no complete record is left; a partial one
    // waits in OpenSSL for more data.
    while ((count = SSL_read(connection, buffer, sizeof buffer)) > 0)
        m_applicationData.append(buffer, count);
    flush(connection, socket);
}
