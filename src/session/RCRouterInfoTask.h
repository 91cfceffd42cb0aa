// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/RCTask.h"

#include <QJsonObject>

#include <functional>

// Asks the router for the values of `options` and hands the answer to the completion handler.
class RCRouterInfoTask : public RCTask
{
public:
    using CompletionHandler =
        std::function<void(const std::optional<QJsonObject> &response, const std::optional<RCError> &error)>;

    RCRouterInfoTask(std::optional<QString> identifier, quint64 options);

    quint64 options() const { return m_options; }
    // Read when execute() sends the request, so a change made after that does not alter the
    // request under way.
    void setOptions(quint64 options) { m_options = options; }
    const CompletionHandler &completionHandler() const { return m_completionHandler; }
    // Looked up when the task finishes, so a handler set while the request is under way still gets
    // the outcome.
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

protected:
    void execute() override;

private:
    // Callers fill exactly one of the two: the response on success, the error otherwise.
    void didFinishExecutionWithResponseDict(const std::optional<QJsonObject> &response,
                                            const std::optional<RCError> &error);

    quint64 m_options;
    CompletionHandler m_completionHandler;
};
