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
