// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterInfoTask.h"

#include "api/RCRouterApi.h"

#include <QJsonDocument>
#include <QLoggingCategory>

// Runs one router info request and brings its outcomes together: a missing proxy, an answer and an
// error all end in didFinishExecutionWithResponseDict. That method first closes the task through
// RCTask, then hands the completion handler either the response or the error.
Q_DECLARE_LOGGING_CATEGORY(lcTask)

RCRouterInfoTask::RCRouterInfoTask(std::optional<QString> identifier, quint64 options)
    : RCTask(std::move(identifier))
    , m_options(options)
{
}

void RCRouterInfoTask::execute()
{
    qCDebug(lcTask) << "Send router info request";
    // With no proxy nothing is sent and the task fails at once, so the completion handler can run
    // before execute() returns.
    if (!routerProxy())
        return didFinishExecutionWithResponseDict(std::nullopt, RCError(NSURLErrorDomain, NSURLErrorBadURL));
    routerProxy()->routerInfoWithOptions(
        m_options, guarded([](RCTask &self, const QJsonObject &response) {
            qCDebug(lcTask).noquote() << "Received router info response:"
                                      << QJsonDocument(response).toJson(QJsonDocument::Compact);
            static_cast<RCRouterInfoTask &>(self).didFinishExecutionWithResponseDict(response, std::nullopt);
        }),
        guarded([](RCTask &self, const RCError &error) {
            static_cast<RCRouterInfoTask &>(self).didFinishExecutionWithResponseDict(std::nullopt, error);
        }));
}

void RCRouterInfoTask::didFinishExecutionWithResponseDict(const std::optional<QJsonObject> &response,
                                                          const std::optional<RCError> &error)
{
    // Bookkeeping first: the handler runs even when it has just removed this task from its pool.
    didFinishExecutionWithError(error);
    // The handler is optional: without one the task still finishes, and the outcome is simply not
    // passed on.
    if (m_completionHandler)
        m_completionHandler(response, error);
}
