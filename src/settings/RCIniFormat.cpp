// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCIniFormat.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QStringList>

namespace {

// Turns a map of settings into INI text. serialize() sorts the keys into sections, then
// escapedKey() writes each name and valueLine() each value. valueLine() hands a single value, or
// each element of a list, to valueText(), which picks the text form and says whether it stands for
// bytes; escapedString() uses that flag to choose its escapes. Nothing is kept between calls, and
// the output order comes from the sorted maps.
const char hexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Letters, digits, "_", "-" and "." stay; "/" (a group separator) becomes "\"; the rest is %XX or %UXXXX.
QByteArray escapedKey(const QString &key)
{
    QByteArray result;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            result += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            result += static_cast<char>(c);
        } else if (c <= 0xFF) {
            // Two digits are enough up to 0xFF: a space (0x20) becomes %20.
            result += '%';
            result += hexDigits[c / 16];
            result += hexDigits[c % 16];
        } else {
            // Four digits, highest first: U+20AC gives %U20AC. A character beyond U+FFFF is two
            // QChars and so becomes two such escapes.
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += hexDigits[(c >> shift) & 0xF];
        }
    }
    return result;
}

// `raw`: the string stands for bytes (a "@ByteArray" or "@Variant" form), so everything from 0x7F is escaped
// instead of written as UTF-8.
QByteArray escapedString(const QString &text, bool raw)
{
    QString result;
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // Unquoted, a comma would split the value into a list and a semicolon would start a
        // comment when read.
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // A hex digit right after a "\x" escape would be read as part of it.
        if (escapeNextIfHexDigit && isHexDigit(c)) {
            result += QStringLiteral("\\x") + QString::number(c, 16);
            // The flag stays set, because what was just written is itself a "\x" escape: 0x01
            // followed by "ab" gives \x1\x61\x62.
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case u'\0':
            result += QStringLiteral("\\0");
            // "\0" can take further digits when read, so a digit after it is escaped as well: a
            // null followed by "1" gives \0\x31.
            escapeNextIfHexDigit = true;
            break;
        case u'\a':
            result += QStringLiteral("\\a");
            break;
        case u'\b':
            result += QStringLiteral("\\b");
            break;
        case u'\f':
            result += QStringLiteral("\\f");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\v':
            result += QStringLiteral("\\v");
            break;
        case u'"':
        case u'\\':
            result += QLatin1Char('\\');
            result += qc;
            break;
        default:
            // Control characters with a short form were handled above. In raw text byte 0xE9
            // becomes \xe9, while in ordinary text the same character stays and is encoded as
            // UTF-8 at the end.
            if (c <= 0x1F || (c >= 0x7F && raw)) {
                result += QStringLiteral("\\x") + QString::number(c, 16);
                escapeNextIfHexDigit = true;
            } else {
                result += qc;
            }
        }
    }
    // Leading and trailing spaces would be trimmed when read.
    if (needsQuotes || result.startsWith(QLatin1Char(' ')) || result.endsWith(QLatin1Char(' ')))
        result = QLatin1Char('"') + result + QLatin1Char('"');
    return result.toUtf8();
}

// The text of one value and whether it stands for bytes.
std::pair<QString, bool> valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {QStringLiteral("@Invalid()"), true};
    case QMetaType::QByteArray: {
        // Latin-1 maps each byte to the one character of the same number, so no byte is lost or
        // merged before escapedString() sees it.
        const QByteArray bytes = value.toByteArray();
        return {QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes) + QLatin1Char(')'), true};
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        // A leading "@" would read as one of the forms above.
        return {text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text, false};
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // The type is not recorded: true becomes the text "true", and the reader converts it on
        // request.
        return {value.toString(), false};
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The stream version is part of the format: QSettings decodes "@Variant" with Qt_4_0, and
        // another version could lay out the same value differently.
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return {QStringLiteral("@Variant(") + QString::fromLatin1(bytes) + QLatin1Char(')'), true};
    }
    }
}

QByteArray valueLine(const QVariant &value)
{
    // A one-element QVariantList is not written as a list, since a line without a comma reads back
    // as a single value; valueText() gives it the "@Variant" form. A one-element QStringList may
    // go the list way, because a single string converts back to such a list.
    const bool isList = value.typeId() == QMetaType::QStringList ||
                        (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!isList) {
        const auto [text, raw] = valueText(value);
        return escapedString(text, raw);
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        return "@Invalid()";
    QByteArray result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += ", ";
        // Each element is escaped and quoted by itself, so only the separators are bare commas:
        // "a" and "b,c" give a, "b,c".
        const auto [text, raw] = valueText(items.at(i));
        result += escapedString(text, raw);
    }
    return result;
}

} // namespace

QByteArray RCIniFormat::serialize(const QVariantMap &values)
{
    // Top-level keys go to [General]; a group that is itself called "General" is escaped so it stays apart.
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The last slash divides group from name: "a/b/c" goes to section "a/b" as "c". Without a
        // slash the index is -1, so mid(slash + 1) is the whole key.
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray result;
    // The empty section name sorts before the others, so [General] comes first when there are
    // top-level keys.
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!result.isEmpty())
            result += '\n';
        // The comparison ignores case, so a group called "general" is written as [%general].
        if (it.key().isEmpty())
            result += "[General]\n";
        else if (it.key().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            result += "[%" + escapedKey(it.key()) + "]\n";
        else
            result += '[' + escapedKey(it.key()) + "]\n";
        for (const auto &[key, value] : it.value())
            result += escapedKey(key) + '=' + valueLine(value) + '\n';
    }
    return result;
}
