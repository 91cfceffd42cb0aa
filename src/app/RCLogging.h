// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCRollingFileSink.h"

#include <QtGlobal>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class RCLogFormatter;
class QString;

namespace spdlog {
class logger;
} // namespace spdlog

// The program's one leveled log: system log, standard error and rolling files, all in the line format of
// RCLogFormatter. Every line is on every output when the call returns, in the order issued on all of them.
//
// Written by the caller rather than a queue and a writer thread: at the threshold the program logs a few
// lines an hour, and spdlog's queue kept 3 MB resident and its thread woke every 10 seconds for nothing.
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
        // The file output keeps its lines back until releaseFileOutput() or discardFileOutput(): a start
        // that only hands over to the running instance must leave that instance's files alone.
        bool holdFileOutput = false;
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

    // Writes the held lines to the files and lets the following ones through. An Error line does this by
    // itself: a start that fails belongs in the files.
    void releaseFileOutput();
    // Drops the held lines and every later one that would go to the files.
    void discardFileOutput();

    // Routes Qt's logging (the core library's categories) into this facility while it lives.
    void installQtMessageHandler();

    const RCLogFormatter &formatter() const { return *m_formatter; }
    std::filesystem::path currentLogFilePath() const;

private:
    static void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    class FileGate;

    std::shared_ptr<RCLogFormatter> m_formatter;
    std::shared_ptr<RCRollingFileSink> m_fileSink;
    std::shared_ptr<FileGate> m_fileGate;
    std::shared_ptr<spdlog::logger> m_logger;
    // One line at a time through every output, so no two threads' lines swap places on any of them.
    std::mutex m_issueMutex;
    int m_mask = threshold;
    bool m_handlerInstalled = false;
};
