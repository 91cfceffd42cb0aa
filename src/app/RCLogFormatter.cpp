// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCLogFormatter.h"

#include <fmt/format.h>

#include <cerrno>
#include <ctime>
#include <unistd.h>

namespace {

// One character of a message: a whole valid UTF-8 sequence, or a single byte that is not one.
struct Unit
{
    // Bytes taken from the input, not characters written; at least 1, so loops over the text
    // always move on.
    std::size_t length = 1;
    char32_t codePoint = 0;
    bool valid = false;
};

// A position past the end counts as out of range, so a sequence cut off by the end of the text is
// found invalid without reading beyond it.
bool inRange(std::string_view text, std::size_t at, unsigned char low, unsigned char high)
{
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// `at` must lie inside the text. On a broken sequence only the lead byte is consumed, and decoding
// starts afresh at the next byte, so a valid character right after it is kept.
Unit nextUnit(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t length = 0;
    // Only the second byte has limits that depend on the lead; later ones range over 0x80 to 0xbf.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            secondLow = 0xa0; // overlong
        else if (lead == 0xed)
            secondHigh = 0x9f; // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            secondLow = 0x90; // overlong
        else if (lead == 0xf4)
            secondHigh = 0x8f; // past U+10FFFF
    } else {
        // A continuation byte without a lead, 0xc0, 0xc1, or anything above 0xf4.
        return {1, lead, false};
    }
    if (!inRange(text, at + 1, secondLow, secondHigh))
        return {1, lead, false};
    for (std::size_t i = 2; i < length; ++i) {
        if (!inRange(text, at + i, 0x80, 0xbf))
            return {1, lead, false};
    }
    // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For e2 80
    // a6 the value goes from 0x2 to 0x80 to 0x2026.
    char32_t codePoint = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
    return {length, codePoint, true};
}

// Characters that would end the line, move the cursor, drive a terminal or reorder what a reader sees.
bool needsUnicodeEscape(char32_t c)
{
    return (c >= 0x80 && c <= 0x9f) || c == 0x200e || c == 0x200f || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

void appendText(spdlog::memory_buf_t &dest, std::string_view text)
{
    dest.append(text.data(), text.data() + text.size());
}

// Appends the unit as written and returns the number of characters that takes.
std::size_t appendUnit(spdlog::memory_buf_t &dest, std::string_view text, std::size_t at, const Unit &unit)
{
    auto out = std::back_inserter(dest);
    if (!unit.valid || unit.codePoint < 0x20 || unit.codePoint == 0x7f) {
        // An invalid byte is given a value that matches no case, so it ends in the hexadecimal
        // form.
        switch (unit.valid ? unit.codePoint : char32_t{0xfffd}) {
        case U'\n':
            appendText(dest, "\\n");
            return 2;
        case U'\r':
            appendText(dest, "\\r");
            return 2;
        case U'\t':
            appendText(dest, "\\t");
            return 2;
        default:
            // One byte is enough, as control characters take a single byte too: escape becomes
            // \x1b, four characters.
            fmt::format_to(out, "\\x{:02x}", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
            return 4;
        }
    }
    // The values this accepts all fit four hexadecimal digits, which makes the length 6 hold.
    if (needsUnicodeEscape(unit.codePoint)) {
        fmt::format_to(out, "\\u{:04x}", static_cast<unsigned>(unit.codePoint));
        return 6;
    }
    appendText(dest, text.substr(at, unit.length));
    // Counts as one character however many bytes it has.
    return 1;
}

} // namespace

// The process ID is read once, here; a formatter carried across a fork would go on showing the
// parent's.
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
    // The casts round towards zero, so 1 ms before 1970 gives 0 s and -1 ms; the correction turns
    // that into -1 s and 999 ms.
    auto millis = duration_cast<milliseconds>(sinceEpoch - secs).count();
    if (millis < 0) { // floor for dates before 1970
        millis += 1000;
        secs -= seconds(1);
    }
    // localtime_r fills a buffer of this call's own, so threads do not overwrite each other's
    // result.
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

// The trailing space belongs to the label, so a flag without one leaves no double gap in the line.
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

// The limit applies to the text as written, escapes at their full length; the note about the
// remainder comes on top of it.
void RCLogFormatter::appendMessage(spdlog::memory_buf_t &dest, std::string_view message)
{
    std::size_t written = 0;
    std::size_t at = 0;
    spdlog::memory_buf_t unitText;
    while (at < message.size()) {
        const Unit unit = nextUnit(message, at);
        // Each unit is first written to this scratch buffer, because its length must be known
        // before it may go into `dest`.
        unitText.clear();
        const std::size_t characters = appendUnit(unitText, message, at, unit);
        // An escape is never split by the cut.
        if (written + characters > maximumMessageLength)
            break;
        appendText(dest, std::string_view(unitText.data(), unitText.size()));
        written += characters;
        at += unit.length;
    }
    if (at == message.size())
        return;
    // Counts characters of the original message, unescaped: a remaining newline adds 1 here,
    // though it would have taken 2 above.
    std::size_t rest = 0;
    for (; at < message.size(); at += nextUnit(message, at).length)
        ++rest;
    fmt::format_to(std::back_inserter(dest), " \u2026 ({} more characters)", rest);
}

std::string RCLogFormatter::escapedMessage(std::string_view message)
{
    spdlog::memory_buf_t buffer;
    appendMessage(buffer, message);
    return fmt::to_string(buffer);
}

// Appends to `dest` without clearing it and adds no line end. The thread number is hexadecimal:
// process 123 and thread 31 show as [123:1f].
void RCLogFormatter::formatLogMessage(spdlog::memory_buf_t &dest, int flag, std::uint32_t threadNumber,
                                      std::string_view message, TimePoint now) const
{
    appendDate(dest, now);
    fmt::format_to(std::back_inserter(dest), " {}[{}:{:x}] {}", m_appName, m_processID, threadNumber, levelLabel(flag));
    appendMessage(dest, message);
}

// Gives the same line as a string of its own, by way of a temporary buffer.
std::string RCLogFormatter::formatLogMessage(int flag, std::uint32_t threadNumber, std::string_view message,
                                             TimePoint now) const
{
    spdlog::memory_buf_t buffer;
    formatLogMessage(buffer, flag, threadNumber, message, now);
    return fmt::to_string(buffer);
}
