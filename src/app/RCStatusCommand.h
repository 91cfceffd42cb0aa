// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCCommandLine;

// `quillmere status`: asks the running instance and prints its answer, once or at each change. A core
// application only, so it runs where there is no display, and it leaves the log files to the instance that runs.
class RCStatusCommand
{
public:
    // The command's exit status (see RCStatusReport::ExitStatus); a follower stopped by SIGINT or SIGTERM ends
    // with 0, one whose instance ended with 3.
    static int run(int argc, char *argv[], const RCCommandLine &commandLine);
};
