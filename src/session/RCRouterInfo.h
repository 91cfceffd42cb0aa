// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The status values of the router's latest "RouterInfo" answer, and the router's estimated start-up time.
class RCRouterInfo
{
public:
    using Clock = std::function<QDateTime()>;

    explicit RCRouterInfo(const QJsonObject &response, Clock clock = {});

    // More than any router has: a count above it, or an uptime above it, is a value the router cannot have.
    static constexpr qint64 maximumCount = 1'000'000'000;
    static constexpr qint64 maximumUptimeMs = qint64{100} * 36525 * 864 * 1000; // 100 years of 365.25 days

    // Overwrites every field: a key the answer lacks, or holds a value of the wrong type or an impossible one,
    // gives 0 or no text.
    void updateWithResponseDictionary(const QJsonObject &response);

    // Seconds from the estimated start-up to now, from the clock at each call.
    double estimatedRouterUptime() const;
    QString description() const;

    const std::optional<QString> &routerStatus() const { return m_routerStatus; }
    void setRouterStatus(std::optional<QString> value) { m_routerStatus = std::move(value); }
    qint64 routerUptime() const { return m_routerUptime; }
    void setRouterUptime(qint64 value) { m_routerUptime = value; }
    const std::optional<QString> &routerVersion() const { return m_routerVersion; }
    void setRouterVersion(std::optional<QString> value) { m_routerVersion = std::move(value); }
    qint64 routerNetStatus() const { return m_routerNetStatus; }
    void setRouterNetStatus(qint64 value) { m_routerNetStatus = value; }
    qint64 activePeers() const { return m_activePeers; }
    void setActivePeers(qint64 value) { m_activePeers = value; }
    qint64 fastPeers() const { return m_fastPeers; }
    void setFastPeers(qint64 value) { m_fastPeers = value; }
    qint64 highCapacityPeers() const { return m_highCapacityPeers; }
    void setHighCapacityPeers(qint64 value) { m_highCapacityPeers = value; }
    qint64 knownPeers() const { return m_knownPeers; }
    void setKnownPeers(qint64 value) { m_knownPeers = value; }
    qint64 participatingTunnels() const { return m_participatingTunnels; }
    void setParticipatingTunnels(qint64 value) { m_participatingTunnels = value; }
    // Bytes since the router started; nothing when it does not report them (the Java router does not).
    const std::optional<qint64> &totalReceivedBytes() const { return m_totalReceivedBytes; }
    void setTotalReceivedBytes(std::optional<qint64> value) { m_totalReceivedBytes = value; }
    const std::optional<qint64> &totalSentBytes() const { return m_totalSentBytes; }
    void setTotalSentBytes(std::optional<qint64> value) { m_totalSentBytes = value; }
    const QDateTime &estimatedStartupDate() const { return m_estimatedStartupDate; }
    void setEstimatedStartupDate(QDateTime value) { m_estimatedStartupDate = std::move(value); }

    // Whether the latest answer carried a value (not null, and of the key's type: a number, or a number as text,
    // for the counts and the uptime) under `key`. A missing count reads as 0, which a view must not show as a
    // real 0: i2pd, for one, reports no fast or high-capacity peers.
    bool hasValueForKey(const QString &key) const { return m_reportedKeys.contains(key); }
    // Whether the latest answer carried a number under `key` that no router can have: a count below 0 or above
    // maximumCount, an uptime above maximumUptimeMs. Such a value reads as absent.
    bool hasImpossibleValueForKey(const QString &key) const { return m_impossibleKeys.contains(key); }

    // A value as a signed 64-bit integer: a number truncated toward zero, or a string holding a decimal
    // number (older routers send some numbers as text); anything else is 0.
    static qint64 integerValue(const QJsonValue &value);
    // A text value; a number is written in decimal (i2pd sends the status as "0", others as 0).
    static std::optional<QString> textValue(const QJsonValue &value);

private:
    QDateTime now() const;

    Clock m_clock;
    std::optional<QString> m_routerStatus;
    qint64 m_routerUptime = 0;
    std::optional<QString> m_routerVersion;
    qint64 m_routerNetStatus = 0;
    qint64 m_activePeers = 0;
    qint64 m_fastPeers = 0;
    qint64 m_highCapacityPeers = 0;
    qint64 m_knownPeers = 0;
    qint64 m_participatingTunnels = 0;
    std::optional<qint64> m_totalReceivedBytes;
    std::optional<qint64> m_totalSentBytes;
    QDateTime m_estimatedStartupDate;
    QSet<QString> m_reportedKeys;
    QSet<QString> m_impossibleKeys;
};
