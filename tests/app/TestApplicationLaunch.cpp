// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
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
        QTest::newRow("SIGHUP") << int(SIGHUP);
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

    // A second start only hands over: the running instance's log files get nothing from it.
    void aSecondStartWritesNothingToTheLogFiles()
    {
        QTemporaryDir home;
        const QProcessEnvironment env = environmentIn(home);
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(first.waitForStarted());
        const QDir logDir(home.filePath(QStringLiteral("state/Quillmere/Logs")));
        const auto logText = [&] {
            QByteArray text;
            for (const QString &name : logDir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
                QFile file(logDir.filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    text += file.readAll();
            }
            return text;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("App version"), 20000);
        // Whatever the first has queued is out before the second starts.
        QTest::qWait(500);
        const QByteArray before = logText();

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(logDir.entryList({QStringLiteral("*.log")}, QDir::Files).size(), 1);
        QCOMPARE(logText().count("==="), 1);
        QVERIFY(logText().startsWith(before));
        QVERIFY(!logText().contains('[' + QByteArray::number(second.processId()) + ':'));

        QCOMPARE(::kill(static_cast<pid_t>(first.processId()), SIGTERM), 0);
        QVERIFY(first.waitForFinished(20000));
    }

    // On a session bus without a keyring the password lookup fails, and the application still ends at once.
    void endsAtOnceOnABusWithoutAKeyring()
    {
        QTemporaryDir home;
        QProcess bus;
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus.waitForStarted())
            QSKIP("no dbus-daemon");
        QVERIFY(bus.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        QProcessEnvironment env = environmentIn(home);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(app.waitForStarted());
        QByteArray output;
        // Past the password lookup: the session has tried to connect.
        QTRY_VERIFY_WITH_TIMEOUT((output += app.readAllStandardError()).contains("Connect to router"), 30000);
        QTest::qWait(1000);

        QElapsedTimer sinceSignal;
        sinceSignal.start();
        QCOMPARE(::kill(static_cast<pid_t>(app.processId()), SIGTERM), 0);
        const bool ended = app.waitForFinished(20000);
        const qint64 elapsed = sinceSignal.elapsed();
        if (!ended) {
            app.kill();
            app.waitForFinished();
        }
        bus.terminate();
        bus.waitForFinished();
        QVERIFY2(ended, "still running 20 s after SIGTERM");
        qInfo("figure: SIGTERM to exit: %lld ms", elapsed);
        // The figure is the measure; the bound tells a prompt end from one that waits for the missing keyring
        // (a D-Bus call gives up after 25 s) or any other peer (a desktop notification call after 5 s).
        QVERIFY2(elapsed < 4000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        QCOMPARE(app.exitCode(), 0);
    }

private:
    static QProcessEnvironment environmentIn(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

QTEST_GUILESS_MAIN(TestApplicationLaunch)
#include "TestApplicationLaunch.moc"
