// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RCRouterConnectionSettings.h"
#include "settings/RCRouterHostInput.h"

#include <QString>

#include <optional>

// What the general pane's host, port and endpoint fields accept, and why it refuses the rest. Without
// widgets: the fields' texts in, numbers and messages out.
class RCPrefsAddressInput
{
public:
    // The port as typed, read as a signed 32-bit number (leading spaces, a sign, the digits that follow;
    // 0 without digits) and widened with its sign.
    static quint64 portFromText(const QString &text);
    // Why a host cannot be used, or nothing when it can: empty, or not a host the session can reach.
    static std::optional<QString> hostInputError(const QString &host);
    static std::optional<QString> hostInputError(const RCRouterHostInput::Result &checked);
    // Why a port cannot be used, or nothing when it is within 1 to 65535.
    static std::optional<QString> portInputError(quint64 port);
    // Why the endpoint form cannot be used with the host: plain HTTP to another computer.
    static std::optional<QString> endpointInputError(const QString &host, RCRouterEndpointForm form);
};
