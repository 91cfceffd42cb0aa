// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCHttpAnswerReader.h"

#include "RCByteMutator.h"

#include <QTest>

using State = RCHttpAnswerReader::State;
// The macro makes State a known meta type, so QTest::addColumn can hold it in a table and QFETCH
// can take it out again. It specialises a Qt template and therefore has to stand at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(State)

namespace {

// Small enough for a table row to hit the limit exactly and to pass it by one byte: 64 is 40 in
// hexadecimal, so a chunk size of 41 is the first that is too large.
constexpr qint64 cap = 64;
// Ends after a complete field line but without the blank line that closes the header. Each row can
// thus append its own framing field, or just "\r\n" for an answer that runs to the end of the
// connection.
const QByteArray okHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";

// How one run of the reader ended. Everything but the state keeps its empty default unless the
// answer is complete, so rows for faults need not say how far the reader had come.
struct Read
{
    State state;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Reads `pieces` in order, then the end of the connection when `closed`; the body never outgrows the cap.
Read read(const QList<QByteArray> &pieces, bool closed, qint64 maximumSize = cap)
{
    RCHttpAnswerReader reader(maximumSize);
    for (const QByteArray &piece : pieces) {
        reader.read(piece);
        // Checked after each piece and not once at the end, so that a body which grows too far and
        // is then dropped is noticed too. qFatal is used because QCOMPARE leaves with a plain
        // return, which a function with a result cannot do.
        if (reader.body().size() > maximumSize)
            qFatal("the body grew past the cap: %lld bytes", qint64(reader.body().size()));
    }
    // Has to follow the last piece: for an answer with neither a length nor chunks this is what
    // completes the body.
    if (closed)
        reader.close();
    const State state = reader.state();
    // Drops what was read of an unfinished or refused answer. In "length, cut short" two of five
    // bytes have arrived, and the row still expects status 0 and an empty body.
    if (state != State::Complete)
        return {state, 0, {}, {}};
    return {state, reader.status(), reader.contentType(), reader.body()};
}

// A random answer: a status, a body within or past the cap, framed by its length, in chunks or by the
// end of the connection, with other header fields around.
QByteArray randomAnswer(RCByteMutator &mutator, QByteArray &body)
{
    // Twice the cap as the bound gives bodies on both sides of it, which the two branches of the
    // random test need.
    body = QByteArray(mutator.below(int(cap) * 2), 'a' + char(mutator.below(26)));
    // Stays within three-digit statuses from 100 up, since the table expects NotHttp for 99 and
    // for 2000. A status such as 204 may come with a body here and must still give it back: the
    // framing fields decide, not the status.
    QByteArray head = "HTTP/1." + QByteArray::number(mutator.below(2)) + ' ' +
                      QByteArray::number(100 + mutator.below(500)) + " Reason\r\n";
    if (mutator.below(2))
        head += "Server: test\r\nContent-Type: application/json\r\n";
    switch (mutator.below(3)) {
    case 0:
        return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    case 1: {
        QByteArray wire = head + "Transfer-Encoding: chunked\r\n\r\n";
        // Cuts the body every 16 bytes and writes each size in hexadecimal: 40 bytes become chunks
        // of "10", "10" and "8". An empty body skips the loop and leaves just the last chunk,
        // which is a valid answer too.
        for (qsizetype at = 0; at < body.size(); at += 16)
            wire += QByteArray::number(body.mid(at, 16).size(), 16) + "\r\n" + body.mid(at, 16) + "\r\n";
        return wire + "0\r\n\r\n";
    }
    default:
        // Nothing here tells the length, so this form is complete only if the caller also closes
        // the connection.
        return head + "\r\n" + body;
    }
}

} // namespace

// Tests the reader in two ways. The table fixes the exact end of chosen answers and repeats each
// one over every arrangement of pieces; the random run has no fixed answers for damaged input and
// compares two arrangements of the same bytes instead. Both go through read(), which uses a new
// reader each time and watches the cap, so no state passes from one arrangement to the next.
class TestRCHttpAnswerReader : public QObject
{
    Q_OBJECT

private slots:
    // Each answer ends the same whether it comes whole, cut anywhere or byte by byte; `closed` says the
    // connection ended after it. The cap is 64.
    void readsTheSameHoweverItArrives_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray sixtyFour(64, 'z');

