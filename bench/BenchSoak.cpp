// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAppDelegate.h"
#include "platform/RCKeychainCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCFakeStatusItem.h"
#include "RCJsonRpcTestServer.h"
#include "RCTestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTest>

#include <cstdio>

#include <malloc.h>

// Memory over long runs, the way a tray monitor lives for days: router reconnects against the in-process TLS
// server (each one reads the password from the keyring, connects and authenticates afresh) and openings of the
// main window, on the offscreen platform or, with QT_QPA_PLATFORM=xcb under Xvfb, on a real display where the
// window is mapped and painted as a user sees it. It prints the growth of the resident set after a warm-up, and
// the threads the process started; it asserts nothing.
namespace {

using Response = RCJsonRpcTestServer::Response;

qint64 statusValue(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Threads the process has started so far: the highest thread id seen minus the first, a good estimate while
// nothing else on the machine starts processes; the live count is printed beside it.
struct Figures
{
    qint64 rssKb = 0;
    qint64 threads = 0;
};

Figures measure()
{
    malloc_trim(0);
    return {statusValue("VmRSS"), statusValue("Threads")};
}

void report(const char *what, int warmUp, int rounds, const Figures &before, const Figures &after)
{
    std::printf("%-34s %4d rounds after %3d warm-up: RSS %6lld -> %6lld KB (growth %+lld KB, %+.2f KB per round), "
                "live threads %lld -> %lld\n",
                what, rounds, warmUp, static_cast<long long>(before.rssKb), static_cast<long long>(after.rssKb),
                static_cast<long long>(after.rssKb - before.rssKb),
                static_cast<double>(after.rssKb - before.rssKb) / rounds, static_cast<long long>(before.threads),
                static_cast<long long>(after.threads));
    std::fflush(stdout);
}

bool reconnect(RCRouterManager &manager)
{
    manager.reauthenticateDefaultRouter();
    return QTest::qWaitFor(
        [&] {
            RCRouter *router = manager.activeRouter();
            return router && router->isActive();
        },
        10000);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int reconnects =
        qEnvironmentVariableIntValue("SOAK_RECONNECTS") > 0 ? qEnvironmentVariableIntValue("SOAK_RECONNECTS") : 200;
    const int openings =
        qEnvironmentVariableIntValue("SOAK_OPENINGS") > 0 ? qEnvironmentVariableIntValue("SOAK_OPENINGS") : 500;
    const int warmUp = 20;
    RCTestHome home;
    RCNotificationCenter center;

    RCJsonRpcTestServer server;
    server.setHandler([](const RCJsonRpcTestServer::Request &request) {
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            return Response::result(
                QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("token")}});
        if (request.rpcMethod() == QLatin1String("Echo"))
            return Response::result(
                QJsonObject{{QStringLiteral("Result"), request.params().value(QLatin1String("Echo"))}});
        return Response::result(QJsonObject{{QStringLiteral("i2p.router.status"), QStringLiteral("OK")},
                                            {QStringLiteral("i2p.router.uptime"), 3600000},
                                            {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                                            {QStringLiteral("i2p.router.net.status"), 0},
                                            {QStringLiteral("i2p.router.netdb.activepeers"), 100},
                                            {QStringLiteral("i2p.router.netdb.knownpeers"), 3000}});
    });

    RCKeychainCredentialStore keychain(std::chrono::seconds(5));
    RCPreferences preferences(QDir(home.configHome()).filePath(QStringLiteral("Quillmere/Quillmere.conf")));
    preferences.setRouterPort(server.port());
    preferences.setIsFirstStart(false);
    // The folder the application makes at launch, so the known-routers file is written as a user's is.
    const QString dataFolder = QDir(home.dataHome()).filePath(QStringLiteral("org.quillmere.Quillmere"));
    QDir().mkpath(dataFolder);
    RCRouterConnectionSettingsDatabase database(QDir(dataFolder).filePath(QStringLiteral("KnownRouterSettings.plist")),
                                                &keychain);
    database.readSettings();

    {
        RCRouterManager manager(preferences, database, &keychain, nullptr, &center);
        for (int i = 0; i < warmUp; ++i) {
            if (!reconnect(manager)) {
                std::printf("reconnect %d did not become active\n", i);
                return 1;
            }
        }
        server.clearRequests();
        const Figures before = measure();
        for (int i = 0; i < reconnects; ++i) {
            if (!reconnect(manager)) {
                std::printf("reconnect %d did not become active\n", i);
                return 1;
            }
            if (i % 50 == 0)
                server.clearRequests();
        }
        server.clearRequests();
        QTest::qWait(100);
        report("router reconnects", warmUp, reconnects, before, measure());
        manager.stopActiveRouter();
    }

    // SOAK_ROUTER_UNREACHABLE=1: the window opens on a router that cannot be reached, as on a desktop whose
    // router is not running; each opening then tries it afresh and the banner and buttons change with it.
    if (qEnvironmentVariableIntValue("SOAK_ROUTER_UNREACHABLE") == 1) {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        preferences.setRouterPort(closed.serverPort());
    }
    RCAppDelegate::Services services;
    services.preferences = &preferences;
    services.database = &database;
    services.credentialStore = &keychain;
    services.notificationCenter = &center;
    // On a real display the tray item is the real one, painted by the tray host (tests/gui/with-desktop.sh
    // starts one) each time its icon changes: the icon is highlighted while the window is open.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        services.makeStatusItem = [] {
            return std::make_unique<RCFakeStatusItem>();
        };
    else
        services.makeStatusItem = RCAppDelegate::defaultServices().makeStatusItem;
    services.openUrl = [](const QUrl &) {
        return true;
    };
    services.documentsFolder = QDir(home.path()).filePath(QStringLiteral("documents"));
    RCAppDelegate delegate(std::move(services));
    delegate.applicationDidFinishLaunching();
    const auto openAndClose = [&] {
        delegate.showMainWindow();
        QTest::qWait(20);
        delegate.dismissMainWindow();
        QTest::qWait(5);
    };
    for (int i = 0; i < warmUp; ++i)
        openAndClose();
    server.clearRequests();
    const Figures before = measure();
    for (int i = 0; i < openings; ++i) {
        openAndClose();
        if (i % 50 == 0)
            server.clearRequests();
    }
    server.clearRequests();
    QTest::qWait(100);
    const QByteArray what = "main window openings (" + QGuiApplication::platformName().toUtf8() +
                            (qEnvironmentVariableIntValue("SOAK_ROUTER_UNREACHABLE") == 1 ? ", no router)" : ")");
    report(what.constData(), warmUp, openings, before, measure());
    return 0;
}
