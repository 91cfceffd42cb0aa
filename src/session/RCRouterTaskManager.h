// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCTask.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class RCRouterApi;
class RCRouterTaskManagerDelegate;

// The pool of one session's tasks: lends them the session's proxy, starts those that are due at every
// poll, removes one-shot tasks after their run and tells the delegate of failed runs.
class RCRouterTaskManager : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<RCTask::TimePoint()>;

    // Zero: the poll timer is armed for the next due task instead of ticking. A pool that sleeps until its
    // next start wakes once per run rather than once a second, and not at all while nothing is waiting.
    static constexpr std::chrono::milliseconds pollWhenDue{0};
    // How early a timed poll may find a recurring task and still count it due. A poll that fires a little
    // early, or finds a second task due a moment after the first, starts it with the others rather than
    // waking again for it.
    static constexpr std::chrono::milliseconds pollTolerance{50};

    // A positive pollInterval makes the timer tick at that interval instead: tests that move their own
    // clock cannot have the timer wait for a time on that clock.
    explicit RCRouterTaskManager(RCRouterApi *routerProxy, QObject *parent = nullptr,
                                 std::chrono::milliseconds pollInterval = pollWhenDue, Clock clock = {});
    ~RCRouterTaskManager() override;

    RCRouterApi *routerProxy() const { return m_routerProxy; }
    // How long a run may wait for its answer before the delegate hears it is overdue; none by default.
    std::optional<std::chrono::milliseconds> answerBound() const { return m_answerBound; }
    void setAnswerBound(std::optional<std::chrono::milliseconds> bound);
    RCRouterTaskManagerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCRouterTaskManagerDelegate *delegate) { m_delegate = delegate; }

    const QList<std::shared_ptr<RCTask>> &tasks() const { return m_tasks; }

    void addTask(std::shared_ptr<RCTask> task);
    void removeTask(RCTask *task);
    void removeTaskWithIdentifier(const QString &identifier);
    void removeAllTasks();
    std::shared_ptr<RCTask> taskWithIdentifier(const QString &identifier) const;

    // Starts the tasks that are due now, measured exactly (a timed poll allows pollTolerance).
    void startTasks();
    void startTasks(const QList<std::shared_ptr<RCTask>> &tasks);

    // Called by a task at the end of each run.
    void taskDidFinishExecution(RCTask *task, const std::optional<RCError> &error);

    // Stops polling for good; the session calls it when it lets the pool go.
    void discard();
    bool isPolling() const;
    // How long until the next timed poll; absent while none is due (nothing waits to start, or discarded).
    std::optional<std::chrono::milliseconds> nextPollIn() const;

    RCTask::TimePoint now() const;

private:
    void poll();
    void startDueTasks(std::chrono::milliseconds tolerance);
    // Arms the timer for the earliest start among the tasks that are not executing. A task's frequency is
    // read here, so it is set before the task is added.
    void armPollTimer();
    bool isDue(const RCTask &task, RCTask::TimePoint now, std::chrono::milliseconds tolerance) const;
    // When a run that is under way becomes overdue; none once told or without a bound.
    std::optional<RCTask::TimePoint> overdueAt(const RCTask &task) const;
    void tellOverdueTasks(RCTask::TimePoint now);

    RCRouterApi *m_routerProxy;
    RCRouterTaskManagerDelegate *m_delegate = nullptr;
    QList<std::shared_ptr<RCTask>> m_tasks;
    QTimer *m_pollTimer;
    std::chrono::milliseconds m_pollInterval;
    Clock m_clock;
    bool m_discarded = false;
    std::optional<std::chrono::milliseconds> m_answerBound;
    // The runs told overdue, until they end.
    QList<const RCTask *> m_overdueTold;
};
