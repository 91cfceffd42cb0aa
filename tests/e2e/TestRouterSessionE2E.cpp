// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCFailureKind.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"

#include "RCI2pdProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

// A router session against the real i2pd of the test namespace: reaching Active, polling, losing the
// router and finding it again. The functions run in order and share the router's fate.
class TestRouterSessionE2E : public QObject
{
    Q_OBJECT

    RCMemoryCredentialStore m_credentials;
    RCNotificationCenter m_center;
    QObject m_observer;
    int m_bandwidthNotifications = 0;
    int m_routerInfoNotifications = 0;
    std::unique_ptr<RCI2pdProcess> m_restarted;

    static qsizetype attempts(const QSignalSpy &authenticating)
    {
        return std::count_if(authenticating.cbegin(), authenticating.cend(),
                             [](const QList<QVariant> &arguments) { return arguments.at(0).toBool(); });
    }

    std::unique_ptr<RCRouter> makeRouter(const QString &password)
    {
        m_credentials.setPassword(RCApplicationIdentifier, RCRouter::passwordAccount, password);
        RCRouterConnectionSettings settings;
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(RCI2pdProcess::defaultPort());
        return std::make_unique<RCRouter>(settings, &m_credentials, nullptr, &m_center);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh");
        m_center.addObserver(&m_observer, RCRouterDidUpdateBandwidthNotification,
                             [this](QObject *) { ++m_bandwidthNotifications; });
        m_center.addObserver(&m_observer, RCRouterDidUpdateRouterInfoNotification,
                             [this](QObject *) { ++m_routerInfoNotifications; });
    }

    // A wrong password is tried again later and later: i2pd writes every refused try, password and all, into
    // its log.
    void wrongPasswordIsBackedOff()
    {
        QFile log(RCI2pdProcess::defaultDataDir() + QStringLiteral("/i2pd.log"));
        const qint64 start = log.size();
        auto router = makeRouter(QStringLiteral("wrong password"));
        QSignalSpy authenticating(router.get(), &RCRouter::authenticatingChanged);
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(attempts(authenticating) >= 3, 20000);
        QVERIFY(!router->isActive());
        QCOMPARE(router->lastError()->domain(), RCJsonRpcErrorDomain);
        // i2pd's answer to a wrong password (a result without a token) tells its kind.
        QCOMPARE(router->routerKind(), RCRouterKind::I2pd);
        // Tries at 0, 2, 6, 14 and 30 s; at a steady 2 s there would be 21 by 40 s.
        QTest::qWait(40000 - 6000);
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(start);
        const qsizetype logged = QString::fromUtf8(log.readAll()).count(QStringLiteral("wrong password"));
        qInfo("%lld sign-ins in 40 s, %lld lines with the password in i2pd's log",
              static_cast<long long>(attempts(authenticating)), static_cast<long long>(logged));
        QVERIFY(attempts(authenticating) <= 6);
        QVERIFY(logged <= 6);
        router->terminate();
    }

    void reachesActiveAndPolls()
    {
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        // The cadence of an open window, so three samples come within seconds rather than 45.
        router->setSampleBandwidthWhileHidden(true);
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        QCOMPARE(router->connectionSettings().certificateFingerprint(),
                 std::optional(RCI2pdProcess::certificateFingerprint(RCI2pdProcess::defaultDataDir())));
        QVERIFY(router->connectionSettings().authToken().has_value());

        QTRY_VERIFY_WITH_TIMEOUT(router->routerInfo(), 30000);
        QCOMPARE(router->routerInfo()->routerVersion(), std::optional(RCI2pdProcess::installedVersion()));
        QVERIFY(router->routerInfo()->knownPeers() >= 0);
        QCOMPARE(router->routerInfo()->routerStatus(), std::optional(QStringLiteral("0")));
        QCOMPARE(router->routerKind(), RCRouterKind::I2pd);
        QVERIFY(!router->canRestartRouter());

        QElapsedTimer clock;
        clock.start();
        const int before = m_bandwidthNotifications;
        QTRY_VERIFY_WITH_TIMEOUT(m_bandwidthNotifications >= before + 3, 30000);
        qInfo("3 bandwidth samples in %.1f s", static_cast<double>(clock.elapsed()) / 1000.0);
        QVERIFY(router->measurementsBuffer().count() >= 3);
        router->terminate();
    }

    // A router cut off from every peer (the namespace has no way out) is linked but not on the I2P network: within
    // the grace after its start it is joining, after it the banner cautions. Its totals come with the status, and
    // a closed window still hears of both from the bandwidth sample alone.
    void tellsTheNetworkApartFromTheLink()
    {
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        router->setSampleBandwidthWhileHidden(true);
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(router->routerKind(), RCRouterKind::I2pd, 30000);
        const int before = m_routerInfoNotifications;
        QTRY_VERIFY_WITH_TIMEOUT(m_routerInfoNotifications >= before + 2, 30000);
        const RCRouterInfo *info = router->routerInfo();
        QVERIFY(info);
        QVERIFY(info->totalReceivedBytes().has_value());
        QVERIFY(info->totalSentBytes().has_value());
        QVERIFY(*info->totalReceivedBytes() >= 0);
        QCOMPARE(info->activePeers(), qint64(0));
        qInfo("i2pd %s: status code %lld, %lld active peers, uptime %lld ms, %lld bytes received, %lld sent",
              qPrintable(info->routerVersion().value_or(QString())), static_cast<long long>(info->routerNetStatus()),
              static_cast<long long>(info->activePeers()), static_cast<long long>(info->routerUptime()),
              static_cast<long long>(*info->totalReceivedBytes()), static_cast<long long>(*info->totalSentBytes()));

        QVERIFY(router->networkHealth());
        QCOMPARE(router->networkHealth()->level(), RCNetworkHealth::Level::Joining);
        router->setNetworkGracePeriod(std::chrono::seconds(1));
        QCOMPARE(router->networkHealth()->level(), RCNetworkHealth::Level::Caution);
        QCOMPARE(router->networkHealth()->message().key, QStringLiteral("kNetStatusNoPeers"));
        QCOMPARE(router->networkHealth()->message().style, RCBannerStyle::Warning);
        router->terminate();
    }

