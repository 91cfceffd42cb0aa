// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// XML property lists to and from Qt values: dict as QVariantMap, array as QVariantList, string, integer
// (unsigned 64-bit), real, boolean, date and data.
class RCPropertyList
{
public:
    // Far deeper than any list this application writes (three levels), shallow enough for the stack.
    static constexpr int maximumDepth = 64;

    // No value when the text is not a property list or nests lists and maps deeper than maximumDepth.
    static std::optional<QVariant> fromXml(const QByteArray &xml);
    static QByteArray toXml(const QVariant &value);
};
