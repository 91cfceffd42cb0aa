// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Keeps a line that comes again and again out of the log: the first of a run is written, the rest are
// counted and told as one summary a minute, and when the run ends.
class RCRepeatedLineFilter
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds summaryInterval{60};

    struct Outcome
    {
        // What to write now, in this order: a summary of the run that ended or went on, then the line.
        std::optional<QString> summary;
        bool writeLine = false;
    };

    explicit RCRepeatedLineFilter(Clock clock = {});

    Outcome note(const QString &line);
    // What `note` asks to write, in order: the lines a caller hands to its log.
    QStringList linesToWrite(const QString &line);
    // The run so far, told as a summary if any line of it was held back; the next line starts afresh.
    std::optional<QString> end();

private:
    std::chrono::steady_clock::time_point now() const;
    std::optional<QString> summary() const;

    Clock m_clock;
    QString m_line;
    quint64 m_heldBack = 0;
    std::chrono::steady_clock::time_point m_since;
};
