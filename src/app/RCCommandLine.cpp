// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

// Options that QGuiApplication, QApplication and the platform plugins consume themselves. They stay in
// the argument list for the application object; here they are only recognised and skipped.
const char *const qtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowtitle",
    "qwindowicon",
    "geometry",
    "title",
    "icon",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// These take no value, so the argument after one of them is parsed on its own; in the list above
// it would be swallowed as the value.
const char *const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The size is passed along and the text is never a format string, so a '%' in it prints as it is.
void write(std::FILE *stream, const QString &text)
{
    // The locale's encoding, the counterpart of the decoding in argumentsOf().
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed at once, so the text does not wait in the stream's buffer while the caller goes on
    // to exit.
    std::fflush(stream);
}

} // namespace

// Parses and checks everything in one pass. The first problem sets Action::Fail with its text and
// returns, which leaves the members not yet reached at their defaults; finishEarly() reports it
// later. The program name is the last part of the path, so "/usr/bin/quillmere" gives "quillmere".
RCCommandLine::RCCommandLine(const QStringList &arguments, QString version, QString buildNumber)
    : m_programName(QFileInfo(arguments.value(0)).fileName())
    , m_version(std::move(version))
    , m_buildNumber(std::move(buildNumber))
{
    // value(0) of an empty list is an empty string, and so is the file name of an empty path; the
    // usage and error texts still need a name.
    if (m_programName.isEmpty())
        m_programName = QStringLiteral("quillmere");

    QCommandLineParser parser;
    // Qt's own options have one dash and long names ("-platform xcb"); "-h" and "-v" still work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption follow(QStringLiteral("follow"));
    // The third argument, the value's name, is what makes the option take a value. Without it
    // "--format json" would leave "json" behind as a positional argument.
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("format"));
    parser.addOption(help);
    parser.addOption(json);
    parser.addOption(follow);
    parser.addOption(format);
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption now(QStringLiteral("now"));
    parser.addOption(yes);
    parser.addOption(now);
    parser.addOption(versionOption);
    parser.addOption(verbose);
    // Here too the value name matters: "-platform xcb" must consume "xcb", or the check of
    // positional arguments below would reject it.
    for (const char *name : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : qtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // The same three words are compared again after parsing; a new command has to be added in both
    // places.
    const QStringList commands{QStringLiteral("status"), QStringLiteral("restart-router"),
                               QStringLiteral("shutdown-router")};
    // Looked up in the raw arguments because the parser may fail before it yields positional ones.
    // "status --bogus" stops at parse() below, yet finishEarly() must already know to give the
    // commands' exit status.
    for (const QString &argument : arguments.mid(1))
        m_scriptCommand = m_scriptCommand || commands.contains(argument);
    // The parser takes the first entry for the program's name and expects at least that one, so an
    // empty list gets it added.
    QStringList withProgram = arguments;
    if (withProgram.isEmpty())
        withProgram << m_programName;
    // parse() only reports a failure, whereas process() would print and exit by itself and needs
    // an application object.
    if (!parser.parse(withProgram)) {
        m_action = Action::Fail;
        m_errorText = parser.errorText();
        return;
    }
    // Options may stand before or after the command, since only what is left over counts. With
    // nothing left, value(0) is empty and none of the three commands matches.
    const QStringList positional = parser.positionalArguments();
    const bool status = positional.value(0) == QLatin1String("status");
    const bool restart = positional.value(0) == QLatin1String("restart-router");
    const bool shutdown = positional.value(0) == QLatin1String("shutdown-router");
    const bool command = status || restart || shutdown;
    // A command uses up one positional argument; without one there may be none. The text names the
    // first surplus argument: "status foo" and a bare "foo" both report 'foo'.
    if (positional.size() > (command ? 1 : 0)) {
        m_action = Action::Fail;
        m_errorText = QStringLiteral("Unexpected argument '%1'.").arg(positional.value(command ? 1 : 0));
        return;
    }
    // The checks from here on reject an option given without its command rather than ignoring it,
    // so a mistyped line does not start the program.
    if (parser.isSet(yes) && !restart && !shutdown) {
        m_action = Action::Fail;
        m_errorText = QStringLiteral("--yes goes with the restart-router and shutdown-router commands.");
        return;
    }
    // Narrower than --yes: "restart-router --now --yes" passes the check above and fails here.
    if (parser.isSet(now) && !shutdown) {
        m_action = Action::Fail;
        m_errorText = QStringLiteral("--now goes with the shutdown-router command.");
        return;
    }
    // A router command without --yes is no usage error at this point; the action stays valid and
    // isConfirmed() tells the caller that it was not given.
    m_confirmed = parser.isSet(yes);
    m_immediate = parser.isSet(now);
    // Pointers, so that the list does not copy the options; names().constFirst() supplies the name
    // for the error text, as in "--follow goes with the status command."
    for (const QCommandLineOption *option : {&json, &follow, &format}) {
        if (parser.isSet(*option) && !status) {
            m_action = Action::Fail;
            m_errorText = QStringLiteral("--%1 goes with the status command.").arg(option->names().constFirst());
            return;
        }
    }
    m_follow = parser.isSet(follow);
    if (parser.isSet(format)) {
        const QStringList values = parser.values(format);
        // The last value wins when the option is repeated: "--format plain --format json" gives
        // Json. The list cannot be empty here, as the option is set and the parser refuses it
        // without a value.
        const QString value = values.constLast();
        if (value == QLatin1String("plain")) {
            m_format = Format::Plain;
        } else if (value == QLatin1String("json")) {
            m_format = Format::Json;
        } else if (value == QLatin1String("waybar")) {
            m_format = Format::Panel;
        } else {
            m_action = Action::Fail;
            m_errorText = QStringLiteral("Unknown format '%1'; plain, json or waybar.").arg(value);
            return;
        }
        // --json repeats what --format json says, so that pair is accepted; "--json --format
        // plain" contradicts itself and fails, in whichever order the two are written.
        if (parser.isSet(json) && m_format != Format::Json) {
            m_action = Action::Fail;
            m_errorText = QStringLiteral("--json and --format %1 ask for different forms.").arg(value);
            return;
        }
    } else if (parser.isSet(json)) {
        m_format = Format::Json;
    }
    m_verbose = parser.isSet(verbose);
    // Without a command m_action keeps its default, Action::Run.
    if (status)
        m_action = Action::ShowStatus;
    else if (restart)
        m_action = Action::RestartRouter;
    else if (shutdown)
        m_action = Action::ShutdownRouter;
    // Set last, so help and version override a command: "status --help" prints the help. Help wins
    // when both are given. The checks above still come first, so "--help foo" is an error.
    if (parser.isSet(help))
        m_action = Action::ShowHelp;
    else if (parser.isSet(versionOption))
        m_action = Action::ShowVersion;
}

