// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCErrorText.h"

#include "platform/RCLocalizedString.h"

#include <QList>
#include <QRegularExpression>

#include <array>

namespace {

// The English of every error text the transport, the client and the keyring build, as they build it. Those
// without values are found in the tables as they are; these have values in them.
constexpr std::array<const char *, 7> patterns{
    RCLocalizableKey("The answer is not valid JSON: %1 at offset %2."),
    RCLocalizableKey("The router address %1 is not a valid URL."),
    RCLocalizableKey("The router's answer is larger than %1 bytes."),
    // Before the pattern it would also match, should the type end in a parenthesis.
    RCLocalizableKey("Request failed: unacceptable content-type: %1"),
    RCLocalizableKey("Request failed: %1 (%2)"),
    RCLocalizableKey("The keyring did not answer within %1 seconds."),
    RCLocalizableKey("The operation couldn't be completed. (%1 error %2.)"),
};

// The texts without values, named here so the tables' check sees them; they are looked up as they come.
[[maybe_unused]] constexpr std::array<const char *, 21> plainTexts{
    RCLocalizableKey("The request timed out."),
    RCLocalizableKey("The router closed the connection."),
    RCLocalizableKey("The router presented no certificate, so the connection was refused."),
    RCLocalizableKey("The router's answer is not HTTP."),
    RCLocalizableKey("The router's answer has no end of its header."),
    RCLocalizableKey("The router's answer is malformed."),
    RCLocalizableKey("The router gave no session token. Is the API password right?"),
    RCLocalizableKey("The router's certificate changed. It is not the certificate this router presented before, so "
                     "the connection was refused. If the router was reinstalled, forget its certificate in "
                     "Preferences."),
    RCLocalizableKey("Unknown Error"),
    RCLocalizableKey("Unknown JSON-RPC Response"),
    RCLocalizableKey("Parse Error"),
    RCLocalizableKey("Invalid Request"),
    RCLocalizableKey("Method Not Found"),
    RCLocalizableKey("Invalid Params"),
    RCLocalizableKey("Internal Error"),
    RCLocalizableKey("Server Error"),
    RCLocalizableKey("The keyring is locked."),
    RCLocalizableKey("TLS is not available"),
    RCLocalizableKey("The TLS handshake failed"),
    RCLocalizableKey("TLS write failed"),
    RCLocalizableKey("Reading from the TLS connection failed"),
};

struct Pattern
{
    const char *key;
    QRegularExpression expression;
    // The placeholder number of each captured value, in the order they stand in the English.
    QList<int> placeholders;
};

QList<Pattern> compiledPatterns()
{
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QList<Pattern> compiled;
    for (const char *key : patterns) {
        const QString english = QString::fromUtf8(key);
        QString expression = QStringLiteral("^");
        QList<int> numbers;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(english)) {
            expression += QRegularExpression::escape(english.mid(from, match.capturedStart() - from));
            expression += QStringLiteral("(.*)");
            numbers << match.captured(1).toInt();
            from = match.capturedEnd();
        }
        expression += QRegularExpression::escape(english.mid(from)) + QLatin1Char('$');
        compiled.append({key, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption), numbers});
    }
    return compiled;
}

} // namespace

QString RCErrorText::localized(const QString &description)
{
    const QByteArray utf8 = description.toUtf8();
    const QString same = RCLocalizedString(utf8.constData());
    if (same != description)
        return same;
    static const QList<Pattern> compiled = compiledPatterns();
    for (const Pattern &pattern : compiled) {
        const QRegularExpressionMatch match = pattern.expression.match(description);
        if (!match.hasMatch())
            continue;
        // Each value goes where its placeholder stands in the translation, whatever order the language needs.
        std::array<QString, 9> values;
        for (qsizetype i = 0; i < pattern.placeholders.size(); ++i)
            values[static_cast<size_t>(pattern.placeholders[i] - 1)] = match.captured(static_cast<int>(i + 1));
        QString text = RCLocalizedString(pattern.key);
        static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
        QString result;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &slot : placeholder.globalMatch(text)) {
            result += text.mid(from, slot.capturedStart() - from);
            result += values[static_cast<size_t>(slot.captured(1).toInt() - 1)];
            from = slot.capturedEnd();
        }
        result += text.mid(from);
        return result;
    }
    return description;
}
