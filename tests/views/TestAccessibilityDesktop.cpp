// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"
#include "settings/RCPreferences.h"
#include "views/RCControlViewController.h"
#include "views/RCMainViewController.h"
#include "views/RCPeersViewController.h"
#include "views/RCTabsControl.h"

#include "RCRouterTestFixture.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// What assistive technology reads of the monitor window, through AT-SPI on a private bus (run it inside
// tests/gui/with-desktop.sh and tests/gui/with-atspi.sh): the banner's text, the tabs and which one is
// selected, the peer counts and the buttons' names and enabled states.
class TestAccessibilityDesktop : public QObject
{
    Q_OBJECT

private:
    struct Node
    {
        int depth;
        QString role;
        QString name;
        QStringList states;
        QString text;
    };

    // The application's accessible objects as a screen reader finds them, from a separate process.
    static QList<Node> readThroughAtSpi()
    {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(QUILLMERE_ATSPI_DUMP), QString::number(QCoreApplication::applicationPid())});
        // The application answers the reader's questions from its event loop: wait without blocking it.
        QSignalSpy finished(&reader, &QProcess::finished);
        if (!finished.wait(30000))
            return {};
        if (reader.exitCode() != 0)
            qWarning("%s", reader.readAllStandardError().constData());
        QList<Node> nodes;
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() != 5)
                continue;
            // One role, two names: at-spi2-core 2.56 (Debian 13) calls a push button "button".
            const QString role = fields[1] == QLatin1String("button") ? QStringLiteral("push button") : fields[1];
            nodes << Node{fields[0].toInt(), role, fields[2], fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts),
                          fields[4]};
        }
        return nodes;
    }

    static const Node *find(const QList<Node> &nodes, const QString &role, const QString &name)
    {
        for (const Node &node : nodes) {
            if (node.role == role && (node.name == name || node.text == name))
                return &node;
        }
        return nullptr;
    }

    static QString describe(const QList<Node> &nodes)
    {
        QStringList lines;
        for (const Node &node : nodes)
            lines << QStringLiteral("%1%2 \"%3\" [%4] %5")
                         .arg(QString(node.depth * 2, QLatin1Char(' ')), node.role, node.name,
                              node.states.join(QLatin1Char(',')), node.text);
        return lines.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RCTranslations::install() > 0);
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs an X server and the AT-SPI bus: run inside tests/gui/with-desktop.sh and with-atspi.sh");
    }

    void monitorWindowReadsOut()
    {
        QTemporaryDir dir;
        RCPreferences preferences(dir.filePath(QStringLiteral("Quillmere.conf")));
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        // Firewalled: a warning in the banner. 187 active peers, 4213 known, 1342 participating tunnels.
        QVERIFY(
            f.answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.net.status"), 2},
                                                    {QStringLiteral("i2p.router.version"), QStringLiteral("0.9.61")},
                                                    {QStringLiteral("i2p.router.netdb.activepeers"), 187},
                                                    {QStringLiteral("i2p.router.netdb.fastpeers"), 75},
                                                    {QStringLiteral("i2p.router.netdb.highcapacitypeers"), 150},
                                                    {QStringLiteral("i2p.router.netdb.knownpeers"), 4213},
                                                    {QStringLiteral("i2p.router.net.tunnels.participating"), 1342}}));
        RCMainViewController view(preferences, &f.center);
        view.setUrlOpener([](const QUrl &) { return true; });
        view.setRepresentedObject(router.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.isNotificationViewVisible());

        view.tabsControl()->setSelectedSegment(1);
        view.tabsControlAction(view.tabsControl());
        QTRY_COMPARE(view.contentContainerSize(), view.contentContainerSizeConstant());
        QList<Node> nodes = readThroughAtSpi();
        QVERIFY2(!nodes.isEmpty(), "the reader found the application");
        const QString dump = describe(nodes);

        const QString banner = RCLocalizedString("kNetStatusFirewalled");
        QVERIFY2(find(nodes, QStringLiteral("label"), banner), qPrintable(dump));
        for (const char *tab : {"Network", "Peers", "Control"})
            QVERIFY2(find(nodes, QStringLiteral("page tab"), RCLocalizedString(tab)), qPrintable(dump));
        const Node *peers = find(nodes, QStringLiteral("page tab"), RCLocalizedString("Peers"));
        QVERIFY2(peers->states.contains(QStringLiteral("selected")), qPrintable(dump));
        QVERIFY(!find(nodes, QStringLiteral("page tab"), RCLocalizedString("Network"))
                     ->states.contains(QStringLiteral("selected")));
        for (const char *count : {"187", "75", "150", "4213", "1342"})
            QVERIFY2(find(nodes, QStringLiteral("label"), QString::fromLatin1(count)), qPrintable(dump));

        view.tabsControl()->setSelectedSegment(2);
        view.tabsControlAction(view.tabsControl());
        QTRY_COMPARE(view.contentContainerSize(), view.contentContainerSizeConstant());
        router->shutdownRouterGracefully(true); // the buttons turn into "shut down now" and a disabled cancel
        nodes = readThroughAtSpi();
        const QString controlDump = describe(nodes);
        const Node *now = find(nodes, QStringLiteral("push button"), RCLocalizedString("ShutdownImmediately"));
        const Node *cancel = find(nodes, QStringLiteral("push button"), RCLocalizedString("CancelShutdown"));
        QVERIFY2(now && cancel, qPrintable(controlDump));
        QVERIFY2(now->states.contains(QStringLiteral("enabled")), qPrintable(controlDump));
        QVERIFY2(!cancel->states.contains(QStringLiteral("enabled")), qPrintable(controlDump));
        QVERIFY2(find(nodes, QStringLiteral("page tab"), RCLocalizedString("Control"))
                     ->states.contains(QStringLiteral("selected")),
                 qPrintable(controlDump));
        router->terminate();
    }
};

QTEST_MAIN(TestAccessibilityDesktop)
#include "TestAccessibilityDesktop.moc"
