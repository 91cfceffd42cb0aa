// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCJsonRpcClient.h"

#include "api/RCTlsContext.h"
#include "api/RCTlsSocket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QStringDecoder>
#include <QTimer>

#include <cmath>
#include <variant>

Q_LOGGING_CATEGORY(lcJsonRpc, "quillmere.api")

namespace {

enum class AbortReason
{
    None,
    CertificateChanged,
    TooLarge
};

QString standardReasonPhrase(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("bad request");
    case 401:
        return QStringLiteral("unauthorized");
    case 403:
        return QStringLiteral("forbidden");
    case 404:
        return QStringLiteral("not found");
    case 405:
        return QStringLiteral("method not allowed");
    case 408:
        return QStringLiteral("request timed out");
    case 413:
        return QStringLiteral("request too large");
    case 500:
        return QStringLiteral("internal server error");
    case 501:
        return QStringLiteral("unimplemented");
    case 502:
        return QStringLiteral("bad gateway");
    case 503:
        return QStringLiteral("service unavailable");
    case 504:
        return QStringLiteral("gateway timed out");
    default:
        if (status >= 100 && status < 200)
            return QStringLiteral("informational");
        if (status >= 200 && status < 300)
            return QStringLiteral("success");
        if (status >= 300 && status < 400)
            return QStringLiteral("redirected");
        if (status >= 400 && status < 500)
            return QStringLiteral("client error");
        if (status >= 500 && status < 600)
            return QStringLiteral("server error");
        return QStringLiteral("unknown");
    }
}

QString rpcDescriptionForCode(qint64 code)
{
    switch (code) {
    case -32700:
        return QStringLiteral("Parse Error");
    case -32600:
        return QStringLiteral("Invalid Request");
    case -32601:
        return QStringLiteral("Method Not Found");
    case -32602:
        return QStringLiteral("Invalid Params");
    case -32603:
        return QStringLiteral("Internal Error");
    default:
        return QStringLiteral("Server Error");
    }
}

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
    static const QByteArray languages = RCJsonRpcClient::acceptLanguage(QLocale::system().uiLanguages());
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

// Decodes a chunked body; nothing until the last chunk has arrived, an empty optional on malformed input
// is told apart by `malformed`.
std::optional<QByteArray> dechunk(const QByteArray &data, bool &malformed)
{
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        if (lineEnd < 0)
            return std::nullopt;
        QByteArray sizeText = data.mid(at, lineEnd - at);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || size > RCJsonRpcClient::maximumAnswerSize + 1) {
            malformed = true;
            return std::nullopt;
        }
        at = lineEnd + 2;
        if (size == 0)
            return body;
        if (data.size() < at + size + 2)
            return std::nullopt;
        body += data.mid(at, size);
        at += size + 2;
    }
}

// The error's "code" as an integer: routers that write it as 32601.0 or as "-32601" mean the same code.
qint64 rpcErrorCode(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        if (const qint64 whole = text.toLongLong(&ok); ok)
            return whole;
        number = text.toDouble(&ok);
        if (!ok)
            return 0;
    }
    // Whole numbers only; anything out of range counts as no code.
    if (!std::isfinite(number) || number <= -9.2e18 || number >= 9.2e18)
        return 0;
    return static_cast<qint64>(number);
}

// Decodes and parses an answer body. No value (undefined) for an empty or blank body or one that is not
// text in its charset; the parser's error for text that is not JSON.
std::variant<QJsonValue, RCError> parseBody(const QByteArray &body, const QString &charset)
{
    const QByteArray charsetName = charset.isEmpty() ? QByteArray("UTF-8") : charset.toLatin1();
    QStringDecoder decoder(charsetName.constData());
    if (!decoder.isValid())
        return QJsonValue(QJsonValue::Undefined);
    const QString text = decoder(body);
    if (decoder.hasError() || text.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // Wrapped in an array so that any JSON value, not only objects, may stand at the top.
    QJsonParseError parseError{};
    const QByteArray wrapped = '[' + text.toUtf8() + ']';
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        const QJsonParseError::ParseError code =
            parseError.error != QJsonParseError::NoError ? parseError.error : QJsonParseError::GarbageAtEnd;
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                            : QStringLiteral("garbage at the end");
        return RCError(RCJsonParserErrorDomain, code,
                       QStringLiteral("The answer is not valid JSON: %1 at offset %2.")
                           .arg(reason)
                           .arg(std::max(0, parseError.offset - 1)));
    }
    return document.array().at(0);
}

