// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterManager.h"

#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QScopedValueRollback>
#include <QUuid>

namespace {

} // namespace

RCRouterManager::RCRouterManager(RCPreferences &preferences, RCRouterConnectionSettingsDatabase &database,
                                 RCCredentialStore *credentialStore, RCHttpTransport *transport,
                                 RCNotificationCenter *notificationCenter, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_database(database)
    , m_credentialStore(credentialStore)
    , m_transport(transport)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    m_preferences.addObserver(this, RCPreferences::routerHostKey);
    m_preferences.addObserver(this, RCPreferences::routerPortKey);
    m_preferences.addObserver(this, RCPreferences::routerEndpointFormKey);
    m_preferences.addObserver(this, RCPreferences::sampleBandwidthWhileHiddenKey);
}

RCRouterManager::~RCRouterManager()
{
    m_preferences.removeObserver(this);
    if (m_activeRouter) {
        m_activeRouter->terminate();
        m_activeRouter->setParentManager(nullptr);
    }
}

void RCRouterManager::startDefaultRouter()
{
    startDefaultRouter(true);
}

void RCRouterManager::reauthenticateDefaultRouter()
{
    startDefaultRouter(false);
}

void RCRouterManager::startDefaultRouter(bool reuseToken)
{
    stopActiveRouterSilently();
    const quint64 generation = ++m_startGeneration;
    // Known routers' tokens come from the keyring; on the first start they may still be on their way.
    m_database.whenTokensLoaded(this, [this, generation, reuseToken] {
        if (generation != m_startGeneration)
            return;
        const QString host = m_preferences.routerHost();
        const quint64 port = m_preferences.routerPort();
        const RCRouterEndpointForm form = m_preferences.routerEndpointForm();
        RCRouterConnectionSettings settings;
        if (const auto known = m_database.routerSettingsForHost(host, port)) {
            settings = *known;
            // A token would be accepted by "Echo" without the password ever being sent.
            if (!reuseToken)
                settings.setAuthToken(std::nullopt);
        } else {
            // Not stored yet: the record reaches the store when its session first authenticates.
            settings.setIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
            settings.setHost(host);
            settings.setPort(port);
        }
        settings.setEndpointForm(form);
        auto *router = new RCRouter(settings, m_credentialStore, m_transport, m_notificationCenter, this);
        // Only the untouched default endpoint, and only until something has answered at either endpoint
        // (the router that answers is remembered, so a record exists from then on).
        const bool defaultEndpoint = host == RCI2PControl::defaultHost && port == RCI2PControl::defaultPort &&
                                     form == RCRouterEndpointForm::Https;
        router->setEndpointDiscoveryEnabled(
            defaultEndpoint && !m_database.routerSettingsForHost(host, port) &&
            !m_database.routerSettingsForHost(RCI2PControl::defaultHost, RCI2PControl::builtInEndpointPort));
        startRouter(router);
    });
}

void RCRouterManager::startRouter(RCRouter *router)
{
    stopActiveRouterSilently();
    m_activeRouter = router;
    router->setParent(this);
    router->setParentManager(this);
    router->setSampleBandwidthWhileHidden(m_preferences.sampleBandwidthWhileHidden());
    router->start();
    m_notificationCenter->postNotification(RCManagerDidSetRouterNotification, this);
}

void RCRouterManager::stopActiveRouterSilently()
{
    if (!m_activeRouter)
        return;
    RCRouter *router = std::exchange(m_activeRouter, nullptr);
    router->terminate();
    router->setParentManager(nullptr);
    // Later: the session may be the one on the stack, reporting its authentication.
    router->deleteLater();
}

void RCRouterManager::stopActiveRouter()
{
    ++m_startGeneration; // a start still waiting for the keyring is cancelled too
    stopActiveRouterSilently();
    m_notificationCenter->postNotification(RCManagerDidSetRouterNotification, this);
}

void RCRouterManager::preferenceChangedForKey(const QString &key)
{
    if (key == RCPreferences::sampleBandwidthWhileHiddenKey) {
        // The session keeps running; only its bandwidth cadence changes.
        if (m_activeRouter)
            m_activeRouter->setSampleBandwidthWhileHidden(m_preferences.sampleBandwidthWhileHidden());
        return;
    }
    if (m_followingSession)
        return;
    startDefaultRouter();
}

void RCRouterManager::routerDidUpdateConnectionSettings(RCRouter *router)
{
    m_database.rememberRouterSettings(router->connectionSettings());
    m_database.writeSettings();
}

void RCRouterManager::routerDidAdoptEndpoint(RCRouter *router)
{
    if (router != m_activeRouter)
        return;
    // The session already runs at the new endpoint; the preferences follow it without replacing it.
    const QScopedValueRollback following(m_followingSession, true);
    const RCRouterConnectionSettings &settings = router->connectionSettings();
    m_preferences.setRouterHost(settings.host().value_or(QString()));
    m_preferences.setRouterPort(settings.port());
    m_preferences.setRouterEndpointForm(settings.endpointForm());
}
