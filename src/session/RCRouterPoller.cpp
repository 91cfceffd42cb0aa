// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCRouterPoller.h"

#include "api/RCI2PControl.h"
#include "api/RCRouterProxy.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCFailureKind.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterInfoTask.h"
#include "session/RCRouterManagerTask.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include <charconv>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcSession)

namespace {

const QString taskBandwidth = QStringLiteral("Bandwidth");
const QString taskPeriodicRouterInfo = QStringLiteral("PeriodicRouterInfo");
const QString taskRestartRouter = QStringLiteral("RestartRouter");
const QString taskShutdownRouter = QStringLiteral("ShutdownRouter");

bool isCommandTask(const RCTask *task)
{
    return task && (task->identifier() == taskRestartRouter || task->identifier() == taskShutdownRouter);
}

// A task's frequency is its least time between two starts, in seconds.
double seconds(std::chrono::milliseconds interval)
{
    return std::chrono::duration<double>(interval).count();
}

} // namespace

RCRouterPoller::RCRouterPoller(QObject *session, RCNotificationCenter *notificationCenter, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_notificationCenter(notificationCenter)
{
}

RCRouterPoller::~RCRouterPoller() = default;

void RCRouterPoller::setTaskPoolTiming(std::chrono::milliseconds pollInterval, RCRouterTaskManager::Clock clock)
{
    m_failureLines = RCRepeatedLineFilter(clock);
    m_taskPollInterval = pollInterval;
    m_taskClock = std::move(clock);
}

void RCRouterPoller::start(RCRouterApi *proxy)
{
    qCInfo(lcSession) << "Start polling router";
    m_taskManager = new RCRouterTaskManager(proxy, this, m_taskPollInterval, m_taskClock);
    m_taskManager->setDelegate(this);
    m_taskManager->setAnswerBound(m_answerBound);
    // The status comes at once either way: with the first bandwidth sample while nobody watches, from the
    // watched poll's first run otherwise.
    postRouterInfoTask(taskBandwidth, bandwidthOptions(), bandwidthInterval(),
                       &RCRouterPoller::didUpdateBandwidthAndStatus);
    if (m_watched)
        postWatchedRouterInfoTask();
}

void RCRouterPoller::setAnswerBound(std::chrono::milliseconds bound)
{
    m_answerBound = bound;
    if (m_taskManager)
        m_taskManager->setAnswerBound(bound);
}

void RCRouterPoller::stop()
{
    // Not an answer: the session that stops polling says what became of the router.
    m_notAnsweringSince.reset();
    pollDidSucceed();
    qCInfo(lcSession) << "Stop polling router";
    if (m_taskManager) {
        m_taskManager->removeAllTasks();
        m_taskManager->discard();
        // Later: this may run inside the pool's own report of a failed task.
        m_taskManager->deleteLater();
        m_taskManager = nullptr;
    }
    notifyDidUpdateRouterInfo();
}

void RCRouterPoller::postTask(std::shared_ptr<RCTask> task)
{
    if (m_taskManager)
        m_taskManager->addTask(std::move(task));
}

void RCRouterPoller::postRouterInfoTask(const QString &identifier, quint64 options,
                                        std::optional<std::chrono::milliseconds> interval,
                                        void (RCRouterPoller::*apply)(const QJsonObject &, quint64))
{
    auto task = std::make_shared<RCRouterInfoTask>(identifier, options);
    task->setRecurring(interval.has_value());
    if (interval)
        task->setFrequency(seconds(*interval));
    // The options are read when the answer comes: the poll may have been changed in place meanwhile.
    task->setCompletionHandler(
        [poller = QPointer(this), apply, options, weakTask = std::weak_ptr<RCRouterInfoTask>(task)](
            const std::optional<QJsonObject> &response, const std::optional<RCError> &error) {
            const std::shared_ptr<RCRouterInfoTask> asked = weakTask.lock();
            if (poller && response && !error)
                (poller.data()->*apply)(*response, asked ? asked->options() : options);
        });
    postTask(std::move(task));
}

std::chrono::milliseconds RCRouterPoller::bandwidthInterval() const
{
    return m_watched || m_sampleBandwidthWhileHidden ? watchedBandwidthInterval : unwatchedBandwidthInterval;
}

void RCRouterPoller::setWatched(bool watched)
{
    m_watched = watched;
    if (watched)
        postWatchedRouterInfoTask();
    else if (m_taskManager)
        m_taskManager->removeTaskWithIdentifier(taskPeriodicRouterInfo);
    updateBandwidthOptions();
    updateBandwidthCadence();
}

void RCRouterPoller::postWatchedRouterInfoTask()
{
    postRouterInfoTask(taskPeriodicRouterInfo, statusOptions(), watchedRouterInfoInterval,
                       &RCRouterPoller::didUpdateRouterInfo);
}

quint64 RCRouterPoller::statusOptions() const
{
    return m_routerKind == RCRouterKind::I2pd ? RCI2PControl::i2pdStatusOptions : RCI2PControl::statusOptions;
}

quint64 RCRouterPoller::bandwidthOptions() const
{
    // Nobody watching: the one sample also carries the status, so the tray's icon and tooltip follow the
    // router's network without a poll of their own.
    return m_watched ? RCI2PControl::bandwidthOptions : RCI2PControl::bandwidthOptions | statusOptions();
}

void RCRouterPoller::updateBandwidthOptions()
{
    if (!m_taskManager)
        return;
    const auto task = std::dynamic_pointer_cast<RCRouterInfoTask>(m_taskManager->taskWithIdentifier(taskBandwidth));
    if (task)
        task->setOptions(bandwidthOptions());
}

void RCRouterPoller::setRouterKind(RCRouterKind kind)
{
    if (kind == m_routerKind)
        return;
    m_routerKind = kind;
    // Told from inside the pooled poll's own answer: the poll is changed in place, not replaced.
    if (!m_taskManager)
        return;
    const auto task =
        std::dynamic_pointer_cast<RCRouterInfoTask>(m_taskManager->taskWithIdentifier(taskPeriodicRouterInfo));
    if (task)
        task->setOptions(statusOptions());
    updateBandwidthOptions();
}

void RCRouterPoller::setSampleBandwidthWhileHidden(bool sample)
{
    m_sampleBandwidthWhileHidden = sample;
    updateBandwidthCadence();
}

void RCRouterPoller::updateBandwidthCadence()
{
    if (!m_taskManager)
        return;
    const std::shared_ptr<RCTask> task = m_taskManager->taskWithIdentifier(taskBandwidth);
    const double frequency = seconds(bandwidthInterval());
    if (!task || task->frequency() == frequency)
        return;
    task->setFrequency(frequency);
    // Due now under the shorter cadence: the window that just opened gets a fresh sample at once. The
    // pool also re-arms its timer for the new cadence either way.
    m_taskManager->startTasks();
}

void RCRouterPoller::didUpdateRouterInfo(const QJsonObject &response, quint64 /*options*/)
{
    pollDidSucceed();
    // Before the views hear of the new values, so they read them with the right kind.
    emit routerKindObserved(
        RCRouterKindDetector::kindFromRouterInfo(response, RCRouterProxy::routerInfoKeys(statusOptions())));
    if (m_routerInfo)
        m_routerInfo->updateWithResponseDictionary(response);
    else
        m_routerInfo = std::make_unique<RCRouterInfo>(response);
    notifyDidUpdateRouterInfo();
}

double RCRouterPoller::bandwidthValue(const QJsonValue &value)
{
    float number = 0;
    if (value.isDouble()) {
        number = static_cast<float>(value.toDouble());
    } else if (value.isString()) {
        const QByteArray text = value.toString().trimmed().toLatin1();
        const char *begin = text.constData();
        if (*begin == '+')
            ++begin;
        const auto result = std::from_chars(begin, text.constData() + text.size(), number);
        if (result.ec != std::errc())
            number = 0;
    }
    return std::isfinite(number) ? static_cast<double>(number) : 0.0;
}

void RCRouterPoller::didUpdateBandwidth(const QJsonObject &response, quint64 options)
{
    // Its own notification tells the graph; the header learns that its values are the router's word again.
    if (pollDidSucceed() && !(options & ~RCI2PControl::bandwidthOptions))
        notifyDidUpdateRouterInfo();
    const double inbound = bandwidthValue(response.value(RCI2PControl::inboundBandwidthKey));
    const double outbound = bandwidthValue(response.value(RCI2PControl::outboundBandwidthKey));
    m_measurementsBuffer.addObject(
        RCBWMeasurement::measurementWithDate(QDateTime::currentDateTimeUtc(), inbound, outbound));
    m_notificationCenter->postNotification(RCRouterDidUpdateBandwidthNotification, m_session);
}

void RCRouterPoller::didUpdateBandwidthAndStatus(const QJsonObject &response, quint64 options)
{
    didUpdateBandwidth(response, options);
    if (options & ~RCI2PControl::bandwidthOptions)
        didUpdateRouterInfo(response, options);
}

void RCRouterPoller::invalidateRouterInfo()
{
    if (m_routerInfo) {
        qCInfo(lcSession) << "Invalidating router info";
        m_routerInfo.reset();
    }
    notifyDidUpdateRouterInfo();
}

void RCRouterPoller::notifyDidUpdateRouterInfo()
{
    m_notificationCenter->postNotification(RCRouterDidUpdateRouterInfoNotification, m_session);
}

void RCRouterPoller::sendCommand(quint64 action)
{
    const bool restart = action == RCRouterManagerRestartGraceful || action == RCRouterManagerRestart;
    postTask(std::make_shared<RCRouterManagerTask>(restart ? taskRestartRouter : taskShutdownRouter, action));
}

void RCRouterPoller::routerTaskManagerTaskDidFail(RCRouterTaskManager *, RCTask *task, const RCError &error)
{
    const bool command = isCommandTask(task);
    if (isTransportFailure(failureKindOf(error)))
        emit connectionLost(error);
    else if (command && error.domain() == RCJsonParserErrorDomain)
        // i2pd answers its commands with invalid JSON and still carries them out; what the router does next
        // (going away, or not) is what the session follows, not this answer.
        qCInfo(lcSession).noquote()
            << QStringLiteral("Router answered %1 unreadably; following what it does").arg(*task->identifier());
    else if (task) {
        const QString line = QStringLiteral("Task %1 failed: %2").arg(task->name(), error.debugDescription());
        for (const QString &text : m_failureLines.linesToWrite(line))
            qCWarning(lcSession).noquote() << text;
        if (!command)
            pollDidFail(error);
    }
}

void RCRouterPoller::routerTaskManagerTaskIsOverdue(RCRouterTaskManager *, RCTask *task)
{
    // A command may take its time; a poll that does not come back means the router does not answer.
    if (isCommandTask(task) || m_notAnsweringSince || !task->lastStartDate())
        return;
    // Answered after this poll started: the router answers. An answer at the very start came before it (a
    // clock that moves in steps may read the same for both).
    if (m_lastAnswerAt && *m_lastAnswerAt > *task->lastStartDate()) {
        qCDebug(lcSession).noquote() << "A poll waits past its bound while others are answered:" << task->name();
        return;
    }
    m_notAnsweringSince = *task->lastStartDate();
    qCInfo(lcSession).noquote() << QStringLiteral("Router has not answered a poll for %1 s; its values are stale")
                                       .arg(std::chrono::duration_cast<std::chrono::seconds>(m_answerBound).count());
    m_pollError = RCError(NSURLErrorDomain, NSURLErrorTimedOut,
                          QStringLiteral("The router has not answered for %1 seconds.")
                              .arg(std::chrono::duration_cast<std::chrono::seconds>(m_answerBound).count()));
    notifyDidUpdateRouterInfo();
    emit answeringChanged(false);
}

RCRouterTaskManager::Clock::result_type RCRouterPoller::now() const
{
    // The clock the pool dates its tasks' starts with.
    return m_taskClock ? m_taskClock() : std::chrono::steady_clock::now();
}

std::chrono::milliseconds RCRouterPoller::notAnsweringFor() const
{
    if (!m_notAnsweringSince)
        return std::chrono::milliseconds::zero();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - *m_notAnsweringSince);
}

void RCRouterPoller::pollWasAnswered()
{
    m_lastAnswerAt = now();
    if (!m_notAnsweringSince)
        return;
    m_notAnsweringSince.reset();
    qCInfo(lcSession) << "Router answers again";
    emit answeringChanged(true);
}

void RCRouterPoller::pollDidFail(const RCError &error)
{
    pollWasAnswered();
    // One odd answer may be a hiccup; two in a row mean what the views show is no longer the router's word.
    if (++m_failedPolls < failedPollsUntilStale) {
        // The stale mark of a router that did not answer ends with its answer, odd or not.
        if (m_pollError && failureKindOf(*m_pollError) == RCFailureKind::TimedOut) {
            m_pollError.reset();
            notifyDidUpdateRouterInfo();
        }
        return;
    }
    const bool news = !m_pollError || failureKindOf(*m_pollError) != failureKindOf(error);
    m_pollError = error;
    if (news)
        notifyDidUpdateRouterInfo();
}

bool RCRouterPoller::pollDidSucceed()
{
    pollWasAnswered();
    m_failedPolls = 0;
    return std::exchange(m_pollError, std::nullopt).has_value();
}
