// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCJsonRpcTestServer.h"
#include "RCStatusReportSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr quint16 stockPort = 7650;

QString executable()
{
    return qEnvironmentVariable("QUILLMERE_EXECUTABLE");
}

// A program of the test's: stopped, and killed if need be, when the test ends.
struct Running
{
    QProcess process;
    ~Running()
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

// Everything a follower printed so far, line by line.
QByteArrayList linesOf(Running &follower, QByteArrayList &lines)
{
    QByteArray text = follower.process.readAllStandardOutput();
    for (const QByteArray &line : text.split('\n')) {
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

// The commands for scripts against the real program, which watches a scripted router. `status --follow`: a line
// at each change, none while nothing changes, no request of its own to the router, and a follower that never
// reads holds nothing up. `restart-router` and `shutdown-router`: sent once with --yes, never without, refused
// where the menu refuses.
class TestScriptCommandsLaunch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcessEnvironment m_headless;
    std::unique_ptr<RCJsonRpcTestServer> m_router;
    // What the scripted router reports as its inbound rate.
    int m_inbound = 1000;
    // It answers as the Java router does rather than as i2pd.
    bool m_java = false;
    // The router takes status requests and never answers them.
    bool m_stallRouterInfo = false;

    // The restart and shutdown commands it got, by their parameter ("RestartGraceful", "Shutdown", ...).
    QStringList routerCommands() const
    {
        QStringList sent;
        for (const auto &request : m_router->requests()) {
            if (request.rpcMethod() != QLatin1String("RouterManager"))
                continue;
            for (const QString &key : request.params().keys()) {
                if (key != QLatin1String("Token"))
                    sent << key;
            }
        }
        return sent;
    }

    struct Outcome
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    Outcome run(const QStringList &arguments)
    {
        QProcess command;
        command.setProcessEnvironment(m_headless);
        command.start(executable(), arguments);
        Outcome outcome;
        // The scripted router answers from this thread's event loop: waitForFinished() would starve it.
        if (!QTest::qWaitFor([&] { return command.state() == QProcess::NotRunning; }, 30000) ||
            command.exitStatus() != QProcess::NormalExit)
            return outcome;
        outcome.exitCode = command.exitCode();
        outcome.out = command.readAllStandardOutput();
        outcome.err = command.readAllStandardError();
        return outcome;
    }

    int samples() const
    {
        int count = 0;
        for (const auto &request : m_router->requests())
            count += request.rpcMethod() == QLatin1String("RouterInfo") &&
                     request.params().contains(QLatin1String("i2p.router.net.bw.inbound.15s"));
        return count;
    }

    // Waits until the program has taken `count` more bandwidth samples; the requests it made meanwhile.
    int requestsOverSamples(int count)
    {
        const int firstSample = samples();
        const int before = static_cast<int>(m_router->requests().size());
        if (!QTest::qWaitFor([&] { return samples() >= firstSample + count; }, 120000))
            return -1;
        return static_cast<int>(m_router->requests().size()) - before;
    }

    void start(Running &command, const QStringList &arguments)
    {
        command.process.setProcessEnvironment(m_headless);
        command.process.start(executable(), arguments);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No keyring: the program signs in with the stock password, as a fresh install does.
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        m_env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        m_headless = m_env;
        m_headless.remove(QStringLiteral("DISPLAY"));
        m_headless.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_headless.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        m_router = std::make_unique<RCJsonRpcTestServer>(RCTestCertificate::create(), nullptr, stockPort);
        QCOMPARE(m_router->port(), stockPort);
        m_router->setHandler([this](const RCJsonRpcTestServer::Request &request) {
            using Response = RCJsonRpcTestServer::Response;
            const QString method = request.rpcMethod();
            if (method == QLatin1String("Authenticate"))
                return Response::result(
                    QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("t0ken")}});
            if (method == QLatin1String("Echo"))
                return Response::result(
                    QJsonObject{{QStringLiteral("Result"), request.params().value(QLatin1String("Echo"))}});
            if (method != QLatin1String("RouterInfo"))
                return Response::result(QJsonObject());
            if (m_stallRouterInfo)
                return Response::stall();
            // As i2pd answers: its status a number, no fast or high-capacity peers; the Java router a sentence
            // and every count.
            QJsonObject values{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                               {QStringLiteral("i2p.router.status"), QStringLiteral("0")},
                               {QStringLiteral("i2p.router.net.status"), 0},
                               {QStringLiteral("i2p.router.uptime"), 7200000},
                               {QStringLiteral("i2p.router.netdb.activepeers"), 120},
                               {QStringLiteral("i2p.router.netdb.knownpeers"), 3000},
                               {QStringLiteral("i2p.router.net.tunnels.participating"), 50},
                               {QStringLiteral("i2p.router.net.bw.inbound.15s"), m_inbound},
                               {QStringLiteral("i2p.router.net.bw.outbound.15s"), 500}};
            if (m_java) {
                values.insert(QStringLiteral("i2p.router.status"), QStringLiteral("Accepting tunnels"));
                values.insert(QStringLiteral("i2p.router.netdb.fastpeers"), 30);
                values.insert(QStringLiteral("i2p.router.netdb.highcapacitypeers"), 60);
            }
            QJsonObject answer;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                if (request.params().contains(it.key()))
                    answer.insert(it.key(), it.value());
            }
            return Response::result(answer);
        });
    }

    void followerGetsChangesOnlyAndAsksTheRouterNothing()
    {
        Running app;
        app.process.setProcessEnvironment(m_env);
        app.process.setProcessChannelMode(QProcess::MergedChannels);
        app.process.start(executable(), QStringList());
        QVERIFY(app.process.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return samples() >= 1; }, 90000));
        // The window open: the session samples every few seconds rather than every quarter minute.
        {
            Running second;
            second.process.setProcessEnvironment(m_env);
            second.process.start(executable(), QStringList());
            QVERIFY(second.process.waitForFinished(30000));
            QCOMPARE(second.process.exitCode(), 0);
        }

        // Three samples without any follower, then three with three of them and a few one-time questions.
        const int withoutFollowers = requestsOverSamples(3);
        QVERIFY(withoutFollowers > 0);
        Running json;
        start(json, {QStringLiteral("status"), QStringLiteral("--follow"), QStringLiteral("--format"),
                     QStringLiteral("json")});
        Running panel;
        start(panel, {QStringLiteral("status"), QStringLiteral("--follow"), QStringLiteral("--format=waybar")});
        QByteArrayList jsonLines;
        QByteArrayList panelLines;
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(json, jsonLines).size() == 1 && linesOf(panel, panelLines).size() == 1, 20000);
        int oneTime = 0;
        const int withFollowers = requestsOverSamples(3);
        for (; oneTime < 3; ++oneTime) {
            QProcess status;
            status.setProcessEnvironment(m_headless);
            status.start(executable(), {QStringLiteral("status")});
            QVERIFY(status.waitForFinished(30000));
            QCOMPARE(status.exitCode(), 0);
        }
        qInfo("%d requests to the router over three samples without followers, %d with", withoutFollowers,
              withFollowers);
        // The samples may fall on either side of a status poll.
        QVERIFY2(withFollowers <= withoutFollowers + 1,
                 qPrintable(QStringLiteral("%1 requests, %2 before").arg(withFollowers).arg(withoutFollowers)));
        QTest::qWait(500);
        QCOMPARE(linesOf(json, jsonLines).size(), 1);
        QCOMPARE(linesOf(panel, panelLines).size(), 1);

        const QJsonObject first = QJsonDocument::fromJson(jsonLines.constFirst()).object();
        QVERIFY2(RCStatusReportSchema::schemaErrors(first).isEmpty(),
                 qPrintable(RCStatusReportSchema::schemaErrors(first) + QLatin1Char(' ') +
                            QString::fromUtf8(jsonLines.constFirst())));
        QCOMPARE(first.value(QStringLiteral("state")).toString(), QStringLiteral("connected"));
        QCOMPARE(first.value(QStringLiteral("rate_in")).toDouble(), 1000.0);
        const QJsonObject firstPanel = QJsonDocument::fromJson(panelLines.constFirst()).object();
        QVERIFY2(RCStatusReportSchema::panelSchemaErrors(firstPanel).isEmpty(), panelLines.constFirst().constData());

        // A follower that never reads: reports pile up for it, not in the program.
        const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path,
                 QFile::encodeName(m_home.filePath(QStringLiteral("runtime/org.quillmere.Quillmere.socket"))),
                 sizeof(address.sun_path));
        QCOMPARE(::connect(silent, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        QCOMPARE(::send(silent, "follow 1\n", 9, MSG_NOSIGNAL), 9);

        // A change: one line for it in each form, at the sample that brings it.
        m_inbound = 3000;
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(json, jsonLines).size() == 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(panel, panelLines).size() == 2, 10000);
        const QJsonObject changed = QJsonDocument::fromJson(jsonLines.constLast()).object();
        QVERIFY2(RCStatusReportSchema::schemaErrors(changed).isEmpty(), jsonLines.constLast().constData());
        QCOMPARE(changed.value(QStringLiteral("rate_in")).toDouble(), 3000.0);
        QVERIFY2(QJsonDocument::fromJson(panelLines.constLast())
                     .object()
                     .value(QLatin1String("text"))
                     .toString()
                     .contains(QLatin1String("2.9 KiB/s")),
                 panelLines.constLast().constData());
        // Nothing more while nothing changes, and the program answers as before.
        QCOMPARE(requestsOverSamples(2) > 0, true);
        QCOMPARE(linesOf(json, jsonLines).size(), 2);
        QProcess status;
        status.setProcessEnvironment(m_headless);
        status.start(executable(), {QStringLiteral("status"), QStringLiteral("--json")});
        QVERIFY(status.waitForFinished(30000));
        QCOMPARE(status.exitCode(), 0);

        // Stopped by its panel bar: ends in order. The program ending ends the other follower with 3.
        ::kill(static_cast<pid_t>(json.process.processId()), SIGTERM);
        QVERIFY(json.process.waitForFinished(10000));
        QCOMPARE(json.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(json.process.exitCode(), 0);
        ::kill(static_cast<pid_t>(app.process.processId()), SIGTERM);
        QVERIFY(app.process.waitForFinished(20000));
        QVERIFY(panel.process.waitForFinished(10000));
        QCOMPARE(panel.process.exitCode(), 3);
        QVERIFY(panel.process.readAllStandardError().contains("Quillmere ended"));
    }

    // Without --yes nothing is sent; i2pd is not asked to restart; a shutdown goes out once, and a second one
    // while it is under way is refused. The Java router restarts.
    void routerCommandsReachTheRouterOnce_data()
    {
        QTest::addColumn<bool>("java");
        QTest::newRow("i2pd") << false;
        QTest::newRow("Java router") << true;
    }

    void routerCommandsReachTheRouterOnce()
    {
        QFETCH(bool, java);
        m_java = java;
        m_router->clearRequests();
        Running app;
        app.process.setProcessEnvironment(m_env);
        app.process.setProcessChannelMode(QProcess::ForwardedChannels);
        app.process.start(executable(), QStringList());
        QVERIFY(app.process.waitForStarted());
        // Linked, and the router's kind known from its status answer.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const Outcome status = run({QStringLiteral("status"), QStringLiteral("--json")});
                const QJsonObject report = QJsonDocument::fromJson(status.out).object();
                return report.value(QStringLiteral("router_kind")).toString() ==
                       (java ? QLatin1String("java") : QLatin1String("i2pd"));
            },
            90000));

        for (const QStringList &unconfirmed :
             {QStringList{QStringLiteral("restart-router")}, QStringList{QStringLiteral("shutdown-router")},
              QStringList{QStringLiteral("shutdown-router"), QStringLiteral("--now")}}) {
            const Outcome outcome = run(unconfirmed);
            QCOMPARE(outcome.exitCode, 3);
            QVERIFY2(outcome.err.contains("Nothing was sent; add --yes"), outcome.err.constData());
        }

        const Outcome restart = run({QStringLiteral("restart-router"), QStringLiteral("--yes")});
        if (java) {
            QCOMPARE(restart.exitCode, 0);
            QVERIFY2(restart.out.contains("restart"), restart.out.constData());
            QTRY_COMPARE(routerCommands(), QStringList{QStringLiteral("RestartGraceful")});
        } else {
            QCOMPARE(restart.exitCode, 1);
            QVERIFY2(restart.err.contains("i2pd cannot restart itself"), restart.err.constData());
            QCOMPARE(routerCommands(), QStringList());

            QCOMPARE(
                run({QStringLiteral("shutdown-router"), QStringLiteral("--yes"), QStringLiteral("--now")}).exitCode, 0);
            QTRY_COMPARE(routerCommands(), QStringList{QStringLiteral("Shutdown")});
        }
        const QStringList sent = routerCommands();
        const Outcome again = run({QStringLiteral("shutdown-router"), QStringLiteral("--yes")});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("earlier restart or shutdown"), again.err.constData());
        QTest::qWait(1000);
        QCOMPARE(routerCommands(), sent);
    }

    // No instance runs: `status` asks the router itself, under the pin the instance stored, and stores nothing.
    // A router never pinned is not asked at all; one that now shows another certificate gets no request.
    // (Last: it replaces the scripted router.)
    void withoutAnInstanceOnePollUnderThePin()
    {
        m_java = false;
        const QString knownRouters =
            m_home.filePath(QStringLiteral("data/org.quillmere.Quillmere/KnownRouterSettings.plist"));
        QFile file(knownRouters);
        QVERIFY2(file.open(QIODevice::ReadOnly), "the earlier runs pinned the scripted router");
        const QByteArray stored = file.readAll();
        file.close();
        const QDateTime storedAt = QFileInfo(knownRouters).lastModified();
        m_router->clearRequests();

        const Outcome polled = run({QStringLiteral("status"), QStringLiteral("--json")});
        QVERIFY2(polled.exitCode == 0, polled.out + polled.err);
        const QJsonObject report = QJsonDocument::fromJson(polled.out).object();
        QVERIFY2(RCStatusReportSchema::schemaErrors(report).isEmpty(), polled.out.constData());
        QCOMPARE(report.value(QStringLiteral("state")).toString(), QStringLiteral("connected"));
        QCOMPARE(report.value(QStringLiteral("rate_in")).toDouble(), double(m_inbound));
        QVERIFY(!m_router->requests().isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        file.close();
        QCOMPARE(QFileInfo(knownRouters).lastModified(), storedAt);
        QCOMPARE(QDir(QFileInfo(knownRouters).path()).entryList(QDir::Files),
                 QStringList{QFileInfo(knownRouters).fileName()});

        // A router that signs in but never answers its polls is no link, as the running instance would say.
        m_stallRouterInfo = true;
        const Outcome stalled = run({QStringLiteral("status"), QStringLiteral("--json")});
        m_stallRouterInfo = false;
        QCOMPARE(stalled.exitCode, 2);
        const QJsonObject stalledReport = QJsonDocument::fromJson(stalled.out).object();
        QVERIFY2(RCStatusReportSchema::schemaErrors(stalledReport).isEmpty(), stalled.out.constData());
        QCOMPARE(stalledReport.value(QStringLiteral("failure_kind")).toString(), QStringLiteral("timed-out"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        file.close();

        // Another home, where nothing was ever pinned: refused before any request.
        QTemporaryDir otherHome;
        QProcessEnvironment fresh = m_headless;
        for (const char *folder : {"config", "data", "state"})
            fresh.insert(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(folder).toUpper()),
                         otherHome.filePath(QLatin1String(folder)));
        fresh.insert(QStringLiteral("HOME"), otherHome.path());
        m_router->clearRequests();
        const int connections = m_router->connectionCount();
        QProcess unpinned;
        unpinned.setProcessEnvironment(fresh);
        unpinned.start(executable(), {QStringLiteral("status")});
        QVERIFY(QTest::qWaitFor([&] { return unpinned.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(unpinned.exitCode(), 3);
        const QByteArray said = unpinned.readAllStandardError();
        QVERIFY2(said.contains("not pinned") && said.contains("Nothing was sent"), said.constData());
        QCOMPARE(m_router->requests().size(), 0);
        QCOMPARE(m_router->connectionCount(), connections);
        QVERIFY(!QFileInfo::exists(otherHome.filePath(QStringLiteral("data/org.quillmere.Quillmere"))));

        // Someone else on the port with another certificate: no request, and why.
        m_router.reset();
        RCJsonRpcTestServer impostor(RCTestCertificate::create(), nullptr, stockPort);
        const Outcome refused = run({QStringLiteral("status"), QStringLiteral("--json")});
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(QJsonDocument::fromJson(refused.out).object().value(QStringLiteral("failure_kind")).toString(),
                 QStringLiteral("certificate-changed"));
        QCOMPARE(impostor.requests().size(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
    }
};

QTEST_GUILESS_MAIN(TestScriptCommandsLaunch)
#include "TestScriptCommandsLaunch.moc"
