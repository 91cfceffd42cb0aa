// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterProxy.h"

#include "api/RCI2PControl.h"
#include "api/RCJsonRpcClient.h"

#include <QPointer>

namespace {

using namespace RCI2PControl;

// The values each option bit asks for, lowest bit first; most bits ask for one.
const QLatin1String routerInfoKeysByBit[][2] = {
    {statusKey, {}},
    {uptimeKey, {}},
    {versionKey, {}},
    {inboundBandwidthKey, outboundBandwidthKey},
    {netStatusKey, {}},
    {activePeersKey, {}},
    {fastPeersKey, {}},
    {highCapacityPeersKey, {}},
    {knownPeersKey, {}},
    {participatingTunnelsKey, {}},
    {totalReceivedBytesKey, totalSentBytesKey},
};

// Indexed by RCRouterManagerAction, so the order must follow the enum's values: 2 gives
// "ShutdownGraceful".
const char *const routerManagerKeys[] = {"RestartGraceful", "Restart", "ShutdownGraceful", "Shutdown"};

} // namespace

// The client is a child of the proxy and is deleted with it, so m_client needs no delete of its
// own. A null transport makes the client use its own sockets.
RCRouterProxy::RCRouterProxy(const QUrl &routerURL, std::optional<QString> authToken, RCHttpTransport *transport,
                             QObject *parent)
    : QObject(parent)
    , m_client(new RCJsonRpcClient(routerURL, transport, this))
    , m_authToken(std::move(authToken))
{
}

RCRouterProxy::~RCRouterProxy() = default;

// Walks the table by bit position, so options 9 (bits 0 and 3) gives statusKey, then the inbound
// and outbound bandwidth keys. Bits beyond the table are ignored, and 0 gives an empty list.
QStringList RCRouterProxy::routerInfoKeys(quint64 options)
{
    QStringList keys;
    for (std::size_t bit = 0; bit < std::size(routerInfoKeysByBit); ++bit) {
        if (!(options & (quint64(1) << bit)))
            continue;
        for (const QLatin1String key : routerInfoKeysByBit[bit]) {
            // Rows that ask for one value have an empty second entry, which must not become a key.
            if (!key.isEmpty())
                keys << QString(key);
        }
    }
    return keys;
}

std::optional<QString> RCRouterProxy::routerManagerKey(quint64 action)
{
    // Checked before indexing, because the action is a plain number from the caller and 4 would
    // read past the array.
    if (action >= std::size(routerManagerKeys))
        return std::nullopt;
    return QString::fromLatin1(routerManagerKeys[action]);
}

namespace {

// Marks the error so the session can tell this answer from the router's own errors of the same code.
const QString missingTokenMarker = QStringLiteral("RCRouterProxyMissingToken");

} // namespace

RCError RCRouterProxy::missingTokenError()
{
    return RCError(RCJsonRpcErrorDomain, 0,
                   QStringLiteral("The router gave no session token. Is the API password right?"), missingTokenMarker);
}

// The code is not compared: the marker that missingTokenError() puts in the data is what tells the
// two kinds of error apart.
bool RCRouterProxy::isMissingTokenError(const RCError &error)
{
    return error.domain() == RCJsonRpcErrorDomain && error.data() == QVariant(missingTokenMarker);
}

// The starting parameters of the calls other than authenticate. With no token stored, the member
// is left out altogether.
QJsonObject RCRouterProxy::paramsWithToken() const
{
    QJsonObject params;
    if (m_authToken)
        params.insert(QStringLiteral("Token"), *m_authToken);
    return params;
}

// Sends the version and password without any stored token, then keeps the token from the answer
// for later calls. On failure the earlier token stays as it was.
void RCRouterProxy::authenticate(qint64 apiVersion, const QString &password, AuthenticateSuccess success,
                                 Failure failure, QObject *context)
{
    const QJsonObject params{{QStringLiteral("API"), apiVersion}, {QStringLiteral("Password"), password}};
    m_client->invokeMethod(
        QStringLiteral("Authenticate"), params,
        [this, guard = QPointer(this), success, failure](const QJsonValue &result) {
            if (!result.isObject())
                return failure(RCJsonRpcClient::unknownResponseError());
            const QJsonObject answer = result.toObject();
            const QJsonValue token = answer.value(QLatin1String("Token"));
            // i2pd answers a wrong password with an empty result: without a token there is no session.
            if (!token.isString())
                return failure(missingTokenError());
            // A version that is missing or not an integer is reported as 0 and does not fail the
            // call.
            const qint64 version = answer.value(QLatin1String("API")).toInteger(0);
            // Stored before success runs, so that the continuation can send further calls with the
            // new token at once. The guard prevents a write to a proxy that is already gone.
            if (guard)
                m_authToken = token.toString();
            success(version, token.toString());
        },
        failure, context);
}

void RCRouterProxy::echoWithString(const QString &string, EchoSuccess success, Failure failure, QObject *context)
{
    QJsonObject params = paramsWithToken();
    params.insert(QStringLiteral("Echo"), string);
    m_client->invokeMethod(
        QStringLiteral("Echo"), params,
        [success, failure](const QJsonValue &result) {
            if (!result.isObject())
                return failure(RCJsonRpcClient::unknownResponseError());
            const QJsonValue echoed = result.toObject().value(QLatin1String("Result"));
            // A missing "Result" becomes nullopt; one that is present is converted to text, so the
            // number 7 arrives as "7".
            success(echoed.isUndefined() ? std::nullopt : std::optional<QString>(echoed.toVariant().toString()));
        },
        failure, context);
}

void RCRouterProxy::routerInfoWithOptions(quint64 options, ResultSuccess success, Failure failure, QObject *context)
{
    QJsonObject params = paramsWithToken();
    const QStringList keys = routerInfoKeys(options);
    // The key alone names the value wanted; the string beside it only fills the member.
    for (const QString &key : keys)
        params.insert(key, QString());
    invokeForObject(QStringLiteral("RouterInfo"), params, std::move(success), std::move(failure), context);
}

void RCRouterProxy::routerManagerWithAction(quint64 action, ResultSuccess success, Failure failure, QObject *context)
{
    QJsonObject params = paramsWithToken();
    // An action without a key, such as 4, adds nothing here, and the call still goes out.
    if (const auto key = routerManagerKey(action))
        params.insert(*key, QString());
    invokeForObject(QStringLiteral("RouterManager"), params, std::move(success), std::move(failure), context);
}

// Shared last step of routerInfoWithOptions and routerManagerWithAction: a result that is an
// object goes to success, while an array, string or null ends in failure.
void RCRouterProxy::invokeForObject(const QString &method, const QJsonObject &params, ResultSuccess success,
                                    Failure failure, QObject *context)
{
    // The failure continuation is needed twice: the lambda keeps a copy for results of the wrong
    // type, and the client gets it for calls that fail before a result exists. Moving it into the
    // lambda would leave the client without one.
    m_client->invokeMethod(
        method, params,
        [success, failure](const QJsonValue &result) {
            if (!result.isObject())
                return failure(RCJsonRpcClient::unknownResponseError());
            success(result.toObject());
        },
        failure, context);
}
