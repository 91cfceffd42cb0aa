// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterManagerTask.h"

#include "api/RCRouterApi.h"

#include <QLoggingCategory>

// Passes the stored action to the router through the proxy and finishes the task with no error
// when an answer comes, or with the error the proxy reports; without a proxy it fails at once.
Q_DECLARE_LOGGING_CATEGORY(lcTask)

RCRouterManagerTask::RCRouterManagerTask(std::optional<QString> identifier, quint64 action)
    : RCTask(std::move(identifier))
    , m_action(action)
{
}

void RCRouterManagerTask::execute()
{
    qCDebug(lcTask) << "Send router manager request";
    if (!routerProxy())
        return didFinishExecutionWithError(RCError(NSURLErrorDomain, NSURLErrorBadURL));
    routerProxy()->routerManagerWithAction(
        m_action, guarded([](RCTask &self, const QJsonObject &) {
            // The reply's content is ignored: an answer without an error counts as success.
            static_cast<RCRouterManagerTask &>(self).didFinishExecutionWithError(std::nullopt);
        }),
        guarded([](RCTask &self, const RCError &error) {
            static_cast<RCRouterManagerTask &>(self).didFinishExecutionWithError(error);
        }));
}
