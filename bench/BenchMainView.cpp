// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCHttpTransport.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "settings/RCPreferences.h"
#include "views/RCMainViewController.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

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

// A router in memory: it signs the session in and answers every status request with `status`, on the next
// pass of the event loop as a network answer would come.
class InMemoryRouter : public RCHttpTransport
{
public:
    void post(const Request &request, QObject *context, Done done) override
    {
        const QJsonObject call = QJsonDocument::fromJson(request.body).object();
        const QString method = call.value(QLatin1String("method")).toString();
        QJsonObject result;
        if (method == QLatin1String("Authenticate"))
            result = {{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("token")}};
        else if (method == QLatin1String("RouterInfo"))
            result = status;
        Answer answer;
        answer.status = 200;
        answer.contentType = "application/json";
        answer.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), call.value(QLatin1String("id"))},
                                                {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                                {QStringLiteral("result"), result}})
                          .toJson(QJsonDocument::Compact);
        QTimer::singleShot(0, context, [done = std::move(done), answer] { done(answer); });
    }

    QJsonObject status;
};

// A main view showing an active session that has router information, as while the window is open.
struct MainViewFixture
{
    MainViewFixture()
    {
        RCRouterConnectionSettings settings;
        settings.setHost(QStringLiteral("127.0.0.1"));
        settings.setPort(7650);
        router = std::make_unique<RCRouter>(settings, nullptr, &network, &center);
        center.addObserver(&observer, RCRouterDidUpdateRouterInfoNotification, [this](QObject *) { ++answers; });
        view = std::make_unique<RCMainViewController>(preferences, &center);
        view->setRepresentedObject(router.get());
        router->start();
        answerStatus(2);
    }

    ~MainViewFixture() { router->terminate(); }

    // The router answers the next status request with this network status; returns once the view has
    // heard of the answer. Watching again asks for the status at once.
    void answerStatus(qint64 netStatus)
    {
        network.status = answer(netStatus);
        const int before = answers;
        router->setWatched(true);
        while (answers == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // First: the widgets need the application object.
    bool applicationReady = (ensureApplication(), true);
    QTemporaryDir folder;
    RCPreferences preferences{folder.filePath(QStringLiteral("Quillmere.conf"))};
    RCNotificationCenter center;
    InMemoryRouter network;
    QObject observer;
    int answers = 0;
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
// The figure takes in the session's request and the answer's way through the event loop as well.
static void BM_MainViewRefreshTogglingBanner(benchmark::State &state)
{
    MainViewFixture fixture;
    qint64 status = 2;
    for (auto _ : state) {
        status = status == 0 ? 2 : 0;
        fixture.answerStatus(status); // the session posts the notification that refreshes the view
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