        QTest::newRow("length") << okHead + "Content-Length: 2\r\n\r\n{}" << false << State::Complete << 200
                                << QByteArray("{}");
        QTest::newRow("length zero") << QByteArray("HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n") << false
                                     << State::Complete << 204 << QByteArray();
        // The body stops at the declared two bytes; what follows on the connection is neither
        // added to it nor a fault.
        QTest::newRow("length with the bytes after it")
            << okHead + "Content-Length: 2\r\n\r\n{}{}" << false << State::Complete << 200 << QByteArray("{}");
        QTest::newRow("length at the cap")
            << okHead + "Content-Length: 64\r\n\r\n" + sixtyFour << false << State::Complete << 200 << sixtyFour;
        QTest::newRow("header names in any case, spaces around values")
            << QByteArray("HTTP/1.1 200 OK\r\ncontent-LENGTH:   2  \r\n\r\n{}") << false << State::Complete << 200
            << QByteArray("{}");
        // Repeating the field is accepted as long as the values agree; "lengths that disagree" is
        // the counterpart.
        QTest::newRow("same length twice") << okHead + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}" << false
                                           << State::Complete << 200 << QByteArray("{}");
        QTest::newRow("chunked") << okHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
                                 << false << State::Complete << 200 << QByteArray("hello");
        // Chunked framing wins over the length. Going by the length of 3 would take "5\r\n" for
        // the body instead of "hello". The capital C also shows that the coding's name is matched
        // in any case.
        QTest::newRow("chunked beside a length")
            << okHead + "Content-Length: 3\r\nTransfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
            << false << State::Complete << 200 << QByteArray("hello");
        QTest::newRow("until the end") << okHead + "\r\n{\"a\":1}" << true << State::Complete << 200
                                       << QByteArray("{\"a\":1}");
        QTest::newRow("until the end, at the cap")
            << okHead + "\r\n" + sixtyFour << true << State::Complete << 200 << sixtyFour;
        QTest::newRow("status without a reason") << QByteArray("HTTP/1.1 500\r\nContent-Length: 0\r\n\r\n") << false
                                                 << State::Complete << 500 << QByteArray();

        // The body looks like finished JSON, but without a length more could follow, so the reader
        // has to wait for the close.
        QTest::newRow("until the end, still open")
            << okHead + "\r\n{}" << false << State::Incomplete << 0 << QByteArray();
        QTest::newRow("length, cut short")
            << okHead + "Content-Length: 5\r\n\r\n{}" << true << State::Incomplete << 0 << QByteArray();
        // The one chunk is whole, yet the closing chunk of size 0 is not there. The end of the
        // connection does not stand in for it.
        QTest::newRow("chunked, cut short") << okHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"
                                            << true << State::Incomplete << 0 << QByteArray();
        QTest::newRow("header, cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n") << true << State::Incomplete << 0 << QByteArray();
        QTest::newRow("nothing") << QByteArray() << true << State::Incomplete << 0 << QByteArray();

