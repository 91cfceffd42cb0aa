// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString executable()
{
    return qEnvironmentVariable("QUILLMERE_EXECUTABLE");
}

QProcessEnvironment environmentFor(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No session bus: the keyring answers with an error at once instead of waiting for one.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
    return env;
}

int openDescriptors(qint64 pid)
{
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::System).size());
}

// A connection that stays silent, made without waiting: -1 when the running instance's queue is full.
int connectQuietly(const QByteArray &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct RunningApp
{
    QProcess process;
    ~RunningApp()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
            if (!process.waitForFinished(10000)) {
                ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
                process.waitForFinished(5000);
            }
        }
    }
};

bool waitForFile(const QString &path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path) && timer.elapsed() < timeoutMs)
        QTest::qWait(50);
    return QFileInfo::exists(path);
}

} // namespace

// The single-instance channel of the real program: what other programs of the same user, and other users,
// can do to it.
class TestSingleInstanceLaunch : public QObject
{
    Q_OBJECT

private slots:
    // Thousands of connections that say nothing, and one that drips a byte at a time, neither use up the
    // program's descriptors nor keep a real second start from reaching it.
    void floodOfIdleConnectionsLeavesTheWindowReachable()
    {
        QTemporaryDir home;
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = environmentFor(home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

        RunningApp first;
        first.process.setProcessEnvironment(env);
        first.process.setProcessChannelMode(QProcess::MergedChannels);
        first.process.start(executable(), QStringList());
        QVERIFY(first.process.waitForStarted());
        const QString socketPath = runtime + QStringLiteral("/org.quillmere.Quillmere.socket");
        QVERIFY(waitForFile(socketPath, 20000));
        // Counted once the program has started up (it has tried its router), not while it still opens files.
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += first.process.readAll()).contains("Connect to router"), 30000);
        const qint64 pid = first.process.processId();
        const int before = openDescriptors(pid);

        const QByteArray path = QFile::encodeName(socketPath);
        const int drip = connectQuietly(path);
        QVERIFY(drip >= 0);
        std::vector<int> idle;
        for (int i = 0; i < 2000; ++i) {
            const int fd = connectQuietly(path);
            if (fd >= 0)
                idle.push_back(fd);
        }
        const auto closeAll = qScopeGuard([&] {
            for (int fd : idle)
                ::close(fd);
            ::close(drip);
        });

        int most = 0;
        for (int round = 0; round < 30; ++round) {
            (void)::send(drip, "s", 1, MSG_NOSIGNAL);
            QTest::qWait(100);
            most = std::max(most, openDescriptors(pid));
        }
        qInfo("%zu of 2000 silent connections got through; the program held at most %d descriptors, %d before",
              idle.size(), most, before);
        QVERIFY2(most <= before + 16,
                 qPrintable(QStringLiteral("%1 descriptors open, %2 before the flood").arg(most).arg(before)));

