// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCLogging.h"

#include "RCLogFormatter.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCXdgDirectories.h"

#include <QDir>
#include <QLoggingCategory>
#include <QString>

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <atomic>
#include <syslog.h>

namespace {

// Sends log lines from the calling thread to whichever of the system log, standard error and
// rolling files the options enable. log() filters by the flag mask, then holds m_issueMutex while
// the spdlog logger hands the line to its outputs, which all format through FormatterAdapters over
// one RCLogFormatter. The file output stands behind a FileGate, which can hold lines until they
// are released, discarded or followed by an Error. Qt's messages enter through a static handler
// that finds the instance in g_installed, set on installation and cleared by the destructor.
std::atomic<RCLogging *> g_installed{nullptr};

spdlog::level::level_enum spdlogLevel(int flag)
{
    switch (flag) {
    case RCLogging::Error:
        return spdlog::level::err;
    case RCLogging::Warning:
        return spdlog::level::warn;
    case RCLogging::Info:
        return spdlog::level::info;
    case RCLogging::Debug:
        return spdlog::level::debug;
    default:
        return spdlog::level::trace;
    }
}

// Turns the level back into the flag that the line formatter labels. No flag maps to critical in
// spdlogLevel(), but it is folded into Error so that such a line would carry that label.
int flagFromLevel(spdlog::level::level_enum level)
{
    switch (level) {
    case spdlog::level::err:
    case spdlog::level::critical:
        return RCLogging::Error;
    case spdlog::level::warn:
        return RCLogging::Warning;
    case spdlog::level::info:
        return RCLogging::Info;
    case spdlog::level::debug:
        return RCLogging::Debug;
    default:
        return RCLogging::Verbose;
    }
}

// Gives one output the shared line formatter; its lifetime is the formatter's attachment to that output.
class FormatterAdapter final : public spdlog::formatter
{
public:
    // The system log ends each entry itself and gets the line without a newline.
    explicit FormatterAdapter(std::shared_ptr<RCLogFormatter> lineFormatter, bool appendNewline = true)
        : m_formatter(std::move(lineFormatter))
        , m_appendNewline(appendNewline)
    {
        // Each adapter counts itself once, so with all three outputs enabled the shared formatter
        // reports three.
        m_formatter->didAddToLogger();
    }
    ~FormatterAdapter() override { m_formatter->willRemoveFromLogger(); }

    void format(const spdlog::details::log_msg &msg, spdlog::memory_buf_t &dest) override
    {
        // The time stamp is taken when the line is formatted, not when the message was issued.
        m_formatter->formatLogMessage(dest, flagFromLevel(msg.level), static_cast<std::uint32_t>(msg.thread_id),
                                      std::string_view(msg.payload.data(), msg.payload.size()),
                                      std::chrono::system_clock::now());
        if (m_appendNewline)
            dest.push_back('\n');
    }

    std::unique_ptr<spdlog::formatter> clone() const override
    {
        return std::make_unique<FormatterAdapter>(m_formatter, m_appendNewline);
    }

private:
    std::shared_ptr<RCLogFormatter> m_formatter;
    bool m_appendNewline;
};

} // namespace

// Stands before the file output: passes lines through, or keeps them until it is told whether they go to
// the files at all. Used under the facility's issue lock only.
class RCLogging::FileGate final : public spdlog::sinks::sink
{
public:
    FileGate(std::shared_ptr<spdlog::sinks::sink> target, bool held)
        : m_target(std::move(target))
        , m_state(held ? State::Held : State::Open)
    {
    }

    void log(const spdlog::details::log_msg &msg) override
    {
        if (m_state == State::Open)
            m_target->log(msg);
        else if (m_state == State::Held)
            m_held.emplace_back(msg);
    }
    void flush() override
    {
        if (m_state == State::Open)
            m_target->flush();
    }
    // The gate formats nothing: the RCLogging constructor gives the file sink its formatter
    // directly, so these two calls have nothing to change.
    void set_pattern(const std::string &) override {}
    void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

    void open()
    {
        if (m_state != State::Held)
            return;
        // The caller holds the issue lock, so no new line can slip in during the replay and the
        // files keep the order of issue.
        for (const auto &msg : m_held)
            m_target->log(msg);
        m_held.clear();
        m_state = State::Open;
    }
    void discard()
    {
        // Has no effect once the gate is open. Discarding is final too: open() then returns early,
        // so even a later Error line stays out of the files.
        if (m_state != State::Held)
            return;
        m_held.clear();
        m_state = State::Discarded;
    }

private:
    enum class State
    {
        Held,
        Open,
        Discarded
    };
    std::shared_ptr<spdlog::sinks::sink> m_target;
    State m_state;
    // A log_msg only views text that belongs to the caller of log(), so held lines are kept in
    // buffers that own a copy.
    std::vector<spdlog::details::log_msg_buffer> m_held;
};

std::filesystem::path RCLogging::defaultLogDirectory()
{
    // With neither folder known, the temporary folder stands in.
    const bool known = QDir::isAbsolutePath(qEnvironmentVariable("XDG_STATE_HOME")) ||
                       QDir::isAbsolutePath(qEnvironmentVariable("HOME"));
    const QString base = known ? RCXdgDirectories::stateHome() : QDir::tempPath();
    return std::filesystem::path(base.toStdString()) / "Quillmere" / "Logs";
}

