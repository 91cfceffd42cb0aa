// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCRouterParentManager.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

class RCCredentialStore;
class RCHttpTransport;
class RCPreferences;

// The status report when no instance runs: one session of its own with the same preferences, password, pin and
// rules, until the router has answered once (or failed). It takes the known routers from a copy of their file
// and stores nothing: a token the router hands out is dropped, and a router without a pinned certificate is not
// asked at all, since its first answer would otherwise be trusted blindly.
class RCOneShotStatusPoll : private RCRouterParentManager
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout{20000};

    struct Result
    {
        // The report, unless the poll was refused.
        std::optional<QJsonObject> report;
        // Why nothing was asked, for the user.
        QString refusal;
    };

    // `knownRoutersFile` is the known routers' file; it is read, never written.
    RCOneShotStatusPoll(const RCPreferences &preferences, QString knownRoutersFile, RCCredentialStore *credentialStore,
                        RCHttpTransport *transport = nullptr);

    // Runs the event loop until the report is complete or `timeout` has passed.
    Result run(std::chrono::milliseconds timeout = defaultTimeout);

private:
    void routerDidUpdateConnectionSettings(RCRouter *router) override;

    const RCPreferences &m_preferences;
    QString m_knownRoutersFile;
    RCCredentialStore *m_credentialStore;
    RCHttpTransport *m_transport;
};
