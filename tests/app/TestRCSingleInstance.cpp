// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCSingleInstance.h"

#include "platform/RCApplicationIdentifier.h"

#include <QFile>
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
};

QTEST_GUILESS_MAIN(TestRCSingleInstance)
#include "TestRCSingleInstance.moc"
