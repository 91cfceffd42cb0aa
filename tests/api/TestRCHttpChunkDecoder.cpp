// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCHttpChunkDecoder.h"

#include "RCByteMutator.h"

#include <QTest>

using State = RCHttpChunkDecoder::State;
// The table below has a State column, which needs the enum as a meta type.
Q_DECLARE_METATYPE(State)

namespace {

constexpr qint64 cap = 64;

// The body is kept in every state, not only in Complete, so the rows also fix what the decoder
// holds after a fault or a cut.
struct Decoded
{
    State state;
    QByteArray body;
};

// Feeds `pieces` in order, checking on the way that the body never outgrows the cap.
Decoded decode(const QList<QByteArray> &pieces, qint64 maximumSize = cap)
{
    RCHttpChunkDecoder decoder(maximumSize);
    for (const QByteArray &piece : pieces) {
        decoder.read(piece);
        // Looks at the body after each piece, so a passing excess is caught as well. It aborts
        // because this function returns a value and QCOMPARE could not leave it.
        if (decoder.body().size() > maximumSize)
            qFatal("the body grew past the cap: %lld bytes", qint64(decoder.body().size()));
    }
    return {decoder.state(), decoder.body()};
}

// `body` in chunks of random sizes, with random extensions, digit case and leading zeros: every way a
// sender may frame it.
QByteArray randomlyChunked(RCByteMutator &mutator, const QByteArray &body)
{
    QByteArray wire;
    for (qsizetype at = 0; at < body.size();) {
        // At least one byte, because a chunk of size 0 would end the body early; the minimum keeps
        // the last chunk from reaching past the body.
        const qsizetype size = qMin<qsizetype>(1 + mutator.below(40), body.size() - at);
        // The size is hexadecimal with a few zeros in front: 26 bytes may be written "1a", "01a"
        // or, after the next step, "001A".
        QByteArray sizeText = QByteArray(mutator.below(3), '0') + QByteArray::number(size, 16);
        if (mutator.below(2))
            sizeText = sizeText.toUpper();
        // The quoted value holds a semicolon, so a decoder that splits the line at each one still
        // has to find the same size.
        if (mutator.below(4) == 0)
            sizeText += ";x=" + QByteArray::number(mutator.below(1000)) + ";q=\"a;b\"";
        // Some size lines end in a bare line feed; the line end after the data is "\r\n"
        // throughout.
        wire += sizeText + (mutator.below(8) ? "\r\n" : "\n") + body.mid(at, size) + "\r\n";
        at += size;
    }
    // The blank line closes the body whether or not a trailer field comes between it and the last
    // chunk.
    return wire + "0\r\n" + (mutator.below(3) ? QByteArray() : QByteArray("X-Trailer: 1\r\n")) + "\r\n";
}

} // namespace

