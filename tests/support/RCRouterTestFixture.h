// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterParentManager.h"

#include "RCScriptedTransport.h"

#include <memory>

// A session on a scripted network, an in-memory keyring and a private notification centre, with a parent
// manager that records what it is told. Routers answer "Echo" and "Authenticate" successfully by default.
class RCRouterTestFixture : public RCRouterParentManager
{
public:
    RCRouterTestFixture();

    std::unique_ptr<RCRouter> makeRouter(std::optional<QString> token = std::nullopt,
                                         const QString &host = QStringLiteral("127.0.0.1"), quint64 port = 7650);
    // Counts the session's notifications of each name.
    int notifications(const QString &name) const;

    void routerDidUpdateConnectionSettings(RCRouter *router) override;

    RCScriptedTransport network;
    RCMemoryCredentialStore credentials;
    RCNotificationCenter center;
    QObject observer;
    QStringList managerEvents;
    QStringList posted;
    RCScriptedTransport::Handler defaultHandler;
};
