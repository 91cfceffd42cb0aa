// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QTcpSocket;
class RCTlsContext;
using SSL = struct ssl_st;

// One client connection to the router: TLS through OpenSSL on a TCP socket of this thread, or plain when
// it has no TLS context. Its signals follow QSslSocket's, so one exchange drives either kind.
//
// Unlike QSslSocket it shares one OpenSSL context and the newest session object between connections, and
// hands the peer's certificate out only as its fingerprint; both save the work of a handshake that the
// router resumes.
class RCTlsSocket : public QObject
{
    Q_OBJECT

public:
    // Without a context the connection is plain. The context must outlive the connection: until abort() or
    // the socket's end, whichever comes first.
    explicit RCTlsSocket(RCTlsContext *context, QObject *parent = nullptr);
    ~RCTlsSocket() override;

    void connectToHost(const QString &host, quint16 port);
    // Closes the connection at once and lets go of its TLS state.
    void abort();
    void write(const QByteArray &data);
    QByteArray readAll();
    QString errorString() const { return m_errorString; }

    // Lowercase hex SHA-256 of the DER certificate the peer presented in this session, resumed or not;
    // none on a plain connection or when the peer presented none.
    std::optional<QString> peerCertificateFingerprint() const;
    bool isSessionResumed() const;
    // The caller checked the certificate: the sessions of this connection may serve later ones.
    void acceptPeer();

signals:
    void connected();
    // The handshake is done (at once after connected for a plain connection); nothing was sent yet.
    void encrypted();
    void readyRead();
    void bytesWritten();
    void errorOccurred(QAbstractSocket::SocketError error);
    void disconnected();

private:
    void receive();
    bool continueHandshake();
    void readPlain();
    void flush();
    void sendNow();
    void fail(QAbstractSocket::SocketError error, const QString &what);
    void releaseConnection();

    RCTlsContext *m_context;
    QTcpSocket *m_tcp;
    SSL *m_ssl = nullptr;
    bool m_handshakeDone = false;
    QByteArray m_received; // plain bytes not yet read
    QString m_errorString;
};
