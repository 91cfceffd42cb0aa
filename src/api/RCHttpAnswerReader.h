// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCHttpChunkDecoder.h"

#include <QByteArray>
#include <QByteArrayView>

// Reads one HTTP/1.x answer as its bytes arrive, in pieces split anywhere: the status line and header,
// then the body by its length, in chunks, or up to the end of the connection. Without a socket of its own,
// so that every way an answer can arrive is cheap to try.
//
// The cap holds the decoded body, which never grows past it; the header has a cap of its own.
class RCHttpAnswerReader
{
public:
    enum class State
    {
        Incomplete,
        Complete,
        // Faults of the answer, each told in its own words.
        NotHttp,
        HeaderTooLarge,
        Malformed,
        // The body is, or says it will be, larger than the cap.
        TooLarge
    };

    static constexpr qsizetype maximumHeaderSize = 64 * 1024;

    explicit RCHttpAnswerReader(qint64 maximumBodySize);

    // Reads the next bytes. Bytes after the end of the answer, or after a fault, are ignored.
    State read(QByteArrayView data);
    // The peer closed the connection: a body that runs to the end of the connection is complete now; any
    // other answer still incomplete stays so, as it was cut short.
    State close();
    State state() const { return m_state; }

    // Known once the header has been read.
    int status() const { return m_status; }
    const QByteArray &contentType() const { return m_contentType; }
    // Complete once the state is.
    QByteArray body() const;

private:
    enum class Framing
    {
        Length,
        Chunked,
        UntilClose
    };

    State readHeader(QByteArrayView data, qsizetype &used);
    State parseHeader(QByteArrayView header);
    State readBody(QByteArrayView data);

    qint64 m_maximumBodySize;
    State m_state = State::Incomplete;
    bool m_headerRead = false;
    QByteArray m_header; // what arrived of the header so far
    int m_status = 0;
    QByteArray m_contentType;
    Framing m_framing = Framing::UntilClose;
    qint64 m_contentLength = 0;
    QByteArray m_body; // unless chunked
    RCHttpChunkDecoder m_chunks;
};