// Needs no application object, so it can run before one exists. The order is kept, which leaves
// the program's path at index 0, where the constructor looks for it.
QStringList RCCommandLine::argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The single arg() fills in each %1, so all the usage lines show the name the program was started
// by. A marker with another number would stay in the text as it is.
QString RCCommandLine::helpText() const
{
    return QStringLiteral("Usage: %1 [options]\n"
                          "       %1 status [--follow] [--format plain|json|waybar] [--json]\n"
                          "       %1 restart-router --yes\n"
                          "       %1 shutdown-router [--now] --yes\n"
                          "Quillmere watches over an I2P router from the system tray.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Show this help and exit.\n"
                          "  -v, --version  Show the version and build number and exit.\n"
                          "  --verbose      Also write Debug lines to standard error, for bug reports.\n"
                          "                 The log files keep their usual level.\n"
                          "\n"
                          "Commands:\n"
                          "  status         Ask the running Quillmere how its router stands and print one\n"
                          "                 line; needs no display. Exit status: 0 linked and the I2P\n"
                          "                 network OK, 1 linked but the network not OK (joining,\n"
                          "                 firewalled, no peers...), 2 no link to the router, 3 usage\n"
                          "                 or local error. Without a running Quillmere it asks the\n"
                          "                 router once itself (same settings, password and pinned\n"
                          "                 certificate; it stores nothing, and a router never pinned\n"
                          "                 is not asked: exit 3).\n"
                          "  --json         With status: print one JSON object instead (fields: format,\n"
                          "                 time, state, address, health, health_text, router_kind,\n"
                          "                 router_version, uptime, rate_in, rate_out, rate_time,\n"
                          "                 received_bytes, sent_bytes, peers, tunnels, failure_kind,\n"
                          "                 failure_text; see the manual page). The same as\n"
                          "                 --format json.\n"
                          "  --format F     With status: plain (the default), json, or waybar: one\n"
                          "                 object with text, tooltip, class and alt, as waybar's\n"
                          "                 custom module reads it with \"return-type\": \"json\".\n"
                          "  --follow       With status: print a line at once and another at each\n"
                          "                 change (at most one per sample), until stopped. Ends with\n"
                          "                 0 on SIGINT or SIGTERM, 3 when Quillmere ends or does not\n"
                          "                 answer.\n"
                          "  restart-router Ask the running Quillmere to restart its router gracefully, as\n"
                          "                 its menu does; i2pd cannot restart itself and is refused.\n"
                          "  shutdown-router\n"
                          "                 Ask the running Quillmere to shut its router down, gracefully\n"
                          "                 (tunnels end first, up to some minutes) or with --now at once.\n"
                          "  --yes          With restart-router or shutdown-router: do it. Without it the\n"
                          "                 command only says what it would do and exits with 3.\n"
                          "                 Exit status of both: 0 sent to the router, 1 refused (the\n"
                          "                 router cannot restart, or a command is under way), 2 no link\n"
                          "                 to the router, 3 usage error, no --yes or no Quillmere running.\n"
                          "\n"
                          "Qt's own options, such as -platform or -style, are accepted as well.\n"
                          "Preferences: ~/.config/Quillmere. Logs: ~/.local/state/Quillmere/Logs.\n")
        .arg(m_programName);
}

QString RCCommandLine::versionText() const
{
    // Both values go into one arg() call, which replaces the markers in a single pass; with two
    // chained calls, a "%2" inside the version would be replaced as well.
    return QStringLiteral("Quillmere %1 (build %2)\n").arg(m_version, m_buildNumber);
}

// An empty result means go on, not success: it also covers the status and router commands, so the
// caller still has to look at action().
std::optional<int> RCCommandLine::finishEarly() const
{
    switch (m_action) {
    case Action::Run:
    case Action::ShowStatus:
    case Action::RestartRouter:
    case Action::ShutdownRouter:
        return std::nullopt;
    case Action::ShowHelp:
        write(stdout, helpText());
        return 0;
    case Action::ShowVersion:
        write(stdout, versionText());
        return 0;
    case Action::Fail:
        // Errors go to standard error, which keeps standard output free for what a script reads.
        write(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(m_programName, m_errorText));
        // "quillmere --bogus" ends with 2, "quillmere status --bogus" with 3.
        return m_scriptCommand ? statusUsageErrorStatus : usageErrorStatus;
    }
    // Each enumerator returns above; this is for a value outside the enumeration and for the
    // compiler, which allows for one.
    return std::nullopt;
}
