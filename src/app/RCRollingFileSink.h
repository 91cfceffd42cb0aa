// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <spdlog/sinks/base_sink.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct RCRollingFilePolicy
{
    std::chrono::seconds rollingFrequency{86400};
    std::uintmax_t maximumFileSize = std::uintmax_t{1024} * 1024;
    int maximumNumberOfLogFiles = 7;
    std::uintmax_t logFilesDiskQuota = std::uintmax_t{20} * 1024 * 1024;
};

// Log files named "<prefix> <UTC yyyy-MM-dd HH-mm>[ N].log". A new file is begun when the current one
// is too old or too large; each time, the oldest of our files are deleted until the count and total
// size fit the policy. The file being written is never deleted, and files of other names are left alone.
class RCRollingFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // After a file could not be opened, lines are dropped and the next attempt waits this long.
    static constexpr std::chrono::minutes failedOpenRetryInterval{1};

    struct LogFile
    {
        std::filesystem::path path;
        std::chrono::system_clock::time_point creationTime;
        int sequence = 1;
    };

    RCRollingFileSink(std::filesystem::path directory, std::string fileNamePrefix, RCRollingFilePolicy policy = {},
                      Clock clock = {});
    ~RCRollingFileSink() override;

    std::filesystem::path currentFilePath();

    // Our files in the folder, oldest first.
    std::vector<LogFile> logFiles() const;

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override;
    void flush_() override;

private:
    std::chrono::system_clock::time_point now() const;
    bool currentFileIsDue(std::chrono::system_clock::time_point now) const;
    void openFile(const LogFile &file);
    void beginNewFile(std::chrono::system_clock::time_point now);
    bool reuseNewestFile(std::chrono::system_clock::time_point now);
    void deleteOldFiles();
    void closeFile();

    std::filesystem::path m_directory;
    std::string m_prefix;
    RCRollingFilePolicy m_policy;
    Clock m_clock;

    std::FILE *m_file = nullptr;
    LogFile m_current;
    std::uintmax_t m_currentSize = 0;
    bool m_reportedFailure = false;
    bool m_triedReuse = false;
    std::optional<std::chrono::system_clock::time_point> m_lastFailedOpen;
};
