// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCRollingFileSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono;

namespace {

// Tests when RCRollingFileSink begins a new file, how it names it and which old files it deletes.
// The sink asks a function for the time, so the tests move a variable instead of waiting. Files
// put in place beforehand stand for those of earlier runs, and the sink deals with them at the
// first write. Afterwards the names left in the folder and the contents of the files are compared.
const std::string prefix = "org.quillmere.Quillmere";

// 2024-05-06 07:08:00 UTC
const system_clock::time_point start = system_clock::from_time_t(1714979280);

// The order of the members matters: dir and now are declared before sink, so they exist when it is
// built and outlive it. The clock function holds the address of this object, so a Fixture must not
// be copied or moved.
class Fixture
{
public:
    explicit Fixture(RCRollingFilePolicy policy = {})
        : sink(std::make_shared<RCRollingFileSink>(dir.path().toStdString(), prefix, policy, [this] { return now; }))
    {
        // Only the text is written, followed by a newline, so a line's size is its length plus
        // one.
        sink->set_pattern("%v");
    }

    // Goes straight to the sink without a logger. The log_msg only refers to the text, which lives
    // until the call is over.
    void write(const std::string &text)
    {
        spdlog::details::log_msg msg(spdlog::source_loc{}, "test", spdlog::level::info, text);
        sink->log(msg);
    }

    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Called while the sink still has the file open, so a line has to be readable right after it
    // is written. A missing file reads as empty.
    QByteArray contents(const QString &name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Such a file is really created at the time of the test run. The ages the tests count on are
    // those in the names.
    void makeFile(const QString &name, qint64 size) const
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    QTemporaryDir dir;
    system_clock::time_point now = start;
    std::shared_ptr<RCRollingFileSink> sink;
};

QString fileName(const char *stamp)
{
    return QString::fromStdString(prefix) + QLatin1Char(' ') + QLatin1String(stamp) + QStringLiteral(".log");
}

} // namespace

class TestRCRollingFileSink : public QObject
{
    Q_OBJECT

private slots:
    void namesFilesByUtcMinuteAndNumbersCollisions()
    {
        RCRollingFilePolicy policy;
        policy.maximumFileSize = 10;
        Fixture f(policy);
        f.write("first line");  // 11 bytes: the file is now full
        f.write("second line"); // same minute: " 2"
        f.now += seconds(30);
        f.write("third line"); // still the same minute: " 3"
        QStringList expected{fileName("2024-05-06 07-08"), fileName("2024-05-06 07-08 2"),
                             fileName("2024-05-06 07-08 3")};
        // A space sorts before a dot, so the numbered names come ahead of the plain one.
        expected.sort();
        QCOMPARE(f.names(), expected);
        QCOMPARE(f.contents(fileName("2024-05-06 07-08")), QByteArray("first line\n"));
        QCOMPARE(f.contents(fileName("2024-05-06 07-08 3")), QByteArray("third line\n"));
    }

    void rollsAtSizeLimit()
    {
        RCRollingFilePolicy policy;
        policy.maximumFileSize = 25;
        Fixture f(policy);
        f.write("0123456789"); // 11
        f.now += minutes(1);
        f.write("0123456789"); // 22, below the limit
        f.now += minutes(1);
        f.write("0123456789"); // 33: the limit is checked before writing
        f.now += minutes(1);
        f.write("next");
        // The name carries the minute in which a file was begun: three steps of one minute lead
        // from 07-08 to 07-11, and the writes between them leave the first name as it was.
        QCOMPARE(f.names(), (QStringList{fileName("2024-05-06 07-08"), fileName("2024-05-06 07-11")}));
        QCOMPARE(f.contents(fileName("2024-05-06 07-11")), QByteArray("next\n"));
    }

    void rollsAfterTwentyFourHours()
    {
        Fixture f;
        f.write("a");
        // One second short of the limit, the file is still continued. At exactly 24 hours the next
        // write begins a new one.
        f.now += hours(24) - seconds(1);
        f.write("b");
        QCOMPARE(f.names().size(), 1);
        f.now += seconds(1);
        f.write("c");
        QCOMPARE(f.names(), (QStringList{fileName("2024-05-06 07-08"), fileName("2024-05-07 07-08")}));
    }

