// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCJsonRpcTestServer.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

// Answers HTTP requests on the loopback address with what a handler returns, over TLS or plain
// TCP. Bytes from a connection gather on its socket until a request is whole; the request is then
// parsed, recorded and passed to the handler, and the response it gives decides whether a body,
// raw pieces, silence or a close follows. Both constructors differ only in the server they make
// and share the rest. Everything is driven by signals and timers, so the event loop must run for a
// request to be served.
RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::json(const QByteArray &body, int status)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

// The id is 1 whatever the request carried, since the response is built without sight of the
// request.
RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::result(const QJsonValue &result)
{
    const QJsonObject answer{{QStringLiteral("id"), 1},
                             {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                             {QStringLiteral("result"), result}};
    return json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::error(int code, const QString &message)
{
    const QJsonObject answer{
        {QStringLiteral("id"), 1},
        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
    return json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::stall()
{
    Response response;
    response.kind = Kind::Stall;
    return response;
}

RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::close()
{
    Response response;
    response.kind = Kind::Close;
    return response;
}

RCJsonRpcTestServer::Response RCJsonRpcTestServer::Response::raw(QList<QByteArray> pieces, int pauseMs)
{
    Response response;
    response.kind = Kind::Raw;
    response.pieces = std::move(pieces);
    response.pauseMs = pauseMs;
    return response;
}

RCJsonRpcTestServer::RCJsonRpcTestServer(RCTestCertificate certificate, QObject *parent, quint16 port)
    : QObject(parent)
    , m_certificate(std::move(certificate))
    , m_handler([](const Request &) { return Response::result(QJsonObject()); })
{
    auto *server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate.certificate);
    configuration.setPrivateKey(m_certificate.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    // Handshakes on a busy test machine can take longer than the 5 s the server allows by default.
    server->setHandshakeTimeout(60000);
    m_server = server;
    listen(port);
}

RCJsonRpcTestServer::RCJsonRpcTestServer(PlainHttp, QObject *parent, quint16 port)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_plainHttp(true)
    , m_handler([](const Request &) { return Response::result(QJsonObject()); })
{
    listen(port);
}

void RCJsonRpcTestServer::listen(quint16 port)
{
    // A TLS server offers a connection once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Drains the queue, so one signal may stand for several waiting connections.
        while (m_server->hasPendingConnections())
            handleConnection(m_server->nextPendingConnection());
    });
    // A failed listen ends the process, so once a constructor returns, port() gives the bound
    // port, also when 0 was asked for.
    if (!m_server->listen(QHostAddress::LocalHost, port))
        qFatal("test server cannot listen: %s", qPrintable(m_server->errorString()));
}

RCJsonRpcTestServer::~RCJsonRpcTestServer() = default;

quint16 RCJsonRpcTestServer::port() const
{
    return m_server->serverPort();
}

QUrl RCJsonRpcTestServer::url() const
{
    if (m_plainHttp)
        return QUrl(QStringLiteral("http://127.0.0.1:%1/jsonrpc/").arg(port()));
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port()));
}

QString RCJsonRpcTestServer::fingerprint() const
{
    // Lower-case hex without separators, 64 digits for SHA-256.
    return QString::fromLatin1(m_certificate.certificate.digest(QCryptographicHash::Sha256).toHex());
}

void RCJsonRpcTestServer::handleConnection(QTcpSocket *socket)
{
    ++m_connections;
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleData(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void RCJsonRpcTestServer::handleData(QTcpSocket *socket)
{
    // A request may arrive over several reads. The part so far is kept as a property of the
    // socket, so connections don't mix.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    // Splitting at the line feed leaves the carriage return on each line; the trimming below takes
    // it off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // Without a Content-Length header this is 0, and the request is complete at the blank line.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // The 4 is the blank-line separator: with headerEnd at 100 and a length of 20, parsing waits
    // for 124 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // A body that isn't a JSON object gives an empty object, so rpcMethod() is then empty.
    request.json = QJsonDocument::fromJson(request.body).object();
    // Emptied before answering, so that the next request on a connection left open starts afresh.
    socket->setProperty("buffer", QByteArray());
    // Recorded before the handler runs, so a handler that looks at requests() finds the current
    // one last.
    m_requests.append(request);

    const Response response = m_handler(request);
    if (response.delayMs > 0) {
        // With the socket as context, the delayed answer is dropped if the socket is destroyed
        // first.
        QTimer::singleShot(response.delayMs, socket, [this, socket, response] { answer(socket, response); });
        return;
    }
    answer(socket, response);
}

void RCJsonRpcTestServer::answer(QTcpSocket *socket, const Response &response)
{
    switch (response.kind) {
    // The connection stays open with nothing written, which leaves the client to its own timeout.
    case Response::Kind::Stall:
        return;
    case Response::Kind::Close:
        socket->disconnectFromHost();
        return;
    case Response::Kind::Raw:
        writePieces(socket, response, 0);
        return;
    case Response::Kind::Answer:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + response.body);
    // Closes only after the pending bytes are written, so the body isn't cut short.
    socket->disconnectFromHost();
}

void RCJsonRpcTestServer::writePieces(QTcpSocket *socket, const Response &response, qsizetype next)
{
    // Three pieces are written at next 0, 1 and 2, and the call with 3 ends the chain; an empty
    // list ends it at once.
    if (next == response.pieces.size()) {
        if (!response.keepOpen)
            socket->disconnectFromHost();
        return;
    }
    socket->write(response.pieces.at(next));
    // Pushes the piece out now; left in the buffer, it could go out joined to the next.
    socket->flush();
    // The socket is this object's child: a pending piece goes with it.
    QTimer::singleShot(response.pauseMs, socket,
                       [this, socket, response, next] { writePieces(socket, response, next + 1); });
}
