// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterTestFixture.h"

using Script = RCScriptedTransport::Script;

RCRouterTestFixture::RCRouterTestFixture()
{
    defaultHandler = [](const RCScriptedTransport::Request &request) {
        if (request.rpcMethod() == QLatin1String("Authenticate"))
            return Script::result(
                QJsonObject{{QStringLiteral("API"), 1}, {QStringLiteral("Token"), QStringLiteral("new-token")}});
        if (request.rpcMethod() == QLatin1String("Echo"))
            return Script::result(QJsonObject{{QStringLiteral("Result"), QStringLiteral("fnord")}});
        return Script::result(QJsonObject());
    };
    network.setHandler(defaultHandler);
    for (const QString &name : {RCRouterDidUpdateRouterInfoNotification, RCRouterDidUpdateBandwidthNotification})
        center.addObserver(&observer, name, [this, name](QObject *) { posted << name; });
}

std::unique_ptr<RCRouter> RCRouterTestFixture::makeRouter(std::optional<QString> token, const QString &host,
                                                          quint64 port)
{
    RCRouterConnectionSettings settings;
    settings.setIdentifier(QStringLiteral("7E57AB1E-0000-4000-8000-000000000001"));
    settings.setHost(host);
    settings.setPort(port);
    settings.setAuthToken(std::move(token));
    auto router = std::make_unique<RCRouter>(settings, &credentials, &network, &center);
    router->setParentManager(this);
    router->setAuthRetryInterval(std::chrono::milliseconds(50));
    return router;
}

int RCRouterTestFixture::notifications(const QString &name) const
{
    return static_cast<int>(posted.count(name));
}

void RCRouterTestFixture::routerDidUpdateConnectionSettings(RCRouter *router)
{
    managerEvents << QStringLiteral("updated token=%1 active=%2 requests=%3")
                         .arg(router->connectionSettings().authToken().value_or(QStringLiteral("(none)")))
                         .arg(router->isActive())
                         .arg(network.requests().size());
}
