// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterKindDetector.h"

#include "api/RCI2PControl.h"
#include "api/RCRouterProxy.h"

#include <QRegularExpression>

namespace {

using namespace RCI2PControl;

// A JSON null counts as missing, like an absent key, while a 0 counts as reported: a router with
// no fast peers still gives evidence.
bool reported(const QJsonObject &response, const QString &key)
{
    const QJsonValue value = response.value(key);
    return !value.isUndefined() && !value.isNull();
}

// Judges by the form of the status alone: 0 or "0" votes for i2pd, "Accepting tunnels" for the
// Java router, and a missing, blank or otherwise typed status for neither.
RCRouterKind statusVote(const QJsonObject &response)
{
    const QJsonValue status = response.value(statusKey);
    if (status.isDouble())
        return RCRouterKind::I2pd;
    if (!status.isString())
        return RCRouterKind::Unknown;
    const QString text = status.toString().trimmed();
    if (text.isEmpty())
        return RCRouterKind::Unknown;
    // Anchored at both ends, so a sentence that merely contains digits still counts as text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    return number.match(text).hasMatch() ? RCRouterKind::I2pd : RCRouterKind::JavaI2P;
}

RCRouterKind peersVote(const QJsonObject &response, const QStringList &requestedKeys)
{
    // A key that was not asked for is naturally absent, so its absence must not count as a sign of
    // i2pd.
    if (!requestedKeys.contains(fastPeersKey) || !requestedKeys.contains(highCapacityPeersKey))
        return RCRouterKind::Unknown;
    const bool fast = reported(response, fastPeersKey);
    const bool highCapacity = reported(response, highCapacityPeersKey);
    if (fast && highCapacity)
        return RCRouterKind::JavaI2P;
    // Both missing says something only when the router did report other peer counts: an empty or failed
    // answer lacks everything.
    if (!fast && !highCapacity && (reported(response, activePeersKey) || reported(response, knownPeersKey)))
        return RCRouterKind::I2pd;
    // Reached when only one of the two counts came, or when no peer count came that would give
    // their absence a meaning.
    return RCRouterKind::Unknown;
}

} // namespace

// Either vote decides alone when the other is Unknown, but neither outranks the other: status "0"
// together with both fast and high-capacity counts gives Unknown.
RCRouterKind RCRouterKindDetector::kindFromRouterInfo(const QJsonObject &response, const QStringList &requestedKeys)
{
    const RCRouterKind byStatus = requestedKeys.contains(statusKey) ? statusVote(response) : RCRouterKind::Unknown;
    const RCRouterKind byPeers = peersVote(response, requestedKeys);
    if (byStatus == RCRouterKind::Unknown)
        return byPeers;
    if (byPeers == RCRouterKind::Unknown || byPeers == byStatus)
        return byStatus;
    return RCRouterKind::Unknown;
}

RCRouterKind RCRouterKindDetector::kindFromAuthenticationError(const RCError &error)
{
    if (RCRouterProxy::isMissingTokenError(error))
        return RCRouterKind::I2pd;
    if (error.domain() == RCJsonRpcErrorDomain && error.code() == RCJsonRpcInvalidPassword)
        return RCRouterKind::JavaI2P;
    return RCRouterKind::Unknown;
}

bool RCRouterKindDetector::isPasswordRefusal(const RCError &error)
{
    // Relies on kindFromAuthenticationError naming a kind only for a refused password; recognising
    // a router there by some other error would make that error count as a refusal here too.
    return kindFromAuthenticationError(error) != RCRouterKind::Unknown;
}

QString RCRouterKindDetector::name(RCRouterKind kind)
{
    switch (kind) {
    case RCRouterKind::I2pd:
        return QStringLiteral("i2pd");
    case RCRouterKind::JavaI2P:
        return QStringLiteral("Java I2P");
    case RCRouterKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}