        // A real second start, with every silent connection still held open by this test.
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(executable(), QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT((output += first.process.readAll()).contains("Another start asked for the window"),
                                 10000);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Two starts at the same instant, as from a double click on the launcher: one runs on and shows its
    // window, the other hands over to it and exits, whichever took the lock first. The rounds are counted and
    // printed; QUILLMERE_SIMULTANEOUS_STARTS sets how many (30 by default; a round takes under half a second).
    void simultaneousStartsLeaveOneInstanceWithItsWindow()
    {
        const int rounds = qEnvironmentVariableIntValue("QUILLMERE_SIMULTANEOUS_STARTS") > 0
                               ? qEnvironmentVariableIntValue("QUILLMERE_SIMULTANEOUS_STARTS")
                               : 30;
        QTemporaryDir home;
        int handedOver = 0;
        int secondGaveUp = 0;
        int bothEnded = 0;
        int bothRunning = 0;
        int windowNotAsked = 0;
        QStringList failures;
        for (int round = 0; round < rounds; ++round) {
            const QString runtime = home.filePath(QStringLiteral("runtime-%1").arg(round));
            QVERIFY(QDir().mkpath(runtime));
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QProcessEnvironment env = environmentFor(home.path());
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            RunningApp starts[2];
            for (RunningApp &app : starts) {
                app.process.setProcessEnvironment(env);
                app.process.setProcessChannelMode(QProcess::MergedChannels);
            }
            starts[0].process.start(executable(), QStringList());
            starts[1].process.start(executable(), QStringList());
            QVERIFY(starts[0].process.waitForStarted() && starts[1].process.waitForStarted());

            const auto running = [&](int i) {
                return starts[i].process.state() != QProcess::NotRunning;
            };
            QElapsedTimer timer;
            timer.start();
            while (running(0) && running(1) && timer.elapsed() < 30000)
                QTest::qWait(10);
            QByteArray output[2];
            // Whatever the one left running logs next comes within moments; its window is asked for before the
            // other start may end.
            QTest::qWait(200);
            for (int i = 0; i < 2; ++i)
                output[i] = starts[i].process.readAll();
            const QString tell = QStringLiteral("round %1: %2 | %3")
                                     .arg(round)
                                     .arg(QString::fromUtf8(output[0]).simplified().right(160),
                                          QString::fromUtf8(output[1]).simplified().right(160));
            if (running(0) == running(1)) {
                (running(0) ? bothRunning : bothEnded) += 1;
                failures << tell;
                continue;
            }
            const int survivor = running(0) ? 0 : 1;
            const QProcess &other = starts[1 - survivor].process;
            if (other.exitStatus() != QProcess::NormalExit || other.exitCode() != 0) {
                ++secondGaveUp;
                failures << tell;
            } else if (!output[survivor].contains("Another start asked for the window")) {
                ++windowNotAsked;
                failures << tell;
            } else {
                ++handedOver;
            }
        }
        qInfo("%d rounds of two simultaneous starts: %d handed over to the one left running, %d second starts gave "
              "up, %d with both ended, %d with both running, %d where the window was not asked for",
              rounds, handedOver, secondGaveUp, bothEnded, bothRunning, windowNotAsked);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(handedOver, rounds);
    }

    // A stopped first instance still queues the connection: the second start must not claim that it shows its
    // window, and must end on its own rather than wait for it.
    void aStoppedInstanceIsReportedAndTheStartFails()
    {
        QTemporaryDir home;
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = environmentFor(home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

        RunningApp first;
        first.process.setProcessEnvironment(env);
        first.process.setProcessChannelMode(QProcess::MergedChannels);
        first.process.start(executable(), QStringList());
        QVERIFY(first.process.waitForStarted());
        QVERIFY(waitForFile(runtime + QStringLiteral("/org.quillmere.Quillmere.socket"), 20000));
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += first.process.readAll()).contains("Connect to router"), 30000);
        const auto pid = static_cast<pid_t>(first.process.processId());
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        const auto resume = qScopeGuard([pid] { ::kill(pid, SIGCONT); });

        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer timer;
        timer.start();
        second.start(executable(), QStringList());
        QVERIFY(second.waitForFinished(60000));
        qInfo("the second start gave up after %lld ms", static_cast<long long>(timer.elapsed()));
        const QByteArray said = second.readAll();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(said.contains("runs already but does not answer"), said.constData());
        QVERIFY2(!said.contains("opens its window"), said.constData());

        // Once resumed, the first one goes on, the request it never answered notwithstanding.
        ::kill(pid, SIGCONT);
        QTest::qWait(1000);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // `quillmere status` asks the running program, with no display to reach: whatever the session's link, the
    // program answers with one report, and a stopped program is reported rather than waited for.
    void statusComesFromTheRunningInstanceWithoutADisplay()
    {
        QTemporaryDir home;
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = environmentFor(home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

        RunningApp first;
        first.process.setProcessEnvironment(env);
        first.process.setProcessChannelMode(QProcess::MergedChannels);
        first.process.start(executable(), QStringList());
        QVERIFY(first.process.waitForStarted());
        QVERIFY(waitForFile(runtime + QStringLiteral("/org.quillmere.Quillmere.socket"), 20000));
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += first.process.readAll()).contains("Connect to router"), 30000);

        QProcessEnvironment headless = env;
        headless.remove(QStringLiteral("DISPLAY"));
        headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Would abort the command, were it to start Qt's GUI.
        headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const auto status = [&](const QStringList &arguments, QByteArray &out, QByteArray &err) {
            QProcess command;
            command.setProcessEnvironment(headless);
            command.start(executable(), QStringList{QStringLiteral("status")} + arguments);
            if (!command.waitForFinished(30000) || command.exitStatus() != QProcess::NormalExit)
                return -1;
            out = command.readAllStandardOutput();
            err = command.readAllStandardError();
            return command.exitCode();
        };

        // Nothing listens at the stock address here: the session has no link, a script gets 2.
        QByteArray out;
        QByteArray err;
        QCOMPARE(status({QStringLiteral("--json")}, out, err), 2);
        QVERIFY2(err.isEmpty(), err.constData());
        QVERIFY2(out.endsWith('\n') && out.count('\n') == 1, out.constData());
        QJsonParseError error{};
        const QJsonObject report = QJsonDocument::fromJson(out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(report.value(QStringLiteral("format")).toInt(), 1);
        QVERIFY2(QStringList({QStringLiteral("connecting"), QStringLiteral("no link")})
                     .contains(report.value(QStringLiteral("state")).toString()),
                 out.constData());
        QCOMPARE(report.value(QStringLiteral("address")).toString(), QStringLiteral("127.0.0.1:7650"));
        QVERIFY(report.value(QStringLiteral("health")).isNull());
        QVERIFY(QDateTime::fromString(report.value(QStringLiteral("time")).toString(), Qt::ISODate).isValid());

        QCOMPARE(status({}, out, err), 2);
        QVERIFY2(out.startsWith("I2P router at 127.0.0.1:7650 \xe2\x80\x94 "), out.constData());
        // A status request is no request for the window.
        QTest::qWait(200);
        QVERIFY(!(output += first.process.readAll()).contains("Another start asked for the window"));

        // Stopped, the program still queues the request: the command reports it and ends on its own.
        const auto pid = static_cast<pid_t>(first.process.processId());
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        const auto resume = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(status({QStringLiteral("--json")}, out, err), 3);
        qInfo("status gave up on a stopped instance after %lld ms", static_cast<long long>(timer.elapsed()));
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains("does not answer"), err.constData());
    }

