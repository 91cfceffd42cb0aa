// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterHostInput.h"

#include "api/RCI2PControl.h"
#include "api/RCRouterEndpoint.h"
#include "platform/RCLocalizedString.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

// "name:7650" or "[::1]:7650": a port where only the host belongs.
bool hasPort(const QString &text)
{
    // The host part may hold no colon outside brackets, so a bare IPv6 address such as "::1" does
    // not match and goes on to the later checks.
    static const QRegularExpression withPort(QStringLiteral("^(?:[^:\\[\\]]+|\\[[^\\]]*\\]):\\d+$"));
    return withPort.match(text).hasMatch();
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isTooLong(const QString &name)
{
    // One trailing dot marks the DNS root and does not count: "example.org." is measured as 11
    // characters.
    QString withoutRoot = name;
    if (withoutRoot.endsWith(QLatin1Char('.')))
        withoutRoot.chop(1);
    if (withoutRoot.size() > RCRouterHostInput::maxNameLength)
        return true;
    const QStringList labels = withoutRoot.split(QLatin1Char('.'));
    return std::any_of(labels.cbegin(), labels.cend(),
                       [](const QString &label) { return label.size() > RCRouterHostInput::maxLabelLength; });
}

} // namespace

RCRouterHostInput::Result RCRouterHostInput::check(const QString &text)
{
    // Trimming serves this test alone; the text goes on with its spaces. The order of the checks
    // decides which problem is reported, as the first hit returns.
    if (text.trimmed().isEmpty())
        return {QString(), Problem::Empty};
    if (hasPort(text))
        return {QString(), Problem::HasPort};
    QString host = text;
    if (!isAscii(text)) {
        // toAce gives an empty result when it cannot convert the name. That needs its own test,
        // since isAscii is true for empty text.
        const QByteArray ace = QUrl::toAce(text);
        if (ace.isEmpty() || !isAscii(QString::fromLatin1(ace)))
            return {QString(), Problem::NotAscii};
        host = QString::fromLatin1(ace);
    }
    // Name limits do not apply to addresses. The bracket test counts "[::1]" as one too and leaves
    // its syntax to the URL check below.
    const bool addressLiteral = !QHostAddress(host).isNull() || host.startsWith(QLatin1Char('['));
    if (!addressLiteral && isTooLong(host))
        return {QString(), Problem::TooLong};
    // The session's own rule: a host that would not name exactly "https://host:port" is refused there too.
    if (!RCRouterEndpoint::url(host, RCI2PControl::defaultPort).isValid())
        return {QString(), Problem::Invalid};
    return {host, Problem::None};
}

const char *RCRouterHostInput::messageKey(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return nullptr;
    case Problem::Empty:
        return RCLocalizableKey("PrefsErrorHostEmpty");
    case Problem::HasPort:
        return RCLocalizableKey("PrefsErrorHostHasPort");
    case Problem::TooLong:
        return RCLocalizableKey("PrefsErrorHostTooLong");
    case Problem::NotAscii:
        return RCLocalizableKey("PrefsErrorHostNotAscii");
    case Problem::Invalid:
        return RCLocalizableKey("PrefsErrorHostInvalid");
    }
    // Reached only with a value outside the enumerators.
    return nullptr;
}