    void keepsAtMostSevenFilesAndLeavesOthersAlone()
    {
        Fixture f;
        // The days are padded to two digits, so the names sort by age.
        for (int day = 1; day <= 9; ++day)
            f.makeFile(fileName(qPrintable(QStringLiteral("2024-04-%1 10-00").arg(day, 2, 10, QLatin1Char('0')))), 10);
        f.makeFile(QStringLiteral("notes.txt"), 10);
        f.makeFile(QStringLiteral("other-app 2024-04-01 10-00.log"), 10);
        // The first write begins a tenth file with this prefix. Seven may stay, the new one
        // included, so the files of April 1 to 3 go.
        f.write("now");
        const QStringList names = f.names();
        QCOMPARE(names.size(), 7 + 2);
        QVERIFY(names.contains(QStringLiteral("notes.txt")));
        QVERIFY(names.contains(QStringLiteral("other-app 2024-04-01 10-00.log")));
        QVERIFY(!names.contains(fileName("2024-04-03 10-00"))); // the three oldest are gone
        QVERIFY(names.contains(fileName("2024-04-04 10-00")));
        QVERIFY(names.contains(fileName("2024-05-06 07-08")));
    }

    void keepsTotalSizeWithinQuotaButNeverTheCurrentFile()
    {
        RCRollingFilePolicy policy;
        policy.logFilesDiskQuota = 1000;
        // Larger than the 1501 bytes written below, so that only the quota and the age are at work
        // here.
        policy.maximumFileSize = 2000;
        Fixture f(policy);
        f.makeFile(fileName("2024-05-01 10-00"), 400);
        f.makeFile(fileName("2024-05-02 10-00"), 400);
        f.makeFile(fileName("2024-05-03 10-00"), 400);
        // The newest is days old, so a new file is begun; the oldest goes to bring 1200 bytes within 1000.
        f.write(std::string(1500, 'y'));
        QCOMPARE(f.names(), (QStringList{fileName("2024-05-02 10-00"), fileName("2024-05-03 10-00"),
                                         fileName("2024-05-06 07-08")}));

        // Once it is no longer current, the oversized file goes too.
        f.now += hours(24);
        // At this point the folder holds 400 + 400 + 1501 = 2301 bytes. Deleting from the oldest
        // on leaves 1901, then 1501, still above 1000, so the third goes as well.
        f.write("z");
        QCOMPARE(f.names(), (QStringList{fileName("2024-05-07 07-08")}));
    }

    // A folder that cannot be written is tried again at most once a minute, not at every line.
    void unwritableFolderIsRetriedOnceAMinute()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("logs"));
        {
            QFile file(blocked); // a file where the folder should be
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        system_clock::time_point now = start;
        auto sink = std::make_shared<RCRollingFileSink>(blocked.toStdString(), prefix, RCRollingFilePolicy{},
                                                        [&] { return now; });
        sink->set_pattern("%v");
        const auto write = [&](const std::string &text) {
            sink->log(spdlog::details::log_msg(spdlog::source_loc{}, "test", spdlog::level::info, text));
        };
        write("lost");
        // An empty path means that no file is open. The failed write must not throw either.
        QVERIFY(sink->currentFilePath().empty());

        // The folder can be made now, but within the minute nothing tries.
        QVERIFY(QFile::remove(blocked));
        now += seconds(30);
        write("dropped too");
        QVERIFY(!QFileInfo::exists(blocked));

        // Now 61 seconds after the failed attempt, so the next line tries again and the sink makes
        // the folder itself.
        now += seconds(31);
        write("kept");
        QVERIFY(!sink->currentFilePath().empty());
        QFile file(QString::fromStdString(sink->currentFilePath().string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The two earlier lines are gone for good: they are not kept for a later attempt.
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
    }

    void continuesYoungSmallFileAtStart()
    {
        Fixture f;
        f.makeFile(fileName("2024-05-06 06-00"), 5);
        // Both files are 68 minutes old by their names, and the numbered one is the later. Plain
        // name order would put it first, because a space sorts before a dot, so the number has to
        // be compared as such.
        f.makeFile(fileName("2024-05-06 06-00 2"), 3);
        f.write("appended");
        QCOMPARE(f.names().size(), 2);
        QCOMPARE(f.contents(fileName("2024-05-06 06-00 2")), QByteArray("xxxappended\n"));
        QCOMPARE(QString::fromStdString(f.sink->currentFilePath().filename().string()), fileName("2024-05-06 06-00 2"));
    }
};

QTEST_GUILESS_MAIN(TestRCRollingFileSink)
#include "TestRCRollingFileSink.moc"
