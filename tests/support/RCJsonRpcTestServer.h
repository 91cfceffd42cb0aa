// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCTestCertificate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;

// An HTTPS JSON-RPC server on 127.0.0.1 with a certificate made at test time, or a plain-HTTP one at
// "/jsonrpc/" like the Java router's built-in endpoint. It records every request and answers as each test
// scripts it: with a body, by stalling, by closing the connection, or with raw bytes in pieces.
class RCJsonRpcTestServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method; // HTTP method
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QJsonObject json;

        QString rpcMethod() const { return json.value(QLatin1String("method")).toString(); }
        QJsonObject params() const { return json.value(QLatin1String("params")).toObject(); }
    };

    struct Response
    {
        enum class Kind
        {
            Answer,
            Stall,
            Close,
            Raw
        };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;
        // Raw: these bytes as they are, each piece written and flushed on its own after a pause, so that the
        // client reads them apart; then the connection closes, unless `keepOpen`.
        QList<QByteArray> pieces;
        int pauseMs = 0;
        bool keepOpen = false;

        static Response json(const QByteArray &body, int status = 200);
        static Response result(const QJsonValue &result);
        static Response error(int code, const QString &message);
        static Response stall();
        static Response close();
        static Response raw(QList<QByteArray> pieces, int pauseMs = 30);
    };

    using Handler = std::function<Response(const Request &)>;

    // Listens on `port`, or on a free one when it is 0.
    explicit RCJsonRpcTestServer(RCTestCertificate certificate = RCTestCertificate::create(), QObject *parent = nullptr,
                                 quint16 port = 0);
    struct PlainHttp
    {
    };
    // Plain HTTP, no TLS.
    explicit RCJsonRpcTestServer(PlainHttp, QObject *parent = nullptr, quint16 port = 0);
    ~RCJsonRpcTestServer() override;

    quint16 port() const;
    // "https://127.0.0.1:<port>", or "http://127.0.0.1:<port>/jsonrpc/".
    QUrl url() const;
    const RCTestCertificate &certificate() const { return m_certificate; }
    QString fingerprint() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    int connectionCount() const { return m_connections; }

private:
    void listen(quint16 port);
    void handleConnection(QTcpSocket *socket);
    void handleData(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);
    void writePieces(QTcpSocket *socket, const Response &response, qsizetype next);

    RCTestCertificate m_certificate;
    QTcpServer *m_server;
    bool m_plainHttp = false;
    Handler m_handler;
    QList<Request> m_requests;
    int m_connections = 0;
};
