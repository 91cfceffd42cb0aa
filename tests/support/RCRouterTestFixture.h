// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCMemoryCredentialStore.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterParentManager.h"

#include "RCScriptedTransport.h"

#include <QJsonObject>

#include <chrono>
#include <memory>

// A session on a scripted network, an in-memory keyring and a private notification centre, with a parent
// manager that records what it is told. Routers answer "Echo" and "Authenticate" successfully by default.
class RCRouterTestFixture : public RCRouterParentManager
{
public:
    RCRouterTestFixture();

    std::unique_ptr<RCRouter> makeRouter(std::optional<QString> token = std::nullopt,
                                         const QString &host = QStringLiteral("127.0.0.1"), quint64 port = 7650);
    // A session that polls on the fixture's clock (see `advance`), started and active, with the router's
    // first status and bandwidth answers taken.
    std::unique_ptr<RCRouter> makeActiveRouter(std::optional<QString> token = QStringLiteral("valid"));

    // From now on the router answers each status request with `answer`; returns once the session has taken
    // one such answer (as when the window opens), false when it did not within 5 s.
    bool answerRouterInfo(RCRouter &router, const QJsonObject &answer);
    // From now on the router answers each bandwidth request with these rates; returns once the session has
    // taken one such sample (the clock moves on by one unwatched cadence for it).
    bool answerBandwidth(RCRouter &router, const QJsonValue &inbound, const QJsonValue &outbound);
    // The router stops answering (nothing listens any more); returns once the session has lost it and
    // failed to sign in again often enough to drop what the router told before.
    bool loseRouter(RCRouter &router);
    // The router fails the session's next polls in the transport, then answers again; returns once the session
    // has noticed and left Active. It signs in again at its next retry, so a test sees the moment in between
    // as long as it processes no events. Answers with `defaultHandler` from then on.
    bool interruptRouter(RCRouter &router);
    // The router answers status requests as a router of this kind does (see `routerInfoOfKind`); returns once
    // the session took the answer and knows the kind.
    bool tellRouterKind(RCRouter &router, RCRouterKind kind);
    // A status answer that tells the kind: i2pd gives its status as a number and no fast or high-capacity
    // peers, the Java router a sentence and every count. Unknown: an answer that says neither.
    static QJsonObject routerInfoOfKind(RCRouterKind kind);
    // Moves the fixture's clock on and lets the session's pool see it.
    void advance(std::chrono::milliseconds time);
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
    // What the default handler answers to "RouterInfo": the status values, and the two bandwidth values.
    QJsonObject routerInfoAnswer;
    QJsonObject bandwidthAnswer;
    std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::now();
};