RCLogging::Options RCLogging::defaultOptions()
{
    Options options;
    options.logDirectory = defaultLogDirectory();
    options.logFilePrefix = RCApplicationIdentifier.toStdString();
    return options;
}

RCLogging::RCLogging(Options options)
    : m_formatter(std::make_shared<RCLogFormatter>())
{
    std::vector<spdlog::sink_ptr> sinks;
    // Verbose needs the console option too, as only standard error takes Debug lines. The mask
    // then becomes 7 | 8 = 15; otherwise it stays 7, and a Debug line stops in log() because 8 & 7
    // is 0.
    const bool verbose = options.console && options.verboseConsole;
    if (verbose)
        m_mask = verboseConsoleThreshold;
    // Only standard error takes the Debug lines that verbose lets through.
    const auto keepThreshold = [verbose](spdlog::sinks::sink &sink) {
        if (verbose)
            sink.set_level(spdlog::level::info);
    };
    if (options.systemLog) {
        // An empty identity makes syslog use the program name.
        auto sink = std::make_shared<spdlog::sinks::syslog_sink_mt>(std::string(), LOG_PID, LOG_USER, true);
        // The sink uses this formatter because its last constructor argument is true; with false
        // it would send the bare message text.
        sink->set_formatter(std::make_unique<FormatterAdapter>(m_formatter, false));
        keepThreshold(*sink);
        sinks.push_back(sink);
    }
    if (options.console) {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        sink->set_formatter(std::make_unique<FormatterAdapter>(m_formatter));
        sinks.push_back(sink);
    }
    if (!options.logDirectory.empty()) {
        m_fileSink = std::make_shared<RCRollingFileSink>(options.logDirectory, options.logFilePrefix,
                                                         options.filePolicy, options.clock);
        m_fileSink->set_formatter(std::make_unique<FormatterAdapter>(m_formatter));
        m_fileGate = std::make_shared<FileGate>(m_fileSink, options.holdFileOutput);
        keepThreshold(*m_fileGate);
        sinks.push_back(m_fileGate);
    }
    m_logger = std::make_shared<spdlog::logger>("quillmere", sinks.begin(), sinks.end());
    // An spdlog logger starts at info and would drop the Debug lines that the mask lets through.
    m_logger->set_level(spdlog::level::trace);
}

RCLogging::~RCLogging()
{
    // The handler is removed first, so Qt's later messages go to its default handler and not to an
    // object being destroyed.
    if (m_handlerInstalled) {
        qInstallMessageHandler(nullptr);
        g_installed.store(nullptr);
    }
    std::lock_guard lock(m_issueMutex);
    m_logger.reset();
}

std::filesystem::path RCLogging::currentLogFilePath() const
{
    // Empty without a file output, and also while no file is open, for instance before a first
    // line has passed the gate.
    return m_fileSink ? m_fileSink->currentFilePath() : std::filesystem::path();
}

void RCLogging::releaseFileOutput()
{
    std::lock_guard lock(m_issueMutex);
    if (m_fileGate)
        m_fileGate->open();
}

void RCLogging::discardFileOutput()
{
    std::lock_guard lock(m_issueMutex);
    if (m_fileGate)
        m_fileGate->discard();
}

void RCLogging::log(int flag, std::string_view message)
{
    if (!(flag & m_mask))
        return;
    // Covers all outputs and the gate's state. The mutex is not recursive, so nothing an output
    // calls may log through this object.
    std::lock_guard lock(m_issueMutex);
    // The gate opens first, so the held lines that led up to the error precede it in the files.
    if (flag == Error && m_fileGate)
        m_fileGate->open();
    if (m_logger)
        m_logger->log(spdlog::source_loc{}, spdlogLevel(flag), spdlog::string_view_t(message.data(), message.size()));
}

void RCLogging::log(int flag, const QString &message)
{
    // The other overload tests this again; testing here spares a filtered message the UTF-8
    // conversion.
    if (!(flag & m_mask))
        return;
    const QByteArray utf8 = message.toUtf8();
    log(flag, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void RCLogging::installQtMessageHandler()
{
    // Debug messages are dropped before Qt formats them; verbose lets ours through, not Qt's own.
    QLoggingCategory::setFilterRules(m_mask & Debug ? QStringLiteral("*.debug=false\nquillmere.*.debug=true")
                                                    : QStringLiteral("*.debug=false"));
    // Set before the handler is installed, so the first message already finds the instance.
    g_installed.store(this);
    m_handlerInstalled = true;
    qInstallMessageHandler(&RCLogging::qtMessageHandler);
}

void RCLogging::qtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    int flag = Info;
    switch (type) {
    case QtDebugMsg:
        flag = Debug;
        break;
    case QtInfoMsg:
        flag = Info;
        break;
    case QtWarningMsg:
        flag = Warning;
        break;
    case QtCriticalMsg:
    // Qt ends the program once the handler returns from a fatal message; log() has passed the line
    // to the outputs by then.
    case QtFatalMsg:
        flag = Error;
        break;
    }
    if (RCLogging *logging = g_installed.load())
        logging->log(flag, message);
}
