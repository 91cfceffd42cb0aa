// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCFreedesktopNotifier.h"
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "session/RCRouterEventNotifier.h"
#include "settings/RCPreferences.h"

#include "RCI2pdProcess.h"
#include "RCTestHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// Runs dunstctl to its end and returns what it printed on standard output. If it cannot be started
// the result is empty, which the callers below read as a count of 0 or an empty history.
QByteArray dunstctl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("dunstctl"), arguments);
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

} // namespace

// The real i2pd stops and comes back while a session watches it: the real notification daemon gets one
// "lost" and one "back", the second in place of the first.
class TestRouterEventsE2E : public QObject
{
    Q_OBJECT

private slots:
    void stoppedAndRestartedRouterGivesOneLostAndOneBack()
    {
        QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh");
        QVERIFY(RCTranslations::install() > 0);
        RCTestHome home;
        RCPreferences preferences(home.configHome() + QStringLiteral("/Quillmere/Quillmere.conf"));
        RCMemoryCredentialStore credentials;
        // Nothing stored: the stock router takes the stock password.
        RCNotificationCenter center;
        RCFreedesktopNotifier notifier(QStringLiteral("network-server"));
        // Attached before the session starts, so that no notification goes uncounted.
        QSignalSpy sent(&notifier, &RCFreedesktopNotifier::notificationSent);
        RCRouterEventNotifier events(nullptr, preferences, notifier, &center);

        RCRouterConnectionSettings settings;
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(RCI2pdProcess::defaultPort());
        RCRouter router(settings, &credentials, nullptr, &center);
        // The notifier has to know the router before start(), so that it sees the session become
        // active and can later tell a loss from a router that was never there.
        events.setRouter(&router);
        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 30000);

        // SIGKILL gives i2pd no chance to say goodbye. kill() returns 0 only if the process
        // existed, so a stale pid fails here and not in a later timeout.
        QCOMPARE(::kill(static_cast<pid_t>(RCI2pdProcess::defaultPid()), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!router.isActive(), 30000);
        // Losing the link alone must not notify yet; the message is due only if the router stays
        // away.
        QVERIFY(sent.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, 60000); // after the grace period
        const quint32 id = sent.first().at(0).value<quint32>();

        // The same data folder and port keep the address and the certificate, so the session can
        // link again without new settings.
        RCI2pdProcess restarted(RCI2pdProcess::defaultDataDir(), RCI2pdProcess::defaultPort());
        QVERIFY(restarted.waitUntilListening());
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, 30000);
        // An equal id means the daemon replaced the "lost" notification instead of adding a second
        // one.
        QCOMPARE(sent.at(1).at(0).value<quint32>(), id);
        // Leaves time for a surplus third notification to turn up before the count is checked
        // again.
        QTest::qWait(500);
        QCOMPARE(sent.size(), 2);

        // Closing moves the notification from the screen into dunst's history, where its text can
        // be read. The count is polled because that may take a moment.
        dunstctl({QStringLiteral("close-all")});
        QTRY_COMPARE_WITH_TIMEOUT(dunstctl({QStringLiteral("count"), QStringLiteral("history")}).trimmed().toInt(), 1,
                                  30000);
        // dunst wraps its history in an array within "data", and each field of an entry in an
        // object with a "data" of its own. A failed parse gives an empty array, which the size
        // check catches.
        const QJsonArray history = QJsonDocument::fromJson(dunstctl({QStringLiteral("history")}))
                                       .object()
                                       .value(QLatin1String("data"))
                                       .toArray()
                                       .at(0)
                                       .toArray();
        QCOMPARE(history.size(), 1);
        const QJsonObject shown = history.at(0).toObject();
        QCOMPARE(shown.value(QLatin1String("summary")).toObject().value(QLatin1String("data")).toString(),
                 QStringLiteral("I2P router is back"));
        QCOMPARE(shown.value(QLatin1String("id")).toObject().value(QLatin1String("data")).toInt(), int(id));
        // The session ends before its router does, so it does not watch this planned stop.
        router.terminate();
        restarted.stop();
        QVERIFY(restarted.waitForExit(180000));
    }
};

QTEST_GUILESS_MAIN(TestRouterEventsE2E)
#include "TestRouterEventsE2E.moc"