// The table fixes state and body for chosen inputs, and the random test checks that encoding and
// decoding cancel out and that damage is handled alike in any arrangement. Both feed decode(),
// which starts a new decoder for each list of pieces; the tests never signal an end of the
// connection, so unfinished input stays Incomplete.
class TestRCHttpChunkDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Each input, whether it comes whole, cut anywhere or byte by byte, ends the same. The cap is 64.
    void decodesTheSameHoweverItArrives_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<State>("state");
        QTest::addColumn<QByteArray>("body");
        const QByteArray sixtyFour(64, 'z');

        QTest::newRow("one chunk") << QByteArray("5\r\nhello\r\n0\r\n\r\n") << State::Complete << QByteArray("hello");
        QTest::newRow("two chunks") << QByteArray("5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n") << State::Complete
                                    << QByteArray("hello world");
        QTest::newRow("no data") << QByteArray("0\r\n\r\n") << State::Complete << QByteArray();
        QTest::newRow("extensions") << QByteArray("5;a=1;b=\"x;y\"\r\nhello\r\n0;end\r\n\r\n") << State::Complete
                                    << QByteArray("hello");
        QTest::newRow("space before an extension")
            << QByteArray("5 ;a=1\r\nhello\r\n0\r\n\r\n") << State::Complete << QByteArray("hello");
        QTest::newRow("upper case, leading zeros")
            << QByteArray("000A\r\n0123456789\r\n0\r\n\r\n") << State::Complete << QByteArray("0123456789");
        QTest::newRow("bare line feeds") << QByteArray("5\nhello\n0\n\n") << State::Complete << QByteArray("hello");
        QTest::newRow("trailer") << QByteArray("5\r\nhello\r\n0\r\nX-A: 1\r\nX-B: 2\r\n\r\n") << State::Complete
                                 << QByteArray("hello");
        // The four data bytes are themselves two line ends. Data has to be taken by count, never
        // by searching for a line end.
        QTest::newRow("data with line ends inside")
            << QByteArray("4\r\n\r\n\r\n\r\n0\r\n\r\n") << State::Complete << QByteArray("\r\n\r\n");
        QTest::newRow("at the cap") << QByteArray("40\r\n" + sixtyFour + "\r\n0\r\n\r\n") << State::Complete
                                    << sixtyFour;

        QTest::newRow("no last chunk yet") << QByteArray("5\r\nhello\r\n") << State::Incomplete << QByteArray("hello");
        // Data is handed to the body as it arrives, so a partial chunk already shows.
        QTest::newRow("data cut short") << QByteArray("5\r\nhel") << State::Incomplete << QByteArray("hel");

        // 41 in hexadecimal is 65. The size line is enough to refuse the chunk before any of its
        // data arrives.
        QTest::newRow("one chunk over the cap") << QByteArray("41\r\n") << State::TooLarge << QByteArray();
        // The cap holds for the sum: 64 bytes fit, the next chunk would make 65. The data of the
        // first chunk stays in the body.
        QTest::newRow("chunks over the cap together")
            << QByteArray("40\r\n" + sixtyFour + "\r\n1\r\nx\r\n0\r\n\r\n") << State::TooLarge << sixtyFour;
        // The largest signed 64-bit value is still a readable size, so this is TooLarge; the next
        // row, with one digit more, no longer fits in 64 bits and is Malformed.
        QTest::newRow("size beyond any cap") << QByteArray("7fffffffffffffff\r\n") << State::TooLarge << QByteArray();
        QTest::newRow("size overflows") << QByteArray("10000000000000000\r\n") << State::Malformed << QByteArray();
        // Has far more than sixteen digits but the value 5, so overflow has to be judged by value
        // and not by the number of digits.
        QTest::newRow("leading zeros do not overflow")
            << QByteArray("00000000000000000000000000005\r\nhello\r\n0\r\n\r\n") << State::Complete
            << QByteArray("hello");
        QTest::newRow("negative") << QByteArray("-5\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        QTest::newRow("plus sign") << QByteArray("+5\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        QTest::newRow("hex prefix") << QByteArray("0x5\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        QTest::newRow("junk") << QByteArray("xyz\r\n") << State::Malformed << QByteArray();
        QTest::newRow("empty size") << QByteArray("\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        QTest::newRow("only an extension")
            << QByteArray(";a=1\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        // After three bytes a line end is due and an "l" comes instead. The bytes already taken
        // stay in the body.
        QTest::newRow("data longer than its size")
            << QByteArray("3\r\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray("hel");
        // A carriage return counts as part of a line end only if the line feed follows directly.
        QTest::newRow("carriage return inside the size")
            << QByteArray("5\rX\nhello\r\n0\r\n\r\n") << State::Malformed << QByteArray();
        // No line end ever comes, and the line is two bytes longer than allowed. The decoder must
        // give up here, or a sender could make it wait and collect without limit.
        QTest::newRow("size line without an end")
            << QByteArray("5;" + QByteArray(RCHttpChunkDecoder::maximumLineLength, 'e')) << State::Malformed
            << QByteArray();
    }

    void decodesTheSameHoweverItArrives()
    {
        QFETCH(QByteArray, wire);
        QFETCH(State, state);
        QFETCH(QByteArray, body);
        for (const QList<QByteArray> &pieces : RCByteMutator::everyCut(wire)) {
            const Decoded decoded = decode(pieces);
            // Has to come before the comparisons, which return on the first mismatch.
            if (decoded.state != state || decoded.body != body)
                qWarning() << "arriving as" << pieces;
            QCOMPARE(decoded.state, state);
            QCOMPARE(decoded.body, body);
        }
    }

    // A bounded random run: framings of random bodies decode to the body, and damaged ones end in an
    // answer or a fault, never past the cap, the same however they arrive.
    void survivesRandomAndDamagedInput()
    {
        RCByteMutator mutator;
        for (int round = 0; round < 4000; ++round) {
            const QByteArray body = QByteArray(mutator.below(int(cap) * 2), 'a' + char(round % 26));
            const QByteArray wire = randomlyChunked(mutator, body);
            // The whole wire in one piece gives the reference for an undamaged body: 64 bytes
            // decode, 65 do not.
            const Decoded whole = decode({wire});
            if (body.size() <= cap) {
                QCOMPARE(whole.state, State::Complete);
                QCOMPARE(whole.body, body);
            } else {
                QCOMPARE(whole.state, State::TooLarge);
            }

            const QByteArray damaged = mutator.mutate(wire);
            // Damaged input has no known result; the decoder's own answer to the single piece is
            // what the split input must match.
            const Decoded reference = decode({damaged});
            const Decoded pieces = decode(mutator.split(damaged));
            if (pieces.state != reference.state || pieces.body != reference.body)
                qWarning() << "round" << round << "seed" << mutator.seed() << "input" << damaged;
            QCOMPARE(pieces.state, reference.state);
            QCOMPARE(pieces.body, reference.body);
        }
    }
};

// The decoder needs no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestRCHttpChunkDecoder)
#include "TestRCHttpChunkDecoder.moc"
