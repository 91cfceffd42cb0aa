// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCHttpChunkDecoder.h"

#include <limits>
#include <optional>

namespace {

// The chunk size of a size line: hex digits only, no sign, no prefix; none when it is anything else or
// does not fit in 63 bits. Leading zeros are allowed.
std::optional<qint64> chunkSize(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 size = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        if (size > (std::numeric_limits<qint64>::max() >> 4))
            return std::nullopt;
        size = (size << 4) | digit;
    }
    return size;
}

} // namespace

RCHttpChunkDecoder::RCHttpChunkDecoder(qint64 maximumBodySize)
    : m_maximumBodySize(maximumBodySize)
{
}

RCHttpChunkDecoder::State RCHttpChunkDecoder::read(QByteArrayView data)
{
    const char *at = data.data();
    const char *const end = at + data.size();
    while (m_state == State::Incomplete && at < end) {
        if (m_part == Part::Data) {
            const qsizetype count = qsizetype(qMin<qint64>(m_remaining, end - at));
            if (count == 1)
                m_body.append(*at); // the cheaper path, for a body sent a byte per chunk
            else
                m_body.append(at, count);
            at += count;
            m_remaining -= count;
            if (m_remaining == 0)
                m_part = Part::DataEnd;
            continue;
        }
        // A line: the size line, or the line end after a chunk's data. A bare LF ends a line too. Framing
        // lines are a few bytes long, shorter than a library search takes to start.
        const char *lineEnd = at;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        if (lineEnd == end)
            lineEnd = nullptr;
        const qsizetype length = (lineEnd ? lineEnd : end) - at;
        if (m_line.size() + length > maximumLineLength) {
            m_state = State::Malformed;
            break;
        }
        if (!lineEnd) {
            m_line.append(at, length);
            break;
        }
        // A line that arrived whole is read where it lies; only one split across reads is gathered first.
        if (m_line.isEmpty()) {
            m_state = endLine(QByteArrayView(at, length));
        } else {
            m_line.append(at, length);
            m_state = endLine(m_line);
            m_line.resize(0); // keeps its room for the next split line
        }
        at = lineEnd + 1;
    }
    return m_state;
}

RCHttpChunkDecoder::State RCHttpChunkDecoder::endLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (m_part == Part::DataEnd) {
        // A chunk's data ends right where its size said.
        if (!line.isEmpty())
            return State::Malformed;
        m_part = Part::SizeLine;
        return State::Incomplete;
    }
    QByteArrayView sizeText = line;
    if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
        sizeText = sizeText.first(semicolon);
    const std::optional<qint64> size = chunkSize(sizeText.trimmed());
    if (!size)
        return State::Malformed;
    if (*size == 0)
        return State::Complete;
    if (*size > m_maximumBodySize - m_body.size())
        return State::TooLarge;
    m_remaining = *size;
    m_part = Part::Data;
    return State::Incomplete;
}
