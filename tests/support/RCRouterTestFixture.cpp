// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterTestFixture.h"

#include <QTest>

using Script = RCScriptedTransport::Script;

RCRouterTestFixture::RCRouterTestFixture()
{
    // The answers are read from the fixture's members at each request, so a test changes them by
    // assigning the members, without setting a new handler.
    defaultHandler = [this](const RCScriptedTransport::Request &request) {
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            return Script::result(
                QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("new-token")}});
        if (request.rpcMethod() == QLatin1String("Echo"))
            return Script::result(QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
        if (request.rpcMethod() == QLatin1String("RouterInfo")) {
            // Answers what is asked: the status, the two rates, or (a sample while nobody watches) both.
            const bool status = request.params().contains(QLatin1String("i2p.router.version"));
            const bool bandwidth = request.params().contains(QLatin1String("i2p.router.net.bw.inbound.15s"));
            // A request that names neither key gets an empty object; one that names both gets the
            // status values with the rates merged in.
            QJsonObject answer = status ? routerInfoAnswer : QJsonObject();
            if (bandwidth) {
                for (auto it = bandwidthAnswer.constBegin(); it != bandwidthAnswer.constEnd(); ++it)
                    answer.insert(it.key(), it.value());
            }
            return Script::result(answer);
        }
        // Other methods succeed with an empty result, so a test need not script calls it does not
        // care about.
        return Script::result(QJsonObject());
    };
    // The network gets a copy; the member stays so that another handler, as in interruptRouter(),
    // can pass requests on to it.
    network.setHandler(defaultHandler);
    // The name is captured by value because the loop variable is gone when a notification comes.
    // Both names go into the one list, in the order they were posted.
    for (const QString &name : {RCRouterDidUpdateRouterInfoNotification, RCRouterDidUpdateBandwidthNotification})
        center.addObserver(&observer, name, [this, name](QObject *) { posted << name; });
}

std::unique_ptr<RCRouter> RCRouterTestFixture::makeRouter(std::optional<QString> token, const QString &host,
                                                          quint64 port)
{
    // The identifier is the same for each router made here; host, port and token are what a test
    // varies.
    RCRouterConnectionSettings settings;
    settings.setIdentifier(QStringLiteral("7E57AB1E-0000-4000-8000-000000000001"));
    settings.setHost(host);
    settings.setPort(port);
    settings.setAuthToken(std::move(token));
    // The router works on the fixture's own members through plain pointers, so a test must let go
    // of the router before the fixture.
    auto router = std::make_unique<RCRouter>(settings, &credentials, &network, &center);
    router->setParentManager(this);
    // A short retry lets the several failed sign-ins that loseRouter() waits for fit well into its
    // 5 s.
    router->setAuthRetryInterval(std::chrono::milliseconds(50));
    // The processes of the machine that runs the tests are no business of a scripted router's.
    router->setProcessFinder(RCRouterProcessFinder(QString()));
    return router;
}

int RCRouterTestFixture::notifications(const QString &name) const
{
    // Counts from the fixture's beginning, so a caller that waits for a new notification notes the
    // count first and waits until it is exceeded.
    return static_cast<int>(posted.count(name));
}

void RCRouterTestFixture::routerDidUpdateConnectionSettings(RCRouter *router)
{
    // Records the state at the moment of the call, for example "updated token=new-token active=1
    // requests=3". The request count lets a test tell whether the settings changed before or after
    // a given request.
    managerEvents << QStringLiteral("updated token=%1 active=%2 requests=%3")
                         .arg(router->connectionSettings().authToken().value_or(QStringLiteral("(none)")))
                         .arg(router->isActive())
                         .arg(network.requests().size());
}

std::unique_ptr<RCRouter> RCRouterTestFixture::makeActiveRouter(std::optional<QString> token)
{
    auto router = makeRouter(std::move(token));
    // Ticks often, but only the fixture's clock makes a recurring task due again.
    router->setTaskPoolTiming(std::chrono::milliseconds(10), [this] { return clock; });
    // Noted before start(), so that notifications of an earlier router on the same fixture do not
    // count as this one's.
    const int routerInfo = notifications(RCRouterDidUpdateRouterInfoNotification);
    const int bandwidth = notifications(RCRouterDidUpdateBandwidthNotification);
    router->start();
    // Being active is not enough: a test that changed an answer before the first ones were taken
    // could mistake a first answer for its own. A timeout ends the whole test program through
    // qFatal, so a caller can rely on an active router.
    if (!QTest::qWaitFor(
            [&] {
                return router->isActive() && notifications(RCRouterDidUpdateRouterInfoNotification) > routerInfo &&
                       notifications(RCRouterDidUpdateBandwidthNotification) > bandwidth;
            },
            5000))
        qFatal("session did not become active");
    return router;
}

