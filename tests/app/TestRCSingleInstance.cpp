// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSingleInstance.h"

#include "platform/RCApplicationIdentifier.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A later start blocks until the running instance answers, and that one answers from the event loop of the
// test's thread: the later start asks from a thread of its own.
struct Asking
{
    explicit Asking(RCSingleInstance &later)
        : thread(QThread::create([this, &later] { handover = later.notifyRunningInstance(); }))
    {
        thread->start();
    }
    ~Asking() { thread->wait(); }
    bool finished() const { return thread->isFinished(); }

    std::optional<RCSingleInstance::Handover> handover;
    std::unique_ptr<QThread> thread;
};

// A status request, from a thread of its own for the same reason.
struct AskingForStatus
{
    explicit AskingForStatus(RCSingleInstance &asker)
        : thread(QThread::create([this, &asker] { handover = asker.requestStatus(answer); }))
    {
        thread->start();
    }
    ~AskingForStatus() { thread->wait(); }
    bool finished() const { return thread->isFinished(); }

    std::optional<RCSingleInstance::Handover> handover;
    QByteArray answer;
    std::unique_ptr<QThread> thread;
};

// A follower as the command makes it, from a thread of its own: it waits for the first line.
struct StartingToFollow
{
    explicit StartingToFollow(RCSingleInstance &asker)
        : thread(QThread::create([this, &asker] {
            QLocalSocket socket;
            handover = asker.startFollowing(socket, answer);
        }))
    {
        thread->start();
    }
    ~StartingToFollow() { thread->wait(); }
    bool finished() const { return thread->isFinished(); }

    std::optional<RCSingleInstance::Handover> handover;
    QByteArray answer;
    std::unique_ptr<QThread> thread;
};

// A follower on a socket of the test's own event loop.
std::unique_ptr<QLocalSocket> follow(const RCSingleInstance &instance)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(instance.socketPath());
    if (socket->waitForConnected(2000))
        socket->write(RCSingleInstance::followRequest);
    return socket;
}

QByteArrayList linesOf(QLocalSocket &socket)
{
    QByteArrayList lines;
    while (socket.canReadLine())
        lines << socket.readLine().chopped(1);
    return lines;
}

// A follower that never reads a byte, on a plain descriptor so that nothing reads for it either.
int followWithoutReading(const RCSingleInstance &instance)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(instance.socketPath()).constData(), sizeof(address.sun_path));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::send(fd, RCSingleInstance::followRequest.constData(), RCSingleInstance::followRequest.size(), MSG_NOSIGNAL) !=
            RCSingleInstance::followRequest.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

Q_DECLARE_METATYPE(RCSingleInstance::Handover)

