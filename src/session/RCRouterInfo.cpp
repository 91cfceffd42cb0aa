// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterInfo.h"

#include <cmath>
#include <limits>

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
    m_routerVersion = textValue(response.value(QLatin1String("i2p.router.version")));
    m_routerStatus = textValue(response.value(QLatin1String("i2p.router.status")));
    const qint64 uptime = integerValue(response.value(QLatin1String("i2p.router.uptime")));
    m_estimatedStartupDate = now().addSecs(-(uptime / 1000)); // integer division truncates toward zero
    m_routerUptime = uptime;
    m_routerNetStatus = integerValue(response.value(QLatin1String("i2p.router.net.status")));
    m_activePeers = integerValue(response.value(QLatin1String("i2p.router.netdb.activepeers")));
    m_fastPeers = integerValue(response.value(QLatin1String("i2p.router.netdb.fastpeers")));
    m_highCapacityPeers = integerValue(response.value(QLatin1String("i2p.router.netdb.highcapacitypeers")));
    m_knownPeers = integerValue(response.value(QLatin1String("i2p.router.netdb.knownpeers")));
    m_participatingTunnels = integerValue(response.value(QLatin1String("i2p.router.net.tunnels.participating")));
    m_reportedKeys.clear();
    for (auto it = response.constBegin(); it != response.constEnd(); ++it) {
        if (!it.value().isNull() && !it.value().isUndefined())
            m_reportedKeys.insert(it.key());
    }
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