bool RCRouterTestFixture::answerRouterInfo(RCRouter &router, const QJsonObject &answer)
{
    // Set before the poll is provoked, so the next status request already gets the new answer.
    routerInfoAnswer = answer;
    const int before = notifications(RCRouterDidUpdateRouterInfoNotification);
    // Watching posts the status poll afresh, due at once; it runs again only when the clock moves on.
    const bool watched = router.isWatched();
    router.setWatched(true);
    const bool taken =
        QTest::qWaitFor([&] { return notifications(RCRouterDidUpdateRouterInfoNotification) > before; }, 5000);
    // Put back after a timeout as well, so the helper leaves the router watched or unwatched as it
    // found it.
    router.setWatched(watched);
    return taken;
}

bool RCRouterTestFixture::answerBandwidth(RCRouter &router, const QJsonValue &inbound, const QJsonValue &outbound)
{
    // The rates are JSON values rather than numbers, so a test can also send null or a text and
    // see how the session takes it.
    bandwidthAnswer = QJsonObject{{QStringLiteral("i2p.router.net.bw.inbound.15s"), inbound},
                                  {QStringLiteral("i2p.router.net.bw.outbound.15s"), outbound}};
    // Counted before the clock moves: advance() runs the event loop for 30 ms, and the sample may
    // be taken within that time.
    const int before = notifications(RCRouterDidUpdateBandwidthNotification);
    advance(router.bandwidthInterval());
    return QTest::qWaitFor([&] { return notifications(RCRouterDidUpdateBandwidthNotification) > before; }, 5000);
}

bool RCRouterTestFixture::loseRouter(RCRouter &router)
{
    // This handler stays after the return, so the router remains unreachable until the test sets
    // another one.
    network.setHandler(
        [](const RCScriptedTransport::Request &) { return Script::fail(QNetworkReply::ConnectionRefusedError); });
    // Recurring polls fall due by the fixture's clock alone; without this step no request would go
    // out and the loss would go unnoticed.
    advance(std::chrono::seconds(15));
    // The sign-in is tried every 50 ms and fails at once; after a few failures the old answer is dropped.
    return QTest::qWaitFor([&] { return !router.isActive() && !router.routerInfo(); }, 5000);
}

bool RCRouterTestFixture::interruptRouter(RCRouter &router)
{
    // Every poll fails until the session signs in again; the handler is never swapped while it runs.
    auto signingIn = std::make_shared<bool>(false);
    // The handler outlives this function, so the flag is shared with it rather than captured by
    // reference. Once raised it stays raised, and everything after the sign-in is answered as
    // usual.
    network.setHandler([this, signingIn](const RCScriptedTransport::Request &request) {
        if (request.rpcMethod() == QLatin1String("Authenticate") || request.rpcMethod() == QLatin1String("Echo"))
            *signingIn = true;
        // Checked after the flag is raised, so the sign-in request itself already gets its answer.
        // With the requests RouterInfo, Authenticate, RouterInfo, the first fails and the other
        // two succeed.
        if (!*signingIn)
            return Script::fail(QNetworkReply::ConnectionRefusedError);
        return defaultHandler(request);
    });
    advance(std::chrono::seconds(15));
    // Returns as soon as the session is seen inactive, before the event loop can run the retry
    // that would make it active again.
    return QTest::qWaitFor([&] { return !router.isActive(); }, 5000);
}

QJsonObject RCRouterTestFixture::routerInfoOfKind(RCRouterKind kind)
{
    // The values common to the kinds; the branches below add or remove what tells them apart.
    QJsonObject answer{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                       {QStringLiteral("i2p.router.net.status"), 0},
                       {QStringLiteral("i2p.router.uptime"), 7200000},
                       {QStringLiteral("i2p.router.netdb.activepeers"), 120},
                       {QStringLiteral("i2p.router.netdb.knownpeers"), 3000},
                       {QStringLiteral("i2p.router.net.tunnels.participating"), 50}};
    if (kind == RCRouterKind::I2pd) {
        // The number travels as a text, "0", where the Java router's text is a sentence.
        answer.insert(QStringLiteral("i2p.router.status"), QStringLiteral("0"));
    } else if (kind == RCRouterKind::JavaI2P) {
        answer.insert(QStringLiteral("i2p.router.status"), QStringLiteral("Accepting tunnels"));
        answer.insert(QStringLiteral("i2p.router.netdb.fastpeers"), 30);
        answer.insert(QStringLiteral("i2p.router.netdb.highcapacitypeers"), 60);
    } else {
        // Counts alone, without the fast and high-capacity ones, say nothing unless the status does.
        answer.remove(QStringLiteral("i2p.router.netdb.activepeers"));
        answer.remove(QStringLiteral("i2p.router.netdb.knownpeers"));
    }
    return answer;
}

bool RCRouterTestFixture::tellRouterKind(RCRouter &router, RCRouterKind kind)
{
    // For Unknown, having taken the answer is enough and the router's kind is not compared. For
    // the others the kind must also match by the time the answer has been taken.
    return answerRouterInfo(router, routerInfoOfKind(kind)) &&
           (kind == RCRouterKind::Unknown || router.routerKind() == kind);
}

void RCRouterTestFixture::advance(std::chrono::milliseconds time)
{
    // The pools of routers from makeActiveRouter() read this member at each tick, so moving it
    // once moves all of them. It only goes forward if the given time is not negative.
    clock += time;
    // The pool ticks every 10 ms on its own; a few ticks see the new time.
    QTest::qWait(30);
}
