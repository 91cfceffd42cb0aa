// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCOneShotTimer.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class RCDesktopNotifier;
class RCNotificationCenter;
class RCPreferences;
class RCRouter;
class RCRouterManager;

// Tells the user, through desktop notifications, what the tray icon shows too quietly: the active session
// lost its router, got it back, had its password refused, or met a changed router certificate.
//
// A loss counts only when the router stays away for the grace period, so a quick router restart passes
// unnoticed; a restart or shutdown asked for from Quillmere is no loss. "Back" follows a loss, or a
// restart the user asked for. Refusals and certificate changes are told once per run of failures, which
// ends when the session is active again. Each kind has its switch in the preferences.
class RCRouterEventNotifier : public QObject
{
    Q_OBJECT

public:
    enum class Event
    {
        RouterLost,
        RouterBack,
        AuthenticationRefused,
        CertificateChanged
    };
    Q_ENUM(Event)

    static constexpr std::chrono::milliseconds lostGracePeriod{10000};

    // Follows the manager's active session when a manager is given. Without a timer it makes its own.
    RCRouterEventNotifier(RCRouterManager *manager, RCPreferences &preferences, RCDesktopNotifier &notifier,
                          RCNotificationCenter *notificationCenter = nullptr,
                          std::unique_ptr<RCOneShotTimer> timer = nullptr, QObject *parent = nullptr);
    ~RCRouterEventNotifier() override;

    // Watches this session from now on, forgetting all about the one before.
    void setRouter(RCRouter *router);
    RCRouter *router() const { return m_router; }

    static QString eventName(Event event);
    bool isEnabled(Event event) const;

private:
    void managerDidSetRouter();
    void routerActiveChanged(bool active);
    void routerAuthenticatingChanged(bool authenticating);
    void routerLifecycleStatusChanged(qint64 status);
    void lostGracePeriodEnded();
    void notify(Event event);
    void resetRun();

    RCRouterManager *m_manager;
    RCPreferences &m_preferences;
    RCDesktopNotifier &m_notifier;
    RCNotificationCenter *m_notificationCenter;
    std::unique_ptr<RCOneShotTimer> m_lostTimer;
    QPointer<RCRouter> m_router;
    QList<QMetaObject::Connection> m_routerConnections;

    // The last command status the session reported while active: 1 to 4 for a restart or shutdown asked for.
    qint64 m_commandStatus = 0;
    // The router stayed away past the grace period; its return is news.
    bool m_lost = false;
    // The session left Active after a restart the user asked for; its return is news.
    bool m_restartAsked = false;
    bool m_refusalTold = false;
    bool m_certificateChangeTold = false;
};
