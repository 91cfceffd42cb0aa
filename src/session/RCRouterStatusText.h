// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCRouterProcessFinder.h"
#include "session/RCBannerStyle.h"
#include "session/RCRouterKindDetector.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

class RCError;
class RCRouterInfo;

// What the banner says about a router's latest answer or its last error: a text and the banner's style.
// The Java router has a table of network states and a status sentence; i2pd numbers its states its own way,
// and renumbered them in version 2.49, so its codes are read by the version that sent them.
class RCRouterStatusText
{
public:
    struct Message
    {
        // The string-table key of the text; empty when the text is the router's or the error's own words.
        QString key;
        // Nothing: no banner. The style still counts then, for the banner's icon.
        std::optional<QString> text;
        RCBannerStyle style = RCBannerStyle::Information;
    };

    // What the router's status code (and, for the Java router, its status sentence) says; without a text when
    // all is well. The network's health adds what the peers and the uptime say.
    static Message messageForStatus(RCRouterKind kind, const std::optional<QString> &version, qint64 netStatus,
                                    const std::optional<QString> &routerStatus);
    // The banner for the error that keeps the session from the router.
    static Message messageForError(const RCError &error);
    // Nothing listened at a local endpoint and a look at the processes found this: a router whose I2PControl
    // is off (what to switch on, and where), or none at all. Nothing for a router whose I2PControl is on.
    static std::optional<Message> messageForLocalRouter(const std::optional<RCRouterProcessFinder::Router> &router);
    // The same in a few words, for the tray's tooltip and a notification's title ("I2PControl is off in i2pd");
    // nothing where the banner has nothing to say.
    static std::optional<QString> wordsForLocalRouter(const std::optional<RCRouterProcessFinder::Router> &router);
    // What a user copies to switch I2PControl on: for i2pd the lines for its configuration file under a comment
    // that names the file and the restart, for the Java router the address of its console's WebApps page.
    // Nothing unless a router runs with I2PControl off.
    static std::optional<QString> controlSwitchText(const std::optional<RCRouterProcessFinder::Router> &router);
    // The router's own message with a caution after it, when it takes its stock password from afar.
    static Message withStockPasswordCaution(Message message);
    // The message with a caution after it, when another user of this computer holds the endpoint's port.
    static Message withForeignEndpointCaution(Message message);
    // A refused password: the stored one or the stock one, and when the next try is due if that is a while.
    static Message messageForRefusedPassword(bool storedPassword, const std::optional<QDateTime> &nextTry,
                                             const QDateTime &now = QDateTime::currentDateTimeUtc());

    // A graceful restart or shutdown under way: the transit tunnels it waits for, when the router counts them,
    // and the time since it was asked for ("Shutting down: 12 transit tunnels left, 1:05 elapsed.").
    static Message messageForGracefulCommand(bool restart, std::optional<qint64> transitTunnels, qint64 elapsedSeconds);
    // "1:05", "12:00", "1:02:03".
    static QString elapsedText(qint64 seconds);

    // i2pd's code under the numbering of the version that sent it. A version that does not read as one, or a
    // code that version does not have, gives the neutral unknown-status text rather than another code's.
    static Message i2pdNetworkStatus(const std::optional<QString> &version, qint64 netStatus);
    // The Java router's network state; nothing for a code outside its table.
    static std::optional<QString> javaNetworkStatusKey(qint64 status);

    // "2.45.1" as {2, 45, 1}; nothing unless the text is two or three dot-separated numbers.
    static std::optional<std::array<int, 3>> parseVersion(const QString &version);
};
