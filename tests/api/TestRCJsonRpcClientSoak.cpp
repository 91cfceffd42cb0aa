// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCJsonRpcClient.h"

#include "RCCallOutcome.h"
#include "RCJsonRpcTestServer.h"

#include <QTest>

#include <malloc.h>

// Thousands of calls against the in-process TLS server: the client runs all day, so nothing it keeps per
// request (TLS sessions, sockets, buffers) may pile up.
class TestRCJsonRpcClientSoak : public QObject
{
    Q_OBJECT

private:
    static qint64 heapInUse()
    {
        malloc_trim(0);
        const struct mallinfo2 info = mallinfo2();
        return static_cast<qint64>(info.uordblks + info.hblkhd);
    }

    // Runs `count` calls, `parallel` at a time; false when one fails or the whole stalls.
    static bool run(RCJsonRpcClient &client, RCJsonRpcTestServer &server, int count, int parallel = 4)
    {
        int started = 0, finished = 0, failed = 0;
        std::function<void()> next = [&] {
            if (started >= count)
                return;
            ++started;
            client.invokeMethod(
                QStringLiteral("Echo"), {{QStringLiteral("Echo"), QStringLiteral("x")}},
                [&](const QJsonValue &) {
                    ++finished;
                    next();
                },
                [&](const RCError &error) {
                    qWarning() << error;
                    ++finished;
                    ++failed;
                    next();
                });
        };
        for (int i = 0; i < parallel; ++i)
            next();
        const bool done = QTest::qWaitFor([&] { return finished >= count; }, 600000);
        server.clearRequests(); // the server's log of requests is not the client's memory
        return done && failed == 0;
    }

private slots:
    void heapStaysFlatOverManyCalls()
    {
        RCJsonRpcTestServer server;
        RCJsonRpcClient client(server.url());
        QVERIFY(run(client, server, 1000));
        QTest::qWait(50); // sockets are deleted later
        const qint64 afterFirstThousand = heapInUse();
        QVERIFY(run(client, server, 9000));
        QTest::qWait(50);
        const qint64 afterLast = heapInUse();
        qInfo("heap after 1,000 calls: %lld bytes; after 10,000: %lld bytes (%+lld)", afterFirstThousand, afterLast,
              afterLast - afterFirstThousand);
        // Before, every request left 7-9 KB behind (over 60 MB for these 9,000 calls). The bound leaves room for
        // what the in-process server and the allocator keep, about 100 bytes a call on this machine.
        QVERIFY2(afterLast - afterFirstThousand < 4 * 1024 * 1024,
                 qPrintable(QString::number(afterLast - afterFirstThousand)));
        QCOMPARE(server.connectionCount(), 10000);
    }
};

QTEST_GUILESS_MAIN(TestRCJsonRpcClientSoak)
#include "TestRCJsonRpcClientSoak.moc"
