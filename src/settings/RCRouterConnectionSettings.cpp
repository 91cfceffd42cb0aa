// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterConnectionSettings.h"

// Converts one router's connection record between a loosely typed map, as read from a property
// list, and typed members. The constructor tolerates bad input: a value of the wrong type reads as
// absent, and an unusable port becomes 0. dictionaryRepresentation() goes the other way but leaves
// the session token out, so a round trip through the map loses it.
const QString RCRouterConnectionSettings::identifierKey = QStringLiteral("Identifier");
const QString RCRouterConnectionSettings::hostKey = QStringLiteral("Host");
const QString RCRouterConnectionSettings::portKey = QStringLiteral("Port");
const QString RCRouterConnectionSettings::endpointFormKey = QStringLiteral("EndpointForm");
const QString RCRouterConnectionSettings::authKeyKey = QStringLiteral("AuthKey");
const QString RCRouterConnectionSettings::certificateKey = QStringLiteral("CertificateSHA256");

namespace {

// A missing key gives an invalid variant, which fails the same type test as a wrong type. Numbers
// are not converted: an integer 12 under the key reads as absent, not as "12".
std::optional<QString> stringValue(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QVariant> optionalVariant(const std::optional<QString> &value)
{
    return value ? std::optional<QVariant>(*value) : std::nullopt;
}

} // namespace

void setObjectIfNotNil(QVariantMap &map, const std::optional<QVariant> &value, const QString &key)
{
    if (value)
        map.insert(key, *value);
}

RCRouterConnectionSettings::RCRouterConnectionSettings(const QVariantMap &dictionary)
    : m_identifier(stringValue(dictionary, identifierKey))
    , m_host(stringValue(dictionary, hostKey))
    , m_endpointForm(endpointFormFromName(stringValue(dictionary, endpointFormKey).value_or(QString())))
    , m_authToken(stringValue(dictionary, authKeyKey))
    , m_certificateFingerprint(stringValue(dictionary, certificateKey))
{
    // Only whole numbers from 0 to 65535 are ports; anything else reads as not set.
    const QVariant port = dictionary.value(portKey);
    // The property-list reader yields unsigned integers, signed ones only for large negatives, and
    // doubles for reals; other callers may pass int. A signed -5 is raised to 0 before the cast,
    // which would otherwise wrap it to a huge value.
    switch (port.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        m_port = static_cast<quint64>(std::max<qlonglong>(0, port.toLongLong()));
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        m_port = port.toULongLong();
        break;
    case QMetaType::Double: {
        const double value = port.toDouble();
        // Casting a double outside the target's range is undefined, so the bound sits just below
        // 2^64 (about 1.845e19). NaN fails both comparisons and gives 0.
        m_port = value >= 0 && value < 1.8e19 ? static_cast<quint64>(value) : 0;
        break;
    }
    default:
        m_port = 0;
    }
    // Beyond the TCP port range (also a negative number that the file reader gave as unsigned): no port.
    if (m_port > 65535)
        m_port = 0;
}

QVariantMap RCRouterConnectionSettings::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    setObjectIfNotNil(dictionary, optionalVariant(m_identifier), identifierKey);
    setObjectIfNotNil(dictionary, optionalVariant(m_host), hostKey);
    setObjectIfNotNil(dictionary, QVariant::fromValue(m_port), portKey);
    if (m_endpointForm != RCRouterEndpointForm::Https)
        dictionary.insert(endpointFormKey, endpointFormName(m_endpointForm));
    setObjectIfNotNil(dictionary, optionalVariant(m_certificateFingerprint), certificateKey);
    return dictionary;
}

QString RCRouterConnectionSettings::endpointFormName(RCRouterEndpointForm form)
{
    switch (form) {
    case RCRouterEndpointForm::HttpJsonRpc:
        return QStringLiteral("HTTPJsonRPC");
    case RCRouterEndpointForm::Https:
        break;
    }
    // Reached by Https through the break, and by a value outside the enum.
    return QStringLiteral("HTTPS");
}

RCRouterEndpointForm RCRouterConnectionSettings::endpointFormFromName(const QString &name)
{
    // Anything unknown falls back to HTTPS, the form that never sends the password in the clear.
    return name == endpointFormName(RCRouterEndpointForm::HttpJsonRpc) ? RCRouterEndpointForm::HttpJsonRpc
                                                                       : RCRouterEndpointForm::Https;
}

QString RCRouterConnectionSettings::displayAddress() const
{
    return QStringLiteral("%1:%2").arg(RCRouterEndpoint::authority(m_host.value_or(QString()))).arg(m_port);
}
