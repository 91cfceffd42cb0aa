// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCJsonRpcClient.h"

#include "api/RCSocketTransport.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <variant>

// Sends JSON-RPC 2.0 calls over an HTTP transport and turns each answer into a JSON value for the
// success callback or an RCError for the failure callback. invokeMethod refuses unsuitable
// addresses, then posts the envelope; deliver receives the answer and has validateAnswer judge it,
// which ends in parseBody and interpretJsonRpc. Calls share the pinned certificate fingerprint:
// acceptsCertificate checks it during the handshake, and deliver sets it from the first answered
// exchange if there is none yet.
Q_LOGGING_CATEGORY(lcJsonRpc, "quillmere.api")

namespace {

// Gives the words for a failed status, as in "Request failed: not found (404)". A code without an
// entry of its own is named after its hundred, so 418 reads "client error".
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

// Stands in when an error object carries a code but no usable message. Codes outside the five
// listed share one text.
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

// The error's "code" as an integer: routers that write it as 32601.0 or as "-32601" mean the same code.
qint64 rpcErrorCode(const QJsonValue &value)
{
    // A missing code, or one that is neither number nor string, leaves this at 0, which callers
    // treat as no code.
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Tried before the double, which would round integers beyond 53 bits. Text such as
        // "-32601.0" fails here and is read as a double below.
        if (const qint64 whole = text.toLongLong(&ok); ok)
            return whole;
        number = text.toDouble(&ok);
        if (!ok)
            return 0;
    }
    // Whole numbers only; anything out of range counts as no code.
    if (!std::isfinite(number) || number <= -9.2e18 || number >= 9.2e18)
        return 0;
    // The bounds above lie just inside the 64-bit range of about 9.22e18; casting a double from
    // outside it would be undefined.
    return static_cast<qint64>(number);
}

// Keeps a long text from the router from flooding an error message: it is cut at the limit and
// followed by a count of what was left out.
QString boundedRouterText(const QString &text)
{
    if (text.size() <= RCJsonRpcClient::maximumRouterTextLength)
        return text;
    qsizetype cut = RCJsonRpcClient::maximumRouterTextLength;
    // A cut between the halves of a surrogate pair would leave a broken character at the end, so
    // the whole pair goes to the part left out.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    // Counted in characters as a reader sees them, a surrogate pair as one.
    const auto rest =
        text.size() - cut - std::count_if(text.cbegin() + cut, text.cend(), [](QChar c) { return c.isLowSurrogate(); });
    // If 10 code units are left out and 4 of them form two surrogate pairs, the count shown is 10
    // - 2 = 8.
    return text.left(cut) + QStringLiteral(" \u2026 (%1 more characters)").arg(rest);
}

// Decodes and parses an answer body. No value (undefined) for an empty or blank body or one that is not
// text in its charset; the parser's error for text that is not JSON.
std::variant<QJsonValue, RCError> parseBody(const QByteArray &body, const QString &charset)
{
    // Held in a variable because the decoder is given a pointer into it. UTF-8 is assumed when the
    // header names no charset.
    const QByteArray charsetName = charset.isEmpty() ? QByteArray("UTF-8") : charset.toLatin1();
    QStringDecoder decoder(charsetName.constData());
    if (!decoder.isValid())
        return QJsonValue(QJsonValue::Undefined);
    // The decoder's call yields a lazy object, and converting it to QString does the decoding.
    // With auto here, hasError() below would be asked before anything was decoded.
    const QString text = decoder(body);
    if (decoder.hasError() || text.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // Wrapped in an array so that any JSON value, not only objects, may stand at the top.
    QJsonParseError parseError{};
    // Encoded again because the parser reads UTF-8, whatever charset the answer came in.
    const QByteArray wrapped = '[' + text.toUtf8() + ']';
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &parseError);
    // The wrapping can make bad text valid: a body of "1, 2" becomes the array [1, 2]. The size
    // check catches that, as exactly one value may stand at the top.
    if (parseError.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        // When only the size check failed, the parser has no error to report, so one is supplied.
        const QJsonParseError::ParseError code =
            parseError.error != QJsonParseError::NoError ? parseError.error : QJsonParseError::GarbageAtEnd;
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                            : QStringLiteral("garbage at the end");
        // One is taken off for the added bracket, so the parser's offset 5 is reported as 4; the
        // lower bound keeps an offset of 0 from turning negative. Offsets count bytes of the UTF-8
        // form.
        return RCError(RCJsonParserErrorDomain, code,
                       QStringLiteral("The answer is not valid JSON: %1 at offset %2.")
                           .arg(reason)
                           .arg(std::max(0, parseError.offset - 1)));
    }
    return document.array().at(0);
}