    // i2pd logs an error line for every key of a status request it does not know; once the session knows it
    // talks to an i2pd, its polls ask for none but the token.
    void asksI2pdOnlyForWhatItKnows()
    {
        QFile log(RCI2pdProcess::defaultDataDir() + QStringLiteral("/i2pd.log"));
        const auto unknownRequests = [&log](qint64 from) {
            if (!log.open(QIODevice::ReadOnly))
                return qsizetype(-1);
            log.seek(from);
            // The token is a key i2pd does not know either, but the protocol wants it in every request.
            static const QRegularExpression line(QStringLiteral("unknown request:? (?!Token$)"),
                                                 QRegularExpression::MultilineOption);
            const qsizetype count = QString::fromUtf8(log.readAll()).count(line);
            log.close();
            return count;
        };
        const qint64 start = log.size();
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        router->setWatched(true);
        router->start();
        QTRY_COMPARE_WITH_TIMEOUT(router->routerKind(), RCRouterKind::I2pd, 30000);
        // The first status request went out before the kind was known; a few lines may come from it.
        QTest::qWait(500);
        const qint64 known = log.size();
        const int before = m_routerInfoNotifications;
        QTRY_VERIFY_WITH_TIMEOUT(m_routerInfoNotifications >= before + 5, 30000);
        qInfo("\"unknown request\" lines: %lld before the kind was known, %lld in 5 polls after",
              static_cast<long long>(unknownRequests(start)) - unknownRequests(known),
              static_cast<long long>(unknownRequests(known)));
        QCOMPARE(unknownRequests(known), qsizetype(0));
        router->terminate();
    }

    // A stopped i2pd still has its port open: the kernel takes the connection, nothing answers. With the window
    // open the session says so within one poll and the bound, stays linked, and takes the answer when the
    // router goes on.
    void aStoppedRouterIsSeenAsNotAnsweringInSeconds()
    {
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        router->setWatched(true);
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive() && router->routerInfo(), 30000);
        QVERIFY(router->isAnswering());

        const auto pid = static_cast<pid_t>(RCI2pdProcess::defaultPid());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        // The later tests need the router going, whatever becomes of this one.
        auto resume = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
        QTRY_VERIFY_WITH_TIMEOUT(!router->isAnswering(), 30000);
        qInfo("Not answering %.1f s after the router was stopped", static_cast<double>(clock.elapsed()) / 1000.0);
        resume.dismiss();
        QCOMPARE(::kill(pid, SIGCONT), 0);
        QVERIFY(router->isActive());
        QVERIFY(router->pollError());
        QCOMPARE(failureKindOf(*router->pollError()), RCFailureKind::TimedOut);

        QTRY_VERIFY_WITH_TIMEOUT(router->isAnswering() && !router->pollError(), 30000);
        QVERIFY(router->isActive());
        router->terminate();
    }

    void findsTheRouterAgainAfterACrash()
    {
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        const QString pin = router->connectionSettings().certificateFingerprint().value_or(QString());

        const int notificationsBefore = m_routerInfoNotifications;
        QSignalSpy authenticating(router.get(), &RCRouter::authenticatingChanged);
        QCOMPARE(::kill(static_cast<pid_t>(RCI2pdProcess::defaultPid()), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!router->isActive(), 30000);
        QVERIFY(m_routerInfoNotifications > notificationsBefore);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::Inactive);
        QCOMPARE(router->lastError()->domain(), NSURLErrorDomain);
        QTRY_VERIFY_WITH_TIMEOUT(attempts(authenticating) >= 2, 20000); // still retrying

        m_restarted = std::make_unique<RCI2pdProcess>(RCI2pdProcess::defaultDataDir(), RCI2pdProcess::defaultPort());
        QVERIFY(m_restarted->waitUntilListening());
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        // Same data folder, same certificate: the pin still holds.
        QCOMPARE(router->connectionSettings().certificateFingerprint(), std::optional(pin));
        router->terminate();
    }

    void immediateShutdownStopsTheRouter()
    {
        QVERIFY(m_restarted);
        auto router = makeRouter(RCI2pdProcess::defaultPassword());
        router->start();
        QTRY_VERIFY_WITH_TIMEOUT(router->isActive(), 30000);
        router->shutdownRouterGracefully(false);
        QCOMPARE(router->lifecycleStatus(), RCLifecycleStatus::ShuttingDown);
        QVERIFY(m_restarted->waitForExit(180000)); // i2pd stops its parts in turn, slowly on a busy machine
        QTRY_VERIFY_WITH_TIMEOUT(!router->isActive(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(router->state(), std::optional(RCRouter::State::WaitingAuthRetry), 10000);
        router->terminate();
    }
};

QTEST_GUILESS_MAIN(TestRouterSessionE2E)
#include "TestRouterSessionE2E.moc"
