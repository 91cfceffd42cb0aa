// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowController.h"
#include "platform/RCMemoryCredentialStore.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCTestHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <csignal>

namespace {

// The part of a tray host that an item meets on the bus: the watcher it registers with.
class FakeStatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)

public:
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const { return items; }

    QStringList items;

public slots:
    void RegisterStatusNotifierItem(const QString &service) { items << service; }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();
};

QStringList logLinesIn(const QString &folder)
{
    QStringList lines;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

} // namespace

// On Wayland the compositor places windows and there may be no tray: the application still starts, opens
// and closes its window, and ends cleanly.
class TestWaylandShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    void theWindowOpensAndCloses()
    {
        RCTestHome home;
        RCMemoryCredentialStore credentials;
        RCPreferences preferences(QDir(home.configHome()).filePath(QStringLiteral("Quillmere/Quillmere.conf")));
        RCRouterConnectionSettingsDatabase database(
            QDir(home.dataHome()).filePath(QStringLiteral("org.quillmere.Quillmere/KnownRouterSettings.plist")),
            &credentials);
        RCAppDelegate::Services services = RCAppDelegate::defaultServices();
        services.preferences = &preferences;
        services.database = &database;
        services.credentialStore = &credentials;
        auto delegate = std::make_unique<RCAppDelegate>(std::move(services));
        delegate->applicationDidFinishLaunching();

        RCAttachedWindow *window = delegate->mainWindowController()->window();
        delegate->showMainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle() && window->windowHandle()->isExposed(), 20000);
        delegate->dismissMainWindow();
        QVERIFY(!window->isVisible());
        delegate->showMainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle()->isExposed(), 20000);
        delegate.reset();
    }

    void theProgramStartsHandsOverAndEndsCleanly()
    {
        RCTestHome home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(app.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += app.readAllStandardError()).contains("Connect to router"), 20000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        // It only handed over: the log files have one start in them.
        const QString logs = QDir(home.stateHome()).filePath(QStringLiteral("Quillmere/Logs"));
        QCOMPARE(logLinesIn(logs).filter(QRegularExpression(QStringLiteral("\\] ===$"))).size(), 1);

        // A logout ends it at once. The figure is the measure; the bound tells a prompt end from one that waits
        // on a peer (the shortest such wait, a desktop notification call, gives up after 5 s).
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        QCOMPARE(::kill(static_cast<pid_t>(app.processId()), SIGTERM), 0);
        QVERIFY(app.waitForFinished(20000));
        qInfo("figure: SIGTERM to exit: %lld ms", sinceSignal.elapsed());
        QVERIFY2(sinceSignal.elapsed() < 4000, qPrintable(QString::number(sinceSignal.elapsed())));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    // Started before the tray host, as at a login: the item reaches the host once it is there.
    void aLateTrayHostGetsTheItem()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        QVERIFY(!bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")));
        RCTestHome home;
        QProcess app;
        app.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        app.start(qEnvironmentVariable("QUILLMERE_EXECUTABLE"), QStringList());
        QVERIFY(app.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += app.readAllStandardError()).contains("No tray host yet"), 20000);

        FakeStatusNotifierWatcher watcher;
        QVERIFY(
            bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher, QDBusConnection::ExportAllContents));
        QElapsedTimer sinceHost;
        sinceHost.start();
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        // Only the host's arrival can bring the item there: a generous bound, the figure below is the measure.
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.items.isEmpty(), 30000);
        qInfo("figure: late tray host to item registered: %lld ms", sinceHost.elapsed());

        QCOMPARE(::kill(static_cast<pid_t>(app.processId()), SIGTERM), 0);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitCode(), 0);
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
};

QTEST_MAIN(TestWaylandShell)
#include "TestWaylandShell.moc"
