// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"
#include "platform/RCRepeatedLineFilter.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouterKindDetector.h"
#include "session/RCRouterTaskManager.h"
#include "session/RCRouterTaskManagerDelegate.h"

#include <QJsonObject>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class RCNotificationCenter;
class RCRouterApi;
class RCRouterInfo;
class RCTask;

inline const QString RCRouterDidUpdateRouterInfoNotification =
    QStringLiteral("RCRouterDidUpdateRouterInfoNotification");
inline const QString RCRouterDidUpdateBandwidthNotification = QStringLiteral("RCRouterDidUpdateBandwidthNotification");

// The polling half of a session, while it is active: a task pool that asks the router for its status and
// bandwidth at the cadence of the moment, keeps what it answers and sends the restart and shutdown
// commands. It posts its news with the session as the sender.
class RCRouterPoller : public QObject, public RCRouterTaskManagerDelegate
{
    Q_OBJECT

public:
    static constexpr quint64 measurementsCapacity = 500;
    // While the window is open the router's status is asked for every 2 seconds.
    static constexpr std::chrono::milliseconds watchedRouterInfoInterval{2000};
    // The bandwidth values are the router's own 15-second averages: sampled every 3 seconds while someone
    // watches the graph, and once per averaging period while nobody does.
    static constexpr std::chrono::milliseconds watchedBandwidthInterval{3000};
    static constexpr std::chrono::milliseconds unwatchedBandwidthInterval{15000};

    RCRouterPoller(QObject *session, RCNotificationCenter *notificationCenter, QObject *parent = nullptr);
    ~RCRouterPoller() override;

    // Polls through the proxy until stopped; stopping tells the views that polling ended.
    void start(RCRouterApi *proxy);
    void stop();
    bool isPolling() const { return m_taskManager != nullptr; }

    // Someone looks at the router's values (the window is open): its status is polled too, and the bandwidth
    // at the short cadence.
    bool isWatched() const { return m_watched; }
    void setWatched(bool watched);
    // Keeps the 3-second bandwidth cadence while nobody watches too.
    bool samplesBandwidthWhileHidden() const { return m_sampleBandwidthWhileHidden; }
    void setSampleBandwidthWhileHidden(bool sample);
    // The least time between two bandwidth samples now.
    std::chrono::milliseconds bandwidthInterval() const;

    // The router's kind, as the session knows it: an i2pd is asked only for the values it reports.
    void setRouterKind(RCRouterKind kind);
    quint64 statusOptions() const;
    // What the recurring bandwidth sample asks for: the status too while nobody watches.
    quint64 bandwidthOptions() const;

    // Posts a "RouterManager" task with the action; nothing while not polling.
    void sendCommand(quint64 action);

    RCRouterInfo *routerInfo() const { return m_routerInfo.get(); }
    const RCBWMeasurementBuffer &measurementsBuffer() const { return m_measurementsBuffer; }
    // After this many polls in a row answered with an error (HTML, an HTTP error, a JSON-RPC error), what the
    // router said last is stale; the error of the latest until a poll succeeds again.
    static constexpr int failedPollsUntilStale = 2;
    const std::optional<RCError> &pollError() const { return m_pollError; }
    // A poll that waits longer than this for its answer makes what the router said stale, while the request
    // goes on (the transport gives up only at its own, longer deadline). A router on this computer answers
    // in milliseconds; one across a network, or over a tunnel, may take seconds.
    static constexpr std::chrono::milliseconds localAnswerBound{8000};
    static constexpr std::chrono::milliseconds remoteAnswerBound{20000};
    void setAnswerBound(std::chrono::milliseconds bound);
    // Since when the router has not answered a poll, past the bound; nothing while it answers.
    bool isAnswering() const { return !m_notAnsweringSince; }
    // How long the unanswered poll has waited, on the pool's clock; zero while the router answers.
    std::chrono::milliseconds notAnsweringFor() const;
    // Forgets the router's last answer; the views hear of it either way.
    void invalidateRouterInfo();

    // Tests poll faster on a clock of their own; the application sleeps until the next task is due.
    void setTaskPoolTiming(std::chrono::milliseconds pollInterval, RCRouterTaskManager::Clock clock);

    // A bandwidth value as a single-precision number: a string as the decimal number it begins with.
    static double bandwidthValue(const QJsonValue &value);

signals:
    // What a status answer says of the router's kind; told before the views hear of the answer.
    void routerKindObserved(RCRouterKind kind);
    // A request failed in the transport: the router is gone.
    void connectionLost(const RCError &error);
    // A poll went past the answer bound (false), or the router answered again (true).
    void answeringChanged(bool answering);

private:
    void routerTaskManagerTaskDidFail(RCRouterTaskManager *manager, RCTask *task, const RCError &error) override;
    void routerTaskManagerTaskIsOverdue(RCRouterTaskManager *manager, RCTask *task) override;
    void postTask(std::shared_ptr<RCTask> task);
    // A "RouterInfo" task whose answer goes to `apply`; recurring at the interval when one is given.
    void postRouterInfoTask(const QString &identifier, quint64 options,
                            std::optional<std::chrono::milliseconds> interval,
                            void (RCRouterPoller::*apply)(const QJsonObject &, quint64));
    void postWatchedRouterInfoTask();
    // Brings the bandwidth task to the cadence of the moment; moving to the short one samples at once
    // when the last sample is older than that.
    void updateBandwidthCadence();
    // The answer to a poll that asked for `options`.
    void didUpdateRouterInfo(const QJsonObject &response, quint64 options);
    void didUpdateBandwidth(const QJsonObject &response, quint64 options);
    void didUpdateBandwidthAndStatus(const QJsonObject &response, quint64 options);
    void updateBandwidthOptions();
    void notifyDidUpdateRouterInfo();
    void pollDidFail(const RCError &error);
    // Whether the views had been shown a poll error until now.
    bool pollDidSucceed();
    // An answer came, whatever it said: the router is no longer "not answering".
    void pollWasAnswered();
    RCRouterTaskManager::Clock::result_type now() const;

    QObject *m_session;
    RCNotificationCenter *m_notificationCenter;
    RCRouterTaskManager *m_taskManager = nullptr;
    std::unique_ptr<RCRouterInfo> m_routerInfo;
    RCBWMeasurementBuffer m_measurementsBuffer{measurementsCapacity};
    std::chrono::milliseconds m_taskPollInterval = RCRouterTaskManager::pollWhenDue;
    RCRouterTaskManager::Clock m_taskClock;
    RCRouterKind m_routerKind = RCRouterKind::Unknown;
    int m_failedPolls = 0;
    std::optional<RCError> m_pollError;
    std::chrono::milliseconds m_answerBound = localAnswerBound;
    std::optional<RCRouterTaskManager::Clock::result_type> m_notAnsweringSince;
    // When a poll was last answered, on the pool's clock: polls run side by side, and one that stalls while
    // others answer says nothing of the router.
    std::optional<RCRouterTaskManager::Clock::result_type> m_lastAnswerAt;
    bool m_watched = false;
    bool m_sampleBandwidthWhileHidden = false;
    // A router that keeps answering polls with an error is told once a minute.
    RCRepeatedLineFilter m_failureLines;
};
