// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCTranslations.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "settings/RCPreferences.h"
#include "views/RCMainViewController.h"

#include <QApplication>
#include <QJsonObject>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One widget application for every benchmark here, on the offscreen platform unless one was chosen.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillmere_bench";
    static char *argv[] = {name, nullptr};
    // Left alive until the process ends: destroyed among the static objects after main() returns, it
    // would tear down its platform after the Qt globals it needs are gone.
    new QApplication(argc, argv);
    RCTranslations::install();
}

QJsonObject answer(qint64 netStatus)
{
    return {{QStringLiteral("i2p.router.status"), QStringLiteral("Accepting tunnels")},
            {QStringLiteral("i2p.router.uptime"), 123456789},
            {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
            {QStringLiteral("i2p.router.net.status"), netStatus}};
}

// A main view showing a session that has router information, as while the window is open.
struct MainViewFixture
{
    MainViewFixture()
    {
        RCRouterConnectionSettings settings;
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(7650);
        router = std::make_unique<RCRouter>(settings, nullptr, nullptr, &center);
        router->didUpdateRouterInfo(answer(2));
        view = std::make_unique<RCMainViewController>(preferences, &center);
        view->setRepresentedObject(router.get());
    }

    // First: the widgets need the application object.
    bool applicationReady = (ensureApplication(), true);
    QTemporaryDir folder;
    RCPreferences preferences{folder.filePath(QStringLiteral("Quillmere.conf"))};
    RCNotificationCenter center;
    std::unique_ptr<RCRouter> router;
    std::unique_ptr<RCMainViewController> view;
};

} // namespace

// The once-a-second refresh: host, version, uptime and the banner, with the banner staying open.
static void BM_MainViewRefreshHeaderAndBanner(benchmark::State &state)
{
    MainViewFixture fixture;
    for (auto _ : state)
        fixture.view->updateGUI();
}
BENCHMARK(BM_MainViewRefreshHeaderAndBanner);

// A refresh after each new router answer whose status opens or closes the banner (hidden window: no animation).
static void BM_MainViewRefreshTogglingBanner(benchmark::State &state)
{
    MainViewFixture fixture;
    qint64 status = 0;
    for (auto _ : state) {
        status = status == 0 ? 2 : 0;
        fixture.router->didUpdateRouterInfo(answer(status)); // posts the notification that refreshes the view
    }
    benchmark::DoNotOptimize(fixture.view->isNotificationViewVisible());
}
BENCHMARK(BM_MainViewRefreshTogglingBanner);

// Rendering the whole view once, as for the window's first paint after it is shown.
static void BM_MainViewFirstPaint(benchmark::State &state)
{
    MainViewFixture fixture;
    for (auto _ : state) {
        const QPixmap frame = fixture.view->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_MainViewFirstPaint)->Unit(benchmark::kMicrosecond);
