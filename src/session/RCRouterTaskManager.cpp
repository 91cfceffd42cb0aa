// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterTaskManager.h"

#include "session/RCRouterTaskManagerDelegate.h"

#include <QLoggingCategory>
#include <QTimer>

// Runs a pool of tasks on one timer. Adding a task starts whatever is due; a poll first tells the
// delegate of overdue runs and then starts due tasks; the end of a run comes back through
// taskDidFinishExecution, which drops a one-shot task. By default the timer is single-shot, so
// each of these paths has to arm it again through armPollTimer, while a positive interval lets it
// tick by itself. Starting a task or calling the delegate may change the pool, so loops that do so
// work on copies.
Q_DECLARE_LOGGING_CATEGORY(lcTask)

RCRouterTaskManager::RCRouterTaskManager(RCRouterApi *routerProxy, QObject *parent,
                                         std::chrono::milliseconds pollInterval, Clock clock)
    : QObject(parent)
    , m_routerProxy(routerProxy)
    , m_pollTimer(new QTimer(this))
    , m_pollInterval(pollInterval)
    , m_clock(std::move(clock))
{
    // Precise, because a coarse timer may fire up to 5% early, more than the poll's tolerance; it costs no
    // extra wake-ups.
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pollTimer, &QTimer::timeout, this, &RCRouterTaskManager::poll);
    if (m_pollInterval > pollWhenDue) {
        m_pollTimer->setInterval(m_pollInterval);
        m_pollTimer->start();
    } else {
        // Stays idle until armPollTimer starts it; an empty pool has nothing to wake for.
        m_pollTimer->setSingleShot(true);
    }
}

RCRouterTaskManager::~RCRouterTaskManager()
{
    // Tasks are shared and may outlive the pool; their pointer back to it would dangle without
    // this.
    for (const auto &task : std::as_const(m_tasks))
        task->setParentManager(nullptr);
}

