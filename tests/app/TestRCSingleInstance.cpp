// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSingleInstance.h"

#include "platform/RCApplicationIdentifier.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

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
        // The answer needs the first instance's event loop; run the blocking hand-over beside it.
        bool answered = false;
        QMetaObject::invokeMethod(
            this, [&] { answered = second.notifyRunningInstance(); }, Qt::QueuedConnection);
        QTRY_COMPARE(shown.size(), 1);
        QTRY_VERIFY(answered);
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
        QMetaObject::invokeMethod(
            this, [&] { later.notifyRunningInstance(); }, Qt::QueuedConnection);
        QTRY_COMPARE(shown.size(), 1);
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
        QMetaObject::invokeMethod(
            this, [&] { later.notifyRunningInstance(); }, Qt::QueuedConnection);
        QTRY_COMPARE(shown.size(), 1);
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
