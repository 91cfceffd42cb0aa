// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCLogFormatter.h"

#include <QDateTime>
#include <QTest>

#include <chrono>

namespace {

RCLogFormatter::TimePoint localTime(int year, int month, int day, int h, int m, int s, int ms)
{
    const QDateTime local(QDate(year, month, day), QTime(h, m, s, ms));
    return RCLogFormatter::TimePoint(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

} // namespace

class TestRCLogFormatter : public QObject
{
    Q_OBJECT

private slots:
    void formatsLines_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<uint>("thread");
        QTest::addColumn<QString>("line");
        QTest::newRow("info") << 4 << 0x1a03u << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:1a03] Restart");
        QTest::newRow("error") << 1 << 6659u
                               << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:1a03] [Error] Restart");
        QTest::newRow("warning") << 2 << 1u
                                 << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:1] [Warning] Restart");
        QTest::newRow("debug") << 8 << 0xffffffffu
                               << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:ffffffff] [Debug] Restart");
        QTest::newRow("verbose") << 16 << 10u << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:a] Restart");
        QTest::newRow("not a flag") << 3 << 10u << QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:a] Restart");
    }

    void formatsLines()
    {
        QFETCH(int, flag);
        QFETCH(uint, thread);
        QFETCH(QString, line);
        const RCLogFormatter formatter("Quillmere", 4711);
        const std::string formatted =
            formatter.formatLogMessage(flag, thread, "Restart", localTime(2015, 3, 7, 14, 5, 9, 42));
        QCOMPARE(QString::fromStdString(formatted), line);
    }

    void writesDatesWithColonBeforeMilliseconds()
    {
        const RCLogFormatter formatter("Quillmere", 1);
        QCOMPARE(formatter.stringFromDate(localTime(2016, 2, 1, 9, 5, 3, 7)), std::string("2016/02/01 09:05:03:007"));
        QCOMPARE(formatter.stringFromDate(localTime(1999, 12, 31, 23, 59, 59, 999)),
                 std::string("1999/12/31 23:59:59:999"));
    }

    void takesProcessNameAndIdentifier()
    {
        const RCLogFormatter formatter;
        QCOMPARE(QString::fromStdString(formatter.processID()), QString::number(QCoreApplication::applicationPid()));
        QCOMPARE(QString::fromStdString(formatter.appName()), QStringLiteral("TestRCLogFormatter"));
    }

    void countsAttachedOutputs()
    {
        RCLogFormatter formatter("Q", 1);
        formatter.didAddToLogger();
        formatter.didAddToLogger();
        formatter.didAddToLogger();
        formatter.willRemoveFromLogger();
        QCOMPARE(formatter.atomicLoggerCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRCLogFormatter)
#include "TestRCLogFormatter.moc"