    // Without XDG_RUNTIME_DIR each user's lock and socket live in a folder of that user's own, so another
    // user's instance neither blocks a start nor receives its request.
    void twoUsersWithoutRuntimeFolderEachRunTheirOwn()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to start the program as a second user");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is missing");
        constexpr uid_t otherUser = 65534; // nobody
        QTemporaryDir shared;
        // The shared temporary folder of a multi-user system.
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        QTemporaryDir firstHome;
        QTemporaryDir otherHome;
        QVERIFY(::chown(QFile::encodeName(otherHome.path()).constData(), otherUser, otherUser) == 0);

        const auto start = [&](RunningApp &app, const QString &home, bool asOther) {
            QProcessEnvironment env = environmentFor(home);
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("TMPDIR"), shared.path());
            app.process.setProcessEnvironment(env);
            app.process.setProcessChannelMode(QProcess::MergedChannels);
            if (asOther)
                app.process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(otherUser),
                                                              QStringLiteral("--regid=%1").arg(otherUser),
                                                              QStringLiteral("--clear-groups"), executable()});
            else
                app.process.start(executable(), QStringList());
        };

        RunningApp mine;
        start(mine, firstHome.path(), false);
        QVERIFY(mine.process.waitForStarted());
        const QString myFolder = shared.filePath(QStringLiteral("runtime-root"));
        QVERIFY(waitForFile(myFolder + QStringLiteral("/org.quillmere.Quillmere.socket"), 20000));

        RunningApp other;
        start(other, otherHome.path(), true);
        QVERIFY(other.process.waitForStarted());
        const QString otherFolder = shared.filePath(QStringLiteral("runtime-nobody"));
        QVERIFY(waitForFile(otherFolder + QStringLiteral("/org.quillmere.Quillmere.socket"), 20000));
        QTest::qWait(1000);
        QVERIFY2(other.process.state() == QProcess::Running, other.process.readAll().constData());
        QCOMPARE(mine.process.state(), QProcess::Running);
        QVERIFY(!mine.process.readAll().contains("Another start asked for the window"));

        // Nothing of either under a fixed name in the shared folder; each folder and lock is its owner's alone.
        QCOMPARE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 (QStringList{QStringLiteral("runtime-nobody"), QStringLiteral("runtime-root")}));
        for (const auto &[folder, owner] : {std::pair{myFolder, uid_t{0}}, std::pair{otherFolder, otherUser}}) {
            struct stat info = {};
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
            QCOMPARE(info.st_uid, owner);
            QCOMPARE(info.st_mode & 07777, mode_t{0700});
            QCOMPARE(
                ::stat(QFile::encodeName(folder + QStringLiteral("/org.quillmere.Quillmere.lock")).constData(), &info),
                0);
            QCOMPARE(info.st_mode & 07777, mode_t{0600});
        }
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceLaunch)
#include "TestSingleInstanceLaunch.moc"