// One instance per session: a later start hands over to the running one; leftovers of a crash block nothing.
class TestRCSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void aSecondStartAsksTheFirstToShowItsWindow()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);

        RCSingleInstance second(runtime.path());
        QVERIFY(!second.claim());
        Asking asking(second);
        QTRY_COMPARE(shown.size(), 1);
        QTRY_VERIFY(asking.finished());
        QCOMPARE(asking.handover, RCSingleInstance::Handover::Answered);
    }

    // A start at the same instant as the first finds the lock taken before the first listens: it keeps looking
    // for the socket while the lock's owner runs, instead of giving up at once.
    void aStartBeforeTheFirstListensStillReachesIt()
    {
        QTemporaryDir runtime;
        RCSingleInstance second(runtime.path());
        // The lock, taken by this live process; its socket comes a moment later.
        QLockFile lock(second.lockPath());
        QVERIFY(lock.tryLock(0));
        QVERIFY(!second.claim());
        const QString socketPath = second.socketPath();
        QByteArray request;
        std::unique_ptr<QThread> first(QThread::create([&] {
            QThread::msleep(300);
            QLocalServer server;
            if (!server.listen(socketPath) || !server.waitForNewConnection(5000))
                return;
            QLocalSocket *socket = server.nextPendingConnection();
            while (!socket->canReadLine() && socket->waitForReadyRead(5000)) {
            }
            request = socket->readLine();
            socket->write(RCSingleInstance::acknowledgement);
            socket->waitForBytesWritten(5000);
            socket->waitForDisconnected(5000);
        }));
        first->start();
        const RCSingleInstance::Handover handover = second.notifyRunningInstance();
        first->wait();
        QCOMPARE(handover, RCSingleInstance::Handover::Answered);
        QCOMPARE(request, RCSingleInstance::showWindowMessage.toUtf8());
    }

    // A stopped or hung instance still queues the connection and takes the request: only its answer tells that
    // it shows the window. Its event loop does not run here, as with a stopped process.
    void anInstanceThatDoesNotAnswerIsReported()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);
        RCSingleInstance second(runtime.path());
        QVERIFY(!second.claim());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(second.notifyRunningInstance(), RCSingleInstance::Handover::NoAnswer);
        qInfo("gave up after %lld ms", static_cast<long long>(timer.elapsed()));
        QCOMPARE(shown.size(), 0);
    }

    // The running instance quit while a later start asked it: that start may take over.
    void anInstanceThatEndedLeavesItsPlace()
    {
        QTemporaryDir runtime;
        auto first = std::make_unique<RCSingleInstance>(runtime.path());
        QVERIFY(first->claim());
        RCSingleInstance second(runtime.path());
        QVERIFY(!second.claim());
        first.reset();
        QCOMPARE(second.notifyRunningInstance(), RCSingleInstance::Handover::NotRunning);
        QVERIFY(second.claim());
    }

    void leftoversOfACrashedInstanceDoNotBlock()
    {
        QTemporaryDir runtime;
        // A lock whose owner is gone, and the socket file it left.
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId();
        QFile lock(runtime.filePath(RCApplicationIdentifier + QStringLiteral(".lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid > 0 ? deadPid : 999999) + '\n' +
                   QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        lock.close();
        QFile leftover(runtime.filePath(RCApplicationIdentifier + QStringLiteral(".socket")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        RCSingleInstance next(runtime.path());
        QVERIFY(next.claim());
        QSignalSpy shown(&next, &RCSingleInstance::showWindowRequested);
        RCSingleInstance later(runtime.path());
        QVERIFY(!later.claim());
        Asking asking(later);
        QTRY_COMPARE(shown.size(), 1);
        QTRY_VERIFY(asking.finished());
        QCOMPARE(asking.handover, RCSingleInstance::Handover::Answered);
    }

    void nothingButTheRequestShowsTheWindow()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(2000));
        socket.write("quit\n");
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(shown.size(), 0);
        // Nor is anything else answered as if it were.
        QCOMPARE(socket.readAll(), QByteArray());
    }

    // A status request gets the running instance's report as one bounded line, or nothing that could pass for
    // one; the window stays as it is.
    void statusRequestIsAnsweredWithOneBoundedLine_data()
    {
        QTest::addColumn<bool>("hasProvider");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<RCSingleInstance::Handover>("handover");
        QTest::addColumn<QByteArray>("answer");
        using H = RCSingleInstance::Handover;
        const QByteArray report = R"({"format":1,"state":"connected"})";
        QTest::newRow("report") << true << report << H::Answered << report;
        const QByteArray largest(RCSingleInstance::maximumAnswerSize - 1, 'x');
        QTest::newRow("largest report") << true << largest << H::Answered << largest;
        QTest::newRow("report beyond the bound")
            << true << QByteArray(RCSingleInstance::maximumAnswerSize, 'x') << H::NoAnswer << QByteArray();
        QTest::newRow("report of two lines") << true << QByteArray("{}\n{}") << H::NoAnswer << QByteArray();
        // As an instance of an earlier version, which knows no status request.
        QTest::newRow("instance without reports") << false << QByteArray() << H::NoAnswer << QByteArray();
    }

    void statusRequestIsAnsweredWithOneBoundedLine()
    {
        QFETCH(bool, hasProvider);
        QFETCH(QByteArray, report);
        QFETCH(RCSingleInstance::Handover, handover);
        QFETCH(QByteArray, answer);
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        if (hasProvider)
            first.setStatusProvider([report] { return report; });
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);
        RCSingleInstance asker(runtime.path());
        AskingForStatus asking(asker);
        QTRY_VERIFY(asking.finished());
        QCOMPARE(asking.handover, handover);
        QCOMPARE(asking.answer, answer);
        QCOMPARE(shown.size(), 0);
        // Asking claimed nothing: the first instance still holds its place.
        QVERIFY(!RCSingleInstance(runtime.path()).claim());
    }

    // A request it does not know word for word, a later version of this one included, gets no report.
    void otherRequestsGetNoReport_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("later version") << QByteArray("status 2\n");
        QTest::newRow("no version") << QByteArray("status\n");
        QTest::newRow("other case") << QByteArray("STATUS 1\n");
        QTest::newRow("trailing space") << QByteArray("status 1 \n");
        QTest::newRow("unfinished line") << QByteArray("status 1");
    }

    void otherRequestsGetNoReport()
    {
        QFETCH(QByteArray, request);
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        int asked = 0;
        first.setStatusProvider([&asked] {
            ++asked;
            return QByteArray("{}");
        });
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(request);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(asked, 0);
    }

    // With no instance running the answer comes at once, and the asker leaves no lock or socket behind.
    void statusWithoutAnInstanceClaimsNothing()
    {
        QTemporaryDir runtime;
        RCSingleInstance asker(runtime.path());
        QByteArray answer("left over");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(asker.requestStatus(answer), RCSingleInstance::Handover::NotRunning);
        qInfo("answered after %lld ms", static_cast<long long>(timer.elapsed()));
        QCOMPARE(answer, QByteArray());
        QVERIFY(!QFileInfo::exists(asker.lockPath()));
        QVERIFY(!QFileInfo::exists(asker.socketPath()));
    }

    // A connection holds its place only for one short line within the time allowed.
    void connectionsThatDoNotAskAreDropped_data()
    {
        QTest::addColumn<QByteArray>("drip");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("silent") << QByteArray() << 0;
        // A line that never ends, dripped for six times the time allowed.
        QTest::newRow("a byte every 300 ms") << QByteArray("show").repeated(10) << 300;
        QTest::newRow("longer than a request") << QByteArray(4096, 'x') << 0;
    }

    void connectionsThatDoNotAskAreDropped()
    {
        QFETCH(QByteArray, drip);
        QFETCH(int, intervalMs);
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(2000));
        if (intervalMs == 0) {
            socket.write(drip);
        } else {
            qsizetype sent = 0;
            for (; sent < drip.size() && socket.state() == QLocalSocket::ConnectedState; ++sent) {
                socket.write(drip.mid(sent, 1));
                QTest::qWait(intervalMs);
            }
            // Cut off while it still dripped: the time runs from the connection, not from the last byte.
            QVERIFY2(sent < drip.size(), "the drip held its place to the end");
        }
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 20000);
        QCOMPARE(shown.size(), 0);

        // The place is free again for a real request.
        RCSingleInstance later(runtime.path());
        QVERIFY(!later.claim());
        Asking asking(later);
        QTRY_COMPARE(shown.size(), 1);
        QTRY_VERIFY(asking.finished());
        QCOMPARE(asking.handover, RCSingleInstance::Handover::Answered);
    }

    // A follower gets the report at once and each published one after, for as long as it stays, past the time a
    // request may take; what it sends after its request changes nothing. Followers leave the places for short
    // requests free.
    void followersGetEachPublishedReport()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        first.setStatusProvider([] { return QByteArray(R"({"now":1})"); });
        QSignalSpy shown(&first, &RCSingleInstance::showWindowRequested);
        // One after another, as commands of their own start: this thread cannot accept while it connects.
        std::vector<std::unique_ptr<QLocalSocket>> followers;
        for (int i = 0; i < RCSingleInstance::maximumFollowers; ++i) {
            followers.push_back(follow(first));
            QTRY_COMPARE(first.followerCount(), i + 1);
        }
        std::vector<QByteArrayList> lines(followers.size());
        for (std::size_t i = 0; i < followers.size(); ++i)
            QTRY_COMPARE((lines[i] += linesOf(*followers[i])), QByteArrayList{R"({"now":1})"});

        followers.front()->write("show\nstatus 1\n" + QByteArray(1000, 'x'));
        QTest::qWait(static_cast<int>(RCSingleInstance::requestTimeout.count()) + 500);
        first.publishStatus(R"({"now":2})");
        first.publishStatus(R"({"now":3})");
        for (std::size_t i = 0; i < followers.size(); ++i) {
            QCOMPARE(followers[i]->state(), QLocalSocket::ConnectedState);
            QTRY_COMPARE((lines[i] += linesOf(*followers[i])),
                         (QByteArrayList{R"({"now":1})", R"({"now":2})", R"({"now":3})"}));
        }
        QCOMPARE(shown.size(), 0);

        // Another start still reaches the window.
        RCSingleInstance later(runtime.path());
        Asking asking(later);
        QTRY_VERIFY(asking.finished());
        QCOMPARE(asking.handover, RCSingleInstance::Handover::Answered);

        // One leaving frees its place; a report never goes out in two lines.
        followers.pop_back();
        QTRY_COMPARE(first.followerCount(), RCSingleInstance::maximumFollowers - 1);
        first.publishStatus("{}\n{}");
        QTest::qWait(200);
        QCOMPARE(linesOf(*followers.front()), QByteArrayList());
    }

    // One follower too many is turned away without a line; the others stay.
    void followersBeyondTheBoundAreRefused()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        first.setStatusProvider([] { return QByteArray("{}"); });
        // One after another, as commands of their own start: this thread cannot accept while it connects.
        std::vector<std::unique_ptr<QLocalSocket>> followers;
        for (int i = 0; i < RCSingleInstance::maximumFollowers; ++i) {
            followers.push_back(follow(first));
            QTRY_COMPARE(first.followerCount(), i + 1);
        }
        const auto extra = follow(first);
        QTRY_COMPARE_WITH_TIMEOUT(extra->state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(extra->readAll(), QByteArray());
        QCOMPARE(first.followerCount(), RCSingleInstance::maximumFollowers);
    }

    // A follower that stops reading is dropped once its backlog is full; publishing never waits for it and the
    // follower that reads gets every report.
    void aFollowerThatDoesNotReadIsDropped()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        first.setStatusProvider([] { return QByteArray("{}"); });
        const auto reading = follow(first);
        const int stalled = followWithoutReading(first);
        QVERIFY(stalled >= 0);
        const auto closeStalled = qScopeGuard([stalled] { ::close(stalled); });
        QTRY_COMPARE(first.followerCount(), 2);
        int received = 0;
        QTRY_COMPARE((received += static_cast<int>(linesOf(*reading).size())), 1);
        received = 0;

        const QByteArray report(RCSingleInstance::maximumAnswerSize - 1, 'r');
        int published = 0;
        // The system's own buffer takes some hundred kilobytes first.
        while (first.followerCount() == 2 && published < 1000) {
            first.publishStatus(report);
            ++published;
            QTest::qWait(1);
            received += static_cast<int>(linesOf(*reading).size());
        }
        qInfo("the silent follower was dropped after %d reports of %lld bytes", published,
              static_cast<long long>(report.size()));
        QCOMPARE(first.followerCount(), 1);
        QTRY_COMPARE((received += static_cast<int>(linesOf(*reading).size())), published);
        QCOMPARE(reading->state(), QLocalSocket::ConnectedState);
    }

    // The command's side: the first line is the answer; an instance without reports gives none.
    void startingToFollowWaitsForTheFirstReport_data()
    {
        QTest::addColumn<bool>("hasProvider");
        QTest::addColumn<RCSingleInstance::Handover>("handover");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("report") << true << RCSingleInstance::Handover::Answered << QByteArray("{}");
        QTest::newRow("instance without reports") << false << RCSingleInstance::Handover::NoAnswer << QByteArray();
    }

    void startingToFollowWaitsForTheFirstReport()
    {
        QFETCH(bool, hasProvider);
        QFETCH(RCSingleInstance::Handover, handover);
        QFETCH(QByteArray, answer);
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        if (hasProvider)
            first.setStatusProvider([] { return QByteArray("{}"); });
        RCSingleInstance asker(runtime.path());
        StartingToFollow starting(asker);
        QTRY_VERIFY_WITH_TIMEOUT(starting.finished(), 10000);
        QCOMPARE(starting.handover, handover);
        QCOMPARE(starting.answer, answer);
    }

    // A command request reaches the handler once, word for word, and its answer comes back; a form it does not
    // know reaches nothing.
    void commandRequestsReachTheHandlerWordForWord_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("handled");
        QTest::newRow("restart") << RCSingleInstance::restartRouterRequest << QByteArray("sent\n")
                                 << QStringList{QStringLiteral("restart")};
        QTest::newRow("shutdown") << RCSingleInstance::shutdownRouterRequest << QByteArray("sent\n")
                                  << QStringList{QStringLiteral("shutdown")};
        QTest::newRow("shutdown now") << RCSingleInstance::shutdownRouterNowRequest << QByteArray("sent\n")
                                      << QStringList{QStringLiteral("now")};
        QTest::newRow("later version") << QByteArray("restart-router 2\n") << QByteArray() << QStringList();
        QTest::newRow("unknown word") << QByteArray("shutdown-router 1 later\n") << QByteArray() << QStringList();
    }

    void commandRequestsReachTheHandlerWordForWord()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, handled);
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QStringList calls;
        first.setCommandHandler([&calls](RCScriptedRouterCommand::Command command) {
            calls << (command == RCScriptedRouterCommand::Command::Restart    ? QStringLiteral("restart")
                      : command == RCScriptedRouterCommand::Command::Shutdown ? QStringLiteral("shutdown")
                                                                              : QStringLiteral("now"));
            return QByteArray("sent");
        });
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(request);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(socket.readAll(), answer);
        QCOMPARE(calls, handled);
    }

    // It names this process and host: the lock file is for its owner alone.
    void lockFileIsTheOwnersAlone()
    {
        QTemporaryDir runtime;
        RCSingleInstance first(runtime.path());
        QVERIFY(first.claim());
        QCOMPARE(QFileInfo(first.lockPath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestRCSingleInstance)
#include "TestRCSingleInstance.moc"
