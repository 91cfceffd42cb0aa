// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// How the control API is reached: HTTPS at "/" (I2PControl: i2pd, or the Java router's plugin), or plain
// HTTP at "/jsonrpc/" (the Java router's built-in endpoint, usable on this computer only).
enum class RCRouterEndpointForm
{
    Https,
    HttpJsonRpc
};

// Where a router's control API and web console are, from a host and a port as the user gave them.
class RCRouterEndpoint
{
public:
    // The endpoint "https://host:port", or "http://host:port/jsonrpc/" for the built-in form. Invalid when host
    // and port do not name exactly that endpoint: a host with "/", "@", "?" or "#" in it would point it
    // elsewhere.
    static QUrl url(const QString &host, quint64 port, RCRouterEndpointForm form = RCRouterEndpointForm::Https);
    // The Java router's built-in endpoint on this computer.
    static QUrl builtInEndpointURL();
    // The host as it stands in a URL or beside a port: an IPv6 literal in brackets.
    static QString authority(const QString &host);
};
