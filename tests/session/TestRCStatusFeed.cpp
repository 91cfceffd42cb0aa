// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCStatusFeed.h"

#include "session/RCRouterManager.h"
#include "session/RCStatusReport.h"

#include "RCRouterTestFixture.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonObject reportOf(const QList<QVariant> &emitted)
{
    return QJsonDocument::fromJson(emitted.value(0).toByteArray()).object();
}

// Long enough for the feed to have taken together what one poll brought.
void settle()
{
    QTest::qWait(static_cast<int>(RCStatusFeed::gatherTime.count()) * 3);
}

} // namespace

// What followers of the status are sent: a line at each change of the session, none while its values stay.
class TestRCStatusFeed : public QObject
{
    Q_OBJECT

private slots:
    void aLineAtEachChangeOnly()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        QVERIFY(f.answerBandwidth(*router, 1000, 500));
        RCStatusFeed feed(f.center, [&router] { return router.get(); });
        QSignalSpy changed(&feed, &RCStatusFeed::changed);

        // Samples that tell the same as the last: nothing to send.
        for (int sample = 0; sample < 3; ++sample) {
            QVERIFY(f.answerBandwidth(*router, 1000, 500));
            settle();
        }
        QCOMPARE(changed.size(), 0);
        const int requests = static_cast<int>(f.network.requests().size());

        QVERIFY(f.answerBandwidth(*router, 2000, 500));
        QTRY_COMPARE(changed.size(), 1);
        settle();
        QCOMPARE(changed.size(), 1);
        const QJsonObject report = reportOf(changed.takeFirst());
        QVERIFY(RCStatusReport::isValid(report));
        QCOMPARE(report.value(QStringLiteral("rate_in")).toDouble(), 2000.0);
        // The feed itself asked the router for nothing: one bandwidth poll, as without it.
        QCOMPARE(static_cast<int>(f.network.requests().size()), requests + 1);

        // The link lost, and the session's tries to sign in again: the lines that tell so, then silence.
        QVERIFY(f.loseRouter(*router));
        QTRY_VERIFY(!changed.isEmpty() && reportOf(changed.constLast()).value(QStringLiteral("state")).toString() ==
                                              QLatin1String("no link"));
        settle();
        const qsizetype afterLoss = changed.size();
        QVERIFY2(afterLoss <= 3, qPrintable(QString::number(afterLoss)));
        f.advance(std::chrono::seconds(15));
        settle();
        QCOMPARE(changed.size(), afterLoss);
        QCOMPARE(feed.currentLine(), QJsonDocument(RCStatusReport::build(router.get())).toJson(QJsonDocument::Compact));
    }

    // Another router chosen: the feed follows the new session and tells at once.
    void followsTheRouterTheManagerSets()
    {
        RCRouterTestFixture f;
        std::unique_ptr<RCRouter> router;
        RCStatusFeed feed(f.center, [&router] { return router.get(); });
        QSignalSpy changed(&feed, &RCStatusFeed::changed);
        router = f.makeRouter(std::nullopt);
        f.center.postNotification(RCManagerDidSetRouterNotification, nullptr);
        router->start();
        QTRY_VERIFY(!changed.isEmpty() && reportOf(changed.constLast()).value(QStringLiteral("state")).toString() ==
                                              QLatin1String("connected"));
        QCOMPARE(reportOf(changed.constLast()).value(QStringLiteral("address")).toString(),
                 QStringLiteral("127.0.0.1:7650"));
    }
};

QTEST_GUILESS_MAIN(TestRCStatusFeed)
#include "TestRCStatusFeed.moc"
