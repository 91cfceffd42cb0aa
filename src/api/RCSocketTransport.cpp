// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCSocketTransport.h"

#include "api/RCRouterEndpoint.h"
#include "api/RCTlsContext.h"
#include "api/RCTlsSocket.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcJsonRpc)

namespace {

// The user agent names the system from /etc/os-release: read once per process, not per request.
const QByteArray &userAgent()
{
    static const QByteArray agent = QStringLiteral("Quillmere/%1 (%2)")
                                        .arg(QStringLiteral(QUILLMERE_VERSION), QSysInfo::prettyProductName())
                                        .toUtf8();
    return agent;
}

// The user's languages do not change while the process runs.
const QByteArray &userAcceptLanguage()
{
    static const QByteArray languages = RCSocketTransport::acceptLanguage(QLocale::system().uiLanguages());
    return languages;
}

QNetworkReply::NetworkError networkErrorFor(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::NetworkError:
        return QNetworkReply::TemporaryNetworkFailureError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return QNetworkReply::ProtocolUnknownError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

struct RCSocketTransport::Exchange
{
    Done done;
    QPointer<QObject> context;
    bool hasContext = false;
    bool plain = false;
    std::function<bool(const QString &)> acceptCertificate;
    std::optional<QString> fingerprint; // of the accepted certificate

    QByteArray request; // written once the certificate is accepted
    std::optional<RCHttpAnswerReader> reader;
    QTimer *deadline = nullptr;
    QMetaObject::Connection contextWatch; // ends the exchange when its caller goes
};

RCSocketTransport::RCSocketTransport(QObject *parent)
    : QObject(parent)
{
}

RCSocketTransport::~RCSocketTransport()
{
    if (m_handshakes > 0)
        qCInfo(lcJsonRpc).noquote()
            << QStringLiteral("TLS handshakes: %1, of them resumed: %2").arg(m_handshakes).arg(m_resumedHandshakes);
    const auto exchanges = std::exchange(m_exchanges, {});
    for (auto it = exchanges.cbegin(); it != exchanges.cend(); ++it)
        release(it.key(), *it.value());
}

QByteArray RCSocketTransport::acceptLanguage(const QStringList &uiLanguages)
{
    // The user's first languages, most preferred first, as an HTTP client usually sends them. The POSIX
    // locale ("C") names no language: English stands for it.
    QStringList languages;
    for (const QString &language : uiLanguages) {
        const QString tag =
            language == QLatin1String("C") || language == QLatin1String("POSIX") ? QStringLiteral("en") : language;
        if (!tag.isEmpty() && !languages.contains(tag))
            languages << tag;
    }
    if (languages.isEmpty())
        languages << QStringLiteral("en");
    QStringList parts;
    for (qsizetype i = 0; i < languages.size() && i < 4; ++i)
        parts << QStringLiteral("%1;q=%2").arg(languages.at(i)).arg(1.0 - 0.1 * static_cast<double>(i), 0, 'g', 1);
    return parts.join(QStringLiteral(", ")).toLatin1();
}

QByteArray RCSocketTransport::sessionTicket() const
{
    return m_tls ? m_tls->sessionData() : QByteArray();
}

const QByteArray &RCSocketTransport::requestHeadFor(const QUrl &url)
{
    if (url == m_headURL && !m_head.isEmpty())
        return m_head;
    const bool plain = url.scheme() == QLatin1String("http");
    const QString host = url.host(QUrl::FullyEncoded);
    const QString hostPart = RCRouterEndpoint::authority(host);
    const int defaultPort = plain ? 80 : 443;
    const int port = url.port(defaultPort);
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    m_headURL = url;
    m_head = "POST " + path + " HTTP/1.1\r\nHost: " + hostPart.toLatin1() +
             (port == defaultPort ? QByteArray() : ':' + QByteArray::number(port)) +
             "\r\nAccept: application/json\r\nContent-Type: application/json; charset=utf-8\r\n"
             "Accept-Language: " +
             userAcceptLanguage() + "\r\nUser-Agent: " + userAgent() + "\r\nConnection: close\r\n";
    return m_head;
}

void RCSocketTransport::post(const Request &request, QObject *context, Done done)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    exchange->context = context;
    exchange->hasContext = context != nullptr;
    exchange->plain = request.url.scheme() == QLatin1String("http");
    exchange->reader.emplace(request.maximumAnswerSize);
    exchange->acceptCertificate = request.acceptCertificate;
    exchange->request = requestHeadFor(request.url) + "Content-Length: " + QByteArray::number(request.body.size()) +
                        "\r\n\r\n" + request.body;

    if (!exchange->plain && !m_tls)
        m_tls = std::make_unique<RCTlsContext>();
    // Without a TLS context the socket stays plain. No parent: a caller may let go of its client (and so of
    // this transport) inside a continuation, which runs within one of the socket's own signals, so a socket
    // is only ever deleted later (see release()).
    auto *socket = new RCTlsSocket(exchange->plain ? nullptr : m_tls.get());
    m_exchanges.insert(socket, exchange);
    if (context)
        exchange->contextWatch = connect(context, &QObject::destroyed, socket, [this, socket] {
            // Nobody waits for this answer any more: end the exchange without a word.
            if (const std::shared_ptr<Exchange> gone = m_exchanges.take(socket))
                release(socket, *gone);
        });

    // One deadline for the whole exchange (connect, handshake and answer) that arriving bytes do not move: a
    // router that drips its answer cannot hold the caller any longer than one that says nothing.
    exchange->deadline = new QTimer(socket);
    exchange->deadline->setSingleShot(true);
    exchange->deadline->setInterval(request.timeout);
    connect(exchange->deadline, &QTimer::timeout, this, [this, socket] {
        fail(socket, RCError(NSURLErrorDomain, NSURLErrorTimedOut, QStringLiteral("The request timed out.")));
    });

    connect(socket, &RCTlsSocket::encrypted, this, [this, socket] { sendRequest(socket); });
    connect(socket, &RCTlsSocket::readyRead, this, [this, socket] { readAnswer(socket); });
    connect(socket, &RCTlsSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError error) { handleError(socket, error); });
    connect(socket, &RCTlsSocket::disconnected, this, [this, socket] {
        if (m_exchanges.contains(socket))
            fail(socket, RCError::fromNetworkError(QNetworkReply::RemoteHostClosedError,
                                                   QStringLiteral("The router closed the connection.")));
    });