std::variant<QJsonValue, RCError> interpretJsonRpc(const QJsonValue &value)
{
    if (!value.isObject())
        return RCJsonRpcClient::unknownResponseError();
    const QJsonObject answer = value.toObject();
    const QJsonValue result = answer.value(QLatin1String("result"));
    if (!result.isUndefined() && !result.isNull())
        return result;
    const QJsonValue error = answer.value(QLatin1String("error"));
    if (error.isUndefined() || error.isNull())
        return RCJsonRpcClient::unknownResponseError();
    if (!error.isObject())
        return RCError(RCJsonRpcErrorDomain, 0, QStringLiteral("Unknown Error"));
    const QJsonObject errorObject = error.toObject();
    const qint64 code = rpcErrorCode(errorObject.value(QLatin1String("code")));
    std::optional<QString> description;
    const QJsonValue message = errorObject.value(QLatin1String("message"));
    // A null, list or object "message" says nothing: the code's own text stands in for it.
    if (message.isString() || message.isDouble() || message.isBool())
        description = message.toVariant().toString();
    else if (code != 0)
        description = rpcDescriptionForCode(code);
    return RCError(RCJsonRpcErrorDomain, code, description, errorObject.value(QLatin1String("data")).toVariant());
}

} // namespace

struct RCJsonRpcClient::Call
{
    Success success;
    Failure failure;
    QPointer<QObject> context;
    bool hasContext = false;
    AbortReason abortReason = AbortReason::None;
    std::optional<QString> seenFingerprint;
    QString presentedFingerprint; // of a certificate that did not match the pin

    // Our own transport: the request to write once the certificate is checked, and the answer so far.
    QByteArray request;
    QByteArray received;
    qsizetype headerEnd = -1;
    int status = 0;
    qint64 contentLength = -1;
    bool chunked = false;
    QByteArray contentType;
    QTimer *progressTimer = nullptr;
};

// What came back, whichever transport carried it.
struct RCJsonRpcClient::Answer
{
    std::optional<int> status; // none when no HTTP answer arrived
    QByteArray contentType;
    QByteArray body;
    std::optional<RCError> transportError;
};

const QString RCJsonRpcClient::pinnedFingerprintKey = QStringLiteral("PinnedCertificateSHA256");
const QString RCJsonRpcClient::presentedFingerprintKey = QStringLiteral("PresentedCertificateSHA256");

