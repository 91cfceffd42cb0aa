// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCStatusCommand.h"

#include "app/RCCommandLine.h"
#include "app/RCSingleInstance.h"
#include "app/RCUnixSignalWatcher.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCRenamedServiceCredentialStore.h"
#include "session/RCOneShotStatusPoll.h"
#include "session/RCStatusReport.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <cstdio>
#include <optional>

namespace {

// Runs the status command: it asks the running instance for its report, checks the answer, writes
// it to stdout in the chosen format and sends diagnostics to stderr. A single request falls back
// to a poll of its own when no instance runs; following ends with LocalError instead. In follow
// mode the first answer and the later lines go through one FollowPrinter, and the event loop runs
// until the connection ends, a line is no report or a termination signal arrives. The exit status
// comes from the report for a single request, and is 0 or LocalError for a follower.
void print(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // On a pipe stdout is buffered in blocks; without the flush a follower's line could wait there
    // long after the change it tells of.
    std::fflush(stream);
}

// Bytes that do not parse, an empty answer, a top level that is an array and an object that
// RCStatusReport rejects all give nullopt, so callers need one test only.
std::optional<QJsonObject> reportFrom(const QByteArray &answer)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !RCStatusReport::isValid(document.object()))
        return std::nullopt;
    return document.object();
}

// The result carries no newline of its own from the compact JSON forms; whoever prints it appends
// one, which keeps a JSON report on a single line.
QByteArray lineOf(const QJsonObject &report, RCCommandLine::Format format)
{
    switch (format) {
    // Plain leaves the switch for the return below it. Without a default label the compiler can
    // point out a format added to the enum but not handled here.
    case RCCommandLine::Format::Plain:
        break;
    case RCCommandLine::Format::Json:
        return QJsonDocument(report).toJson(QJsonDocument::Compact);
    case RCCommandLine::Format::Panel:
        return QJsonDocument(RCStatusReport::panelObject(report)).toJson(QJsonDocument::Compact);
    }
    return RCStatusReport::plainText(report).toUtf8();
}

// Prints the reports a follower gets, each only when it tells something the last printed did not.
class FollowPrinter
{
public:
    explicit FollowPrinter(RCCommandLine::Format format)
        : m_format(format)
    {
    }

    // False when `answer` is no report.
    bool take(const QByteArray &answer)
    {
        const std::optional<QJsonObject> report = reportFrom(answer);
        if (!report)
            return false;
        const QByteArray line = lineOf(*report, m_format);
        // The JSON form carries the time of reading, which always changes; the other forms show what they show.
        const bool same = m_format == RCCommandLine::Format::Json
                              ? m_last && RCStatusReport::tellsTheSame(*report, *m_last)
                              : line == m_lastLine;
        // A repeat still returns true, since the result tells whether the answer was a report, not
        // whether it was printed. Plain lines A, A, B, A print as A, B, A: only the last printed
        // one counts.
        if (same)
            return true;
        // Both are kept whatever the format: the JSON comparison reads m_last, the other two read
        // m_lastLine.
        m_last = report;
        m_lastLine = line;
        print(stdout, line + '\n');
        return true;
    }

private:
    RCCommandLine::Format m_format;
    std::optional<QJsonObject> m_last;
    QByteArray m_lastLine;
};

// Meant for outcomes other than Answered. It returns LocalError in each case, so a caller can hand
// the result straight on as its exit status; `following` changes only the wording for an instance
// that runs.
int handoverError(RCSingleInstance::Handover handover, const QByteArray &program, bool following = false)
{
    if (handover == RCSingleInstance::Handover::NotRunning)
        print(stderr, program + ": no Quillmere runs for this user; start it first\n");
    else if (following)
        print(stderr, program + ": Quillmere runs but does not answer the follow request: it may already serve " +
                          QByteArray::number(RCSingleInstance::maximumFollowers) +
                          " followers, hang, or be an older version that does not know it\n");
    else
        print(stderr, program + ": Quillmere runs but does not answer the status request; an older version "
                                "does not know it\n");
    return RCStatusReport::LocalError;
}

// No instance runs: one poll of this command's own, under the same preferences, password, pin and rules.
std::optional<QJsonObject> pollOnce(const QByteArray &program, bool verbose)
{
    // The session's progress lines are for the log of a running instance; a script reads only what went wrong.
    if (!verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("quillmere.*.debug=false\nquillmere.*.info=false"));
    // These objects are destroyed in reverse order: the poll first, then the credential stores and
    // the preferences it was given. Keep the poll last.
    RCPreferences preferences;
    RCKeychainCredentialStore keychain;
    RCRenamedServiceCredentialStore demoKeychain(keychain, RCApplicationIdentifier,
                                                 RCRenamedServiceCredentialStore::demoService);
    // Only the exact value 1 selects the demo store; an unset variable, 0 or true leaves the plain
    // keychain.
    const bool demo =
        qEnvironmentVariable(RCRenamedServiceCredentialStore::demoEnvironmentVariable) == QLatin1String("1");
    // The two addresses have different types, so one is cast to the base class to give the
    // conditional a common type.
    RCCredentialStore *credentialStore = demo ? static_cast<RCCredentialStore *>(&demoKeychain) : &keychain;
    RCOneShotStatusPoll poll(preferences,
                             QDir(RCRouterConnectionSettingsDatabase::applicationSupportDir())
                                 .filePath(RCRouterConnectionSettingsDatabase::fileName),
                             credentialStore);
    RCOneShotStatusPoll::Result result = poll.run();
    // The reason for a missing report is printed here; run() then adds no message and just returns
    // LocalError.
    if (!result.report)
        print(stderr, program + ": no Quillmere runs for this user, and " + result.refusal.toUtf8() + '\n');
    return result.report;
}

