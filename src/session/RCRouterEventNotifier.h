// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCOneShotTimer.h"
#include "session/RCFailureKind.h"
#include "session/RCLifecycleStatus.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

class RCDesktopNotifier;
class RCNotificationCenter;
class RCPreferences;
class RCRouter;
class RCRouterManager;

// Tells the user, through desktop notifications, what the tray icon shows too quietly: the active session
// lost its router, got it back, had its password refused, or met a changed router certificate.
//
// A loss counts only when the router stays away for the grace period, so a quick router restart passes
// unnoticed; a router that stops answering its polls while the session stays active counts as away from the
// start of the poll it left unanswered; a restart or shutdown asked for from Quillmere is no loss while it may
// still be under way. Past its bound (an immediate command 90 s, a graceful one 11 minutes) a restarted router
// that is not back is lost, and a command the router never carried out no longer excuses the next loss. "Back"
// follows a loss, or a restart the user asked for. Refusals, other authentication errors and certificate
// changes are told once per run of failures, which ends when the session is active again. A router on this
// computer that runs with I2PControl off is told once per finding (router, file and endpoint), again only after
// the session was active or a look found otherwise. Each kind has its switch in the preferences; other
// authentication errors share the refusals' switch, and a router without I2PControl shares the loss's: for
// the user both mean the router cannot be reached. A loss told that way is not told again as a loss.
class RCRouterEventNotifier : public QObject
{
    Q_OBJECT

public:
    enum class Event
    {
        RouterLost,
        RouterBack,
        AuthenticationRefused,
        AuthenticationFailed,
        CertificateChanged,
        ControlOff
    };
    Q_ENUM(Event)

    static constexpr std::chrono::milliseconds lostGracePeriod{10000};
    // How long a restart or shutdown asked for from Quillmere may take: a graceful one waits up to ten
    // minutes for the router's tunnels to end.
    static constexpr std::chrono::milliseconds immediateCommandBound{90000};
    static constexpr std::chrono::milliseconds gracefulCommandBound{11 * 60000};

    // Follows the manager's active session when a manager is given. Without timers it makes its own: one for
    // the grace period of a loss, one for the bound of a command.
    RCRouterEventNotifier(RCRouterManager *manager, RCPreferences &preferences, RCDesktopNotifier &notifier,
                          RCNotificationCenter *notificationCenter = nullptr,
                          std::unique_ptr<RCOneShotTimer> timer = nullptr, QObject *parent = nullptr,
                          std::unique_ptr<RCOneShotTimer> commandTimer = nullptr);
    ~RCRouterEventNotifier() override;

    // Watches this session from now on, forgetting all about the one before.
    void setRouter(RCRouter *router);
    RCRouter *router() const { return m_router; }

    static QString eventName(Event event);
    bool isEnabled(Event event) const;

private:
    void managerDidSetRouter();
    void routerActiveChanged(bool active);
    void routerAnsweringChanged(bool answering);
    void routerAuthenticationDidFail(RCFailureKind kind);
    void routerLifecycleStatusChanged(RCLifecycleStatus status);
    void commandBoundEnded();
    void tellLostIfStillAway();
    void tellControlOffOnce();
    void notify(Event event, const QString &detail = QString());
    void resetRun();

    RCRouterManager *m_manager;
    RCPreferences &m_preferences;
    RCDesktopNotifier &m_notifier;
    RCNotificationCenter *m_notificationCenter;
    std::unique_ptr<RCOneShotTimer> m_lostTimer;
    std::unique_ptr<RCOneShotTimer> m_commandTimer;
    QPointer<RCRouter> m_router;
    QList<QMetaObject::Connection> m_routerConnections;

    // The last command status the session reported while active.
    RCLifecycleStatus m_commandStatus = RCLifecycleStatus::Idle;
    // The router stayed away past the grace period; its return is news.
    bool m_lost = false;
    // The session left Active after a restart the user asked for; its return is news.
    bool m_restartAsked = false;
    bool m_refusalTold = false;
    bool m_authFailureTold = false;
    bool m_certificateChangeTold = false;
    // What the notification about a router without I2PControl was about, while it holds.
    std::optional<QString> m_controlOffTold;
};