// A result that is not null wins, even with an error beside it; a null result counts as absent, so
// the error is looked at next. The "jsonrpc" and "id" members are not checked.
std::variant<QJsonValue, RCError> interpretJsonRpc(const QJsonValue &value)
{
    // Also catches the undefined value that parseBody returns for a blank or undecodable body.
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
    // Stays unset when there is neither a usable message nor a code other than 0.
    std::optional<QString> description;
    const QJsonValue message = errorObject.value(QLatin1String("message"));
    // A null, list or object "message" says nothing: the code's own text stands in for it.
    if (message.isString() || message.isDouble() || message.isBool())
        description = boundedRouterText(message.toVariant().toString());
    else if (code != 0)
        description = rpcDescriptionForCode(code);
    // Only text is shortened; a number, list or object is passed on as it came.
    QVariant data = errorObject.value(QLatin1String("data")).toVariant();
    if (data.typeId() == QMetaType::QString)
        data = boundedRouterText(data.toString());
    return RCError(RCJsonRpcErrorDomain, code, description, data);
}

} // namespace

// What one invokeMethod call must remember until its answer comes, shared by the callbacks that
// may finish it. hasContext is needed because a QPointer is null both when no context was given
// and when the given one has been destroyed; only the second case silences the callbacks.
struct RCJsonRpcClient::Call
{
    Success success;
    Failure failure;
    QPointer<QObject> context;
    bool hasContext = false;
};

// Keys of the map that a changed-certificate error carries as its data, so that a caller can read
// both fingerprints.
const QString RCJsonRpcClient::pinnedFingerprintKey = QStringLiteral("PinnedCertificateSHA256");
const QString RCJsonRpcClient::presentedFingerprintKey = QStringLiteral("PresentedCertificateSHA256");

// Without a transport from the caller the client creates and owns one; a given transport is not
// owned and must stay alive while calls are made. The initialisers read m_endpointURL and
// m_ownTransport, so these must be declared before m_plainHttp and m_transport.
RCJsonRpcClient::RCJsonRpcClient(QUrl endpointURL, RCHttpTransport *transport, QObject *parent)
    : QObject(parent)
    , m_endpointURL(std::move(endpointURL))
    , m_plainHttp(m_endpointURL.scheme() == QLatin1String("http"))
    , m_ownTransport(transport ? nullptr : std::make_unique<RCSocketTransport>())
    , m_transport(transport ? transport : m_ownTransport.get())
{
    setAcceptableContentTypes({QStringLiteral("application/json"), QStringLiteral("application/json-rpc"),
                               QStringLiteral("application/jsonrequest")});
}

RCJsonRpcClient::~RCJsonRpcClient()
{
    // Calls still in flight end here without an answer: the exchanges must not call back into a client
    // that is half destroyed. (A caller's transport drops them when this object, their context, goes.)
    m_ownTransport.reset();
}

// Types must be given in lower case, because validateAnswer looks them up by the lowercased type
// of the answer. "application/json" stays accepted even when the given set lacks it.
void RCJsonRpcClient::setAcceptableContentTypes(QSet<QString> types)
{
    m_acceptableContentTypes = std::move(types);
    m_acceptableContentTypes.insert(QStringLiteral("application/json"));
}