RCTask::TimePoint RCRouterTaskManager::now() const
{
    // The default clock is steady, so a change of the system time neither delays nor hastens a
    // run.
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

void RCRouterTaskManager::discard()
{
    // Set for good: armPollTimer checks it, so a run that ends later cannot start the timer again.
    // The tasks themselves stay in the pool.
    m_discarded = true;
    m_pollTimer->stop();
}

bool RCRouterTaskManager::isPolling() const
{
    // True even while the timer is idle; nextPollIn tells whether a poll is actually armed.
    return !m_discarded;
}

std::optional<std::chrono::milliseconds> RCRouterTaskManager::nextPollIn() const
{
    if (!m_pollTimer->isActive())
        return std::nullopt;
    return std::chrono::milliseconds(m_pollTimer->remainingTime());
}

void RCRouterTaskManager::armPollTimer()
{
    // A ticking timer is left alone, because starting it again at every change would keep putting
    // off its next tick.
    if (m_discarded || m_pollInterval > pollWhenDue)
        return;
    const auto time = now();
    std::optional<RCTask::TimePoint> earliest;
    for (const auto &task : std::as_const(m_tasks)) {
        if (task->isExecuting()) {
            // Its end arms the timer again; until then the timer waits for it to become overdue.
            if (const std::optional<RCTask::TimePoint> overdue = overdueAt(*task))
                earliest = earliest ? std::min(*earliest, *overdue) : *overdue;
            continue;
        }
        // A one-shot task and a recurring one that never ran are due at once.
        RCTask::TimePoint due = time;
        if (task->isRecurring() && task->lastStartDate()) {
            // The frequency is a number of seconds from start to start, not from the end of a run:
            // a task of 5 seconds started at second 100 is due at 105, so at 102 the wait is 3
            // seconds. A negative frequency counts as 0.
            due = *task->lastStartDate() + std::chrono::duration_cast<RCTask::TimePoint::duration>(
                                               std::chrono::duration<double>(std::max(task->frequency(), 0.0)));
        }
        earliest = earliest ? std::min(*earliest, due) : due;
    }
    if (!earliest) {
        m_pollTimer->stop();
        return;
    }
    // Rounded up, so the timer never fires before the start it waits for. After a poll every waiting task
    // is more than the tolerance away, so this never spins.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(std::max(*earliest - time, RCTask::TimePoint::duration::zero()));
    // Replaces any wait armed before. A wait of zero fires from the event loop, not from within
    // this call.
    m_pollTimer->start(wait);
}

void RCRouterTaskManager::addTask(std::shared_ptr<RCTask> task)
{
    if (!task)
        return;
    // A recurring task is pooled once: posted again, the new one takes the old one's place.
    if (task->isRecurring() && task->identifier()) {
        // Also covers the same recurring task posted twice: it is taken out and appended again
        // instead of being listed twice. A pooled one-shot task with this identifier stays.
        if (const auto pooled = taskWithIdentifier(*task->identifier()); pooled && pooled->isRecurring())
            removeTask(pooled.get());
    }
    // The proxy and the pool must be set before startTasks, which may start the task within this
    // call.
    task->setRouterProxy(m_routerProxy);
    task->setParentManager(this);
    m_tasks.append(std::move(task));
    startTasks();
}

void RCRouterTaskManager::removeTask(RCTask *task)
{
    const auto it =
        std::find_if(m_tasks.begin(), m_tasks.end(), [task](const auto &held) { return held.get() == task; });
    if (it == m_tasks.end())
        return;
    qCDebug(lcTask).noquote() << "Remove task from pool:" << task->name();
    // This list holds bare pointers, so the entry must go before the task can be freed; a later
    // task at the same address would otherwise pass for one already told.
    m_overdueTold.removeAll(task);
    task->setParentManager(nullptr);
    m_tasks.erase(it);
    armPollTimer();
}

void RCRouterTaskManager::removeTaskWithIdentifier(const QString &identifier)
{
    if (const auto task = taskWithIdentifier(identifier))
        removeTask(task.get());
}

void RCRouterTaskManager::removeAllTasks()
{
    // removeTask erases from m_tasks, so the loop needs a list of its own.
    const QList<std::shared_ptr<RCTask>> copy = m_tasks;
    for (const auto &task : copy)
        removeTask(task.get());
}

std::shared_ptr<RCTask> RCRouterTaskManager::taskWithIdentifier(const QString &identifier) const
{
    for (const auto &task : m_tasks) {
        if (task->identifier() == identifier)
            return task;
    }
    return nullptr;
}

bool RCRouterTaskManager::isDue(const RCTask &task, RCTask::TimePoint time, std::chrono::milliseconds tolerance) const
{
    if (!task.lastStartDate())
        return true;
    // The tolerance lengthens the elapsed time: for a frequency of 10 seconds, a task started 9.96
    // seconds ago is not due when measured exactly, but is due at a poll with 50 ms, as 10.01
    // seconds.
    const double elapsed = std::chrono::duration<double>(time - *task.lastStartDate() + tolerance).count();
    return elapsed >= task.frequency();
}

void RCRouterTaskManager::setAnswerBound(std::optional<std::chrono::milliseconds> bound)
{
    m_answerBound = bound;
    // The timer may be waiting for a later moment than the new bound allows, so it is armed
    // afresh.
    armPollTimer();
}

std::optional<RCTask::TimePoint> RCRouterTaskManager::overdueAt(const RCTask &task) const
{
    if (!m_answerBound || !task.isExecuting() || !task.lastStartDate() || m_overdueTold.contains(&task))
        return std::nullopt;
    return *task.lastStartDate() + *m_answerBound;
}

void RCRouterTaskManager::tellOverdueTasks(RCTask::TimePoint time)
{
    // Collected first, because the delegate may add or remove tasks while it is being told.
    QList<std::shared_ptr<RCTask>> overdue;
    for (const auto &task : std::as_const(m_tasks)) {
        if (const std::optional<RCTask::TimePoint> at = overdueAt(*task); at && *at <= time)
            overdue.append(task);
    }
    for (const auto &task : std::as_const(overdue)) {
        // An earlier report may have ended or removed it meanwhile.
        if (!m_tasks.contains(task) || !task->isExecuting())
            continue;
        // Noted before the delegate hears of it, so a call back into the pool does not report the
        // same run twice.
        m_overdueTold.append(task.get());
        qCDebug(lcTask).noquote() << "Task waits for its answer past the bound:" << task->name();
        // The delegate may let this pool go; the shared pointers keep the tasks alive meanwhile.
        if (m_delegate)
            m_delegate->routerTaskManagerTaskIsOverdue(this, task.get());
        if (m_discarded)
            return;
    }
}

void RCRouterTaskManager::poll()
{
    // Goes first, so a recurring task whose run the delegate ends in response can start again in
    // this same poll if it is due.
    tellOverdueTasks(now());
    if (m_discarded)
        return;
    startDueTasks(pollTolerance);
}

void RCRouterTaskManager::startTasks()
{
    startDueTasks(std::chrono::milliseconds(0));
}

void RCRouterTaskManager::startDueTasks(std::chrono::milliseconds tolerance)
{
    const auto time = now();
    // Picked before any is started: a task that ends at once comes back through
    // taskDidFinishExecution and may change m_tasks. One-shot tasks need no due time, only that
    // they are not executing.
    QList<std::shared_ptr<RCTask>> picked;
    for (const auto &task : std::as_const(m_tasks)) {
        if (!task->isExecuting() && (!task->isRecurring() || isDue(*task, time, tolerance)))
            picked.append(task);
    }
    startTasks(picked);
    armPollTimer();
}

void RCRouterTaskManager::startTasks(const QList<std::shared_ptr<RCTask>> &tasks)
{
    for (const auto &task : tasks)
        task->start();
}

void RCRouterTaskManager::taskDidFinishExecution(RCTask *task, const std::optional<RCError> &error)
{
    // Forgotten at the end of the run, so the task's next run can be reported overdue in its turn.
    m_overdueTold.removeAll(task);
    if (!task->isRecurring())
        removeTask(task);
    else
        armPollTimer();
    // The delegate may let this pool go; nothing here touches the pool afterwards.
    if (error && m_delegate)
        m_delegate->routerTaskManagerTaskDidFail(this, task, *error);
}
