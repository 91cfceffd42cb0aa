// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsAddressInput.h"

#include "api/RCJsonRpcClient.h"
#include "platform/RCLocalizedString.h"

#include <algorithm>
#include <limits>

// Turns what is typed in the address fields into a port number and refusal messages, keeping no
// state: each check returns a localized text, or nullopt when the value passes. Reading a port
// never fails, so bad text is caught by the range check instead: empty text gives 0 and "-1"
// widens to 18446744073709551615, both outside 1 to 65535. Whatever follows the digits is ignored,
// so "80abc" reads as 80.
quint64 RCPrefsAddressInput::portFromText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 magnitude = 0;
    constexpr qint64 limit = qint64{std::numeric_limits<qint32>::max()} + 1;
    // The cap is applied at each digit, so the magnitude never passes 2147483648 and the
    // multiplication by ten cannot overflow 64 bits, however long the text is.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text.at(i).unicode() - u'0'));
    // Out of range saturates, as a 32-bit reading of a number does.
    const qint64 value = negative ? -magnitude : std::min(magnitude, limit - 1);
    return static_cast<quint64>(static_cast<qint64>(static_cast<qint32>(value)));
}

std::optional<QString> RCPrefsAddressInput::hostInputError(const QString &host)
{
    return hostInputError(RCRouterHostInput::check(host));
}

std::optional<QString> RCPrefsAddressInput::hostInputError(const RCRouterHostInput::Result &checked)
{
    if (const char *key = RCRouterHostInput::messageKey(checked.problem))
        return RCLocalizedString(key);
    return std::nullopt;
}

std::optional<QString> RCPrefsAddressInput::endpointInputError(const QString &host, RCRouterEndpointForm form)
{
    if (form != RCRouterEndpointForm::HttpJsonRpc || RCJsonRpcClient::isLoopbackHost(host.trimmed()))
        return std::nullopt;
    return RCLocalizedString("PrefsErrorEndpointNotLocal");
}

std::optional<QString> RCPrefsAddressInput::portInputError(quint64 port)
{
    if (port < 1 || port > 65535)
        return RCLocalizedString("PrefsErrorPortRange");
    return std::nullopt;
}
