// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "views/RCControlButton.h"
#include "views/RCControlViewController.h"
#include "views/RCGraphView.h"
#include "views/RCNetworkViewController.h"
#include "views/RCPeersViewController.h"
#include "views/RCValueTextField.h"

#include "RCI2pdProcess.h"

#include <QFile>
#include <QTest>

namespace {

// Gone, or exited and waiting for its parent to collect it.
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName > 0 && line.mid(afterName + 2, 1) == "Z";
}

} // namespace

// The three tabs against the real i2pd of the test namespace: live counts and samples, then a shutdown
// through the control tab's buttons that stops the router process.
class TestTabViewsE2E : public QObject
{
    Q_OBJECT

private slots:
    void tabsShowTheRouterAndShutItDown()
    {
        QVERIFY2(RCI2pdProcess::defaultPort() != 0, "run through tests/e2e/with-i2pd.sh");
        QVERIFY(RCTranslations::install() > 0);
        RCMemoryCredentialStore credentials;
        // Nothing stored: the stock router takes the stock password.
        RCNotificationCenter center;
        RCRouterConnectionSettings settings;
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(RCI2pdProcess::defaultPort());
        RCRouter router(settings, &credentials, nullptr, &center);

        RCNetworkViewController network(&center);
        RCPeersViewController peers(&center);
        RCControlViewController control;
        for (RCViewController *tab : std::initializer_list<RCViewController *>{&network, &peers, &control})
            tab->setRepresentedObject(&router);
        network.show(); // the graph refreshes only while its window is visible
        QVERIFY(QTest::qWaitForWindowExposed(&network));

        router.start();
        QTRY_VERIFY_WITH_TIMEOUT(router.isActive(), 60000);
        // Known as i2pd from its first status answer: no restart offered, shutdown is.
        QTRY_COMPARE_WITH_TIMEOUT(router.routerKind(), RCRouterKind::I2pd, 30000);
        QVERIFY(!control.actionButton1()->isEnabled());
        QCOMPARE(control.actionButton1()->toolTip(),
                 QStringLiteral("This router cannot restart itself. Restart it the way you started it."));
        QVERIFY(control.actionButton2()->isEnabled());

        // i2pd reports active and known peers and tunnels, but no fast or high-capacity peers.
        QTRY_VERIFY_WITH_TIMEOUT(peers.knownPeersTextField()->stringValue().has_value(), 30000);
        bool isNumber = false;
        peers.activePeersTextField()->stringValue().value_or(QString()).toULongLong(&isNumber);
        QVERIFY(isNumber);
        QVERIFY(peers.participatingTunnelsTextField()->stringValue().has_value());
        QVERIFY(!peers.fastPeersTextField()->stringValue().has_value());
        QVERIFY(!peers.highCapacityPeersTextField()->stringValue().has_value());

        // A bandwidth sample reaches the graph.
        QTRY_VERIFY_WITH_TIMEOUT(router.measurementsBuffer().count() >= 1, 60000);
        RCScatterPlot *inbound = network.graphHostView()->plotWithIdentifier(QStringLiteral("Inbound"));
        QVERIFY(inbound);
        QVERIFY(!inbound->records().empty());

        // Shut down, confirmed in the tab: i2pd ends.
        control.actionButton2()->click();
        QCOMPARE(router.lifecycleStatus(), RCLifecycleStatus::Idle); // nothing sent before the confirmation
        control.confirmButton()->click();
        QCOMPARE(router.lifecycleStatus(), RCLifecycleStatus::ShuttingDownGracefully);
        QCOMPARE(control.action1(), RCControlViewController::Action::ShutdownImmediately);
        // i2pd stops its parts one after the other before it ends, slowly on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(processEnded(RCI2pdProcess::defaultPid()), 180000);
        QTRY_VERIFY_WITH_TIMEOUT(!router.isActive(), 60000);
        QVERIFY(!control.actionButton1()->isEnabled());
        QVERIFY(!control.actionButton2()->isEnabled());
        router.terminate();
    }
};

QTEST_MAIN(TestTabViewsE2E)
#include "TestTabViewsE2E.moc"
