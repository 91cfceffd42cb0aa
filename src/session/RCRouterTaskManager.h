#pragma once

#include "session/RCTask.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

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

    static constexpr std::chrono::milliseconds defaultPollInterval{1000};
    // How early a timed poll may find a recurring task and still count it due. A task started between two
    // polls (at addTask, or by a poll that woke a little late) is otherwise a few ms short of its frequency at
    // the poll that should start it, and waits a whole interval more: 3 s tasks ran every 3 or 4 s.
    static constexpr std::chrono::milliseconds pollTolerance{50};

    explicit RCRouterTaskManager(RCRouterApi *routerProxy, QObject *parent = nullptr,
                                 std::chrono::milliseconds pollInterval = defaultPollInterval, Clock clock = {});
    ~RCRouterTaskManager() override;

    RCRouterApi *routerProxy() const { return m_routerProxy; }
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

    RCTask::TimePoint now() const;

private:
    void poll();
    void startDueTasks(std::chrono::milliseconds tolerance);
    bool isDue(const RCTask &task, RCTask::TimePoint now, std::chrono::milliseconds tolerance) const;

    RCRouterApi *m_routerProxy;
    RCRouterTaskManagerDelegate *m_delegate = nullptr;
    QList<std::shared_ptr<RCTask>> m_tasks;
    QTimer *m_pollTimer;
    Clock m_clock;
};
