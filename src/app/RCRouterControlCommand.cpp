// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCRouterControlCommand.h"

#include "app/RCCommandLine.h"
#include "app/RCSingleInstance.h"
#include "session/RCScriptedRouterCommand.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Carries out the router commands given on the command line. run() picks one of three commands,
// stops unless it was confirmed, passes it to the running instance through RCSingleInstance and
// turns the answer into one message and an exit status. Success goes to stdout and everything else
// to stderr, so a script can tell them apart by stream as well as by status.
void print(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int RCRouterControlCommand::run(int argc, char *argv[], const RCCommandLine &commandLine)
{
    using Command = RCScriptedRouterCommand::Command;
    using Outcome = RCScriptedRouterCommand::Outcome;
    const QByteArray program = commandLine.programName().toLocal8Bit();
    const bool restart = commandLine.action() == RCCommandLine::Action::RestartRouter;
    // Restart wins: wantsImmediate() is consulted only when the action is not a restart.
    const Command command = restart                        ? Command::Restart
                            : commandLine.wantsImmediate() ? Command::ShutdownNow
                                                           : Command::Shutdown;
    const QByteArray what = restart ? QByteArrayLiteral("restart its router gracefully")
                            : command == Command::ShutdownNow
                                ? QByteArrayLiteral("shut its router down at once")
                                : QByteArrayLiteral("shut its router down gracefully, once its tunnels have ended");
    // Checked before any Qt application or socket exists, so an unconfirmed call cannot reach the
    // running instance.
    if (!commandLine.isConfirmed()) {
        // Scripts get no prompt: they say --yes when they mean it.
        print(stderr, program + ": this would ask the running Quillmere to " + what +
                          ". Nothing was sent; add --yes to do it.\n");
        return LocalError;
    }

    QCoreApplication app(argc, argv);
    // claim() is never called on this object, so it takes no lock and cannot become the running
    // instance itself.
    RCSingleInstance instance;
    QByteArray answer;
    // Blocks without an event loop: up to 10 s to connect and then 5 s for the answer, so about 15
    // s at worst. The answer is filled only for Answered, which is why the other cases return at
    // once.
    switch (instance.requestRouterCommand(command, answer)) {
    case RCSingleInstance::Handover::Answered:
        break;
    case RCSingleInstance::Handover::NotRunning:
        print(stderr, program + ": no Quillmere runs for this user; start it first\n");
        return LocalError;
    // The request may already have been written when the wait ends, so this message does not claim
    // that nothing was sent.
    case RCSingleInstance::Handover::NoAnswer:
        print(stderr, program + ": Quillmere runs but does not answer the request; an older version does not "
                                "know it\n");
        return LocalError;
    }
    const std::optional<Outcome> outcome = RCScriptedRouterCommand::outcomeOf(answer);
    if (!outcome) {
        print(stderr, program + ": the running Quillmere answered with something unknown\n");
        return LocalError;
    }
    switch (*outcome) {
    case Outcome::Sent:
        print(stdout, restart                           ? "The router was asked to restart gracefully.\n"
                      : command == Command::ShutdownNow ? "The router was asked to shut down at once.\n"
                                                        : "The router was asked to shut down gracefully.\n");
        return Sent;
    case Outcome::NoLink:
        print(stderr, program + ": Quillmere has no link to its router; nothing was sent\n");
        return NoLink;
    case Outcome::Busy:
        print(stderr, program + ": the router still carries out an earlier restart or shutdown; nothing was sent\n");
        return Refused;
    // Shares status 1 with Busy; only the message tells the two apart.
    case Outcome::CannotRestart:
        print(stderr, program + ": i2pd cannot restart itself over I2PControl; restart it with its service "
                                "manager (for instance systemctl restart i2pd). Nothing was sent\n");
        return Refused;
    }
    // Reached only by an outcome that has no case above; it then counts as a local error, not as
    // success.
    return LocalError;
}
