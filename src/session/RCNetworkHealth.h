// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCRouterKindDetector.h"
#include "session/RCRouterStatusText.h"

#include <QString>

#include <chrono>
#include <optional>

class RCRouterInfo;

// How the router stands on the I2P network, told apart from how our link to it stands: read from the status
// code of its version, its active peers and how long it has run. A router still joining the network is given
// a grace period before it is cautioned about.
class RCNetworkHealth
{
public:
    enum class Level
    {
        // On the network; a message, if any, is information.
        Good,
        // Not on the network yet, within the grace period after start.
        Joining,
        // Not on the network, or reachable only in part: the banner says so by default.
        Caution,
    };

    static constexpr std::chrono::seconds defaultGracePeriod{600};

    static RCNetworkHealth assess(const RCRouterInfo &info, RCRouterKind kind,
                                  std::chrono::seconds gracePeriod = defaultGracePeriod);

    Level level() const { return m_level; }
    bool isNetworkOK() const { return m_level == Level::Good; }
    // The banner's message; without a text when there is nothing to say.
    const RCRouterStatusText::Message &message() const { return m_message; }
    // The state in a few words for the tooltip and the command line: its string-table key.
    const QString &summaryKey() const { return m_summaryKey; }
    // Nothing when the router does not report them (or reports a count it cannot have).
    std::optional<qint64> activePeers() const { return m_activePeers; }
    // "I2P network OK, 42 peers".
    QString summary() const;
    // "42 peers", "1 peer".
    static QString peersText(qint64 peers);

private:
    Level m_level = Level::Good;
    RCRouterStatusText::Message m_message;
    QString m_summaryKey;
    std::optional<qint64> m_activePeers;
};
