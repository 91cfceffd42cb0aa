// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRollingFileSink.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>

namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {

// Writes formatted log lines to files in one folder and starts another file when the current one
// is too large or too old. Each line passes through sink_it_(), which reuses or opens a file as
// needed, writes and flushes. File names carry the UTC minute of creation and a sequence number,
// and logFiles() reads both back, so reuse and deletion work across restarts without any other
// record. spdlog's base sink holds mutex_ around sink_it_() and flush_(), and the helpers they
// call rely on that.
constexpr std::string_view extension = ".log";
constexpr std::size_t timeStampLength = 16; // yyyy-MM-dd HH-mm

std::string utcTimeStamp(system_clock::time_point time)
{
    const std::time_t t = system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H-%M", &utc);
    return buffer;
}

bool parseNumber(std::string_view text, int &value)
{
    // The whole text must be a number: "7x" stops at the x and is refused, as is an empty text.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Parses "yyyy-MM-dd HH-mm" as UTC.
bool parseTimeStamp(std::string_view text, system_clock::time_point &time)
{
    if (text.size() != timeStampLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != '-')
        return false;
    std::tm utc{};
    int year = 0, month = 0;
    if (!parseNumber(text.substr(0, 4), year) || !parseNumber(text.substr(5, 2), month) ||
        !parseNumber(text.substr(8, 2), utc.tm_mday) || !parseNumber(text.substr(11, 2), utc.tm_hour) ||
        !parseNumber(text.substr(14, 2), utc.tm_min))
        return false;
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    time = system_clock::from_time_t(::timegm(&utc));
    return true;
}

} // namespace

RCRollingFileSink::RCRollingFileSink(fs::path directory, std::string fileNamePrefix, RCRollingFilePolicy policy,
                                     Clock clock)
    : m_directory(std::move(directory))
    , m_prefix(std::move(fileNamePrefix))
    , m_policy(policy)
    , m_clock(std::move(clock))
{
}

RCRollingFileSink::~RCRollingFileSink()
{
    closeFile();
}

system_clock::time_point RCRollingFileSink::now() const
{
    return m_clock ? m_clock() : system_clock::now();
}

fs::path RCRollingFileSink::currentFilePath()
{
    std::lock_guard lock(mutex_);
    return m_file ? m_current.path : fs::path();
}

std::vector<RCRollingFileSink::LogFile> RCRollingFileSink::logFiles() const
{
    std::vector<LogFile> files;
    std::error_code ec;
    const std::string head = m_prefix + ' ';
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto &entry : fs::directory_iterator(m_directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !name.starts_with(head) || !name.ends_with(extension))
            continue;
        std::string_view rest(name);
        rest.remove_prefix(head.size());
        rest.remove_suffix(extension.size());
        LogFile file{entry.path(), {}, 1};
        if (!parseTimeStamp(rest.substr(0, timeStampLength), file.creationTime))
            continue;
        rest.remove_prefix(std::min(rest.size(), timeStampLength));
        // After the time stamp comes either nothing, which leaves sequence 1, or a space and a
        // number from 2 up: " 2" is accepted, " 1" is not.
        if (!rest.empty() && !(rest.front() == ' ' && parseNumber(rest.substr(1), file.sequence) && file.sequence > 1))
            continue;
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const LogFile &a, const LogFile &b) {
        // Oldest first, which reuse and deletion both depend on. Sequences compare as numbers, so
        // 10 follows 2, unlike in a sort by name.
        return a.creationTime != b.creationTime ? a.creationTime < b.creationTime : a.sequence < b.sequence;
    });
    return files;
}

bool RCRollingFileSink::currentFileIsDue(system_clock::time_point time) const
{
    // Tested before a line is written and without its length, so a file may pass the maximum by
    // its last line, but no line is split between files.
    return !m_file || m_currentSize >= m_policy.maximumFileSize ||
           time - m_current.creationTime >= m_policy.rollingFrequency;
}