        QTest::newRow("another protocol")
            << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << false << State::NotHttp << 0 << QByteArray();
        // One byte that cannot begin "HTTP/" settles the matter; the reader does not wait for a
        // full line.
        QTest::newRow("one byte of another protocol")
            << QByteArray("S") << false << State::NotHttp << 0 << QByteArray();
        QTest::newRow("HTTP/2") << QByteArray("HTTP/2 200\r\n\r\n") << false << State::NotHttp << 0 << QByteArray();
        QTest::newRow("status not a number")
            << QByteArray("HTTP/1.1 OK\r\n\r\n") << false << State::NotHttp << 0 << QByteArray();
        QTest::newRow("status of four digits")
            << QByteArray("HTTP/1.1 2000 OK\r\n\r\n") << false << State::NotHttp << 0 << QByteArray();
        QTest::newRow("status below 100")
            << QByteArray("HTTP/1.1 99 Low\r\n\r\n") << false << State::NotHttp << 0 << QByteArray();
        // The value alone is as long as the whole header may be, so the limit is passed whatever
        // okHead adds.
        const QByteArray filler = "X-Filler: " + QByteArray(RCHttpAnswerReader::maximumHeaderSize, 'x') + "\r\n";
        QTest::newRow("header over the cap") << okHead + filler << false << State::HeaderTooLarge << 0 << QByteArray();
        // Here the end of the header and a body are already in the same input. When it arrives in
        // one piece the reader must still refuse it, or the result would depend on the cuts.
        QTest::newRow("header over the cap, with its end")
            << okHead + filler + "\r\n{}" << true << State::HeaderTooLarge << 0 << QByteArray();
        QTest::newRow("length no number")
            << okHead + "Content-Length: two\r\n\r\n{}" << true << State::Malformed << 0 << QByteArray();
        QTest::newRow("length negative") << okHead + "Content-Length: -2\r\n\r\n{}" << true << State::Malformed << 0
                                         << QByteArray();
        QTest::newRow("length empty") << okHead + "Content-Length:\r\n\r\n{}" << true << State::Malformed << 0
                                      << QByteArray();
        // Three body bytes follow, enough for either length, so the fault can come only from the
        // disagreement.
        QTest::newRow("lengths that disagree") << okHead + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{} " << true
                                               << State::Malformed << 0 << QByteArray();
        // Twenty digits, more than a signed 64-bit integer holds. It counts as an unreadable
        // number, not as a body that is too large.
        QTest::newRow("length beyond 63 bits") << okHead + "Content-Length: 99999999999999999999\r\n\r\n"
                                               << false << State::Malformed << 0 << QByteArray();
        QTest::newRow("chunk size of junk") << okHead + "Transfer-Encoding: chunked\r\n\r\nxyz\r\n"
                                            << false << State::Malformed << 0 << QByteArray();
        // One byte over the cap, and no body byte follows: the header alone is enough to refuse
        // it.
        QTest::newRow("length over the cap") << okHead + "Content-Length: 65\r\n\r\n"
                                             << false << State::TooLarge << 0 << QByteArray();
        // The 65th byte decides at once, with the connection still open.
        QTest::newRow("until the end, over the cap")
            << okHead + "\r\n" + sixtyFour + "!" << false << State::TooLarge << 0 << QByteArray();
        QTest::newRow("chunked, over the cap") << okHead + "Transfer-Encoding: chunked\r\n\r\n41\r\n"
                                               << false << State::TooLarge << 0 << QByteArray();
    }

    void readsTheSameHoweverItArrives()
    {
        QFETCH(QByteArray, wire);
        QFETCH(bool, closed);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        for (const QList<QByteArray> &pieces : RCByteMutator::everyCut(wire)) {
            const Read answer = read(pieces, closed);
            // Printed before the comparisons, because a failing QCOMPARE leaves the function and
            // the arrangement at fault would be lost.
            if (answer.state != state || answer.body != body)
                qWarning() << "arriving as" << pieces.size() << "pieces, the first" << pieces.value(0).size()
                           << "bytes";
            QCOMPARE(answer.state, state);
            QCOMPARE(answer.status, status);
            QCOMPARE(answer.body, body);
        }
    }

    // What the header said stays with the answer.
    void keepsTheContentType()
    {
        const Read answer = read({"HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>"}, true);
        QCOMPARE(answer.state, State::Complete);
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
        QCOMPARE(answer.body, QByteArray("<p>"));
    }

    // A bounded random run: random answers read to their body, and damaged ones end in an answer or a
    // fault, never past the cap, the same however they arrive.
    void survivesRandomAndDamagedInput()
    {
        // One generator serves all rounds, so a round depends on the draws before it; the seed in
        // the warning is what identifies a run.
        RCByteMutator mutator;
        for (int round = 0; round < 4000; ++round) {
            QByteArray body;
            const QByteArray wire = randomAnswer(mutator, body);
            // Closed in every case, since one of the three framings needs it and the other two are
            // complete before it.
            const Read whole = read({wire}, true);
            if (body.size() <= cap) {
                QCOMPARE(whole.state, State::Complete);
                QCOMPARE(whole.body, body);
            } else {
                QCOMPARE(whole.state, State::TooLarge);
            }

            const QByteArray damaged = mutator.mutate(wire);
            // Drawn once and used for both reads. An answer without a length ends differently when
            // closed, so two separate draws would make the results differ for no fault of the
            // reader.
            const bool closed = mutator.below(2);
            // What damaged bytes should give is unknown, so reading them in one piece sets the
            // expectation for reading them in several.
            const Read reference = read({damaged}, closed);
            const Read pieces = read(mutator.split(damaged), closed);
            if (pieces.state != reference.state || pieces.body != reference.body)
                qWarning() << "round" << round << "seed" << mutator.seed() << "input" << damaged;
            QCOMPARE(pieces.state, reference.state);
            QCOMPARE(pieces.status, reference.status);
            QCOMPARE(pieces.body, reference.body);
        }
    }
};

// Runs with a QCoreApplication and needs no display. The moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRCHttpAnswerReader)
#include "TestRCHttpAnswerReader.moc"
