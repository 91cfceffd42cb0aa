// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCScriptedRouterCommand.h"

#include "session/RCRouter.h"

#include <QLoggingCategory>

// Puts a restart or shutdown from the command line to a session and names the outcome in one word.
// perform checks the link first, then whether a command is under way, then whether a restart is
// possible, and reports the first obstacle it meets. token and outcomeOf turn an outcome into its
// word and back.
Q_LOGGING_CATEGORY(lcScriptedCommand, "quillmere.session.command")

RCScriptedRouterCommand::Outcome RCScriptedRouterCommand::perform(RCRouter *router, Command command)
{
    if (!router || !router->isActive())
        return Outcome::NoLink;
    if (!router->acceptsCommands())
        return Outcome::Busy;
    switch (command) {
    case Command::Restart:
        if (!router->canRestartRouter())
            return Outcome::CannotRestart;
        qCInfo(lcScriptedCommand, "Restart asked for from the command line");
        router->restartRouterGracefully(true);
        break;
    case Command::Shutdown:
    case Command::ShutdownNow:
        qCInfo(lcScriptedCommand, "Shutdown%s asked for from the command line",
               command == Command::ShutdownNow ? " at once" : "");
        // One flag tells the two commands apart: true waits for a graceful end, false is for
        // ShutdownNow.
        router->shutdownRouterGracefully(command == Command::Shutdown);
        break;
    }
    // Means the command was handed to the session, not that the router has carried it out.
    return Outcome::Sent;
}

QByteArray RCScriptedRouterCommand::token(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Sent:
        return QByteArrayLiteral("sent");
    case Outcome::NoLink:
        return QByteArrayLiteral("no-link");
    case Outcome::Busy:
        return QByteArrayLiteral("busy");
    case Outcome::CannotRestart:
        break;
    }
    return QByteArrayLiteral("cannot-restart");
}

std::optional<RCScriptedRouterCommand::Outcome> RCScriptedRouterCommand::outcomeOf(const QByteArray &token)
{
    // Searches by way of token, so each word is spelled in one place. An outcome left out of this
    // list would not be recognized.
    for (const Outcome outcome : {Outcome::Sent, Outcome::NoLink, Outcome::Busy, Outcome::CannotRestart}) {
        if (RCScriptedRouterCommand::token(outcome) == token)
            return outcome;
    }
    return std::nullopt;
}
