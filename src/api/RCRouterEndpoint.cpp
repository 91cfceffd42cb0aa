// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCRouterEndpoint.h"

#include "api/RCI2PControl.h"

#include <QHostAddress>

// Turns a host and port typed by the user into an endpoint URL and refuses input that would lead
// elsewhere. The text is assembled, parsed strictly by QUrl, then compared piece by piece with
// what was asked for; a mismatch gives an empty, invalid QUrl. A bare IPv6 literal is bracketed
// first, so "::1" becomes "[::1]", while one already in brackets is kept.
QString RCRouterEndpoint::authority(const QString &host)
{
    const bool ipv6Literal = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['));
    return ipv6Literal ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

QUrl RCRouterEndpoint::url(const QString &host, quint64 port, RCRouterEndpointForm form)
{
    const bool plainHttp = form == RCRouterEndpointForm::HttpJsonRpc;
    if (host.isEmpty() || port > 65535)
        return {};
    QUrl url(QStringLiteral("%1://%2:%3")
                 .arg(plainHttp ? QStringLiteral("http") : QStringLiteral("https"), authority(host))
                 .arg(port),
             QUrl::StrictMode);
    // QUrl::host() gives IPv6 literals without brackets, so they come off here before the
    // comparison.
    QString expectedHost = host;
    if (expectedHost.startsWith(QLatin1Char('[')) && expectedHost.endsWith(QLatin1Char(']')))
        expectedHost = expectedHost.mid(1, expectedHost.size() - 2);
    // The host "a/b" with port 443 parses as host "a", path "/b:443" and no port, so it fails
    // here.
    if (!url.isValid() || url.port() != static_cast<int>(port) || !url.path().isEmpty() || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    // Qt writes IP literals in their normal form ("127.1" as 127.0.0.1, "FD00::0010" as fd00::10): for those
    // the addresses must agree, for names the text.
    const QHostAddress typedAddress(expectedHost);
    const bool sameHost = typedAddress.isNull() ? url.host().compare(expectedHost, Qt::CaseInsensitive) == 0
                                                : QHostAddress(url.host()) == typedAddress;
    if (!sameHost)
        return {};
    // Set only now, since the check above requires an empty path.
    if (plainHttp)
        url.setPath(RCI2PControl::builtInEndpointPath);
    return url;
}

QUrl RCRouterEndpoint::builtInEndpointURL()
{
    return url(RCI2PControl::defaultHost, RCI2PControl::builtInEndpointPort, RCRouterEndpointForm::HttpJsonRpc);
}