// No fingerprint, or an empty one, removes the pin, and the next exchange that brings an answer
// sets a new one. The value is lowercased because acceptsCertificate compares it exactly with the
// transport's lowercase hex.
void RCJsonRpcClient::setPinnedCertificateFingerprint(std::optional<QString> fingerprint)
{
    if (fingerprint && fingerprint->isEmpty())
        fingerprint.reset();
    m_pinnedFingerprint = fingerprint ? std::optional<QString>(fingerprint->toLower()) : std::nullopt;
}

RCError RCJsonRpcClient::unknownResponseError()
{
    return {RCJsonRpcErrorDomain, 0, QStringLiteral("Unknown JSON-RPC Response")};
}

// Judges the text alone, without a name lookup: apart from "localhost", a name is not taken as
// loopback, whatever address it resolves to.
bool RCJsonRpcClient::isLoopbackHost(const QString &host)
{
    QString bare = host;
    // An IPv6 address may come in URL brackets, which QHostAddress does not parse: "[::1]" becomes
    // "::1".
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

// Only the client's own transport is asked for session details; with a caller's transport the
// ticket is empty and lastHandshakeResumed() is false.
QByteArray RCJsonRpcClient::sessionTicket() const
{
    return m_ownTransport ? m_ownTransport->sessionTicket() : QByteArray();
}

bool RCJsonRpcClient::lastHandshakeResumed() const
{
    return m_ownTransport && m_ownTransport->lastHandshakeResumed();
}

// Neither callback runs before this method returns: refusals wait for the event loop, and the
// transport promises the same for its answers. If context is destroyed first, neither runs at all.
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
            // Tested when the timer fires, as the context may have gone since the call was made.
            if (!call->hasContext || call->context)
                call->failure(insecureConnectionError(host));
        });
        return;
    }
    // A plain HTTP address with an empty host passes the check above and is refused here, as is
    // any scheme other than http and https.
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

    // The id can be the same for every call, since each has an HTTP exchange of its own and no
    // answer needs matching to a request.
    const QJsonObject envelope{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                               {QStringLiteral("method"), method},
                               {QStringLiteral("params"), params},
                               {QStringLiteral("id"), QStringLiteral("1")}};
    const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    RCHttpTransport::Request request;
    request.url = m_endpointURL;
    request.body = body;
    request.timeout = m_requestTimeout;
    request.maximumAnswerSize = maximumAnswerSize;
    // Runs during the handshake and uses this client, so the exchange must not outlive it; the
    // destructor and the context passed to post() see to that.
    request.acceptCertificate = [this](const QString &fingerprint) {
        return acceptsCertificate(fingerprint);
    };
    // The client is the context here, not the caller's object: if that object goes away, the
    // exchange still finishes and can still set the pin. deliver checks the caller's context
    // itself.
    m_transport->post(request, this, [this, call](const RCHttpTransport::Answer &answer) { deliver(call, answer); });
}

// Without a pin any certificate is accepted, and deliver then pins it once an answer has come.
// With a pin, only the same fingerprint passes.
bool RCJsonRpcClient::acceptsCertificate(const QString &fingerprint) const
{
    if (!m_pinnedFingerprint || fingerprint == *m_pinnedFingerprint)
        return true;
    qCWarning(lcJsonRpc).noquote() << "The router's certificate changed: expected SHA-256" << *m_pinnedFingerprint
                                   << "got" << fingerprint;
    return false;
}

