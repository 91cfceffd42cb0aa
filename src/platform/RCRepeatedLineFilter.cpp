// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCRepeatedLineFilter.h"

// Tracks one run of equal lines by its text, a count of those held back and the time the count
// began. A different line closes the run, while a repeat only raises the count until the interval
// has passed.
RCRepeatedLineFilter::RCRepeatedLineFilter(Clock clock)
    : m_clock(std::move(clock))
{
}

std::chrono::steady_clock::time_point RCRepeatedLineFilter::now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

std::optional<QString> RCRepeatedLineFilter::summary() const
{
    if (m_heldBack == 0)
        return std::nullopt;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now() - m_since).count();
    const QString times = m_heldBack == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(m_heldBack);
    return QStringLiteral("%1 (repeated %2 in the last %3 s)").arg(m_line, times).arg(seconds);
}

RCRepeatedLineFilter::Outcome RCRepeatedLineFilter::note(const QString &line)
{
    if (line != m_line) {
        // end() must come first, as its summary is built from the old line, count and start time.
        Outcome outcome{end(), true};
        m_line = line;
        m_since = now();
        return outcome;
    }
    ++m_heldBack;
    // Checked only when a repeat arrives, as no timer runs. First written at 0 s and repeated at
    // 20, 40 and 61 s, a line is summed up at 61 s as repeated 3 times.
    if (now() - m_since < summaryInterval)
        return {};
    Outcome outcome{summary(), false};
    m_heldBack = 0;
    m_since = now();
    return outcome;
}

QStringList RCRepeatedLineFilter::linesToWrite(const QString &line)
{
    const Outcome outcome = note(line);
    QStringList lines;
    if (outcome.summary)
        lines << *outcome.summary;
    if (outcome.writeLine)
        lines << line;
    return lines;
}

std::optional<QString> RCRepeatedLineFilter::end()
{
    std::optional<QString> told = summary();
    m_line.clear();
    m_heldBack = 0;
    return told;
}
