// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <spdlog/common.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Builds every log line, for all outputs at once: "<time> <process>[<pid>:<thread>] <label><message>".
// Formatting keeps no per-call state, so the outputs' threads may call it concurrently.
class RCLogFormatter
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::string_view dateFormatString = "yyyy/MM/dd HH:mm:ss:SSS";

    RCLogFormatter();
    RCLogFormatter(std::string appName, int processID);

    // The local time written as yyyy/MM/dd HH:mm:ss:SSS.
    std::string stringFromDate(TimePoint date) const;
    void appendDate(spdlog::memory_buf_t &dest, TimePoint date) const;

    // "[Error] ", "[Warning] ", "[Debug] ", or nothing for any other flag.
    static std::string_view levelLabel(int flag);

    void formatLogMessage(spdlog::memory_buf_t &dest, int flag, std::uint32_t threadNumber, std::string_view message,
                          TimePoint now) const;
    std::string formatLogMessage(int flag, std::uint32_t threadNumber, std::string_view message, TimePoint now) const;

    // The outputs this formatter serves.
    void didAddToLogger() { m_atomicLoggerCount.fetch_add(1); }
    void willRemoveFromLogger() { m_atomicLoggerCount.fetch_sub(1); }
    int atomicLoggerCount() const { return m_atomicLoggerCount.load(); }

    const std::string &appName() const { return m_appName; }
    const std::string &processID() const { return m_processID; }

private:
    std::atomic<std::int32_t> m_atomicLoggerCount{0};
    std::string m_appName;
    std::string m_processID;
};
