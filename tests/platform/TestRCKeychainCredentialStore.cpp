// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCKeychainCredentialStore.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Differs from the service name that the application's router test uses, so these entries stay
// apart from those.
const QString service = QStringLiteral("org.quillmere.Quillmere.test");

// The outcome of one asynchronous operation.
struct Outcome
{
    // Set by whichever continuation runs. With `done` set after a read, an empty `password` and an
    // empty `error` together mean that nothing is stored.
    bool done = false;
    std::optional<QString> password;
    std::optional<RCError> error;
};

// A Secret Service that takes every call and never answers, as a stuck keyring daemon would.
class SilentSecretService : public QDBusVirtualObject
{
public:
    // Returning true tells Qt that the message is dealt with, so Qt sends no error reply of its
    // own and the caller is left waiting.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
    QString introspect(const QString &) const override { return {}; }
};

// Counts the running timers anywhere below the store, as findChildren() searches the whole tree of
// children. Stopped timers that are not yet deleted do not count.
int activeTimers(const QObject &store)
{
    const QList<QTimer *> timers = store.findChildren<QTimer *>();
    return static_cast<int>(
        std::count_if(timers.cbegin(), timers.cend(), [](const QTimer *t) { return t->isActive(); }));
}

} // namespace

class TestRCKeychainCredentialStore : public QObject
{
    Q_OBJECT

    RCKeychainCredentialStore m_store{std::chrono::seconds(10)};

    // Runs one keyring operation to its answer; `start` gets the continuations to pass on.
    template <typename Start> Outcome run(Start start)
    {
        Outcome outcome;
        const auto failure = [&](const RCError &error) {
            outcome.done = true;
            outcome.error = error;
        };
        start(outcome, failure);
        // The wait is longer than the store's 10 s timeout, so a silent keyring shows up as an
        // error in the outcome first. Giving up has to abort: the continuations refer to `outcome`
        // on this stack frame, and returning early would leave them pointing at a dead variable.
        if (!QTest::qWaitFor([&] { return outcome.done; }, 12000))
            qFatal("the keyring did not answer");
        return outcome;
    }

    // A missing item arrives through the success continuation with an empty optional, so `done` is
    // set while `password` and `error` both stay empty.
    Outcome read(const QString &account)
    {
        return run([&](Outcome &outcome, const auto &failure) {
            m_store.readPassword(
                service, account, this,
                [&](const std::optional<QString> &password) {
                    outcome.done = true;
                    outcome.password = password;
                },
                failure);
        });
    }

    // Success brings no value, so it shows only as `done` without an `error`.
    Outcome write(const QString &account, const QString &password)
    {
        return run([&](Outcome &outcome, const auto &failure) {
            m_store.writePassword(
                service, account, password, this, [&] { outcome.done = true; }, failure);
        });
    }

    Outcome remove(const QString &account)
    {
        return run([&](Outcome &outcome, const auto &failure) {
            m_store.deletePassword(
                service, account, this, [&] { outcome.done = true; }, failure);
        });
    }

private slots:
    void writeReadOverwriteDelete()
    {
        const QString account = QStringLiteral("RouterPassword");
        QVERIFY(!write(account, QStringLiteral("first secret")).error);
        QCOMPARE(read(account).password, std::optional<QString>(QStringLiteral("first secret")));
        QVERIFY(!write(account, QStringLiteral("sécond ✓")).error);
        // Text beyond ASCII has to come back unchanged, and the second write has to replace the
        // first value under the same account.
        QCOMPARE(read(account).password, std::optional<QString>(QStringLiteral("sécond ✓")));
        QVERIFY(!remove(account).error);
        const Outcome afterDelete = read(account);
        // After the delete a read still succeeds; it just finds nothing.
        QVERIFY(!afterDelete.error);
        QVERIFY(!afterDelete.password);
        // Answered operations leave no timeout waiting to wake the application for nothing.
        QTRY_COMPARE(activeTimers(m_store), 0);
    }