void RCJsonRpcClient::deliver(const std::shared_ptr<Call> &call, const RCHttpTransport::Answer &answer)
{
    const auto outcome = validateAnswer(answer);

    // The first certificate that carried an answer becomes the pin.
    if (answer.status && !m_pinnedFingerprint && answer.certificateFingerprint &&
        answer.refusal == RCHttpTransport::Refusal::None) {
        // Any HTTP status is enough, so a 401 or an answer that is not JSON pins too. This comes
        // before the context check, so a caller that has gone does not prevent it.
        m_pinnedFingerprint = answer.certificateFingerprint;
        emit certificatePinned(*m_pinnedFingerprint);
    }

    if (call->hasContext && !call->context)
        return;
    if (const auto *error = std::get_if<RCError>(&outcome))
        call->failure(*error);
    else
        call->success(std::get<QJsonValue>(outcome));
}

// The order of the checks decides which error is told: a refusal comes before a transport error,
// that before the HTTP status, and the status before the content type and the body.
std::variant<QJsonValue, RCError> RCJsonRpcClient::validateAnswer(const RCHttpTransport::Answer &answer) const
{
    switch (answer.refusal) {
    case RCHttpTransport::Refusal::CertificateChanged:
        return RCError(NSURLErrorDomain, NSURLErrorServerCertificateUntrusted,
                       QStringLiteral("The router's certificate changed. It is not the certificate this router "
                                      "presented before, so the connection was refused. If the router was "
                                      "reinstalled, forget its certificate in Preferences."),
                       QVariantMap{{pinnedFingerprintKey, m_pinnedFingerprint.value_or(QString())},
                                   {presentedFingerprintKey, answer.certificateFingerprint.value_or(QString())}});
    case RCHttpTransport::Refusal::TooLarge:
        return RCError(NSURLErrorDomain, NSURLErrorDataLengthExceedsMaximum,
                       QStringLiteral("The router's answer is larger than %1 bytes.").arg(maximumAnswerSize));
    case RCHttpTransport::Refusal::None:
        break;
    }

    if (answer.transportError)
        return *answer.transportError;
    // The code below reads the status unchecked, so an answer with neither status nor error must
    // end here.
    if (!answer.status)
        return RCError::fromNetworkError(QNetworkReply::UnknownNetworkError, QString());

    const int status = *answer.status;
    const QByteArray &body = answer.body;
    const QString contentType = QString::fromLatin1(answer.contentType);
    // For "application/json; charset=utf-8" the first part is the type and the later ones are
    // parameters, of which only the charset is used.
    const QStringList contentTypeParts = contentType.split(QLatin1Char(';'));
    const QString mimeType = contentTypeParts.value(0).trimmed().toLower();
    QString charset;
    for (qsizetype i = 1; i < contentTypeParts.size(); ++i) {
        const QString parameter = contentTypeParts.at(i).trimmed();
        // Eight is the length of "charset=". Quotes are removed, so "utf-8" in quotes names the
        // same charset.
        if (parameter.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            charset = parameter.mid(8).remove(QLatin1Char('"'));
    }
    const bool acceptedType = m_acceptableContentTypes.contains(mimeType);

    if (status < 200 || status > 299) {
        const RCError statusError(
            RCResponseValidationErrorDomain, NSURLErrorBadServerResponse,
            QStringLiteral("Request failed: %1 (%2)").arg(standardReasonPhrase(status)).arg(status), status);
        // A body of an accepted type that is not valid JSON replaces the status error with the
        // parser's. A body that does parse is not looked into, so a JSON-RPC error sent with
        // status 500 is reported as the status.
        if (acceptedType) {
            auto parsed = parseBody(body, charset);
            if (std::holds_alternative<RCError>(parsed))
                return parsed;
        }
        return statusError;
    }
    // An empty body passes whatever its type and ends as an unknown JSON-RPC response.
    if (!acceptedType && !body.isEmpty())
        return RCError(
            RCResponseValidationErrorDomain, NSURLErrorCannotDecodeContentData,
            QStringLiteral("Request failed: unacceptable content-type: %1").arg(boundedRouterText(mimeType)));

    auto parsed = parseBody(body, charset);
    if (std::holds_alternative<RCError>(parsed))
        return parsed;
    return interpretJsonRpc(std::get<QJsonValue>(parsed));
}
