// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCHttpAnswerReader.h"

#include <QList>

#include <optional>

namespace {

// A Content-Length value: decimal digits only, within 63 bits.
std::optional<qint64> contentLength(QByteArrayView text)
{
    // Eighteen digits reach at most 999999999999999999, well under the 63-bit limit of about
    // 9.22e18, so the loop needs no overflow check. Leading zeros count toward the eighteen.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 length = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        length = length * 10 + (c - '0');
    }
    return length;
}

} // namespace

// The decoder gets the same cap because a chunked body is gathered there and not in m_body.
RCHttpAnswerReader::RCHttpAnswerReader(qint64 maximumBodySize)
    : m_maximumBodySize(maximumBodySize)
    , m_chunks(maximumBodySize)
{
}

RCHttpAnswerReader::State RCHttpAnswerReader::read(QByteArrayView data)
{
    if (m_state != State::Incomplete)
        return m_state;
    if (!m_headerRead) {
        qsizetype used = 0;
        m_state = readHeader(data, used);
        // The header alone can settle the answer, as with a stated length of 0 or one over the
        // cap; the body is then not read.
        if (m_state != State::Incomplete || !m_headerRead)
            return m_state;
        // The piece that ends the header may also hold the first bytes of the body.
        data = data.sliced(used);
    }
    m_state = readBody(data);
    return m_state;
}

RCHttpAnswerReader::State RCHttpAnswerReader::close()
{
    // m_framing starts out as UntilClose, so without the m_headerRead test a connection closed in
    // mid-header would count as a complete answer.
    if (m_state == State::Incomplete && m_headerRead && m_framing == Framing::UntilClose)
        m_state = State::Complete;
    return m_state;
}

QByteArray RCHttpAnswerReader::body() const
{
    return m_framing == Framing::Chunked ? m_chunks.body() : m_body;
}

RCHttpAnswerReader::State RCHttpAnswerReader::readHeader(QByteArrayView data, qsizetype &used)
{
    static constexpr QByteArrayView end("\r\n\r\n");
    // Only the new bytes and the three before them can complete the end of the header: each byte is
    // searched once, however thinly the header arrives.
    const qsizetype searchFrom = qMax<qsizetype>(0, m_header.size() - (end.size() - 1));
    const qsizetype previous = m_header.size();
    // The buffer takes at most 65536 + 4 bytes, however large the piece. Body bytes may be copied
    // in along with the header, and are cut off again below.
    m_header.append(data.first(qMin(data.size(), maximumHeaderSize + end.size() - m_header.size())));

    // A peer that is not an HTTP server is told from its first bytes, not once a header end or a timeout
    // comes.
    static constexpr QByteArrayView prefix("HTTP/1.");
    // Only as many bytes as have arrived are compared: "HT" matches so far and waits for more,
    // while "SSH" fails at once.
    const qsizetype known = qMin(m_header.size(), prefix.size());
    if (QByteArrayView(m_header).first(known) != prefix.first(known))
        return State::NotHttp;

    const qsizetype headerEnd = QByteArrayView(m_header).indexOf(end, searchFrom);
    if (headerEnd < 0)
        return m_header.size() > maximumHeaderSize ? State::HeaderTooLarge : State::Incomplete;
    if (headerEnd > maximumHeaderSize)
        return State::HeaderTooLarge;
    // Counts the bytes of this piece alone: with 100 bytes held before and the end mark found at
    // 98, 98 + 4 - 100 = 2 bytes of it belong to the header.
    used = headerEnd + end.size() - previous;
    m_header.truncate(headerEnd);
    m_headerRead = true;
    const State state = parseHeader(m_header);
    // Frees the buffer, and must follow parseHeader, which reads through a view of it.
    m_header = QByteArray();
    return state;
}

RCHttpAnswerReader::State RCHttpAnswerReader::parseHeader(QByteArrayView header)
{
    const QList<QByteArray> lines = header.toByteArray().split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" gives 200. A missing second word comes back empty and fails the
    // conversion, which ends in NotHttp.
    m_status = statusLine.value(1).toInt(&ok);
    if (!statusLine.value(0).startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 999)
        return State::NotHttp;
    std::optional<qint64> length;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // A length that is no number, or two that disagree, leave the body's end unknown.
            const std::optional<qint64> stated = contentLength(value);
            if (!stated || (length && *length != *stated))
                return State::Malformed;
            length = stated;
        } else if (name == "content-type") {
            m_contentType = value;
        } else if (name == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        }
    }
    // Chunks, when announced, frame the body whatever length is stated beside them.
    if (chunked) {
        // The stated length is not held against the cap here, but one that cannot be read has
        // already failed in the loop above.
        m_framing = Framing::Chunked;
        return State::Incomplete;
    }
    if (!length) {
        m_framing = Framing::UntilClose;
        return State::Incomplete;
    }
    // Refused from the header alone, before any of the body is stored.
    if (*length > m_maximumBodySize)
        return State::TooLarge;
    m_framing = Framing::Length;
    m_contentLength = *length;
    return m_contentLength == 0 ? State::Complete : State::Incomplete;
}

RCHttpAnswerReader::State RCHttpAnswerReader::readBody(QByteArrayView data)
{
    switch (m_framing) {
    case Framing::Chunked:
        switch (m_chunks.read(data)) {
        case RCHttpChunkDecoder::State::Incomplete:
            return State::Incomplete;
        case RCHttpChunkDecoder::State::Complete:
            return State::Complete;
        case RCHttpChunkDecoder::State::Malformed:
            return State::Malformed;
        case RCHttpChunkDecoder::State::TooLarge:
            return State::TooLarge;
        }
        return State::Malformed;
    case Framing::Length:
        // Bytes past the stated length are not the answer's.
        m_body.append(data.first(qMin<qint64>(data.size(), m_contentLength - m_body.size())));
        // With 10 bytes stated and 8 held, a piece of 5 adds 2 and completes the body.
        return m_body.size() == m_contentLength ? State::Complete : State::Incomplete;
    case Framing::UntilClose:
        // Compared by subtraction, so the sum cannot overflow: with a cap of 100 and 90 held, 10
        // more bytes fit and 11 are refused whole.
        if (data.size() > m_maximumBodySize - m_body.size())
            return State::TooLarge;
        m_body.append(data);
        return State::Incomplete;
    }
    return State::Malformed;
}