void RCRollingFileSink::sink_it_(const spdlog::details::log_msg &msg)
{
    // One reading serves the retry wait, the age test and the new file's name. If the clock has
    // gone back past the last failure, the wait ends at once.
    const auto time = now();
    // The folder could not be written lately: drop the line rather than pay for mkdir, open and a folder
    // scan on every one of them.
    if (!m_file && m_lastFailedOpen && time - *m_lastFailedOpen < failedOpenRetryInterval && time >= *m_lastFailedOpen)
        return;
    if (currentFileIsDue(time)) {
        // At start-up, carry on with the newest file while it is young and small enough.
        const bool reused = !std::exchange(m_triedReuse, true) && reuseNewestFile(time);
        if (!reused)
            beginNewFile(time);
    }
    if (!m_file) {
        m_lastFailedOpen = time;
        return;
    }
    m_lastFailedOpen.reset();
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    m_currentSize += std::fwrite(line.data(), 1, line.size(), m_file);
    // Each line reaches the file at once: an Error line must be there when its log call returns.
    std::fflush(m_file);
}

void RCRollingFileSink::flush_()
{
    if (m_file)
        std::fflush(m_file);
}

void RCRollingFileSink::closeFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void RCRollingFileSink::openFile(const LogFile &file)
{
    closeFile();
    m_current = file;
    m_file = std::fopen(file.path.c_str(), "ab");
    std::error_code ec;
    // The file is opened for appending, so a reused one keeps its text and its present size counts
    // towards the maximum.
    m_currentSize = m_file ? fs::file_size(file.path, ec) : 0;
    if (ec)
        m_currentSize = 0;
    // Reported once per sink and straight to standard error, since logging from here would
    // re-enter the log call under way.
    if (!m_file && !m_reportedFailure) {
        m_reportedFailure = true;
        std::fprintf(stderr, "Cannot open log file %s\n", file.path.c_str());
    }
}

bool RCRollingFileSink::reuseNewestFile(system_clock::time_point time)
{
    const auto files = logFiles();
    if (files.empty())
        return false;
    const LogFile &newest = files.back();
    std::error_code ec;
    const auto size = fs::file_size(newest.path, ec);
    // A file stamped later than now is not reused: its negative age would keep it below the
    // rolling limit.
    if (ec || size >= m_policy.maximumFileSize || time - newest.creationTime >= m_policy.rollingFrequency ||
        newest.creationTime > time)
        return false;
    openFile(newest);
    return m_file != nullptr;
}

void RCRollingFileSink::beginNewFile(system_clock::time_point time)
{
    closeFile();
    std::error_code ec;
    fs::create_directories(m_directory, ec);
    const std::string stem = m_prefix + ' ' + utcTimeStamp(time);
    LogFile file{m_directory / (stem + std::string(extension)), time, 1};
    // Names are exact only to the minute. When the name ending in "10-30.log" is taken, "10-30
    // 2.log" is tried, then 3, so a second roll within that minute gets its own file.
    while (fs::exists(file.path, ec)) {
        ++file.sequence;
        file.path = m_directory / (stem + ' ' + std::to_string(file.sequence) + std::string(extension));
    }
    openFile(file);
    deleteOldFiles();
}

void RCRollingFileSink::deleteOldFiles()
{
    auto files = logFiles();
    std::uintmax_t total = 0;
    std::vector<std::uintmax_t> sizes;
    for (const auto &file : files) {
        std::error_code ec;
        const auto size = fs::file_size(file.path, ec);
        // A file whose size cannot be read adds nothing to the total but still counts as a file.
        sizes.push_back(ec ? 0 : size);
        total += sizes.back();
    }
    std::size_t count = files.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Stops as soon as both limits hold. With five files, a maximum of three and the quota
        // met, the two oldest go.
        if (count <= static_cast<std::size_t>(m_policy.maximumNumberOfLogFiles) && total <= m_policy.logFilesDiskQuota)
            break;
        // The current file is kept, though it counts towards both limits.
        if (files[i].path == m_current.path)
            continue;
        std::error_code ec;
        if (fs::remove(files[i].path, ec)) {
            --count;
            total -= sizes[i];
        }
    }
}
