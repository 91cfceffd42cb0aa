// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCLogging.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// Runs RCLogging as a whole and compares what arrives in its log file and on standard error. Each
// slot logs into a temporary folder of its own, reads the output back and strips the line heads,
// so that only labels and text are compared. Info lines may still be queued when a call returns. A
// slot therefore either logs an Error last, which brings everything before it into the file, or
// destroys the RCLogging object before it reads.
Q_LOGGING_CATEGORY(lcTest, "quillmere.test")
Q_LOGGING_CATEGORY(lcQtInternal, "qt.test")

namespace {

// The folder must outlive the RCLogging object, since QTemporaryDir deletes it when destroyed. The
// slots therefore declare it first, which makes it go last.
RCLogging::Options fileOnly(const QTemporaryDir &dir)
{
    RCLogging::Options options;
    options.systemLog = false;
    options.console = false;
    options.logDirectory = dir.path().toStdString();
    // The prefix sets the log files apart from stderr.txt, which some slots put in the same
    // folder.
    options.logFilePrefix = "test";
    return options;
}

// A file that cannot be opened gives an empty list, so it shows up as a failed comparison in the
// caller. Empty parts are skipped, which keeps the final newline from adding an entry.
QStringList readLines(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The level label is not part of the head: "2015/03/07 14:05:09:042 app[12:1a] [Error] boom"
// becomes "[Error] boom". A line without a proper head is kept and marked, so that a broken or
// split line fails the comparison instead of vanishing.
QStringList messages(const QStringList &lines)
{
    // Strips "<date> <time> <name>[<pid>:<tid>] ".
    static const QRegularExpression head(
        QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d:\d{3} \S+\[\d+:[0-9a-f]+\] )"));
    QStringList result;
    for (const QString &line : lines) {
        const auto match = head.match(line);
        // The pattern is anchored at the start of the line, so the length of the match is also the
        // position where the message begins.
        result << (match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("MALFORMED: ") + line);
    }
    return result;
}

} // namespace

class TestRCLogging : public QObject
{
    Q_OBJECT

private slots:
    // The Error call must return only once its own line and the 501 lines logged before it are in
    // the file, in the order of the calls.
    void errorLineIsWrittenBeforeTheCallReturns()
    {
        QTemporaryDir dir;
        RCLogging logging(fileOnly(dir));
        QStringList expected;
        for (int i = 0; i < 500; ++i) {
            logging.log(RCLogging::Info, QStringLiteral("info %1").arg(i));
            expected << QStringLiteral("info %1").arg(i);
        }
        logging.log(RCLogging::Warning, std::string_view("careful"));
        logging.log(RCLogging::Error, std::string_view("boom"));
        expected << QStringLiteral("[Warning] careful") << QStringLiteral("[Error] boom");
        // Read at once, while the facility still runs: nothing may be missing or out of order.
        QCOMPARE(messages(readLines(logging.currentLogFilePath())), expected);
    }

    void dropsMessagesOutsideTheThreshold()
    {
        QTemporaryDir dir;
        RCLogging logging(fileOnly(dir));
        logging.log(RCLogging::Debug, std::string_view("debug"));
        logging.log(RCLogging::Verbose, std::string_view("verbose"));
        // The Error also brings earlier lines to the file, so a Debug or Verbose line wrongly let
        // through would show up ahead of it.
        logging.log(RCLogging::Error, std::string_view("only this"));
        QCOMPARE(messages(readLines(logging.currentLogFilePath())), QStringList{QStringLiteral("[Error] only this")});
    }

    void writesQueuedLinesWhenDestroyed()
    {
        QTemporaryDir dir;
        std::filesystem::path path;
        {
            RCLogging logging(fileOnly(dir));
            logging.log(RCLogging::Error, std::string_view("first"));
            // The path has to be taken while the object lives. The Error before it makes sure that
            // a file is in use by then.
            path = logging.currentLogFilePath();
            for (int i = 0; i < 2000; ++i)
                logging.log(RCLogging::Info, std::string_view("queued"));
        }
        const QStringList lines = readLines(path);
        // One Error and 2000 Info lines: the destructor at the end of the block must have written
        // the whole queue.
        QCOMPARE(lines.size(), 2001);
        // The bracket that closes the head stands directly before the text, which shows that the
        // last line is complete and carries no label.
        QVERIFY(lines.last().endsWith(QStringLiteral("] queued")));
    }

