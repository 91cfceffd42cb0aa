// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCNetworkHealth.h"

#include "api/RCI2PControl.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouterInfo.h"

namespace {

// What a status code says, whichever router's numbering it comes in.
enum class Category
{
    OK,
    Testing,
    // Given to i2pd alone, for a code other than 0 whose message key categoryOf does not list.
    Unknown,
    Firewalled,
    // Told to reach the network another way (a proxy, a mesh network) or not to publish itself: fine while
    // peers answer.
    Indirect,
    Proxy,
    // Comes from the Java table alone; assess treats it like a peer count of 0.
    NoPeers,
    Error,
    // A code the Java router's table does not have: its status sentence says what there is to say.
    Other,
};

// For i2pd only code 0 is read as a number; the rest go by the message key, so a key renamed in
// RCRouterStatusText but not here turns its state into Unknown. Any other kind is read by the Java
// table: 5 gives Firewalled, 20 gives Other.
Category categoryOf(RCRouterKind kind, const RCRouterStatusText::Message &status, qint64 code)
{
    if (kind == RCRouterKind::I2pd) {
        if (code == 0)
            return Category::OK;
        const QString &key = status.key;
        if (key == QLatin1String("kI2pdNetStatusTesting"))
            return Category::Testing;
        if (key == QLatin1String("kI2pdNetStatusFirewalled"))
            return Category::Firewalled;
        if (key == QLatin1String("kI2pdNetStatusProxy"))
            return Category::Proxy;
        if (key == QLatin1String("kI2pdNetStatusMesh") || key == QLatin1String("kI2pdNetStatusStan"))
            return Category::Indirect;
        return Category::Unknown;
    }
    // The Java router's table: 0 OK, 1 testing, 2 firewalled, 3 hidden, 4-7 firewalled with a warning,
    // 8-14 errors, among them 13 "no active peers".
    if (code == 0)
        return Category::OK;
    if (code == 1)
        return Category::Testing;
    if (code == 3)
        return Category::Indirect;
    if (code == 2 || (code >= 4 && code <= 7))
        return Category::Firewalled;
    // Has to stand before the range test below, which also covers 13.
    if (code == 13)
        return Category::NoPeers;
    if (code >= 8 && code <= 14)
        return Category::Error;
    return Category::Other;
}

RCRouterStatusText::Message messageWithKey(const char *key, RCBannerStyle style)
{
    return {QString::fromLatin1(key), RCLocalizedString(key), style};
}

// The sentence on the active peers after a message, when the router counts them.
RCRouterStatusText::Message withPeers(RCRouterStatusText::Message message, std::optional<qint64> peers)
{
    if (!peers)
        return message;
    const QString sentence = RCLocalizedString("kNetStatusActivePeers").arg(*peers);
    // A message without a text becomes the peers sentence alone, with no leading space.
    message.text = message.text ? *message.text + QLatin1Char(' ') + sentence : sentence;
    return message;
}

} // namespace

// Peers and uptime are weighed first and can settle the result whatever the status code says; the
// category decides the rest. With the default 600 seconds, 0 peers after 120 seconds is Joining,
// while 0 peers after 700 seconds is Caution with kHealthNoPeers. An uptime of exactly 600 seconds
// is already past the grace period.
RCNetworkHealth RCNetworkHealth::assess(const RCRouterInfo &info, RCRouterKind kind, std::chrono::seconds gracePeriod)
{
    RCNetworkHealth health;
    using namespace RCI2PControl;
    if (info.hasValueForKey(activePeersKey))
        health.m_activePeers = info.activePeers();
    // A router that does not say how long it has run is taken to have run for long.
    const bool withinGrace =
        info.hasValueForKey(uptimeKey) && info.routerUptime() < std::chrono::milliseconds(gracePeriod).count();

    const RCRouterStatusText::Message status =
        RCRouterStatusText::messageForStatus(kind, info.routerVersion(), info.routerNetStatus(), info.routerStatus());
    const Category category = categoryOf(kind, status, info.routerNetStatus());
    // An empty optional does not equal 0, so a router that reports no count is not taken to have
    // no peers.
    const bool noPeers = health.m_activePeers == 0 || category == Category::NoPeers;
    const bool unsettled = noPeers || category == Category::Testing || category == Category::Unknown;

    // Firewalled and Error are not unsettled by themselves: unless the peer count is 0, they are
    // cautioned about even within the grace period.
    if (unsettled && withinGrace) {
        health.m_level = Level::Joining;
        health.m_summaryKey = QStringLiteral("kHealthJoining");
        health.m_message =
            withPeers(messageWithKey("kNetStatusJoining", RCBannerStyle::Information), health.m_activePeers);
        return health;
    }
    // Stands before the switch so that a count of 0 outweighs even a status code that says OK.
    if (noPeers) {
        health.m_level = Level::Caution;
        health.m_summaryKey = QStringLiteral("kHealthNoPeers");
        health.m_message =
            messageWithKey(category == Category::Proxy ? "kNetStatusNoPeersThroughProxy" : "kNetStatusNoPeers",
                           RCBannerStyle::Warning);
        return health;
    }
    switch (category) {
    // The level stays Good, and this is the one branch of the switch that keeps the style the
    // status came with.
    case Category::Other:
    case Category::OK:
        health.m_summaryKey = QStringLiteral("kHealthOK");
        health.m_message = status;
        break;
    case Category::Proxy:
    case Category::Indirect:
        health.m_summaryKey = QStringLiteral("kHealthOK");
        health.m_message = withPeers(status, health.m_activePeers);
        // Set after the copy, since the style that came with the status would otherwise stand
        // beside a Good level.
        health.m_message.style = RCBannerStyle::Information;
        break;
    case Category::Testing:
    case Category::Unknown:
        health.m_level = Level::Caution;
        health.m_summaryKey =
            category == Category::Testing ? QStringLiteral("kHealthTesting") : QStringLiteral("kHealthUnknown");
        // A status without a text borrows the unknown-status sentence, so the caution has words
        // even when the peers are not counted.
        health.m_message =
            withPeers(status.text ? status : messageWithKey("kI2pdNetStatusUnknown", RCBannerStyle::Warning),
                      health.m_activePeers);
        health.m_message.style = RCBannerStyle::Warning;
        break;
    case Category::Firewalled:
        health.m_level = Level::Caution;
        health.m_summaryKey = QStringLiteral("kHealthFirewalled");
        health.m_message = status;
        health.m_message.style = RCBannerStyle::Warning;
        break;
    // NoPeers has returned above by now; it is listed so that the switch names every category.
    case Category::NoPeers:
    case Category::Error:
        health.m_level = Level::Caution;
        health.m_summaryKey = QStringLiteral("kHealthNetworkError");
        health.m_message = status;
        health.m_message.style = RCBannerStyle::Warning;
        break;
    }
    return health;
}

QString RCNetworkHealth::peersText(qint64 peers)
{
    return peers == 1 ? RCLocalizedString("kHealthOnePeer") : RCLocalizedString("kHealthPeers").arg(peers);
}

QString RCNetworkHealth::summary() const
{
    // The temporary byte array lives until the end of this statement, so the pointer holds for the
    // lookup but must not be kept.
    const QString words = RCLocalizedString(m_summaryKey.toLatin1().constData());
    // Tests whether a count is present, not its value: 0 peers are still named.
    if (!m_activePeers)
        return words;
    // Both arguments go into one arg call, so a place marker inside the words would not be filled
    // with the peers text.
    return RCLocalizedString("kHealthWithPeers").arg(words, peersText(*m_activePeers));
}
