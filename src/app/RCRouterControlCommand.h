// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCCommandLine;

// `quillmere restart-router` and `quillmere shutdown-router [--now]`: asks the running instance to send the
// command to its router, as its menu would. Without --yes it sends nothing and says what it would do. A core
// application only: scripts run it without a display.
class RCRouterControlCommand
{
public:
    enum ExitStatus
    {
        Sent = 0,
        // The menu's rules refuse it now: the router cannot restart itself, or a command is under way.
        Refused = 1,
        NoLink = 2,
        // A usage error, no --yes, or no answer from a running Quillmere.
        LocalError = 3,
    };

    static int run(int argc, char *argv[], const RCCommandLine &commandLine);
};
