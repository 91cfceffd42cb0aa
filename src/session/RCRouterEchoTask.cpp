// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRouterEchoTask.h"

#include "api/RCRouterApi.h"

#include <QLoggingCategory>

// Sends one echo request through the router proxy per execution and reports the outcome through
// didFinishExecutionWithError, where nullopt means success.
Q_DECLARE_LOGGING_CATEGORY(lcTask)

namespace {
const QString echoString = QStringLiteral("fnord");
}

RCRouterEchoTask::RCRouterEchoTask(std::optional<QString> identifier)
    : RCTask(std::move(identifier))
{
    setRecurring(true);
}

void RCRouterEchoTask::execute()
{
    qCDebug(lcTask).noquote() << "Send echo request:" << echoString;
    // Without a proxy there is nothing to send through, so the run ends here with a bad-URL error
    // instead of staying open.
    if (!routerProxy())
        return didFinishExecutionWithError(RCError(NSURLErrorDomain, NSURLErrorBadURL));
    // The handlers capture nothing and get the task as RCTask, so the unchecked casts rely on self
    // being this task.
    routerProxy()->echoWithString(echoString, guarded([](RCTask &self, const std::optional<QString> &result) {
                                      qCDebug(lcTask).noquote()
                                          << "Received echo response:" << result.value_or(QString());
                                      // Any result counts as success, even an absent one: the text
                                      // is logged but not compared with what was sent.
                                      static_cast<RCRouterEchoTask &>(self).didFinishExecutionWithError(std::nullopt);
                                  }),
                                  guarded([](RCTask &self, const RCError &error) {
                                      static_cast<RCRouterEchoTask &>(self).didFinishExecutionWithError(error);
                                  }));
}
