// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCPropertyList.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using PlistPtr = std::unique_ptr<void, decltype(&plist_free)>;

// Seconds between the Unix epoch and the property-list epoch, 2001-01-01.
constexpr qint64 plistEpochOffset = 978307200;

QByteArray writtenXml(plist_t node)
{
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    QByteArray result(xml, static_cast<qsizetype>(length));
    // A malloc'd buffer in every libplist version; 2.6 no longer has plist_to_xml_free.
    std::free(xml);
    return result;
}

bool isWrittenNegative(plist_t node)
{
    return writtenXml(node).contains("<integer>-");
}

// An integer outside 0..INT64_MAX as libplist writes it back with its sign: built from its text, since
// plist_new_uint() on 2.2 marks every value signed (writing UINT64_MAX as -1) and on 2.6 every value above
// INT64_MAX unsigned (writing -1 as UINT64_MAX).
plist_t integerNode(const QByteArray &text)
{
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><integer>" + text + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(document.constData(), static_cast<uint32_t>(document.size()), &node);
    return node;
}

// No value when the nesting goes deeper than `depthLeft` allows: the conversion recurses, and a file
// nested tens of thousands of levels deep would otherwise overflow the stack.
std::optional<QVariant> toVariant(plist_t node, int depthLeft)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        if (depthLeft <= 0)
            return std::nullopt;
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool complete = true;
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key)
                break;
            auto converted = toVariant(value, depthLeft - 1);
            if (converted)
                map.insert(QString::fromUtf8(key), std::move(*converted));
            std::free(key);
            if (!converted) {
                complete = false;
                break;
            }
        }
        std::free(iter);
        return complete ? std::optional<QVariant>(map) : std::nullopt;
    }
    case PLIST_ARRAY: {
        if (depthLeft <= 0)
            return std::nullopt;
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            auto converted = toVariant(plist_array_get_item(node, i), depthLeft - 1);
            if (!converted)
                return std::nullopt;
            list.append(std::move(*converted));
        }
        return list;
    }
    case PLIST_STRING: {
        // By pointer and length: the copying getter aborts on a string that holds a NUL byte.
        uint64_t length = 0;
        const char *text = plist_get_string_ptr(node, &length);
        if (!text || length > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max()))
            return QString();
        return QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // libplist keeps signed and unsigned integers in one 64-bit field and tells them apart only when
        // writing: above the signed range the written text says which it is.
        if (value > static_cast<uint64_t>(std::numeric_limits<qint64>::max()) && isWrittenNegative(node))
            return QVariant::fromValue(static_cast<qlonglong>(value));
        return QVariant::fromValue(static_cast<qulonglong>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return QDateTime::fromMSecsSinceEpoch((plistEpochOffset + seconds) * 1000 + microseconds / 1000,
                                              QTimeZone::utc());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(node, &length);
        if (!data || length > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max()))
            return QByteArray();
        return QByteArray(data, static_cast<qsizetype>(length));
    }
    default:
        return QVariant();
    }
}

plist_t toNode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (plist_t item = toNode(it.value()))
                plist_dict_set_item(dict, it.key().toUtf8().constData(), item);
        }
        return dict;
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        const QVariantList list = value.toList();
        for (const QVariant &element : list) {
            if (plist_t item = toNode(element))
                plist_array_append_item(array, item);
        }
        return array;
    }
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return integerNode(QByteArray::number(number));
        return plist_new_uint(number);
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        if (number < 0)
            return integerNode(QByteArray::number(number));
        return plist_new_uint(static_cast<uint64_t>(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 msecs = value.toDateTime().toMSecsSinceEpoch() - plistEpochOffset * 1000;
        return plist_new_date(static_cast<int32_t>(msecs / 1000), static_cast<int32_t>((msecs % 1000) * 1000));
    }
    default:
        return nullptr; // not a property-list value: left out
    }
}

} // namespace

std::optional<QVariant> RCPropertyList::fromXml(const QByteArray &xml)
{
    if (xml.isEmpty() || xml.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
    if (!root)
        return std::nullopt;
    PlistPtr guard(root, plist_free);
    return toVariant(root, maximumDepth);
}

QByteArray RCPropertyList::toXml(const QVariant &value)
{
    plist_t root = toNode(value);
    if (!root)
        return {};
    PlistPtr guard(root, plist_free);
    return writtenXml(root);
}