int follow(QCoreApplication &app, const RCCommandLine &commandLine, const QByteArray &program)
{
    // Its constructor releases the signals that run() held back. One that arrives before the loop
    // starts waits as a byte in the watcher's socket pair, and is read once exec() runs with the
    // connection below in place.
    RCUnixSignalWatcher signalWatcher;
    RCSingleInstance instance;
    QLocalSocket socket;
    QByteArray first;
    if (const auto handover = instance.startFollowing(socket, first); handover != RCSingleInstance::Handover::Answered)
        return handoverError(handover, program, true);
    FollowPrinter printer(commandLine.format());
    if (!printer.take(first)) {
        print(stderr, program + ": the running Quillmere answered with something that is no status report\n");
        return RCStatusReport::LocalError;
    }
    bool failed = false;
    // Shared by the handlers and the direct call below. It takes whole lines only; a partial one
    // stays in the socket's buffer until its newline comes.
    const auto readLines = [&] {
        while (!failed && socket.canReadLine()) {
            // The extra byte is for the newline: an answer of exactly maximumAnswerSize bytes is
            // still read whole, and chop(1) removes just the line end.
            QByteArray line = socket.readLine(RCSingleInstance::maximumAnswerSize + 1);
            line.chop(1);
            failed = !printer.take(line);
        }
        // A full buffer without a whole line holds no report of ours.
        failed = failed || socket.bytesAvailable() >= RCSingleInstance::maximumAnswerSize;
        if (failed) {
            print(stderr, program + ": the running Quillmere sent something that is no status report\n");
            app.exit(RCStatusReport::LocalError);
        }
    };
    QObject::connect(&socket, &QLocalSocket::readyRead, &app, readLines);
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, [&] {
        // Lines that arrived just before the connection closed are printed first. If one of them
        // is bad, its message and exit are already made, so the message about the end is left out.
        readLines();
        if (failed)
            return;
        print(stderr, program + ": Quillmere ended\n");
        app.exit(RCStatusReport::LocalError);
    });
    QObject::connect(&signalWatcher, &RCUnixSignalWatcher::terminationRequested, &app, [&app] { app.exit(0); });
    // Leaving closes the socket, which is no news of the instance; the handlers above must not hear of it, as
    // what they use ends with this function.
    const auto quiet = qScopeGuard([&] { QObject::disconnect(&socket, nullptr, &app, nullptr); });
    // Lines that came with the first.
    readLines();
    // app.exit() has no effect before exec() starts, so a failure in the direct call above must be
    // turned into a return here.
    if (failed)
        return RCStatusReport::LocalError;
    // A connection that closed before the handlers were connected sends no further signal;
    // entering the loop then would leave nothing but a termination signal to end it.
    if (socket.state() != QLocalSocket::ConnectedState) {
        print(stderr, program + ": Quillmere ended\n");
        return RCStatusReport::LocalError;
    }
    return QCoreApplication::exec();
}

} // namespace

int RCStatusCommand::run(int argc, char *argv[], const RCCommandLine &commandLine)
{
    // A follower ends in order on Ctrl+C or a panel bar's SIGTERM; held back until its watcher exists.
    if (commandLine.wantsFollow())
        RCUnixSignalWatcher::blockTerminationSignals();
    // Created after the mask is set, because threads inherit the signal mask of the thread that
    // starts them.
    QCoreApplication app(argc, argv);
    const QByteArray program = commandLine.programName().toLocal8Bit();
    if (commandLine.wantsFollow())
        return follow(app, commandLine, program);

    RCSingleInstance instance;
    QByteArray answer;
    const auto handover = instance.requestStatus(answer);
    // Only a missing instance leads to a poll of our own. One that runs but does not answer is
    // reported as an error, so this command does not poll beside it.
    if (handover == RCSingleInstance::Handover::NotRunning) {
        const std::optional<QJsonObject> polled = pollOnce(program, commandLine.isVerbose());
        if (!polled)
            return RCStatusReport::LocalError;
        print(stdout, lineOf(*polled, commandLine.format()) + '\n');
        return RCStatusReport::exitStatus(*polled);
    }
    if (handover != RCSingleInstance::Handover::Answered)
        return handoverError(handover, program);
    const std::optional<QJsonObject> report = reportFrom(answer);
    if (!report) {
        print(stderr, program + ": the running Quillmere answered with something that is no status report\n");
        return RCStatusReport::LocalError;
    }
    print(stdout, lineOf(*report, commandLine.format()) + '\n');
    return RCStatusReport::exitStatus(*report);
}