    void missingItem()
    {
        const Outcome outcome = read(QStringLiteral("never-written"));
        QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->localizedDescription() : QString()));
        QVERIFY(!outcome.password);
        // Deleting what was never stored counts as success, so callers need not look first.
        QVERIFY(!remove(QStringLiteral("never-written")).error);
    }

    void concurrentReadsShareOneAnswer()
    {
        const QString account = QStringLiteral("shared");
        QVERIFY(!write(account, QStringLiteral("s3")).error);
        QTRY_COMPARE(m_store.findChildren<QKeychain::ReadPasswordJob *>().size(), 0); // earlier tests' jobs gone
        int answers = 0;
        // Turns true only after the three calls are made. A continuation run from inside
        // readPassword() would still see false and fail.
        bool returned = false;
        for (int i = 0; i < 3; ++i) {
            m_store.readPassword(
                service, account, this,
                [&](const std::optional<QString> &password) {
                    // A failed check leaves only this lambda, before the count goes up, so the
                    // wait for three answers then fails as well.
                    QVERIFY(returned); // never before the call returns
                    QCOMPARE(password.value_or(QString()), QStringLiteral("s3"));
                    ++answers;
                },
                [&](const RCError &) { QFAIL("read failed"); });
        }
        returned = true;
        // One keyring job (one unlock prompt at most) serves all three.
        QCOMPARE(m_store.findChildren<QKeychain::ReadPasswordJob *>().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(answers, 3, 12000);
        // A read after the answer asks the keyring again.
        QTRY_COMPARE(m_store.findChildren<QKeychain::ReadPasswordJob *>().size(), 0);
        int later = 0;
        m_store.readPassword(
            service, account, this, [&](const std::optional<QString> &) { ++later; },
            [&](const RCError &) { QFAIL("read failed"); });
        // The first job is gone by now, so a count of 1 means that a new one was started and no
        // old answer was reused.
        QCOMPARE(m_store.findChildren<QKeychain::ReadPasswordJob *>().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(later, 1, 12000);
    }

    void deadContextIsNotCalled()
    {
        auto context = std::make_unique<QObject>();
        bool called = false;
        m_store.readPassword(
            service, QStringLiteral("x"), context.get(), [&](const auto &) { called = true; },
            [&](const RCError &) { called = true; });
        // The context dies before the event loop runs again, so the answer to the read can only
        // arrive after its receiver is gone.
        context.reset();
        QVERIFY(!write(QStringLiteral("y"), QStringLiteral("z")).error); // runs the event loop past the read
        // Leaves time for a read that is answered later than the write.
        QTest::qWait(100);
        QVERIFY(!called);
    }

    // Locked, with no display for its unlock prompt, the keyring reports a stored item as not found: the read
    // must say that the keyring is locked instead of "nothing stored".
    void lockedKeyringIsSaid()
    {
        QVERIFY(!write(QStringLiteral("LockedAccount"), QStringLiteral("stored")).error);
        // This local `service` hides the constant of the same name. read() and write() are
        // unaffected: they still use the constant.
        QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"));
        // Lock takes a list of object paths, so the single path is wrapped in a typed list; a
        // plain string would not fit the signature.
        const QDBusMessage locked =
            service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(
                                                     QStringLiteral("/org/freedesktop/secrets/aliases/default"))}));
        QVERIFY2(locked.type() == QDBusMessage::ReplyMessage, qPrintable(locked.errorMessage()));

        const Outcome outcome = read(QStringLiteral("LockedAccount"));
        QVERIFY2(outcome.error, "a locked keyring read as nothing stored");
        // The code lets callers tell a locked keyring from other failures, and isLockedError() has
        // to agree with it.
        QCOMPARE(outcome.error->code(), RCCredentialStore::keyringLockedCode);
        QVERIFY(RCCredentialStore::isLockedError(*outcome.error));
    }

    // A keyring that never answers: every operation fails with our timeout, and the timers end with it.
    void stuckSecretServiceTimesOut()
    {
        SilentSecretService silent;
        QDBusConnection bus = QDBusConnection::sessionBus();
        // SubPath makes the one object answer for each path below the root, so calls end up here
        // whichever path they name. It is registered before the service name is taken, so no
        // caller can find the name without the object.
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath));
        QVERIFY2(bus.registerService(QStringLiteral("org.freedesktop.secrets")), qPrintable(bus.lastError().message()));

        // A store of its own with a short timeout: the 10 s of m_store would outlast the 5 s
        // allowed below.
        RCKeychainCredentialStore store(std::chrono::milliseconds(500));
        Outcome first;
        Outcome second;
        // Two reads of one account, which may share a job, and each must still get its own
        // failure. The lambdas copy the pointer because the loop variable changes with each turn.
        for (Outcome *outcome : {&first, &second}) {
            store.readPassword(
                service, QStringLiteral("RouterPassword"), this,
                [outcome](const std::optional<QString> &) { outcome->done = true; },
                [outcome](const RCError &error) {
                    outcome->done = true;
                    outcome->error = error;
                });
        }
        Outcome written;
        store.writePassword(
            service, QStringLiteral("RouterPassword"), QStringLiteral("p"), this, [&] { written.done = true; },
            [&](const RCError &error) {
                written.done = true;
                written.error = error;
            });
        // Even if the three operations ran one after another, at 500 ms each they would need about
        // 1.5 s.
        QTRY_VERIFY_WITH_TIMEOUT(first.done && second.done && written.done, 5000);
        for (const Outcome *outcome : {&first, &second, &written}) {
            QVERIFY(outcome->error);
            QCOMPARE(outcome->error->code(), RCCredentialStore::timedOutCode);
        }
        QTRY_COMPARE(activeTimers(store), 0);
    }

    void noSecretService()
    {
        QElapsedTimer timer;
        timer.start();
        const Outcome readOutcome = read(QStringLiteral("RouterPassword"));
        QVERIFY(readOutcome.error);
        // The error has to come in the store's own domain, whatever the keyring library reported
        // underneath.
        QCOMPARE(readOutcome.error->domain(), RCCredentialStoreErrorDomain);
        const Outcome writeOutcome = write(QStringLiteral("RouterPassword"), QStringLiteral("p"));
        QVERIFY(writeOutcome.error);
        const qint64 elapsed = timer.elapsed();
        qInfo("no service: both operations failed after %lld ms", static_cast<long long>(elapsed));
        // The keyring's own refusal, not our timeout: both together answered within one timeout of 10 s (the
        // figure above is the measure; the bound leaves a busy machine room).
        for (const Outcome *outcome : {&readOutcome, &writeOutcome})
            QVERIFY2(!outcome->error->description().value_or(QString()).contains(QStringLiteral("did not answer")),
                     qPrintable(outcome->error->debugDescription()));
        QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
    }
};

QTEST_GUILESS_MAIN(TestRCKeychainCredentialStore)
#include "TestRCKeychainCredentialStore.moc"
