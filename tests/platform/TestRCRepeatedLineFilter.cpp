// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCRepeatedLineFilter.h"

#include <QTest>

using namespace std::chrono_literals;

// A run of one line is written once, then told as a summary a minute and when another line ends it.
class TestRCRepeatedLineFilter : public QObject
{
    Q_OBJECT

private slots:
    void runsAreSummarised()
    {
        auto now = std::chrono::steady_clock::time_point();
        RCRepeatedLineFilter filter([&now] { return now; });
        const QString refused = QStringLiteral("Connection refused");

        auto outcome = filter.note(refused);
        QVERIFY(outcome.writeLine);
        QVERIFY(!outcome.summary);
        // Every 2 s for a minute: nothing written until the minute is full.
        for (int i = 0; i < 29; ++i) {
            now += 2s;
            outcome = filter.note(refused);
            QVERIFY(!outcome.writeLine);
            QVERIFY(!outcome.summary);
        }
        now += 2s;
        outcome = filter.note(refused);
        QVERIFY(!outcome.writeLine);
        QCOMPARE(outcome.summary,
                 std::optional(QStringLiteral("Connection refused (repeated 30 times in the last 60 s)")));

        // Another line ends the run: what was held back since the summary is told first.
        now += 2s;
        filter.note(refused);
        now += 2s;
        outcome = filter.note(QStringLiteral("Timed out"));
        QVERIFY(outcome.writeLine);
        QCOMPARE(outcome.summary, std::optional(QStringLiteral("Connection refused (repeated once in the last 4 s)")));

        // A line that came once has nothing to summarise, and after an end the same line is new again.
        QVERIFY(!filter.end());
        outcome = filter.note(QStringLiteral("Timed out"));
        QVERIFY(outcome.writeLine);

        // The same as lines to hand to a log: the line once, then nothing until the minute is full.
        RCRepeatedLineFilter lines([&now] { return now; });
        QCOMPARE(lines.linesToWrite(refused), QStringList{refused});
        now += 30s;
        QCOMPARE(lines.linesToWrite(refused), QStringList());
        now += 30s;
        QCOMPARE(lines.linesToWrite(QStringLiteral("Timed out")),
                 (QStringList{QStringLiteral("Connection refused (repeated once in the last 60 s)"),
                              QStringLiteral("Timed out")}));
    }
};

QTEST_GUILESS_MAIN(TestRCRepeatedLineFilter)
#include "TestRCRepeatedLineFilter.moc"
