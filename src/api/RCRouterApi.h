// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// Sets out the router's control API as an interface, so callers need not know how requests travel.
// A caller passes option bits or an action number with a success and a failure continuation, and
// the answer comes back through one of them. Authenticating yields the session token, which can
// also be read or replaced through the accessors. RCRouterProxy implements this over JSON-RPC.
class QObject;

// Option bits of "RouterInfo" requests.
enum RCRouterInfoOption : quint64
{
    // Bits to be combined with |: status and version together are 1 + 4 = 5. RCRouterProxy uses a
    // bit's position as the index into its key table, so the order here must match the table.
    RCRouterInfoStatus = 1 << 0,
    RCRouterInfoUptime = 1 << 1,
    RCRouterInfoVersion = 1 << 2,
    RCRouterInfoBandwidth15s = 1 << 3,
    RCRouterInfoNetStatus = 1 << 4,
    RCRouterInfoActivePeers = 1 << 5,
    RCRouterInfoFastPeers = 1 << 6,
    RCRouterInfoHighCapacityPeers = 1 << 7,
    RCRouterInfoKnownPeers = 1 << 8,
    RCRouterInfoParticipatingTunnels = 1 << 9,
};

// Actions of "RouterManager" requests.
enum RCRouterManagerAction : quint64
{
    // Plain numbers, not bits: a request carries one action, and RCRouterProxy uses it as an array
    // index.
    RCRouterManagerRestartGraceful = 0,
    RCRouterManagerRestart = 1,
    RCRouterManagerShutdownGraceful = 2,
    RCRouterManagerShutdown = 3,
};

// The router's control API. Every operation returns at once; exactly one continuation runs later, once,
// on the main thread, and none runs once `context` (when given) is gone.
class RCRouterApi
{
public:
    using Failure = std::function<void(const RCError &error)>;
    using AuthenticateSuccess = std::function<void(qint64 apiVersion, const QString &token)>;
    using EchoSuccess = std::function<void(const std::optional<QString> &result)>;
    using ResultSuccess = std::function<void(const QJsonObject &result)>;

    virtual ~RCRouterApi() = default;

    virtual void authenticate(qint64 apiVersion, const QString &password, AuthenticateSuccess success, Failure failure,
                              QObject *context = nullptr) = 0;
    virtual void echoWithString(const QString &string, EchoSuccess success, Failure failure,
                                QObject *context = nullptr) = 0;
    virtual void routerInfoWithOptions(quint64 options, ResultSuccess success, Failure failure,
                                       QObject *context = nullptr) = 0;
    virtual void routerManagerWithAction(quint64 action, ResultSuccess success, Failure failure,
                                         QObject *context = nullptr) = 0;

    virtual std::optional<QString> authToken() const = 0;
    // With nullopt, later requests from RCRouterProxy carry no token.
    virtual void setAuthToken(std::optional<QString> token) = 0;
};
