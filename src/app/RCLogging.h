#pragma once

#include "RCRollingFileSink.h"

#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class RCLogFormatter;
class QString;

namespace spdlog {
class async_logger;
namespace details {
class thread_pool;
}
} // namespace spdlog

// The program's one leveled log: system log, standard error and rolling files, all in the line format of
// RCLogFormatter. Error lines are on every output when the call returns; Warning and Info lines are queued
// and written in the order issued. Destroying the facility writes out what is still queued.
class RCLogging
{
public:
    enum Flag : int
    {
        Error = 1,
        Warning = 2,
        Info = 4,
        Debug = 8,
        Verbose = 16
    };
    static constexpr int threshold = Error | Warning | Info;
    static constexpr int verboseConsoleThreshold = threshold | Debug;

    struct Options
    {
        bool systemLog = true;
        bool console = true;
        // Debug lines too, on standard error only; the system log and the files keep the threshold.
        bool verboseConsole = false;
        std::filesystem::path logDirectory; // no file output when empty
        std::string logFilePrefix;
        RCRollingFilePolicy filePolicy;
        RCRollingFileSink::Clock clock;
    };

    // $XDG_STATE_HOME/Quillmere/Logs, files named after the application identifier.
    static Options defaultOptions();
    static std::filesystem::path defaultLogDirectory();

    explicit RCLogging(Options options);
    ~RCLogging();
    RCLogging(const RCLogging &) = delete;
    RCLogging &operator=(const RCLogging &) = delete;

    void log(int flag, std::string_view message);
    void log(int flag, const QString &message);

    // Routes Qt's logging (the core library's categories) into this facility while it lives.
    void installQtMessageHandler();

    const RCLogFormatter &formatter() const { return *m_formatter; }
    std::filesystem::path currentLogFilePath() const;

private:
    static void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    class BarrierSink;

    std::shared_ptr<RCLogFormatter> m_formatter;
    std::shared_ptr<RCRollingFileSink> m_fileSink;
    std::shared_ptr<BarrierSink> m_barrier;
    std::shared_ptr<spdlog::details::thread_pool> m_pool;
    std::shared_ptr<spdlog::async_logger> m_logger;
    std::mutex m_issueMutex;
    std::uint64_t m_issued = 0;
    int m_mask = threshold;
    bool m_handlerInstalled = false;
};
