// SPDX-License-Identifier: GPL-3.0-or-later
// The session's polling half: the task pool while the session is active, what the router's answers
// change, and the restart and shutdown commands. Connecting and authenticating are in RCRouter.cpp.
#include "RCRouter.h"

#include "api/RCJsonRpcClient.h"
#include "api/RCRouterProxy.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterInfoTask.h"
#include "session/RCRouterManagerTask.h"
#include "session/RCRouterTaskManager.h"

#include <QLoggingCategory>

#include <charconv>
#include <cmath>

// Feeds the router's answers into the session through a task pool that exists between
// startActivity and stopActivity. Information requests become tasks whose answers land in
// didUpdateRouterInfo or didUpdateBandwidth, which store them and then post a notification with
// the session as sender; failures arrive through the delegate call instead. Whether the status
// poll sits in the pool also decides how often bandwidth is sampled, so adding or removing it is
// followed by a cadence update.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

namespace {

const QString taskSingleRouterInfo = QStringLiteral("SingleRouterInfo");
const QString taskBandwidth = QStringLiteral("Bandwidth");
const QString taskPeriodicRouterInfo = QStringLiteral("PeriodicRouterInfo");
const QString taskRestartRouter = QStringLiteral("RestartRouter");
const QString taskShutdownRouter = QStringLiteral("ShutdownRouter");

// 1015 is 1023 less 8, so the status mask leaves out exactly the bandwidth bit and the two
// requests do not overlap.
constexpr quint64 routerInfoStatusOptions = 1015;
constexpr quint64 routerInfoBandwidthOptions = 8;
constexpr double periodicRouterInfoFrequency = 2.0;

// Builds an information task whose answer goes to `apply` on the session. The QPointer turns null
// when the session is destroyed, so an answer that comes later is dropped, as is one that carries
// an error. The frequency counts only for a recurring task, so a one-off request passes 0.
std::shared_ptr<RCRouterInfoTask> makeRouterInfoTask(const QString &identifier, quint64 options, double frequency,
                                                     bool recurring, QPointer<RCRouter> router,
                                                     void (RCRouter::*apply)(const QJsonObject &))
{
    auto task = std::make_shared<RCRouterInfoTask>(identifier, options);
    task->setRecurring(recurring);
    if (recurring)
        task->setFrequency(frequency);
    task->setCompletionHandler(
        [router, apply](const std::optional<QJsonObject> &response, const std::optional<RCError> &error) {
            if (router && response && !error)
                (router.data()->*apply)(*response);
        });
    return task;
}

} // namespace

void RCRouter::startActivity()
{
    qCInfo(lcSession) << "Start polling router";
    // The pool must exist before the first post, since postTask drops tasks without one, and the
    // delegate is set first so that even an early failure is reported here.
    m_taskManager = new RCRouterTaskManager(m_proxy, this, m_taskPollInterval, m_taskClock);
    m_taskManager->setDelegate(this);
    postRouterInfoUpdateTask();
    addPeriodicTasks();
}

void RCRouter::stopActivity()
{
    qCInfo(lcSession) << "Stop polling router";
    if (m_taskManager) {
        m_taskManager->removeAllTasks();
        m_taskManager->discard();
        // Later: this may run inside the pool's own report of a failed task.
        m_taskManager->deleteLater();
        // Cleared before the notification, so code that reacts to it finds no pool, and later
        // posts are dropped instead of reaching a discarded one.
        m_taskManager = nullptr;
    }
    notifyDidUpdateRouterInfo();
}

void RCRouter::postTask(std::shared_ptr<RCTask> task)
{
    if (m_taskManager)
        m_taskManager->addTask(std::move(task));
}

void RCRouter::postRouterInfoUpdateTask()
{
    postTask(makeRouterInfoTask(taskSingleRouterInfo, routerInfoStatusOptions, 0, false, this,
                                &RCRouter::didUpdateRouterInfo));
}

void RCRouter::addPeriodicTasks()
{
    addBandwidthUpdateTask();
}

void RCRouter::addBandwidthUpdateTask()
{
    postTask(makeRouterInfoTask(taskBandwidth, routerInfoBandwidthOptions, bandwidthFrequency(), true, this,
                                &RCRouter::didUpdateBandwidth));
}

double RCRouter::bandwidthFrequency() const
{
    // Watched means that the status poll is in the pool; no separate flag is kept. When
    // startActivity adds the bandwidth task, that poll has not been posted yet, so sampling starts
    // at the unwatched cadence unless sampling while hidden is on.
    const bool watched = m_taskManager && m_taskManager->taskWithIdentifier(taskPeriodicRouterInfo);
    return watched || m_sampleBandwidthWhileHidden ? watchedBandwidthFrequency : unwatchedBandwidthFrequency;
}

void RCRouter::setSampleBandwidthWhileHidden(bool sample)
{
    m_sampleBandwidthWhileHidden = sample;
    updateBandwidthCadence();
}

void RCRouter::updateBandwidthCadence()
{
    if (!m_taskManager)
        return;
    const std::shared_ptr<RCTask> task = m_taskManager->taskWithIdentifier(taskBandwidth);
    const double frequency = bandwidthFrequency();
    if (!task || task->frequency() == frequency)
        return;
    task->setFrequency(frequency);
    // Due now under the shorter cadence: the window that just opened gets a fresh sample at once. The
    // pool also re-arms its timer for the new cadence either way.
    m_taskManager->startTasks();
}

void RCRouter::postPeriodicRouterInfoUpdateTask()
{
    postTask(makeRouterInfoTask(taskPeriodicRouterInfo, routerInfoStatusOptions, periodicRouterInfoFrequency, true,
                                this, &RCRouter::didUpdateRouterInfo));
    // Must follow the post, because bandwidthFrequency looks for the task just added.
    updateBandwidthCadence();
}

