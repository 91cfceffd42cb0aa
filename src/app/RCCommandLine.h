// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: --help, --version and --verbose, the `status [--follow] [--format F]`,
// `restart-router --yes` and `shutdown-router [--now] --yes` commands, plus the options Qt itself takes
// (-platform, -style, ...), which are left for the application object to read. Parsed
// before any application object exists, so --help and --version work without a display.
class RCCommandLine
{
public:
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        // Asks the running instance how its router stands, prints it and exits: no GUI is started.
        ShowStatus,
        // Ask the running instance to send a command to its router, under the menu's rules.
        RestartRouter,
        ShutdownRouter,
        Fail
    };

    // How the status command prints a report.
    enum class Format
    {
        Plain,
        Json,
        // One object per line as panel bars read it (waybar's custom module).
        Panel,
    };

    // Exit status of a command line that cannot be used, as shells and getopt-based tools use it.
    static constexpr int usageErrorStatus = 2;
    // The commands' scripts read 2 as "no link": their usage errors exit with 3, as their local errors do.
    static constexpr int statusUsageErrorStatus = 3;

    RCCommandLine(const QStringList &arguments, QString version, QString buildNumber);

    // The arguments of main(), decoded as QCoreApplication decodes them.
    static QStringList argumentsOf(int argc, char **argv);

    Action action() const { return m_action; }
    bool isVerbose() const { return m_verbose; }
    // `status --json`: the report as one JSON object rather than a line a person reads.
    bool wantsJson() const { return m_format == Format::Json; }
    Format format() const { return m_format; }
    // `status --follow`: a line at each change until stopped.
    bool wantsFollow() const { return m_follow; }
    // `--yes`: a router command is meant; without it the command only says what it would do.
    bool isConfirmed() const { return m_confirmed; }
    // `shutdown-router --now`: without the graceful wait for tunnels to end.
    bool wantsImmediate() const { return m_immediate; }
    QString programName() const { return m_programName; }
    QString errorText() const { return m_errorText; }
    QString helpText() const;
    QString versionText() const;

    // Prints the help, the version or the error and gives the exit status; nothing when the program
    // should go on and start.
    std::optional<int> finishEarly() const;

private:
    QString m_programName;
    QString m_version;
    QString m_buildNumber;
    Action m_action = Action::Run;
    bool m_verbose = false;
    Format m_format = Format::Plain;
    bool m_follow = false;
    bool m_confirmed = false;
    bool m_immediate = false;
    bool m_scriptCommand = false;
    QString m_errorText;
};
