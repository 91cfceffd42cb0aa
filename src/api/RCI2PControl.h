// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The vocabulary of the routers' control API, I2PControl: where it listens unless told otherwise, the
// values "RouterInfo" reports and the option bits that ask for them.
namespace RCI2PControl {

// Both routers listen for I2PControl over HTTPS on this computer's loopback address and this port.
inline constexpr QLatin1String defaultHost{"127.0.0.1"};
inline constexpr quint64 defaultPort = 7650;
// The Java router's web console, and its built-in control endpoint "http://127.0.0.1:7657/jsonrpc/".
inline constexpr quint64 consolePort = 7657;
inline constexpr quint64 builtInEndpointPort = 7657;
// i2pd's web console.
inline constexpr quint64 i2pdConsolePort = 7070;
inline constexpr QLatin1String builtInEndpointPath{"/jsonrpc/"};

inline constexpr QLatin1String statusKey{"i2p.router.status"};
inline constexpr QLatin1String uptimeKey{"i2p.router.uptime"};
inline constexpr QLatin1String versionKey{"i2p.router.version"};
inline constexpr QLatin1String inboundBandwidthKey{"i2p.router.net.bw.inbound.15s"};
inline constexpr QLatin1String outboundBandwidthKey{"i2p.router.net.bw.outbound.15s"};
inline constexpr QLatin1String netStatusKey{"i2p.router.net.status"};
inline constexpr QLatin1String activePeersKey{"i2p.router.netdb.activepeers"};
inline constexpr QLatin1String fastPeersKey{"i2p.router.netdb.fastpeers"};
inline constexpr QLatin1String highCapacityPeersKey{"i2p.router.netdb.highcapacitypeers"};
inline constexpr QLatin1String knownPeersKey{"i2p.router.netdb.knownpeers"};
inline constexpr QLatin1String participatingTunnelsKey{"i2p.router.net.tunnels.participating"};
// Bytes received and sent since the router started; i2pd reports them, the Java router does not.
inline constexpr QLatin1String totalReceivedBytesKey{"i2p.router.net.total.received.bytes"};
inline constexpr QLatin1String totalSentBytesKey{"i2p.router.net.total.sent.bytes"};

// "RouterInfo" option sets: every status value (bits 0-2 and 4-9), the two bandwidth values (bit 3), and the
// two totals (bit 10).
inline constexpr quint64 statusOptions = 1015;
inline constexpr quint64 bandwidthOptions = 8;
inline constexpr quint64 totalsOptions = 1024;
// i2pd knows no fast or high-capacity peers (bits 6 and 7) and logs an error for each key it does not know; it
// does know the totals.
inline constexpr quint64 i2pdStatusOptions = (statusOptions & ~quint64(0xC0)) | totalsOptions;

} // namespace RCI2PControl