void RCRouter::cancelPeriodicRouterInfoTask()
{
    if (m_taskManager)
        m_taskManager->removeTaskWithIdentifier(taskPeriodicRouterInfo);
    updateBandwidthCadence();
}

void RCRouter::setRouterKind(RCRouterKind kind)
{
    // An answer that does not tell the kind keeps the one already known, and a repeated kind emits
    // no signal.
    if (kind == RCRouterKind::Unknown || kind == m_routerKind)
        return;
    qCInfo(lcSession).noquote() << "Router kind:" << RCRouterKindDetector::name(kind);
    m_routerKind = kind;
    emit routerKindChanged(kind);
}

void RCRouter::didUpdateRouterInfo(const QJsonObject &response)
{
    // Before the views hear of the new values, so they read them with the right kind.
    static const QStringList statusKeys = RCRouterProxy::routerInfoKeys(routerInfoStatusOptions);
    setRouterKind(RCRouterKindDetector::kindFromRouterInfo(response, statusKeys));
    // Updated in place while one exists; after invalidateRouterInfo the next answer builds a new
    // object.
    if (m_routerInfo)
        m_routerInfo->updateWithResponseDictionary(response);
    else
        m_routerInfo = std::make_unique<RCRouterInfo>(response);
    notifyDidUpdateRouterInfo();
}

// Reads a number, or the decimal text of one, in single precision. Text counts up to the first
// character that does not fit: "12.5 KB" gives 12.5, while "abc", an empty string and "1e50", too
// large for a float, give 0. Other JSON types and missing values give 0 too.
double RCRouter::bandwidthValue(const QJsonValue &value)
{
    float number = 0;
    if (value.isDouble()) {
        number = static_cast<float>(value.toDouble());
    } else if (value.isString()) {
        const QByteArray text = value.toString().trimmed().toLatin1();
        const char *begin = text.constData();
        // std::from_chars accepts a minus sign but no plus. On empty text this reads the
        // terminating null that QByteArray keeps.
        if (*begin == '+')
            ++begin;
        const auto result = std::from_chars(begin, text.constData() + text.size(), number);
        if (result.ec != std::errc())
            number = 0;
    }
    // std::from_chars also parses "inf" and "nan", which would otherwise enter the measurements.
    return std::isfinite(number) ? static_cast<double>(number) : 0.0;
}

void RCRouter::didUpdateBandwidth(const QJsonObject &response)
{
    // A missing key reads as 0, so each answer still adds one sample.
    const double inbound = bandwidthValue(response.value(QLatin1String("i2p.router.net.bw.inbound.15s")));
    const double outbound = bandwidthValue(response.value(QLatin1String("i2p.router.net.bw.outbound.15s")));
    m_measurementsBuffer.addObject(
        RCBWMeasurement::measurementWithDate(QDateTime::currentDateTimeUtc(), inbound, outbound));
    m_notificationCenter->postNotification(RCRouterDidUpdateBandwidthNotification, this);
}

void RCRouter::invalidateRouterInfo()
{
    if (m_routerInfo) {
        qCInfo(lcSession) << "Invalidating router info";
        m_routerInfo.reset();
    }
    notifyDidUpdateRouterInfo();
}

void RCRouter::notifyDidUpdateRouterInfo()
{
    m_notificationCenter->postNotification(RCRouterDidUpdateRouterInfoNotification, this);
}

void RCRouter::restartRouterGracefully(bool graceful)
{
    if (!canRestartRouter()) {
        qCWarning(lcSession) << "This router cannot restart itself; restart not sent";
        return;
    }
    postTask(std::make_shared<RCRouterManagerTask>(taskRestartRouter,
                                                   graceful ? RCRouterManagerRestartGraceful : RCRouterManagerRestart));
    // 1 marks a graceful restart and 2 an immediate one; shutdown uses 3 and 4 in the same way.
    setLifecycleStatus(graceful ? 1 : 2);
}

void RCRouter::shutdownRouterGracefully(bool graceful)
{
    postTask(std::make_shared<RCRouterManagerTask>(taskShutdownRouter, graceful ? RCRouterManagerShutdownGraceful
                                                                                : RCRouterManagerShutdown));
    setLifecycleStatus(graceful ? 3 : 4);
}

void RCRouter::cancelRestart()
{
    qCCritical(lcSession) << "Cancel restart is not supported yet";
}

void RCRouter::cancelShutdown()
{
    qCCritical(lcSession) << "Cancel shutdown is not supported yet";
}

void RCRouter::routerTaskManagerTaskDidFail(RCRouterTaskManager *, RCTask *task, const RCError &error)
{
    // The task may be null: `command` is then false, which is what lets the unreadable-answer
    // branch dereference the task and its identifier.
    const bool command = task && (task->identifier() == taskRestartRouter || task->identifier() == taskShutdownRouter);
    // Checked first, so a command that fails in transport counts as a connection error just like a
    // poll. Errors that reach the last branch are only logged, and the values already held stay in
    // place.
    if (error.domain() == NSURLErrorDomain)
        eventConnectionError(error);
    else if (command && error.domain() == RCJsonParserErrorDomain)
        // i2pd answers its commands with invalid JSON and still carries them out; what the router does next
        // (going away, or not) is what the session follows, not this answer.
        qCInfo(lcSession).noquote()
            << QStringLiteral("Router answered %1 unreadably; following what it does").arg(*task->identifier());
    else
        qCDebug(lcSession).noquote() << QStringLiteral("Ignore error: %1").arg(error.debugDescription());
}