    // A start that only hands over to the running instance keeps its lines out of that instance's files.
    void heldFileOutputIsWrittenOnlyWhenReleased_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("released") << QStringLiteral("release")
                                  << QStringList{QStringLiteral("==="), QStringLiteral("after")};
        // The empty list stands for no file at all, not for an empty file.
        QTest::newRow("discarded") << QStringLiteral("discard") << QStringList();
        // An Error ends the hold by itself, and the line held before it comes out first.
        QTest::newRow("an error releases")
            << QStringLiteral("error") << QStringList{QStringLiteral("==="), QStringLiteral("[Error] failed")};
    }

    void heldFileOutputIsWrittenOnlyWhenReleased()
    {
        QFETCH(QString, ending);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        {
            RCLogging::Options options = fileOnly(dir);
            options.holdFileOutput = true;
            RCLogging logging(options);
            // Logged while the output is held. It must be kept for a later release, not dropped.
            logging.log(RCLogging::Info, std::string_view("==="));
            if (ending == QStringLiteral("release")) {
                logging.releaseFileOutput();
                logging.log(RCLogging::Info, std::string_view("after"));
            } else if (ending == QStringLiteral("discard")) {
                logging.discardFileOutput();
                logging.log(RCLogging::Info, std::string_view("after"));
                // Nothing opens the files later either.
                logging.releaseFileOutput();
            } else {
                logging.log(RCLogging::Error, std::string_view("failed"));
            }
        }
        // The block above has destroyed the logging object, so whatever it had queued is on disk
        // before the folder is listed.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        if (expected.isEmpty()) {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
            // Returning here also keeps files.first() below from being called on an empty list.
            return;
        }
        QCOMPARE(files.size(), 1);
        QCOMPARE(messages(readLines(QDir(dir.path()).filePath(files.first()).toStdString())), expected);
    }

    void routesQtCategoriesByLevel()
    {
        QTemporaryDir dir;
        // Held by pointer so that the object can be destroyed in the middle of the slot, with the
        // message handler still installed.
        auto logging = std::make_unique<RCLogging>(fileOnly(dir));
        logging->installQtMessageHandler();
        // Debug lies outside the file's threshold, so the expected list has no entry for this
        // line.
        qCDebug(lcTest) << "never";
        qCInfo(lcTest).noquote() << "info";
        qCWarning(lcTest).noquote() << "warning";
        qCCritical(lcTest).noquote() << "critical";
        // Reading at once works because qCCritical is logged as an Error, which is written before
        // the call returns.
        QCOMPARE(messages(readLines(logging->currentLogFilePath())),
                 (QStringList{QStringLiteral("info"), QStringLiteral("[Warning] warning"),
                              QStringLiteral("[Error] critical")}));
        // Destruction must take the handler out again. Nothing is compared afterwards: the next
        // message only has to get through without reaching the destroyed object.
        logging.reset();
        qCWarning(lcTest) << "after the facility is gone, Qt's default handler takes over";
    }

    // --verbose: Debug lines, ours and those of the core's categories, reach standard error; the file
    // keeps the threshold, and Qt's own debug categories stay quiet.
    void verboseConsoleTakesDebugLinesTheFileDoesNot()
    {
        QTemporaryDir dir;
        const QString stderrPath = dir.filePath(QStringLiteral("stderr.txt"));
        // Text already buffered belongs to the real standard error and must leave before the
        // descriptor is switched.
        std::fflush(stderr);
        // Keeps a second descriptor for the real standard error, so that it can be put back after
        // the capture. Switching the descriptor itself catches both stdio output and direct
        // writes.
        const int savedStderr = ::dup(STDERR_FILENO);
        const int capture = ::open(QFile::encodeName(stderrPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(savedStderr >= 0 && capture >= 0);
        ::dup2(capture, STDERR_FILENO);
        ::close(capture);
        {
            // The object lives only in this block, so its queued lines are written while standard
            // error still points at the capture file.
            RCLogging::Options options = fileOnly(dir);
            options.console = true;
            options.verboseConsole = true;
            RCLogging logging(options);
            logging.installQtMessageHandler();
            logging.log(RCLogging::Debug, std::string_view("direct debug"));
            // The verbose console goes as far as Debug, so a Verbose line reaches neither output.
            logging.log(RCLogging::Verbose, std::string_view("never verbose"));
            qCDebug(lcTest).noquote() << "category debug";
            qCDebug(lcQtInternal).noquote() << "qt internal debug";
            logging.log(RCLogging::Info, std::string_view("info"));
        }
        // Flushed before the descriptor is switched back, or buffered lines would go to the real
        // standard error and be missing from the capture.
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);

        QFile stderrFile(stderrPath);
        QVERIFY(stderrFile.open(QIODevice::ReadOnly));
        const QStringList console =
            messages(QString::fromUtf8(stderrFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        QCOMPARE(console, (QStringList{QStringLiteral("[Debug] direct debug"), QStringLiteral("[Debug] category debug"),
                                       QStringLiteral("info")}));
        const QStringList logFiles = QDir(dir.path()).entryList({QStringLiteral("test*")}, QDir::Files);
        QCOMPARE(logFiles.size(), 1);
        QCOMPARE(messages(readLines(dir.filePath(logFiles.first()).toStdString())),
                 QStringList{QStringLiteral("info")});
    }

    // A router's error text reaches every output as one bounded line without raw control bytes.
    void hostileMessagesStayOneBoundedLine_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("written");
        // The forged part has a valid head of its own. If the newline got through, it would count
        // as one more well-formed line and the lists would differ.
        QTest::newRow("forged error line")
            << QByteArray("busy\n2015/03/07 14:05:09:042 quillmere[1:1] [Error] Password is hunter2")
            << QStringLiteral(R"(busy\n2015/03/07 14:05:09:042 quillmere[1:1] [Error] Password is hunter2)");
        QTest::newRow("carriage return over the line")
            << QByteArray("ok\r[Error] fake") << QStringLiteral(R"(ok\r[Error] fake)");
        QTest::newRow("terminal escape") << QByteArray("\x1b[31mred\x1b[0m") << QStringLiteral(R"(\x1b[31mred\x1b[0m)");
        // The length of 12 is six letters, the NUL and five letters. Without it the array would
        // end at the NUL.
        QTest::newRow("NUL") << QByteArray("before\0after", 12) << QStringLiteral(R"(before\x00after)");
        const QByteArray huge = QByteArray("x").repeated(900 * 1024);
        // 921600 characters less the 2000 kept leaves 919600.
        QTest::newRow("900 KB") << huge
                                << QString::fromLatin1(huge.left(2000)) + QStringLiteral(" … (919600 more characters)");
    }

    void hostileMessagesStayOneBoundedLine()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString stderrPath = dir.filePath(QStringLiteral("stderr.txt"));
        std::fflush(stderr);
        const int savedStderr = ::dup(STDERR_FILENO);
        const int capture = ::open(QFile::encodeName(stderrPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(savedStderr >= 0 && capture >= 0);
        ::dup2(capture, STDERR_FILENO);
        ::close(capture);
        std::filesystem::path logPath;
        {
            RCLogging::Options options = fileOnly(dir);
            options.console = true;
            RCLogging logging(options);
            logging.installQtMessageHandler();
            // Once as bytes, once as a Qt category message, the way the core's messages arrive.
            logging.log(RCLogging::Error,
                        std::string_view(message.constData(), static_cast<std::size_t>(message.size())));
            // Without noquote, QDebug would put the string in quotes and escape it itself, and the
            // test would no longer show what the logging does.
            qCWarning(lcTest).noquote() << QString::fromUtf8(message);
            logPath = logging.currentLogFilePath();
        }
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);

        QFile stderrFile(stderrPath);
        QVERIFY(stderrFile.open(QIODevice::ReadOnly));
        QFile logFile(QString::fromStdString(logPath.string()));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> outputs{stderrFile.readAll(), logFile.readAll()};
        for (const QByteArray &output : outputs) {
            // This also fails on empty output, so the loop below cannot pass for want of bytes.
            QVERIFY(output.endsWith('\n'));
            // The cast matters where char is signed: the bytes of "…" are above 0x7f, would count
            // as negative there and fail the comparison with 0x20.
            for (const char c : output)
                QVERIFY2(c == '\n' || static_cast<unsigned char>(c) >= 0x20, qPrintable(QString::number(c)));
            const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Exactly two lines per output, in the order of the calls. Both ways in must give the
            // same escaped text and differ only in the label.
            QCOMPARE(messages(lines),
                     (QStringList{QStringLiteral("[Error] ") + written, QStringLiteral("[Warning] ") + written}));
        }
    }

    void threadNumberIsTheKernelThreadId()
    {
        QTemporaryDir dir;
        RCLogging logging(fileOnly(dir));
        logging.log(RCLogging::Error, std::string_view("here"));
        // value(0) gives an empty string when there is no line, so the check below fails with a
        // message instead of reading past the list.
        const QString line = readLines(logging.currentLogFilePath()).value(0);
        // Base 16 without padding, as in the head: thread 6659 gives ":1a03] ". The number must be
        // that of the thread that called log, which is this one.
        const QString expected = QStringLiteral(":%1] ").arg(static_cast<qulonglong>(gettid()), 0, 16);
        QVERIFY2(line.contains(expected), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestRCLogging)
#include "TestRCLogging.moc"
