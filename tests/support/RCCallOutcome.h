// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCError.h"

#include <QTest>

#include <optional>

// Collects the one answer of an asynchronous call, and counts continuations to catch a second one.
template <typename T> struct RCCallOutcome
{
    int calls = 0;
    std::optional<T> value;
    std::optional<RCError> error;

    auto success()
    {
        return [this](const T &v) {
            ++calls;
            value = v;
        };
    }
    auto failure()
    {
        return [this](const RCError &e) {
            ++calls;
            error = e;
        };
    }
    bool wait(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return calls > 0; }, timeoutMs);
    }
};
