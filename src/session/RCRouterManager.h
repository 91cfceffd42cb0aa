// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCRouterParentManager.h"
#include "settings/RCPreferencesObserver.h"

#include <QObject>
#include <QPointer>

class RCHttpTransport;
#include "platform/RCCredentialStore.h"
class RCNotificationCenter;
class RCPreferences;
class RCRouter;
class RCRouterConnectionSettingsDatabase;

inline const QString RCManagerDidSetRouterNotification = QStringLiteral("RCManagerDidSetRouterNotification");

// Owns the one active router session: builds it from the preferences' host, port and endpoint form and the
// known routers, replaces it when they change, and remembers its settings after each authentication.
class RCRouterManager : public QObject, public RCRouterParentManager, public RCPreferencesObserver
{
    Q_OBJECT

public:
    RCRouterManager(RCPreferences &preferences, RCRouterConnectionSettingsDatabase &database,
                    RCCredentialStore *credentialStore = nullptr, RCHttpTransport *transport = nullptr,
                    RCNotificationCenter *notificationCenter = nullptr, QObject *parent = nullptr);
    ~RCRouterManager() override;

    RCRouter *activeRouter() const { return m_activeRouter; }

    void startDefaultRouter();
    // As startDefaultRouter, but the new session authenticates with the password instead of reusing the
    // stored token: a changed password, or a forgotten certificate, takes effect at once.
    void reauthenticateDefaultRouter();
    void startRouter(RCRouter *router);
    void stopActiveRouter();

    void preferenceChangedForKey(const QString &key) override;
    void routerDidUpdateConnectionSettings(RCRouter *router) override;
    void routerDidAdoptEndpoint(RCRouter *router) override;

private:
    void startDefaultRouter(bool reuseToken);
    void stopActiveRouterSilently();

    RCPreferences &m_preferences;
    RCRouterConnectionSettingsDatabase &m_database;
    QPointer<RCCredentialStore> m_credentialStore;
    RCHttpTransport *m_transport;
    RCNotificationCenter *m_notificationCenter;
    RCRouter *m_activeRouter = nullptr;
    // Numbers start requests, so only the latest one waiting for the keyring goes ahead.
    quint64 m_startGeneration = 0;
    // The preferences are being brought in line with the running session: no new session for that.
    bool m_followingSession = false;
};
