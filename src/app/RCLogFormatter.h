// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <spdlog/common.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Builds every log line, for all outputs at once: "<time> <process>[<pid>:<thread>] <label><message>".
// Formatting keeps no per-call state, so the outputs' threads may call it concurrently.
//
// Messages carry text from outside (a router's error messages, Qt's warnings), so each becomes exactly one
// line of bounded length: control characters, invalid UTF-8, line separators and bidi controls are written
// as visible escapes, and a message past maximumMessageLength characters is cut with a marker.
class RCLogFormatter
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::string_view dateFormatString = "yyyy/MM/dd HH:mm:ss:SSS";
    // Characters of a message as written, escapes included, before the cut marker.
    static constexpr std::size_t maximumMessageLength = 2000;

    RCLogFormatter();
    RCLogFormatter(std::string appName, int processID);

    // The local time written as yyyy/MM/dd HH:mm:ss:SSS.
    std::string stringFromDate(TimePoint date) const;
    void appendDate(spdlog::memory_buf_t &dest, TimePoint date) const;

    // "[Error] ", "[Warning] ", "[Debug] ", or nothing for any other flag.
    static std::string_view levelLabel(int flag);

    // "\n", "\r", "\t", "\xHH" for other control bytes and invalid UTF-8, "\uHHHH" for C1 controls, line
    // separators and bidi controls; past the bound, " … (N more characters)".
    static void appendMessage(spdlog::memory_buf_t &dest, std::string_view message);
    static std::string escapedMessage(std::string_view message);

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
