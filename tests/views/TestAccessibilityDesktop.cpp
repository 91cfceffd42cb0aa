// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCLocalizedString.h"
#include "platform/RCTranslations.h"
#include "settings/RCPreferences.h"
#include "views/RCControlViewController.h"
#include "views/RCMainHeaderText.h"
#include "views/RCMainViewController.h"
#include "views/RCPeersViewController.h"
#include "views/RCTabsControl.h"

#include "RCLanguageTables.h"
#include "RCPrefsTestFixture.h"

#include <QApplication>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// What assistive technology reads of the monitor window, through AT-SPI on a private bus (run it inside
// tests/gui/with-desktop.sh and tests/gui/with-atspi.sh): the banner's text, the tabs and which one is
// selected, the peer counts and the buttons' names and enabled states; the window's and the header's names,
// the console link and its press; the preferences' fields by their labels.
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
        QStringList actions;
        QString description;
    };

    // The application's accessible objects as a screen reader finds them, from a separate process.
    // With `press`, the reader first presses the object of that name, as a screen reader's user does.
    static QList<Node> readThroughAtSpi(const QString &press = QString())
    {
        QProcess reader;
        QStringList arguments{QStringLiteral(QUILLMERE_ATSPI_DUMP),
                              QString::number(QCoreApplication::applicationPid())};
        if (!press.isEmpty())
            arguments << QStringLiteral("--press") << press;
        reader.start(QStringLiteral("/usr/bin/python3"), arguments);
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
            if (fields.size() != 7)
                continue;
            // One role, two names: at-spi2-core 2.56 (Debian 13) calls a push button "button".
            const QString role = fields[1] == QLatin1String("button") ? QStringLiteral("push button") : fields[1];
            nodes << Node{fields[0].toInt(), role,
                          fields[2],         fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts),
                          fields[4],         fields[5].split(QLatin1Char(','), Qt::SkipEmptyParts),
                          fields[6]};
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

    // A top-level window of the application, by its name.
    static bool hasWindow(const QList<Node> &nodes, const QString &name)
    {
        return std::any_of(nodes.cbegin(), nodes.cend(),
                           [&](const Node &node) { return node.depth == 1 && node.name == name; });
    }

    static QString describe(const QList<Node> &nodes)
    {
        QStringList lines;
        for (const Node &node : nodes)
            lines << QStringLiteral("%1%2 \"%3\" [%4] %5 {%6} (%7)")
                         .arg(QString(node.depth * 2, QLatin1Char(' ')), node.role, node.name,
                              node.states.join(QLatin1Char(',')), node.text, node.actions.join(QLatin1Char(',')),
                              node.description);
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

    void headerAndWindowsReadOut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
    }

    // The window says what it is, each header value says what it is with its caption, the title is a link a
    // screen reader can follow, a banner out of sight is not read as showing, and the preferences' fields are
    // named by their labels.
    void headerAndWindowsReadOut()
    {
        QFETCH(QString, language);
        const RCLanguageTables tables(language);
        QVERIFY(tables.count() > 0);
        RCPrefsTestFixture f;
        // Information messages are not shown: the banner's text is there, its view is not.
        f.preferences.setShowNotificationsType(RCBannerFilter::CautionsOnly);
        auto router = f.makeActiveRouter();
        QVERIFY(
            f.answerRouterInfo(*router, QJsonObject{{QStringLiteral("i2p.router.net.status"), 0},
                                                    {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                                                    {QStringLiteral("i2p.router.uptime"), 720000}}));
        RCMainViewController view(f.preferences, &f.center);
        QList<QUrl> opened;
        view.setUrlOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        view.setRepresentedObject(router.get());
        view.windowWillShow();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.isNotificationViewVisible());

        const QList<Node> nodes = readThroughAtSpi(RCLocalizedString("RouterConsoleTitle"));
        const QString dump = describe(nodes);
        QVERIFY2(!nodes.isEmpty(), "the reader found the application");
        QVERIFY2(hasWindow(nodes, RCLocalizedString("MainViewAccessibleName")), qPrintable(dump));
        const QString named = RCLocalizedString("HeaderValueAccessibleName");
        const QStringList values{
            named.arg(RCLocalizedString("HostCaption"), QStringLiteral("127.0.0.1")),
            named.arg(RCLocalizedString("VersionCaption"), QStringLiteral("2.45.1")),
            named.arg(RCLocalizedString("UptimeCaption"), RCMainHeaderText::uptimeStringForInterval(720))};
        for (const QString &value : values)
            QVERIFY2(find(nodes, QStringLiteral("label"), value), qPrintable(value + QLatin1Char('\n') + dump));
        const Node *title = find(nodes, QStringLiteral("link"), RCLocalizedString("RouterConsoleTitle"));
        QVERIFY2(title && title->actions.contains(QStringLiteral("Press")), qPrintable(dump));
        QCOMPARE(title->description, RCLocalizedString("RouterConsoleToolTip"));
        // The reader's press opened the console, as a click does.
        QTRY_COMPARE(opened, QList<QUrl>{router->consoleURL()});
        for (const Node &node : nodes) {
            if (node.text == RCLocalizedString("kNetStatusOK") || node.name == RCLocalizedString("kNetStatusOK"))
                QVERIFY2(!node.states.contains(QStringLiteral("showing")), qPrintable(dump));
        }
        view.close();

        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        const QList<Node> prefs = readThroughAtSpi();
        const QString prefsDump = describe(prefs);
        QVERIFY2(hasWindow(prefs, RCLocalizedString("PreferencesWindowTitle")), qPrintable(prefsDump));
        QVERIFY2(find(prefs, QStringLiteral("text"), RCLocalizedString("PrefsHostTitle")), qPrintable(prefsDump));
        QVERIFY2(find(prefs, QStringLiteral("text"), RCLocalizedString("PrefsPortTitle")), qPrintable(prefsDump));
        QVERIFY2(find(prefs, QStringLiteral("password text"), RCLocalizedString("PrefsPasswordTitle")),
                 qPrintable(prefsDump));
        router->terminate();
    }
};

QTEST_MAIN(TestAccessibilityDesktop)
#include "TestAccessibilityDesktop.moc"
