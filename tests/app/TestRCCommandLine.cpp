// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCCommandLine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Checks how command-line words become an action, an output format, flags and error text, first in
// process and then by running the real executable. The in-process tests build an RCCommandLine
// through parse() and read its accessors. The last test starts the program in a stripped
// environment and compares exit code, standard output and standard error. Most tests are
// table-driven: a slot ending in _data fills rows, and the slot of the same name runs once per
// row. The metatype declarations let the two enums travel through those tables. The environment
// variable QUILLMERE_EXECUTABLE has to name the built program before the last test can pass.
Q_DECLARE_METATYPE(RCCommandLine::Action)
Q_DECLARE_METATYPE(RCCommandLine::Format)

namespace {

// Puts a program path in front, since the parser takes a full argument list; the "nothing" row
// shows that this path is not counted as a positional argument. The version and build are fixed
// here, and texts() compares against exactly these values.
RCCommandLine parse(const QStringList &options)
{
    return RCCommandLine(QStringList{QStringLiteral("/usr/bin/quillmere")} + options, QStringLiteral("1.2.3"),
                         QStringLiteral("45"));
}

} // namespace

class TestRCCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // The error column holds only a fragment that the message must contain, so wording around it
    // may change. An empty fragment is stricter: it demands that there is no error text. Values in
    // a row must follow the order and types of the columns.
    void parses_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<RCCommandLine::Action>("action");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<QString>("error");
        using A = RCCommandLine::Action;
        const auto l = [](std::initializer_list<const char *> items) {
            QStringList list;
            for (const char *item : items)
                list << QString::fromUtf8(item);
            return list;
        };
        QTest::newRow("nothing") << QStringList() << A::Run << false << QString();
        QTest::newRow("--verbose") << l({"--verbose"}) << A::Run << true << QString();
        QTest::newRow("--help") << l({"--help"}) << A::ShowHelp << false << QString();
        QTest::newRow("-h") << l({"-h"}) << A::ShowHelp << false << QString();
        QTest::newRow("--version") << l({"--version"}) << A::ShowVersion << false << QString();
        QTest::newRow("-v") << l({"-v"}) << A::ShowVersion << false << QString();
        // Help comes second here and still wins, so the choice rests on precedence and not on
        // which option is given first.
        QTest::newRow("help wins over version") << l({"--version", "--help"}) << A::ShowHelp << false << QString();
        // The parser has to know Qt's own options and which of them take a value: "xcb" belongs to
        // -platform, while -reverse stands alone. It must also read -reverse as one name, since
        // single letters would end in an unknown option as -x does. Seeing --verbose at the end
        // proves that parsing got through the whole list.
        QTest::newRow("Qt options pass") << l({"-platform", "xcb", "--style=Fusion", "-reverse", "--verbose"}) << A::Run
                                         << true << QString();
        // Without knowing that both options take a value, the parser would see "offscreen" and "x
        // y" as stray arguments and fail as it does for file.txt.
        QTest::newRow("Qt option value is not positional")
            << l({"-platform", "offscreen", "-qwindowtitle", "x y"}) << A::Run << false << QString();
        QTest::newRow("unknown long") << l({"--bogus"}) << A::Fail << false << QStringLiteral("'bogus'");
        QTest::newRow("unknown short") << l({"-x"}) << A::Fail << false << QStringLiteral("'x'");
        // Together with the row on help and version this fixes the order: an error first, then
        // help, then version.
        QTest::newRow("error wins over help")
            << l({"--help", "--nope"}) << A::Fail << false << QStringLiteral("'nope'");
        QTest::newRow("positional") << l({"file.txt"}) << A::Fail << false << QStringLiteral("'file.txt'");
        QTest::newRow("Qt option without its value")
            << l({"-platform"}) << A::Fail << false << QStringLiteral("platform");
        QTest::newRow("value given to a flag") << l({"--verbose=yes"}) << A::Fail << false << QStringLiteral("verbose");
        QTest::newRow("status") << l({"status"}) << A::ShowStatus << false << QString();
        QTest::newRow("status --json") << l({"status", "--json"}) << A::ShowStatus << false << QString();
        // The command is found wherever it stands, so options need not follow it.
        QTest::newRow("options before the command")
            << l({"--json", "--verbose", "status"}) << A::ShowStatus << true << QString();
        QTest::newRow("help wins over status") << l({"status", "--help"}) << A::ShowHelp << false << QString();
        // The option itself is known, so the message has to name the command it needs, not the
        // option as unknown.
        QTest::newRow("--json without status") << l({"--json"}) << A::Fail << false << QStringLiteral("status");
        QTest::newRow("status with more") << l({"status", "now"}) << A::Fail << false << QStringLiteral("'now'");
        QTest::newRow("status --follow --format waybar")
            << l({"status", "--follow", "--format", "waybar"}) << A::ShowStatus << false << QString();
        QTest::newRow("--follow without status") << l({"--follow"}) << A::Fail << false << QStringLiteral("status");
        QTest::newRow("--format without status")
            << l({"--format=json"}) << A::Fail << false << QStringLiteral("status");
        QTest::newRow("unknown format") << l({"status", "--format", "xml"}) << A::Fail << false
                                        << QStringLiteral("'xml'");
        QTest::newRow("format without its value")
            << l({"status", "--format"}) << A::Fail << false << QStringLiteral("format");
        // Only a contradiction fails; statusFormats_data accepts --json beside --format json.
        QTest::newRow("--json against another format")
            << l({"status", "--json", "--format", "plain"}) << A::Fail << false << QStringLiteral("--json");
        QTest::newRow("restart-router --yes")
            << l({"restart-router", "--yes"}) << A::RestartRouter << false << QString();
        // A missing --yes is no parse error. The action is still set and isConfirmed() is false,
        // which leaves the refusal to the code that carries out the command.
        QTest::newRow("shutdown-router") << l({"shutdown-router"}) << A::ShutdownRouter << false << QString();
        // With --yes present, the only thing left to object to is --now, which goes with
        // shutdown-router alone.
        QTest::newRow("--now with restart-router")
            << l({"restart-router", "--now", "--yes"}) << A::Fail << false << QStringLiteral("--now");
        QTest::newRow("--yes with status") << l({"status", "--yes"}) << A::Fail << false << QStringLiteral("--yes");
        QTest::newRow("--follow with shutdown-router")
            << l({"shutdown-router", "--follow"}) << A::Fail << false << QStringLiteral("status");
        // A near miss of "status" is refused and not completed or guessed.
        QTest::newRow("unknown command") << l({"stats"}) << A::Fail << false << QStringLiteral("'stats'");
    }

    void parses()
    {
        QFETCH(QStringList, options);
        QFETCH(RCCommandLine::Action, action);
        QFETCH(bool, verbose);
        QFETCH(QString, error);
        const RCCommandLine commandLine = parse(options);
        QCOMPARE(commandLine.action(), action);
        QCOMPARE(commandLine.isVerbose(), verbose);
        // Passing the actual message as the failure text shows what the parser said when the
        // fragment is not found.
        QVERIFY2(error.isEmpty() ? commandLine.errorText().isEmpty() : commandLine.errorText().contains(error),
                 qPrintable(commandLine.errorText()));
    }

    // --json stays what it was: the same as --format json.
    void statusFormats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<RCCommandLine::Format>("format");
        QTest::addColumn<bool>("follow");
        using F = RCCommandLine::Format;
        // Starts each list with the command, because these options fail without it; l({})
        // therefore means plain "status".
        const auto l = [](std::initializer_list<const char *> items) {
            QStringList list{QStringLiteral("status")};
            for (const char *item : items)
                list << QString::fromLatin1(item);
            return list;
        };
        QTest::newRow("default") << l({}) << F::Plain << false;
        QTest::newRow("--json") << l({"--json"}) << F::Json << false;
        QTest::newRow("--json and --format json") << l({"--json", "--format", "json"}) << F::Json << false;
        QTest::newRow("--format plain") << l({"--format", "plain"}) << F::Plain << false;
        // The word on the command line is waybar, but the enum value is Panel. The row also covers
        // the form with an equals sign.
        QTest::newRow("--format=waybar --follow") << l({"--format=waybar", "--follow"}) << F::Panel << true;
        // A repeated --format is no conflict: json followed by waybar gives Panel, whereas --json
        // with a different --format is an error.
        QTest::newRow("the last --format counts") << l({"--format", "json", "--format", "waybar"}) << F::Panel << false;
        QTest::newRow("--follow") << l({"--follow"}) << F::Plain << true;
    }

    void statusFormats()
    {
        QFETCH(QStringList, options);
        QFETCH(RCCommandLine::Format, format);
        QFETCH(bool, follow);
        const RCCommandLine commandLine = parse(options);
        QCOMPARE(commandLine.action(), RCCommandLine::Action::ShowStatus);
        QCOMPARE(commandLine.format(), format);
        // Checked on every row, so wantsJson() must agree with format() whether JSON was asked for
        // by --json, by --format json or not at all.
        QCOMPARE(commandLine.wantsJson(), format == RCCommandLine::Format::Json);
        QCOMPARE(commandLine.wantsFollow(), follow);
    }

    // Covers both flags set and both left at their default of false, a difference that the action
    // column in parses_data cannot show.
    void routerCommandOptions()
    {
        const RCCommandLine shutdown =
            parse({QStringLiteral("shutdown-router"), QStringLiteral("--now"), QStringLiteral("--yes")});
        QVERIFY(shutdown.isConfirmed() && shutdown.wantsImmediate());
        const RCCommandLine unconfirmed = parse({QStringLiteral("restart-router")});
        QVERIFY(!unconfirmed.isConfirmed() && !unconfirmed.wantsImmediate());
    }

    void texts()
    {
        const RCCommandLine commandLine = parse({});
        QCOMPARE(commandLine.versionText(), QStringLiteral("Quillmere 1.2.3 (build 45)\n"));
        QVERIFY(commandLine.helpText().startsWith(QStringLiteral("Usage: quillmere [options]\n")));
        // Looks only for the words, so the help may be reworded or reordered freely. The word
        // itself is the failure text and names what is missing.
        for (const char *option : {"--help", "--version", "--verbose", "status", "--json", "--follow", "--format",
                                   "waybar", "failure_kind", "restart-router", "shutdown-router", "--now", "--yes"})
            QVERIFY2(commandLine.helpText().contains(QLatin1String(option)), option);
    }

    // The real program, with no display to connect to: help, version and usage errors must not need one.
    void programAnswersWithoutADisplay_data()
    {
        // The out and err columns hold regular expressions. "^$" demands an empty stream, and a
        // pattern without anchors may match anywhere in the text.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The real program carries its own build's version, so the row checks the shape of the
        // line and not the numbers used in parse().
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("^Quillmere \\d+\\.\\d+\\.\\d+ \\(build \\S+\\)\\n$")
                                 << QStringLiteral("^$");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("^Usage: quillmere ")
                              << QStringLiteral("^$");
        // Without a command a usage error exits with 2; the same kind of error after status or a
        // router command exits with 3, as the last two rows show.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 2 << QStringLiteral("^$")
                                        << QStringLiteral("^quillmere: Unknown option 'frobnicate'\\.\\nTry "
                                                          "'quillmere --help' for more information\\.\\n$");
        // A script reads 2 as "no link": the status command's own errors are 3.
        QTest::newRow("status, no instance running")
            << QStringList{QStringLiteral("status")} << 3 << QStringLiteral("^$")
            << QStringLiteral("^quillmere: no Quillmere runs for this user, and Quillmere has not connected to the "
                              "router at 127\\.0\\.0\\.1:7650 yet, so its certificate is not pinned; .* Nothing was "
                              "sent to the router\\.\\n$");
        QTest::newRow("status --json, no instance running")
            << QStringList{QStringLiteral("status"), QStringLiteral("--json")} << 3 << QStringLiteral("^$")
            << QStringLiteral("not pinned");
        // A follower needs the instance: it has no poll of its own.
        QTest::newRow("status --follow, no instance running")
            << QStringList{QStringLiteral("status"), QStringLiteral("--follow")} << 3 << QStringLiteral("^$")
            << QStringLiteral("^quillmere: no Quillmere runs for this user; start it first\\n$");
        // No instance runs here either, yet the expected message is about the missing
        // confirmation.
        QTest::newRow("restart-router without --yes")
            << QStringList{QStringLiteral("restart-router")} << 3 << QStringLiteral("^$")
            << QStringLiteral("Nothing was sent; add --yes");
        QTest::newRow("shutdown-router --yes, no instance running")
            << QStringList{QStringLiteral("shutdown-router"), QStringLiteral("--yes")} << 3 << QStringLiteral("^$")
            << QStringLiteral("no Quillmere runs");
        QTest::newRow("router command with an unknown option")
            << QStringList{QStringLiteral("shutdown-router"), QStringLiteral("--force")} << 3 << QStringLiteral("^$")
            << QStringLiteral("Unknown option 'force'");
        QTest::newRow("status with an unknown option")
            << QStringList{QStringLiteral("status"), QStringLiteral("--frobnicate")} << 3 << QStringLiteral("^$")
            << QStringLiteral("^quillmere: Unknown option 'frobnicate'");
    }

    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Starts from the inherited environment so that the program can still find what it needs
        // to run, then removes or overrides what could lead it to a display, an instance or a
        // user's settings.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); // would abort if a GUI were made
        // A runtime folder of its own, where no instance runs, and a home where none ever ran.
        QTemporaryDir runtime;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QTemporaryDir home;
        env.insert(QStringLiteral("HOME"), home.path());
        // The XDG variables take precedence over HOME, so inherited values would lead the program
        // back to the real user's folders if only HOME were changed.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        // Nothing listens at this address, which keeps the program off the session bus of the
        // person running the tests.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        // Declared after the temporary folders, so it is destroyed before them and the program is
        // gone when they are deleted.
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), options);
        // Also false when the program could not be started, so a wrong path fails here and not in
        // the comparisons below.
        QVERIFY(program.waitForFinished(20000));
        // Comes before the exit code, which means nothing after a crash; an abort from a GUI being
        // created would show up here.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString stdoutText = QString::fromUtf8(program.readAllStandardOutput());
        const QString stderrText = QString::fromUtf8(program.readAllStandardError());
        // The dot in a pattern does not match a line break, so a message matched with ".*" has to
        // stay on one line.
        QVERIFY2(QRegularExpression(out).match(stdoutText).hasMatch(), qPrintable(stdoutText));
        QVERIFY2(QRegularExpression(err).match(stderrText).hasMatch(), qPrintable(stderrText));
    }
};

// Creates a QCoreApplication without a GUI, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestRCCommandLine)
#include "TestRCCommandLine.moc"