    exchange->deadline->start();
    socket->connectToHost(request.url.host(), static_cast<quint16>(request.url.port(exchange->plain ? 80 : 443)));
}

void RCSocketTransport::sendRequest(RCTlsSocket *socket)
{
    Exchange *exchange = m_exchanges.value(socket).get();
    if (!exchange)
        return;
    if (exchange->plain) {
        socket->write(exchange->request);
        exchange->request.clear();
        return;
    }
    // The certificate is put to the caller on every handshake, resumed ones too, before a byte of the
    // request (which may carry the password) is written. No certificate at all means no request.
    m_lastHandshakeResumed = socket->isSessionResumed();
    ++m_handshakes;
    if (m_lastHandshakeResumed)
        ++m_resumedHandshakes;
    const std::optional<QString> presented = socket->peerCertificateFingerprint();
    if (!presented) {
        fail(socket, RCError(NSURLErrorDomain, NSURLErrorSecureConnectionFailed,
                             QStringLiteral("The router presented no certificate, so the connection was refused.")));
        return;
    }
    if (exchange->acceptCertificate && !exchange->acceptCertificate(*presented)) {
        refuse(socket, Refusal::CertificateChanged, presented);
        return;
    }
    exchange->fingerprint = presented;
    socket->acceptPeer();
    socket->write(exchange->request);
    exchange->request.clear();
}

void RCSocketTransport::readAnswer(RCTlsSocket *socket)
{
    Exchange *exchange = m_exchanges.value(socket).get();
    if (!exchange)
        return;
    answerWith(socket, exchange->reader->read(socket->readAll()));
}

void RCSocketTransport::handleError(RCTlsSocket *socket, QAbstractSocket::SocketError error)
{
    Exchange *exchange = m_exchanges.value(socket).get();
    if (!exchange)
        return;
    // A server that closes after a complete header without a length has said all it had to say.
    if (error == QAbstractSocket::RemoteHostClosedError &&
        exchange->reader->close() == RCHttpAnswerReader::State::Complete) {
        answerWith(socket, RCHttpAnswerReader::State::Complete);
        return;
    }
    fail(socket, RCError::fromNetworkError(networkErrorFor(error), socket->errorString()));
}

void RCSocketTransport::answerWith(RCTlsSocket *socket, RCHttpAnswerReader::State state)
{
    const Exchange *exchange = m_exchanges.value(socket).get();
    switch (state) {
    case RCHttpAnswerReader::State::Incomplete:
        return;
    case RCHttpAnswerReader::State::Complete:
        break;
    case RCHttpAnswerReader::State::NotHttp:
        fail(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                             QStringLiteral("The router's answer is not HTTP.")));
        return;
    case RCHttpAnswerReader::State::HeaderTooLarge:
        fail(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                             QStringLiteral("The router's answer has no end of its header.")));
        return;
    case RCHttpAnswerReader::State::Malformed:
        fail(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                             QStringLiteral("The router's answer is malformed.")));
        return;
    case RCHttpAnswerReader::State::TooLarge:
        refuse(socket, Refusal::TooLarge);
        return;
    }
    Answer answer;
    answer.status = exchange->reader->status();
    answer.contentType = exchange->reader->contentType();
    answer.body = exchange->reader->body();
    answer.certificateFingerprint = exchange->fingerprint;
    finish(socket, answer);
}

void RCSocketTransport::refuse(RCTlsSocket *socket, Refusal refusal, std::optional<QString> fingerprint)
{
    Answer answer;
    answer.refusal = refusal;
    answer.certificateFingerprint = std::move(fingerprint);
    finish(socket, answer);
}

void RCSocketTransport::fail(RCTlsSocket *socket, const RCError &error)
{
    Answer answer;
    answer.transportError = error;
    finish(socket, answer);
}

void RCSocketTransport::finish(RCTlsSocket *socket, const Answer &answer)
{
    const std::shared_ptr<Exchange> exchange = m_exchanges.take(socket);
    if (!exchange)
        return;
    release(socket, *exchange);
    if (exchange->hasContext && !exchange->context)
        return;
    exchange->done(answer);
}

void RCSocketTransport::release(RCTlsSocket *socket, const Exchange &exchange)
{
    disconnect(exchange.contextWatch);
    exchange.deadline->stop();
    socket->disconnect(this);
    socket->abort();
    // Later, never at once: this may run within one of the socket's own signals, and the socket may outlive
    // the transport for that moment.
    socket->deleteLater();
}
