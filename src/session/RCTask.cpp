// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTask.h"

#include "session/RCRouterTaskManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTask, "quillmere.tasks")

RCTask::RCTask(std::optional<QString> identifier)
    : m_identifier(std::move(identifier))
{
}

RCTask::~RCTask() = default;

QString RCTask::name() const
{
    return m_identifier.value_or(QStringLiteral("(null)"));
}

void RCTask::setParentManager(RCRouterTaskManager *manager)
{
    m_parentManager = manager;
    ++m_poolGeneration;
    // The answer of a run begun in the old pool is dropped by generation, so that run never ends: a task
    // added to a pool again would otherwise stay executing, and never run, for good.
    m_executing = false;
}

RCTask::TimePoint RCTask::now() const
{
    return m_parentManager ? m_parentManager->now() : std::chrono::steady_clock::now();
}

void RCTask::start()
{
    qCDebug(lcTask).noquote() << "Will start task:" << name();
    m_executing = true;
    m_lastStartDate = now();
    execute();
}

void RCTask::execute()
{
}

void RCTask::didFinishExecutionWithError(const std::optional<RCError> &error)
{
    const double executionTime =
        m_lastStartDate ? std::chrono::duration<double>(now() - *m_lastStartDate).count() : 0.0;
    // The pool's owner says what a failure means (a router gone, a command carried out anyway) and logs it so.
    if (error)
        qCDebug(lcTask).noquote()
            << QStringLiteral("Task %1 failed with error: %2").arg(name(), error->debugDescription());
    else
        qCDebug(lcTask).noquote()
            << QStringLiteral("Did finish task %1. Execution time: %2").arg(name()).arg(executionTime, 0, 'f', 3);
    m_executing = false;
    m_lastError = error;
    if (m_parentManager)
        m_parentManager->taskDidFinishExecution(this, error);
}
