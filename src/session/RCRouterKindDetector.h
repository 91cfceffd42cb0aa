// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

#include <QJsonObject>
#include <QMetaType>
#include <QStringList>

// Which router answers: i2pd and the Java I2P router speak the control API with different conventions.
// Unknown is treated as the Java router, whose conventions the views follow.
enum class RCRouterKind
{
    Unknown,
    I2pd,
    JavaI2P,
};

// Tells the router's kind from what it answers. Both routers carry 2.x version numbers, so the version says
// nothing; the shape of the answers does. Each function gives Unknown when an answer holds no evidence or
// its signals disagree, so a caller keeps what it knew before.
class RCRouterKindDetector
{
public:
    // A "RouterInfo" answer to a request for `requestedKeys`. i2pd gives its status as a number ("0") and
    // reports neither fast nor high-capacity peers; the Java router gives a sentence ("Accepting tunnels")
    // and reports both.
    static RCRouterKind kindFromRouterInfo(const QJsonObject &response, const QStringList &requestedKeys);

    // A failed "Authenticate": i2pd answers a wrong password with a result without a token, the Java router
    // with error -32001.
    static RCRouterKind kindFromAuthenticationError(const RCError &error);
    // Whether a failed "Authenticate" is either router's answer to a wrong password.
    static bool isPasswordRefusal(const RCError &error);

    static QString name(RCRouterKind kind);
};

Q_DECLARE_METATYPE(RCRouterKind)
