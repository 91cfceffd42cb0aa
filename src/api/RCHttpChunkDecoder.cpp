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
    qsizetype at = 0;
    while (m_state == State::Incomplete && at < data.size()) {
        if (m_part == Part::Data) {
            const qsizetype count = qsizetype(qMin<qint64>(m_remaining, data.size() - at));
            m_body.append(data.sliced(at, count));
            at += count;
            m_remaining -= count;
            if (m_remaining == 0)
                m_part = Part::DataEnd;
            continue;
        }
        // A line: the size line, or the line end after a chunk's data. A bare LF ends a line too.
        const qsizetype lineEnd = data.indexOf('\n', at);
        const qsizetype end = lineEnd < 0 ? data.size() : lineEnd;
        if (m_line.size() + (end - at) > maximumLineLength) {
            m_state = State::Malformed;
            break;
        }
        m_line.append(data.sliced(at, end - at));
        if (lineEnd < 0)
            break;
        at = lineEnd + 1;
        m_state = endLine();
        m_line.clear();
    }
    return m_state;
}

RCHttpChunkDecoder::State RCHttpChunkDecoder::endLine()
{
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    if (m_part == Part::DataEnd) {
        // A chunk's data ends right where its size said.
        if (!m_line.isEmpty())
            return State::Malformed;
        m_part = Part::SizeLine;
        return State::Incomplete;
    }
    QByteArrayView sizeText(m_line);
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
