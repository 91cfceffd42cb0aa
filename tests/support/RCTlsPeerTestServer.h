// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A peer on 127.0.0.1 that takes a client's TLS connection but never presents a certificate, in one of
// several ways, and keeps every byte the client sent, as it was sent, to show what left the client.
class RCTlsPeerTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour
    {
        // A TLS 1.2 server with no certificate at all, offering only anonymous cipher suites.
        AnonymousTls,
        // Closes the connection when the client's first handshake bytes arrive.
        CloseAtHello,
        // Answers the handshake with a fatal "handshake failure" alert.
        FatalAlert,
        // Answers in plain HTTP, as a server without TLS on the port would.
        PlainHttp
    };

    explicit RCTlsPeerTestServer(Behaviour behaviour, QObject *parent = nullptr);
    ~RCTlsPeerTestServer() override;

    QUrl url() const;
    // Every byte the clients sent, in order.
    const QByteArray &received() const { return m_received; }
    // Plain bytes read from a completed anonymous handshake: what the client would have revealed.
    const QByteArray &applicationData() const { return m_applicationData; }
    // Whether an anonymous handshake ever completed.
    bool handshakeCompleted() const { return m_handshakeCompleted; }

private:
    void handleData(QTcpSocket *socket);
    void continueAnonymous(QTcpSocket *socket, const QByteArray &data);

    Behaviour m_behaviour;
    QTcpServer *m_server;
    void *m_context = nullptr; // the OpenSSL context of the anonymous server
    QByteArray m_received;
    QByteArray m_applicationData;
    bool m_handshakeCompleted = false;
};
