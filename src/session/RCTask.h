// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class RCRouterApi;
class RCRouterTaskManager;

// One unit of router work: one API call per run, once or recurring at least `frequency` seconds apart.
// Tasks are owned by their pool through shared pointers; continuations hold weak ones, so an answer
// for a task that was removed is dropped without a trace.
class RCTask : public std::enable_shared_from_this<RCTask>
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr double defaultFrequency = 60.0;

    explicit RCTask(std::optional<QString> identifier = std::nullopt);
    virtual ~RCTask();
    RCTask(const RCTask &) = delete;
    RCTask &operator=(const RCTask &) = delete;

    bool isRecurring() const { return m_recurring; }
    void setRecurring(bool recurring) { m_recurring = recurring; }
    bool isExecuting() const { return m_executing; }
    const std::optional<QString> &identifier() const { return m_identifier; }
    void setIdentifier(std::optional<QString> identifier) { m_identifier = std::move(identifier); }
    double frequency() const { return m_frequency; }
    void setFrequency(double seconds) { m_frequency = seconds; }
    const std::optional<TimePoint> &lastStartDate() const { return m_lastStartDate; }
    RCRouterApi *routerProxy() const { return m_routerProxy; }
    void setRouterProxy(RCRouterApi *proxy) { m_routerProxy = proxy; }
    const std::optional<RCError> &lastError() const { return m_lastError; }
    RCRouterTaskManager *parentManager() const { return m_parentManager; }
    void setParentManager(RCRouterTaskManager *manager);

    // The identifier for log lines.
    QString name() const;

    // Begins a run; called by the pool only.
    void start();

protected:
    // The run's work: one API call whose answer ends the run with exactly one didFinishExecutionWithError.
    virtual void execute();
    virtual void didFinishExecutionWithError(const std::optional<RCError> &error);

    // Wraps a continuation so that it runs only while the task lives and is still in the pool it ran for.
    template <typename Function> auto guarded(Function function)
    {
        return [weak = weak_from_this(), generation = m_poolGeneration, function](const auto &...args) {
            const std::shared_ptr<RCTask> self = weak.lock();
            if (!self || self->m_poolGeneration != generation)
                return;
            function(*self, args...);
        };
    }

private:
    TimePoint now() const;

    bool m_recurring = false;
    bool m_executing = false;
    std::optional<QString> m_identifier;
    double m_frequency = defaultFrequency;
    std::optional<TimePoint> m_lastStartDate;
    RCRouterApi *m_routerProxy = nullptr;
    std::optional<RCError> m_lastError;
    RCRouterTaskManager *m_parentManager = nullptr;
    // Changes whenever the task leaves or joins a pool, which orphans the answers of earlier runs.
    quint64 m_poolGeneration = 0;
};
