// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCNotificationCenter.h"

#include <QTest>

#include <memory>

// Checks the rules by which RCNotificationCenter delivers: by name, in order of registration, and
// optionally from one sender only. Each test builds its own center, so no registrations carry
// over. Handlers run inside postNotification(), which is why the results are compared right after
// it without an event loop. The tests also cover the ways a registration ends, including from
// within a running delivery.
class TestRCNotificationCenter : public QObject
{
    Q_OBJECT

private slots:
    void deliversInRegistrationOrderFromAnySender()
    {
        RCNotificationCenter center;
        QObject first, second, sender;
        QStringList calls;
        // `second` registers first, so the expected order can only come from registration, not
        // from the order of declaration.
        center.addObserver(&second, QStringLiteral("N"), [&](QObject *s) {
            QCOMPARE(s, &sender);
            calls << QStringLiteral("second");
        });
        center.addObserver(&first, QStringLiteral("N"), [&](QObject *) { calls << QStringLiteral("first"); });
        // Has to stay silent: a delivery under the wrong name would add "other" to the list.
        center.addObserver(&first, QStringLiteral("Other"), [&](QObject *) { calls << QStringLiteral("other"); });
        center.postNotification(QStringLiteral("N"), &sender);
        QCOMPARE(calls, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    }

    void filtersBySenderWhenAsked()
    {
        RCNotificationCenter center;
        QObject observer, wanted, other;
        int calls = 0;
        center.addObserver(
            &observer, QStringLiteral("N"), [&](QObject *) { ++calls; }, &wanted);
        center.postNotification(QStringLiteral("N"), &other);
        // A post without a sender does not match an observer that asked for a particular one.
        center.postNotification(QStringLiteral("N"), nullptr);
        QCOMPARE(calls, 0);
        center.postNotification(QStringLiteral("N"), &wanted);
        QCOMPARE(calls, 1);
    }

    void removeObserverEndsAllItsRegistrations()
    {
        RCNotificationCenter center;
        QObject observer, keeper;
        int calls = 0, kept = 0;
        center.addObserver(&observer, QStringLiteral("A"), [&](QObject *) { ++calls; });
        center.addObserver(&observer, QStringLiteral("B"), [&](QObject *) { ++calls; });
        center.addObserver(&keeper, QStringLiteral("A"), [&](QObject *) { ++kept; });
        // With a name only that registration goes; the call without a name further down ends the
        // rest.
        center.removeObserver(&observer, QStringLiteral("B"));
        center.postNotification(QStringLiteral("B"), nullptr);
        QCOMPARE(calls, 0);
        center.removeObserver(&observer);
        center.postNotification(QStringLiteral("A"), nullptr);
        QCOMPARE(calls, 0);
        QCOMPARE(kept, 1);
    }

    void destroyedObserverIsRemoved()
    {
        RCNotificationCenter center;
        int calls = 0;
        auto observer = std::make_unique<QObject>();
        center.addObserver(observer.get(), QStringLiteral("N"), [&](QObject *) { ++calls; });
        center.addObserver(observer.get(), QStringLiteral("M"), [&](QObject *) { ++calls; });
        observer.reset();
        // Counted before anything is posted: destruction alone has to clear both registrations.
        QCOMPARE(center.observationCount(), 0);
        center.postNotification(QStringLiteral("N"), nullptr);
        QCOMPARE(calls, 0);
    }

    void handlersMayRemoveAndPostWhileDelivering()
    {
        RCNotificationCenter center;
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        QStringList calls;
        center.addObserver(first.get(), QStringLiteral("N"), [&](QObject *) {
            calls << QStringLiteral("first");
            // Removes the later observer of this very delivery, destroys itself, and posts again.
            center.removeObserver(second.get());
            // This destroys the observer whose handler is still running. The handler uses its
            // captures afterwards, so the center has to keep the callable alive until it returns.
            first.reset();
            center.postNotification(QStringLiteral("Inner"), nullptr);
        });
        // Removed before its turn comes, so neither this handler nor the one for "Inner" may run,
        // though both were registered when the post began.
        center.addObserver(second.get(), QStringLiteral("N"), [&](QObject *) { calls << QStringLiteral("second"); });
        center.addObserver(second.get(), QStringLiteral("Inner"), [&](QObject *) { calls << QStringLiteral("inner"); });
        QObject third;
        center.addObserver(&third, QStringLiteral("Inner"), [&](QObject *) { calls << QStringLiteral("third"); });
        center.postNotification(QStringLiteral("N"), nullptr);
        QCOMPARE(calls, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
        // Of four registrations, one went with `first` and two with `second`, which leaves that of
        // `third`.
        QCOMPARE(center.observationCount(), 1);
    }

    void defaultCenterIsShared()
    {
        // Comparing addresses shows that both calls return the same object and not equal copies.
        QCOMPARE(&RCNotificationCenter::defaultCenter(), &RCNotificationCenter::defaultCenter());
    }
};

QTEST_GUILESS_MAIN(TestRCNotificationCenter)
#include "TestRCNotificationCenter.moc"
