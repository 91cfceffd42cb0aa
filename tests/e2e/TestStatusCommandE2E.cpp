// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCI2pdProcess.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Ties the program to a scope: a failing QVERIFY returns early from the test, and the destructor
// still ends the process.
struct RunningApp
{
    QProcess process;
    ~RunningApp()
    {
        // Without this check a finished process would report pid 0, and kill() with pid 0 signals
        // the whole process group, the test included.
        if (process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
            // SIGTERM lets the program quit in order; SIGKILL follows only if it is still there
            // after 10 seconds.
            if (!process.waitForFinished(10000)) {
                ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
                process.waitForFinished(5000);
            }
        }
    }
};

// The result of one status command. An exitCode of -1 means it did not start, crashed or ran out
// of time, so it cannot be mistaken for one of the statuses tested below.
struct Answer
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject report;
};

} // namespace

// `quillmere status` against the real program watching the real i2pd: what a panel bar or a script that waits
// for the router reads, and the exit status it tests.
class TestStatusCommandE2E : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Shared by the running program and the status commands, so that both use the same folders
    // below m_home.
    QProcessEnvironment m_env;

    // Runs one status command to its end, blocking for up to 30 seconds. Without --json the output
    // does not parse, and report stays empty.
    Answer status(const QStringList &arguments)
    {
        QProcess command;
        // With xcb as the platform and no display to connect to, a command that tried to bring up
        // a GUI would fail. This shows that status works from a plain console or a script.
        QProcessEnvironment headless = m_env;
        headless.remove(QStringLiteral("DISPLAY"));
        headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
        headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        command.setProcessEnvironment(headless);
        command.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList{QStringLiteral("status")} + arguments);
        Answer answer;
        if (!command.waitForFinished(30000) || command.exitStatus() != QProcess::NormalExit)
            return answer;
        answer.exitCode = command.exitCode();
        answer.out = command.readAllStandardOutput();
        answer.err = command.readAllStandardError();
        answer.report = QJsonDocument::fromJson(answer.out).object();
        return answer;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        // The XDG rules want the runtime folder open to its owner alone, and Qt warns about other
        // permissions.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No keyring: the program signs in with i2pd's stock password, as a fresh install does.
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        // With this variable set, the first Qt warning would abort the program under test.
        m_env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        // The program starts without any saved settings and so asks at its default port. The
        // router must be at 7650, the port the address checks below expect.
        QCOMPARE(RCI2pdProcess::defaultPort(), quint16{7650});
    }

    void statusOfTheRealRouter()
    {
        RunningApp app;
        app.process.setProcessEnvironment(m_env);
        // The program's own output appears in the test log, which helps when the link never comes
        // up.
        app.process.setProcessChannelMode(QProcess::ForwardedChannels);
        app.process.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(app.process.waitForStarted());

        // As a script waits for its router: asks again until linked and the first rates are in.
        Answer linked;
        // Each round runs a whole status command, and linked keeps the last answer for the checks
        // below. A rate that is still null is not a double, so the wait goes on until a first
        // sample exists.
        QVERIFY(QTest::qWaitFor(
            [&] {
                linked = status({QStringLiteral("--json")});
                return linked.report.value(QStringLiteral("state")).toString() == QLatin1String("connected") &&
                       linked.report.value(QStringLiteral("rate_in")).isDouble();
            },
            90000));
        const QJsonObject &report = linked.report;
        QVERIFY2(linked.err.isEmpty(), linked.err.constData());
        QCOMPARE(report.value(QStringLiteral("format")).toInt(), 1);
        QCOMPARE(report.value(QStringLiteral("address")).toString(), QStringLiteral("127.0.0.1:7650"));
        QCOMPARE(report.value(QStringLiteral("router_kind")).toString(), QStringLiteral("i2pd"));
        QCOMPARE(report.value(QStringLiteral("router_version")).toString(), RCI2pdProcess::installedVersion());
        for (const char *field : {"uptime", "peers", "tunnels", "rate_in", "rate_out"})
            QVERIFY2(report.value(QLatin1String(field)).isDouble() &&
                         report.value(QLatin1String(field)).toDouble() >= 0,
                     field);
        // Only newer i2pd versions report the totals; none is made up where they do not.
        for (const char *field : {"received_bytes", "sent_bytes"})
            QVERIFY2(report.value(QLatin1String(field)).isNull() || report.value(QLatin1String(field)).toDouble() >= 0,
                     field);
        // isNull() is false for a missing key, so the field has to be present and hold null.
        QVERIFY(report.value(QStringLiteral("failure_kind")).isNull());
        // The router of this namespace reaches no peer: not OK on the network, whatever it says of itself.
        const QString health = report.value(QStringLiteral("health")).toString();
        QVERIFY2(health == QLatin1String("joining") || health == QLatin1String("caution"), qPrintable(health));
        QVERIFY(!report.value(QStringLiteral("health_text")).toString().isEmpty());
        // Linked, but not well on the network, exits with 1; without a link the status is 2, as
        // checked at the end.
        QCOMPARE(linked.exitCode, 1);

        const Answer plain = status({});
        qInfo("%s%s", linked.out.constData(), plain.out.constData());
        QCOMPARE(plain.exitCode, 1);
        // Output is compared as UTF-8 bytes: the escapes here are a dash, those in the check below
        // a downward arrow before the incoming rate.
        const QByteArray start =
            "i2pd " + RCI2pdProcess::installedVersion().toUtf8() + " at 127.0.0.1:7650 \xe2\x80\x94 ";
        QVERIFY2(plain.out.startsWith(start) && plain.out.contains("\xe2\x86\x93 "), plain.out.constData());

        // The router gone: no link, and why.
        QCOMPARE(::kill(static_cast<pid_t>(RCI2pdProcess::defaultPid()), SIGKILL), 0);
        Answer gone;
        // The program needs a moment to notice the loss, so the command is repeated until the
        // state changes.
        QVERIFY(QTest::qWaitFor(
            [&] {
                gone = status({QStringLiteral("--json")});
                return gone.report.value(QStringLiteral("state")).toString() == QLatin1String("no link");
            },
            60000));
        QCOMPARE(gone.exitCode, 2);
        QCOMPARE(gone.report.value(QStringLiteral("failure_kind")).toString(), QStringLiteral("nothing-listens"));
        // Values from before the loss must not linger: health and peers turn to null instead of
        // keeping their last reading.
        QVERIFY(gone.report.value(QStringLiteral("health")).isNull());
        QVERIFY(gone.report.value(QStringLiteral("peers")).isNull());
    }
};

// The test process needs no display itself; the program it starts gets the offscreen platform from
// m_env.
QTEST_GUILESS_MAIN(TestStatusCommandE2E)
#include "TestStatusCommandE2E.moc"