RCJsonRpcClient::RCJsonRpcClient(QUrl endpointURL, QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_endpointURL(std::move(endpointURL))
    , m_plainHttp(m_endpointURL.scheme() == QLatin1String("http"))
    , m_manager(manager)
    // Only our own HTTPS sockets need a TLS context: not plain HTTP, not a caller's network manager.
    , m_tls(m_plainHttp || manager ? nullptr : std::make_unique<RCTlsContext>())
{
    setAcceptableContentTypes({QStringLiteral("application/json"), QStringLiteral("application/json-rpc"),
                               QStringLiteral("application/jsonrequest")});

    const QString host = m_endpointURL.host(QUrl::FullyEncoded);
    const QString hostPart = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const int defaultPort = m_plainHttp ? 80 : 443;
    const int port = m_endpointURL.port(defaultPort);
    QByteArray path = m_endpointURL.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (m_endpointURL.hasQuery())
        path += '?' + m_endpointURL.query(QUrl::FullyEncoded).toLatin1();
    m_requestHead = "POST " + path + " HTTP/1.1\r\nHost: " + hostPart.toLatin1() +
                    (port == defaultPort ? QByteArray() : ':' + QByteArray::number(port)) +
                    "\r\nAccept: application/json\r\nContent-Type: application/json; charset=utf-8\r\n"
                    "Accept-Language: " +
                    userAcceptLanguage() + "\r\nUser-Agent: " + userAgent() + "\r\nConnection: close\r\n";
}

RCJsonRpcClient::~RCJsonRpcClient()
{
    // Calls still in flight end here without an answer; their replies and sockets must not call back into
    // a client that is half destroyed.
    const QList<QObject *> carriers = m_calls.keys();
    m_calls.clear();
    for (QObject *carrier : carriers) {
        carrier->disconnect(this);
        if (auto *socket = qobject_cast<RCTlsSocket *>(carrier))
            socket->abort();
        delete carrier;
    }
}

void RCJsonRpcClient::setAcceptableContentTypes(QSet<QString> types)
{
    m_acceptableContentTypes = std::move(types);
    m_acceptableContentTypes.insert(QStringLiteral("application/json"));
}

void RCJsonRpcClient::setPinnedCertificateFingerprint(std::optional<QString> fingerprint)
{
    if (fingerprint && fingerprint->isEmpty())
        fingerprint.reset();
    m_pinnedFingerprint = fingerprint ? std::optional<QString>(fingerprint->toLower()) : std::nullopt;
}

QByteArray RCJsonRpcClient::acceptLanguage(const QStringList &uiLanguages)
{
    // The user's first languages, most preferred first, as the HTTP client usually sends them. The POSIX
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

RCError RCJsonRpcClient::unknownResponseError()
{
    return {RCJsonRpcErrorDomain, 0, QStringLiteral("Unknown JSON-RPC Response")};
}

bool RCJsonRpcClient::isLoopbackHost(const QString &host)
{
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    if (bare.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

RCError RCJsonRpcClient::insecureConnectionError(const QString &host)
{
    return {NSURLErrorDomain, NSURLErrorAppTransportSecurityRequiresSecureConnection,
            QStringLiteral("Plain HTTP is only used with a router on this computer (127.0.0.1, ::1 or localhost); to "
                           "%1 the password would cross the network unencrypted. Use HTTPS for this router.")
                .arg(host)};
}

QByteArray RCJsonRpcClient::sessionTicket() const
{
    return m_tls ? m_tls->sessionData() : QByteArray();
}

QString RCJsonRpcClient::fingerprintOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

void RCJsonRpcClient::invokeMethod(const QString &method, const QJsonObject &params, Success success, Failure failure,
                                   QObject *context)
{
    auto call = std::make_shared<Call>();
    call->success = std::move(success);
    call->failure = std::move(failure);
    call->context = context;
    call->hasContext = context != nullptr;

    // Refused before any connection is made: the request body may carry the password.
    if (m_plainHttp && !m_endpointURL.host().isEmpty() && !isLoopbackHost(m_endpointURL.host())) {
        QTimer::singleShot(0, this, [call, host = m_endpointURL.host()] {
            if (!call->hasContext || call->context)
                call->failure(insecureConnectionError(host));
        });
        return;
    }
    if (!m_endpointURL.isValid() || (!m_plainHttp && m_endpointURL.scheme() != QLatin1String("https")) ||
        m_endpointURL.host().isEmpty()) {
        QTimer::singleShot(0, this, [call, url = m_endpointURL] {
            if (!call->hasContext || call->context)
                call->failure(
                    RCError(NSURLErrorDomain, NSURLErrorBadURL,
                            QStringLiteral("The router address %1 is not a valid URL.").arg(url.toDisplayString())));
        });
        return;
    }

    const QJsonObject envelope{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                               {QStringLiteral("method"), method},
                               {QStringLiteral("params"), params},
                               {QStringLiteral("id"), QStringLiteral("1")}};
    const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    // An answer that comes while this call still runs waits until it has returned.
    m_invoking = true;
    if (m_manager)
        startReply(call, body);
    else
        startExchange(call, body);
    m_invoking = false;
}

RCJsonRpcClient::Call *RCJsonRpcClient::callFor(QObject *carrier) const
{
    const auto it = m_calls.constFind(carrier);
    return it == m_calls.constEnd() ? nullptr : it->get();
}

void RCJsonRpcClient::deliver(const std::shared_ptr<Call> &call, const Answer &answer)
{
    auto outcome = validateAnswer(answer, *call);

    // The first certificate that carried an answer becomes the pin.
    if (answer.status && !m_pinnedFingerprint && call->seenFingerprint && call->abortReason == AbortReason::None) {
        m_pinnedFingerprint = call->seenFingerprint;
        emit certificatePinned(*m_pinnedFingerprint);
    }

    auto run = [call, outcome = std::move(outcome)] {
        if (call->hasContext && !call->context)
            return;
        if (const auto *error = std::get_if<RCError>(&outcome))
            call->failure(*error);
        else
            call->success(std::get<QJsonValue>(outcome));
    };
    if (m_invoking)
        QTimer::singleShot(0, this, std::move(run));
    else
        run();
}

// --- Through a network manager ---

void RCJsonRpcClient::startReply(const std::shared_ptr<Call> &call, const QByteArray &body)
{
    QNetworkRequest request(m_endpointURL);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("Accept-Language", userAcceptLanguage());
    request.setRawHeader("User-Agent", userAgent());
    request.setTransferTimeout(static_cast<int>(m_requestTimeout.count()));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = m_manager->post(request, body);
    // Owned by the client: a client that is destroyed aborts its calls, and their answers are dropped.
    reply->setParent(this);
    connect(reply, &QNetworkReply::sslErrors, this,
            [this, reply](const QList<QSslError> &errors) { handleSslErrors(reply, errors); });
    connect(reply, &QNetworkReply::encrypted, this, [this, reply] { checkEncrypted(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64) { checkSize(reply, received); });
    connect(reply, &QNetworkReply::metaDataChanged, this,
            [this, reply] { checkSize(reply, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishReply(reply); });
    m_calls.insert(reply, call);
}

void RCJsonRpcClient::handleSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    Call *call = callFor(reply);
    QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    if (certificate.isNull() && !errors.isEmpty())
        certificate = errors.first().certificate();
    if (!call || certificate.isNull())
        return;
    const QString fingerprint = fingerprintOf(certificate);
    if (m_pinnedFingerprint && fingerprint != *m_pinnedFingerprint) {
        // Not ignored: the handshake fails and the request body is never sent.
        call->abortReason = AbortReason::CertificateChanged;
        call->presentedFingerprint = fingerprint;
        qCWarning(lcJsonRpc).noquote() << "The router's certificate changed: expected SHA-256" << *m_pinnedFingerprint
                                       << "got" << fingerprint;
        return;
    }
    // Only errors about this very certificate are forgiven.
    for (const QSslError &error : errors) {
        if (!error.certificate().isNull() && error.certificate() != certificate)
            return;
    }
    call->seenFingerprint = fingerprint;
    reply->ignoreSslErrors(errors);
}

void RCJsonRpcClient::checkEncrypted(QNetworkReply *reply)
{
    Call *call = callFor(reply);
    const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    if (!call || certificate.isNull())
        return;
    const QString fingerprint = fingerprintOf(certificate);
    if (m_pinnedFingerprint && fingerprint != *m_pinnedFingerprint) {
        call->abortReason = AbortReason::CertificateChanged;
        call->presentedFingerprint = fingerprint;
        reply->abort();
        return;
    }
    call->seenFingerprint = fingerprint;
}

void RCJsonRpcClient::checkSize(QNetworkReply *reply, qint64 received)
{
    Call *call = callFor(reply);
    if (!call || received <= maximumAnswerSize || call->abortReason != AbortReason::None)
        return;
    call->abortReason = AbortReason::TooLarge;
    reply->abort();
}

void RCJsonRpcClient::finishReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const std::shared_ptr<Call> call = m_calls.take(reply);
    if (!call)
        return;
    Answer answer;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError networkError = reply->error();
    // Errors numbered below 200 are transport failures; above, Qt reports HTTP statuses we judge ourselves.
    if (!statusAttribute.isValid() || (networkError != QNetworkReply::NoError && networkError < 200)) {
        if (networkError == QNetworkReply::OperationCanceledError)
            answer.transportError =
                RCError(NSURLErrorDomain, NSURLErrorTimedOut, QStringLiteral("The request timed out."));
        else
            answer.transportError = RCError::fromNetworkError(
                networkError == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : networkError,
                reply->errorString());
    }
    if (statusAttribute.isValid())
        answer.status = statusAttribute.toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1();
    answer.body = reply->readAll();
    deliver(call, answer);
}

// --- Over a socket of our own: TLS, or plain TCP for an "http" endpoint ---

void RCJsonRpcClient::startExchange(const std::shared_ptr<Call> &call, const QByteArray &body)
{
    call->request = m_requestHead + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;

    // An "http" endpoint has no TLS context: the socket stays plain.
    auto *socket = new RCTlsSocket(m_tls.get(), this);
    m_calls.insert(socket, call);

    // No progress for the timeout's length ends the call; any byte in either direction restarts it.
    call->progressTimer = new QTimer(socket);
    call->progressTimer->setSingleShot(true);
    call->progressTimer->setInterval(m_requestTimeout);
    connect(call->progressTimer, &QTimer::timeout, this, [this, socket] {
        failExchange(socket, RCError(NSURLErrorDomain, NSURLErrorTimedOut, QStringLiteral("The request timed out.")));
    });
    const auto progressed = [timer = call->progressTimer] {
        timer->start();
    };
    connect(socket, &RCTlsSocket::connected, call->progressTimer, progressed);
    connect(socket, &RCTlsSocket::bytesWritten, call->progressTimer, progressed);

    connect(socket, &RCTlsSocket::encrypted, this, [this, socket] { sendRequest(socket); });
    connect(socket, &RCTlsSocket::readyRead, this, [this, socket] { readAnswer(socket); });
    connect(socket, &RCTlsSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        const Call *open = callFor(socket);
        if (!open)
            return;
        // A server that closes after a complete answer without a length has said all it had to say.
        if (error == QAbstractSocket::RemoteHostClosedError && open->headerEnd >= 0 && open->contentLength < 0 &&
            !open->chunked) {
            Answer answer;
            answer.status = open->status;
            answer.contentType = open->contentType;
            answer.body = open->received.mid(open->headerEnd);
            finishExchange(socket, answer);
            return;
        }
        failExchange(socket, RCError::fromNetworkError(networkErrorFor(error), socket->errorString()));
    });
    connect(socket, &RCTlsSocket::disconnected, this, [this, socket] {
        if (callFor(socket))
            failExchange(socket, RCError::fromNetworkError(QNetworkReply::RemoteHostClosedError,
                                                           QStringLiteral("The router closed the connection.")));
    });

    call->progressTimer->start();
    socket->connectToHost(m_endpointURL.host(), static_cast<quint16>(m_endpointURL.port(m_plainHttp ? 80 : 443)));
}

void RCJsonRpcClient::sendRequest(RCTlsSocket *socket)
{
    Call *call = callFor(socket);
    if (!call)
        return;
    call->progressTimer->start();
    if (m_plainHttp) {
        socket->write(call->request);
        call->request.clear();
        return;
    }
    // The pin is checked on every handshake, resumed ones too, before a byte of the request (which may
    // carry the password) is written. No certificate at all means no request.
    m_lastHandshakeResumed = socket->isSessionResumed();
    const std::optional<QString> presented = socket->peerCertificateFingerprint();
    if (!presented) {
        failExchange(socket, RCError(NSURLErrorDomain, NSURLErrorSecureConnectionFailed,
                                     QStringLiteral("The router presented no certificate, so the connection was "
                                                    "refused.")));
        return;
    }
    const QString &fingerprint = *presented;
    if (m_pinnedFingerprint && fingerprint != *m_pinnedFingerprint) {
        qCWarning(lcJsonRpc).noquote() << "The router's certificate changed: expected SHA-256" << *m_pinnedFingerprint
                                       << "got" << fingerprint;
        call->abortReason = AbortReason::CertificateChanged;
        call->presentedFingerprint = fingerprint;
        finishExchange(socket, {});
        return;
    }
    call->seenFingerprint = fingerprint;
    socket->acceptPeer();
    socket->write(call->request);
    call->request.clear();
}

void RCJsonRpcClient::readAnswer(RCTlsSocket *socket)
{
    Call *call = callFor(socket);
    if (!call)
        return;
    call->progressTimer->start();
    call->received += socket->readAll();

    if (call->headerEnd < 0) {
        const qsizetype end = call->received.indexOf("\r\n\r\n");
        if (end < 0) {
            if (call->received.size() > 64 * 1024)
                failExchange(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                                             QStringLiteral("The router's answer has no end of its header.")));
            return;
        }
        const QList<QByteArray> lines = call->received.left(end).split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        bool ok = false;
        call->status = statusLine.value(1).toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/1.") || !ok || call->status < 100 || call->status > 999) {
            failExchange(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                                         QStringLiteral("The router's answer is not HTTP.")));
            return;
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                call->contentLength = value.toLongLong(&ok);
            else if (name == "content-type")
                call->contentType = value;
            else if (name == "transfer-encoding")
                call->chunked = value.toLower().contains("chunked");
        }
        call->headerEnd = end + 4;
    }

    if (call->contentLength > maximumAnswerSize || call->received.size() - call->headerEnd > maximumAnswerSize + 64) {
        call->abortReason = AbortReason::TooLarge;
        finishExchange(socket, {});
        return;
    }

    Answer answer;
    answer.status = call->status;
    answer.contentType = call->contentType;
    if (call->chunked) {
        bool malformed = false;
        const auto body = dechunk(call->received.mid(call->headerEnd), malformed);
        if (malformed) {
            failExchange(socket, RCError(NSURLErrorDomain, NSURLErrorBadServerResponse,
                                         QStringLiteral("The router's answer is malformed.")));
            return;
        }
        if (!body)
            return;
        if (body->size() > maximumAnswerSize) {
            call->abortReason = AbortReason::TooLarge;
            finishExchange(socket, {});
            return;
        }
        answer.body = *body;
    } else if (call->contentLength >= 0) {
        if (call->received.size() - call->headerEnd < call->contentLength)
            return;
        answer.body = call->received.mid(call->headerEnd, call->contentLength);
    } else {
        if (call->received.size() - call->headerEnd > maximumAnswerSize) {
            call->abortReason = AbortReason::TooLarge;
            finishExchange(socket, {});
        }
        return; // the body ends when the router closes the connection
    }
    finishExchange(socket, answer);
}

