// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterInfo.h"

#include "api/RCI2PControl.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace RCI2PControl;

const QStringList countKeys{activePeersKey, fastPeersKey, highCapacityPeersKey, knownPeersKey, participatingTunnelsKey};
const QStringList textKeys{versionKey, statusKey};
const QStringList byteTotalKeys{totalReceivedBytesKey, totalSentBytesKey};
// Far more than any router moves, and within what a 64-bit count holds exactly enough.
constexpr double maximumByteTotal = 1e18;

// A number, or text holding one (older routers send some numbers as text); no value otherwise.
std::optional<double> numberValue(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// Marks that make text run right to left or change direction: a version or status holding them could show
// different characters, or in a different order, than it holds.
bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

std::optional<QString> withoutBidiControls(std::optional<QString> text)
{
    if (text)
        text->removeIf(isBidiControl);
    return text;
}

} // namespace

RCRouterInfo::RCRouterInfo(const QJsonObject &response, Clock clock)
    : m_clock(std::move(clock))
{
    updateWithResponseDictionary(response);
}

QDateTime RCRouterInfo::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

qint64 RCRouterInfo::integerValue(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(number))
        return 0;
    // Clamped, since converting an out-of-range double to an integer is undefined.
    if (number >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (number <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(number));
}

std::optional<QString> RCRouterInfo::textValue(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    return std::nullopt;
}

void RCRouterInfo::updateWithResponseDictionary(const QJsonObject &response)
{
    m_reportedKeys.clear();
    m_impossibleKeys.clear();
    for (auto it = response.constBegin(); it != response.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined())
            continue;
        // A value of the wrong type is no value, never a 0.
        const std::optional<double> number = numberValue(value);
        if ((countKeys.contains(it.key()) || byteTotalKeys.contains(it.key()) || it.key() == uptimeKey ||
             it.key() == netStatusKey) &&
            !number)
            continue;
        if (textKeys.contains(it.key()) && !value.isString() && !value.isDouble())
            continue;
        // A count is a whole number of things, and a router has run for no less than no time: -0.5 peers or a
        // negative uptime would otherwise be shown as 0 or not at all.
        const bool impossibleCount = countKeys.contains(it.key()) && (*number < 0 || *number != std::trunc(*number) ||
                                                                      *number > static_cast<double>(maximumCount));
        const bool impossibleUptime =
            it.key() == uptimeKey && (*number < 0 || *number > static_cast<double>(maximumUptimeMs));
        const bool impossibleTotal = byteTotalKeys.contains(it.key()) && (*number < 0 || *number > maximumByteTotal);
        if (impossibleCount || impossibleUptime || impossibleTotal) {
            m_impossibleKeys.insert(it.key());
            continue;
        }
        m_reportedKeys.insert(it.key());
    }
    const auto reportedInteger = [&](const QString &key) {
        return m_reportedKeys.contains(key) ? integerValue(response.value(key)) : 0;
    };

    m_routerVersion = withoutBidiControls(textValue(response.value(versionKey)));
    m_routerStatus = withoutBidiControls(textValue(response.value(statusKey)));
    const qint64 uptime = reportedInteger(uptimeKey);
    m_estimatedStartupDate = now().addSecs(-(uptime / 1000)); // integer division truncates toward zero
    m_routerUptime = uptime;
    m_routerNetStatus = reportedInteger(netStatusKey);
    m_activePeers = reportedInteger(countKeys.at(0));
    m_fastPeers = reportedInteger(countKeys.at(1));
    m_highCapacityPeers = reportedInteger(countKeys.at(2));
    m_knownPeers = reportedInteger(countKeys.at(3));
    m_participatingTunnels = reportedInteger(countKeys.at(4));
    const auto reportedTotal = [&](const QString &key) -> std::optional<qint64> {
        if (!m_reportedKeys.contains(key))
            return std::nullopt;
        return integerValue(response.value(key));
    };
    m_totalReceivedBytes = reportedTotal(byteTotalKeys.at(0));
    m_totalSentBytes = reportedTotal(byteTotalKeys.at(1));
}

double RCRouterInfo::estimatedRouterUptime() const
{
    return static_cast<double>(m_estimatedStartupDate.msecsTo(now())) / 1000.0;
}

QString RCRouterInfo::description() const
{
    // One call: chained arg() would substitute into the router's own texts ("%2 pending").
    return QStringLiteral("Router status: %1, uptime: %2, version: %3")
        .arg(m_routerStatus.value_or(QStringLiteral("(null)")), QString::number(static_cast<quint64>(m_routerUptime)),
             m_routerVersion.value_or(QStringLiteral("(null)")));
}
