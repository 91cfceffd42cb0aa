// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowController.h"
#include "platform/RCMemoryCredentialStore.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCTestHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <csignal>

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
        QTRY_VERIFY(window->windowHandle() && window->windowHandle()->isExposed());
        delegate->dismissMainWindow();
        QVERIFY(!window->isVisible());
        delegate->showMainWindow();
        QTRY_VERIFY(window->windowHandle()->isExposed());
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

        QCOMPARE(::kill(static_cast<pid_t>(app.processId()), SIGTERM), 0);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_MAIN(TestWaylandShell)
#include "TestWaylandShell.moc"
