#include "app/RCLogging.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_LOGGING_CATEGORY(lcTest, "quillmere.test")

namespace {

RCLogging::Options fileOnly(const QTemporaryDir &dir)
{
    RCLogging::Options options;
    options.systemLog = false;
    options.console = false;
    options.logDirectory = dir.path().toStdString();
    options.logFilePrefix = "test";
    return options;
}

QStringList readLines(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList messages(const QStringList &lines)
{
    // Strips "<date> <time> <name>[<pid>:<tid>] ".
    static const QRegularExpression head(
        QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d:\d{3} \S+\[\d+:[0-9a-f]+\] )"));
    QStringList result;
    for (const QString &line : lines) {
        const auto match = head.match(line);
        result << (match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("MALFORMED: ") + line);
    }
    return result;
}

} // namespace

class TestRCLogging : public QObject
{
    Q_OBJECT

private slots:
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
            path = logging.currentLogFilePath();
            for (int i = 0; i < 2000; ++i)
                logging.log(RCLogging::Info, std::string_view("queued"));
        }
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 2001);
        QVERIFY(lines.last().endsWith(QStringLiteral("] queued")));
    }

    void routesQtCategoriesByLevel()
    {
        QTemporaryDir dir;
        auto logging = std::make_unique<RCLogging>(fileOnly(dir));
        logging->installQtMessageHandler();
        qCDebug(lcTest) << "never";
        qCInfo(lcTest).noquote() << "info";
        qCWarning(lcTest).noquote() << "warning";
        qCCritical(lcTest).noquote() << "critical";
        QCOMPARE(messages(readLines(logging->currentLogFilePath())),
                 (QStringList{QStringLiteral("info"), QStringLiteral("[Warning] warning"),
                              QStringLiteral("[Error] critical")}));
        logging.reset();
        qCWarning(lcTest) << "after the facility is gone, Qt's default handler takes over";
    }

    void threadNumberIsTheKernelThreadId()
    {
        QTemporaryDir dir;
        RCLogging logging(fileOnly(dir));
        logging.log(RCLogging::Error, std::string_view("here"));
        const QString line = readLines(logging.currentLogFilePath()).value(0);
        const QString expected = QStringLiteral(":%1] ").arg(static_cast<qulonglong>(gettid()), 0, 16);
        QVERIFY2(line.contains(expected), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestRCLogging)
#include "TestRCLogging.moc"
