// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Decodes a chunked HTTP body as its bytes arrive, in pieces split anywhere. Each byte is looked at once,
// whatever the pieces. The cap holds the decoded body, not the chunk framing around it; the framing is
// held to short lines, so what a peer wraps around the body costs no memory.
//
// The trailer after the last chunk is not read: the router closes the connection after its answer, and
// nothing a trailer says is used.
class RCHttpChunkDecoder
{
public:
    enum class State
    {
        Incomplete,
        Complete,
        Malformed,
        TooLarge
    };

    // A size line (with its extensions) or the end of a chunk's data longer than this is no framing.
    static constexpr qsizetype maximumLineLength = 4096;

    explicit RCHttpChunkDecoder(qint64 maximumBodySize);

    // Decodes the next bytes onto the body. Bytes after the last chunk, or after a fault, are ignored.
    State read(QByteArrayView data);
    State state() const { return m_state; }
    const QByteArray &body() const { return m_body; }

private:
    enum class Part
    {
        SizeLine,
        Data,
        DataEnd
    };

    State endLine(QByteArrayView line);

    qint64 m_maximumBodySize;
    State m_state = State::Incomplete;
    Part m_part = Part::SizeLine;
    QByteArray m_line;      // of the size line, or after a chunk's data, what arrived of it so far
    qint64 m_remaining = 0; // data bytes of the current chunk still to come
    QByteArray m_body;
};
