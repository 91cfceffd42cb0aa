// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Starts the real executable in a temporary home and stops it the way a desktop session does.
class TestApplicationLaunch : public QObject
{
    Q_OBJECT

private slots:
    void logsStartLinesAndExitsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void logsStartLinesAndExitsCleanlyOnSignal()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(app.waitForStarted());

        const QDir logDir(home.filePath(QStringLiteral("state/Quillmere/Logs")));
        const auto logFile = [&] {
            return logDir.filePath(logDir.entryList({QStringLiteral("*.log")}).value(0));
        };
        // Both start lines are queued; wait until they are out before stopping the process.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(logFile()).size() > 0 && QFile(logFile()).size() > 80, 20000);

        QCOMPARE(::kill(static_cast<pid_t>(app.processId()), signalNumber), 0);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        QVERIFY(QFileInfo(logFile()).fileName().startsWith(QStringLiteral("org.quillmere.Quillmere ")));
        QFile file(logFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 2);
        const QRegularExpression startLine(
            QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d:\d{3} quillmere\[\d+:[0-9a-f]+\] ===$)"));
        QVERIFY2(startLine.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).contains(QRegularExpression(QStringLiteral(R"(\] App version: \S+ \(\S+\)$)"))),
                 qPrintable(lines.at(1)));

        const QString stderrText = QString::fromUtf8(app.readAllStandardError());
        // Each output stamps the time when it formats the line, so compare what follows the time stamp.
        const qsizetype stampLength = QStringLiteral("yyyy/MM/dd HH:mm:ss:SSS ").size();
        QVERIFY2(stderrText.contains(lines.at(0).mid(stampLength)) && stderrText.contains(lines.at(1).mid(stampLength)),
                 qPrintable(stderrText));
    }
};

QTEST_GUILESS_MAIN(TestApplicationLaunch)
#include "TestApplicationLaunch.moc"
