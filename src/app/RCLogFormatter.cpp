// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCLogFormatter.h"

#include <fmt/format.h>

#include <cerrno>
#include <ctime>
#include <unistd.h>

RCLogFormatter::RCLogFormatter()
    : RCLogFormatter(program_invocation_short_name, static_cast<int>(::getpid()))
{
}

RCLogFormatter::RCLogFormatter(std::string appName, int processID)
    : m_appName(std::move(appName))
    , m_processID(fmt::format("{}", processID))
{
}

void RCLogFormatter::appendDate(spdlog::memory_buf_t &dest, TimePoint date) const
{
    using namespace std::chrono;
    const auto sinceEpoch = date.time_since_epoch();
    auto secs = duration_cast<seconds>(sinceEpoch);
    auto millis = duration_cast<milliseconds>(sinceEpoch - secs).count();
    if (millis < 0) { // floor for dates before 1970
        millis += 1000;
        secs -= seconds(1);
    }
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm local{};
    ::localtime_r(&t, &local);
    fmt::format_to(std::back_inserter(dest), "{:04}/{:02}/{:02} {:02}:{:02}:{:02}:{:03}", local.tm_year + 1900,
                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
}

std::string RCLogFormatter::stringFromDate(TimePoint date) const
{
    spdlog::memory_buf_t buffer;
    appendDate(buffer, date);
    return fmt::to_string(buffer);
}

std::string_view RCLogFormatter::levelLabel(int flag)
{
    switch (flag) {
    case 1:
        return "[Error] ";
    case 2:
        return "[Warning] ";
    case 8:
        return "[Debug] ";
    default:
        return {};
    }
}

void RCLogFormatter::formatLogMessage(spdlog::memory_buf_t &dest, int flag, std::uint32_t threadNumber,
                                      std::string_view message, TimePoint now) const
{
    appendDate(dest, now);
    fmt::format_to(std::back_inserter(dest), " {}[{}:{:x}] {}{}", m_appName, m_processID, threadNumber,
                   levelLabel(flag), message);
}

std::string RCLogFormatter::formatLogMessage(int flag, std::uint32_t threadNumber, std::string_view message,
                                             TimePoint now) const
{
    spdlog::memory_buf_t buffer;
    formatLogMessage(buffer, flag, threadNumber, message, now);
    return fmt::to_string(buffer);
}
