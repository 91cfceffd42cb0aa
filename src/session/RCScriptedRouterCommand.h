// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

class RCRouter;

// A restart or shutdown asked for from the command line, under the menu's rules: only while the session is
// linked and no command is under way, and no restart where the router cannot restart itself (i2pd). The
// outcome's token is what the single-instance channel answers with; scripts read it as an exit status.
class RCScriptedRouterCommand
{
public:
    enum class Command
    {
        Restart,
        Shutdown,
        ShutdownNow,
    };

    enum class Outcome
    {
        Sent,
        // No session, or one without a link: nothing to send the command to.
        NoLink,
        // The session still carries out an earlier command.
        Busy,
        CannotRestart,
    };

    // Sends `command` to the router of `router`'s session when the rules allow it.
    static Outcome perform(RCRouter *router, Command command);

    // The outcome as one word on the wire, and back; nothing for a word it does not know.
    static QByteArray token(Outcome outcome);
    static std::optional<Outcome> outcomeOf(const QByteArray &token);
};
