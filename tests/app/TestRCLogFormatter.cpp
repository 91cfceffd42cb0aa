// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCLogFormatter.h"

#include <QDateTime>
#include <QTest>

#include <chrono>

namespace {

// Checks the exact text RCLogFormatter produces: the line head, the level labels, the escaping of
// untrusted text and the cutting of long messages. Most cases are rows: a slot ending in _data
// fills a table, and the slot of the same name runs once per row and fetches the columns by name.
// Process name, process number, thread and time are passed in as fixed values, so that whole lines
// can be compared. The last slots cover the default constructor and the count of attached loggers.
RCLogFormatter::TimePoint localTime(int year, int month, int day, int h, int m, int s, int ms)
{
    // A QDateTime built without a zone is in local time, so the digits given here are the ones
    // expected in the line, whatever zone the test runs in.
    const QDateTime local(QDate(year, month, day), QTime(h, m, s, ms));
    return RCLogFormatter::TimePoint(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

} // namespace

class TestRCLogFormatter : public QObject
{
    Q_OBJECT

private slots:
    // The process number is written in decimal and the thread in lower-case hexadecimal without
    // padding: 6659 is 0x1a03 and appears as 1a03, 10 appears as a.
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
        // 3 is the Error and Warning bits together. Only an exact single flag gets a label, so
        // this line has none, like Info and Verbose.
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

    // Text from outside never makes a second line, drives a terminal or reorders what a reader sees.
    void escapesWhatCouldForgeOrHideText_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << QByteArray("Router says: busy") << QStringLiteral("Router says: busy");
        // In the raw string, \n and \r are a backslash and a letter, so the expected text is a
        // single line.
        QTest::newRow("forged line") << QByteArray("x\n2015/03/07 14:05:09:042 Quillmere[1:1] [Error] forged\r\n")
                                     << QStringLiteral(
                                            R"(x\n2015/03/07 14:05:09:042 Quillmere[1:1] [Error] forged\r\n)");
        QTest::newRow("terminal escape") << QByteArray("\x1b[2J\x1b]0;title\x07")
                                         << QStringLiteral(R"(\x1b[2J\x1b]0;title\x07)");
        // The length is given because a QByteArray made from a bare pointer would end at the NUL
        // and lose the last three bytes.
        QTest::newRow("nul and tab") << QByteArray("a\0b\tc", 5) << QStringLiteral(R"(a\x00b\tc)");
        QTest::newRow("delete") << QByteArray("a\x7f") << QStringLiteral(R"(a\x7f)");
        // The bytes c2 9b decode to U+009B, which is written by code point, not byte by byte. The
        // literal is split because a hex escape takes in every hex digit after it, here the 2.
        QTest::newRow("C1 control") << QByteArray("a\xc2\x9b"
                                                  "2J")
                                    << QStringLiteral(R"(a\u009b2J)");
        QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                      "b")
                                        << QStringLiteral(R"(a\u2028b)");
        QTest::newRow("bidi override") << QByteArray("a\xe2\x80\xae"
                                                     "cba\xe2\x81\xa9")
                                       << QStringLiteral(R"(a\u202ecba\u2069)");
        // Three kinds of bad input: ff never occurs in UTF-8, c3 lacks its continuation byte, and
        // ed a0 80 would encode a surrogate. Each bad byte is written as \x and two digits, while
        // the valid bracket after c3 is kept.
        QTest::newRow("invalid UTF-8") << QByteArray("a\xff\xc3(\xed\xa0\x80")
                                       << QStringLiteral(R"(a\xff\xc3(\xed\xa0\x80)");
        QTest::newRow("truncated sequence at the end") << QByteArray("a\xe2\x82") << QStringLiteral(R"(a\xe2\x82)");
        QTest::newRow("other scripts stay")
            << QByteArray("Größe 路由器 🧅") << QStringLiteral("Größe 路由器 🧅");
    }

    void escapesWhatCouldForgeOrHideText()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, written);
        const RCLogFormatter formatter("Quillmere", 4711);
        // The view carries an explicit size so that bytes after a NUL reach the formatter. Flag 1
        // and thread 1 give the "[Error]" and the ":1]" of the expected head.
        const std::string line = formatter.formatLogMessage(
            1, 1, std::string_view(message.constData(), static_cast<std::size_t>(message.size())),
            localTime(2015, 3, 7, 14, 5, 9, 42));
        QCOMPARE(QString::fromStdString(line),
                 QStringLiteral("2015/03/07 14:05:09:042 Quillmere[4711:1] [Error] ") + written);
    }

    void cutsLongMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("written");
        const int bound = static_cast<int>(RCLogFormatter::maximumMessageLength);
        const QByteArray full(bound, 'a');
        QTest::newRow("at the bound") << full << QString::fromLatin1(full);
        QTest::newRow("one past") << full + 'b' << QString::fromLatin1(full) + QStringLiteral(" … (1 more characters)");
        // 900 * 1024 is 921600, less 2000 kept leaves 919600. This row therefore fixes the bound
        // at 2000, while the others follow the constant.
        QTest::newRow("900 KB") << QByteArray(900 * 1024, 'a')
                                << QString::fromLatin1(full) + QStringLiteral(" … (919600 more characters)");
        // Characters, not bytes, are counted; a sequence or an escape is never split.
        QTest::newRow("multibyte") << QByteArray("é").repeated(bound + 3)
                                   << QString(bound, QChar(0xe9)) + QStringLiteral(" … (3 more characters)");
        // One place is left, but the escaped newline needs two, so it is dropped whole and the
        // result stays one short of the bound. The count is of source characters, the newline and
        // the b, hence 2 and not 3.
        QTest::newRow("escape at the edge")
            << QByteArray(bound - 1, 'a') + "\nb"
            << QString::fromLatin1(full.left(bound - 1)) + QStringLiteral(" … (2 more characters)");
    }

    void cutsLongMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, written);
        const std::string escaped = RCLogFormatter::escapedMessage(
            std::string_view(message.constData(), static_cast<std::size_t>(message.size())));
        QCOMPARE(QString::fromStdString(escaped), written);
    }

    void writesDatesWithColonBeforeMilliseconds()
    {
        const RCLogFormatter formatter("Quillmere", 1);
        // Every field is padded with zeros, the milliseconds to three digits: 7 becomes 007.
        QCOMPARE(formatter.stringFromDate(localTime(2016, 2, 1, 9, 5, 3, 7)), std::string("2016/02/01 09:05:03:007"));
        QCOMPARE(formatter.stringFromDate(localTime(1999, 12, 31, 23, 59, 59, 999)),
                 std::string("1999/12/31 23:59:59:999"));
    }

    // Without arguments the formatter asks the running application. The test sets no application
    // name, so Qt falls back to the executable's, and renaming the test's binary would break the
    // comparison.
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