void RCJsonRpcClient::failExchange(RCTlsSocket *socket, const RCError &error)
{
    Answer answer;
    answer.transportError = error;
    finishExchange(socket, answer);
}

void RCJsonRpcClient::finishExchange(RCTlsSocket *socket, const Answer &answer)
{
    const std::shared_ptr<Call> call = m_calls.take(socket);
    if (!call)
        return;
    call->progressTimer->stop();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    deliver(call, answer);
}

std::variant<QJsonValue, RCError> RCJsonRpcClient::validateAnswer(const Answer &answer, const Call &call) const
{
    switch (call.abortReason) {
    case AbortReason::CertificateChanged:
        return RCError(NSURLErrorDomain, NSURLErrorServerCertificateUntrusted,
                       QStringLiteral("The router's certificate changed. It is not the certificate this router "
                                      "presented before, so the connection was refused. If the router was "
                                      "reinstalled, forget its certificate in Preferences."),
                       QVariantMap{{pinnedFingerprintKey, m_pinnedFingerprint.value_or(QString())},
                                   {presentedFingerprintKey, call.presentedFingerprint}});
    case AbortReason::TooLarge:
        return RCError(NSURLErrorDomain, -1103,
                       QStringLiteral("The router's answer is larger than %1 bytes.").arg(maximumAnswerSize));
    case AbortReason::None:
        break;
    }

    if (answer.transportError)
        return *answer.transportError;
    if (!answer.status)
        return RCError::fromNetworkError(QNetworkReply::UnknownNetworkError, QString());

    const int status = *answer.status;
    const QByteArray &body = answer.body;
    const QString contentType = QString::fromLatin1(answer.contentType);
    const QStringList contentTypeParts = contentType.split(QLatin1Char(';'));
    const QString mimeType = contentTypeParts.value(0).trimmed().toLower();
    QString charset;
    for (qsizetype i = 1; i < contentTypeParts.size(); ++i) {
        const QString parameter = contentTypeParts.at(i).trimmed();
        if (parameter.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            charset = parameter.mid(8).remove(QLatin1Char('"'));
    }
    const bool acceptedType = m_acceptableContentTypes.contains(mimeType);

    if (status < 200 || status > 299) {
        const RCError statusError(
            RCResponseValidationErrorDomain, NSURLErrorBadServerResponse,
            QStringLiteral("Request failed: %1 (%2)").arg(standardReasonPhrase(status)).arg(status), status);
        if (acceptedType) {
            auto parsed = parseBody(body, charset);
            if (std::holds_alternative<RCError>(parsed))
                return parsed;
        }
        return statusError;
    }
    if (!acceptedType && !body.isEmpty())
        return RCError(RCResponseValidationErrorDomain, NSURLErrorCannotDecodeContentData,
                       QStringLiteral("Request failed: unacceptable content-type: %1").arg(mimeType));

    auto parsed = parseBody(body, charset);
    if (std::holds_alternative<RCError>(parsed))
        return parsed;
    return interpretJsonRpc(std::get<QJsonValue>(parsed));
}
