// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QtGlobal>

// Random but repeatable damage to byte strings, and random ways to cut them into pieces, for bounded fuzz
// runs inside the unit suite. The seed is fixed unless QUILLMERE_FUZZ_SEED names another, and is printed,
// so that a failing run can be repeated.
class RCByteMutator
{
public:
    RCByteMutator()
        : m_seed(seedFromEnvironment())
        , m_random(m_seed)
    {
        qInfo("fuzz seed %u (QUILLMERE_FUZZ_SEED repeats a run)", m_seed);
    }

    quint32 seed() const { return m_seed; }
    QRandomGenerator &random() { return m_random; }
    int below(int bound) { return bound <= 0 ? 0 : int(m_random.bounded(bound)); }

    // One to four edits: a byte changed, framing tokens or random bytes put in, a stretch dropped,
    // repeated or cut off at the end.
    QByteArray mutate(QByteArray data)
    {
        static const QList<QByteArray> tokens = {"\r",
                                                 "\n",
                                                 "\r\n",
                                                 "\r\n\r\n",
                                                 ";",
                                                 "0",
                                                 "F",
                                                 "-",
                                                 " ",
                                                 ":",
                                                 "ffffffffffffffffff",
                                                 "0\r\n\r\n",
                                                 "HTTP/1.1 ",
                                                 "Content-Length: ",
                                                 "Transfer-Encoding: chunked\r\n"};
        const int edits = 1 + below(4);
        for (int i = 0; i < edits; ++i) {
            const int at = below(int(data.size()) + 1);
            switch (below(6)) {
            case 0:
                if (!data.isEmpty())
                    data[qMin<qsizetype>(at, data.size() - 1)] = char(below(256));
                break;
            case 1:
                data.insert(at, tokens.at(below(int(tokens.size()))));
                break;
            case 2:
                data.insert(at, char(below(256)));
                break;
            case 3:
                data.remove(at, 1 + below(8));
                break;
            case 4:
                data.insert(at, data.mid(below(int(data.size()) + 1), 1 + below(16)));
                break;
            case 5:
                data.truncate(at);
                break;
            }
        }
        return data;
    }

    // `data` cut at random places: one piece, single bytes, or pieces of random lengths.
    QList<QByteArray> split(const QByteArray &data)
    {
        QList<QByteArray> pieces;
        const int style = below(4);
        for (qsizetype at = 0; at < data.size();) {
            const qsizetype length = style == 0 ? data.size() : style == 1 ? 1 : 1 + below(style == 2 ? 8 : 300);
            pieces << data.mid(at, length);
            at += length;
        }
        return pieces;
    }

    // Every way to cut `data` in two, with it whole and one byte at a time: where a reader keeps state
    // between pieces, each cut is a place to lose it. Past a few kilobytes, the cuts near both ends and
    // a few hundred spread between them stand for all.
    static QList<QList<QByteArray>> everyCut(const QByteArray &data)
    {
        QList<QList<QByteArray>> ways{{data}};
        const qsizetype stride = qMax<qsizetype>(1, data.size() / 256);
        for (qsizetype at = 1; at < data.size(); at += (at < 64 || data.size() - at < 64) ? 1 : stride)
            ways.append({data.first(at), data.sliced(at)});
        QList<QByteArray> bytes;
        for (const char c : data)
            bytes << QByteArray(1, c);
        ways.append(bytes);
        return ways;
    }

private:
    static quint32 seedFromEnvironment()
    {
        bool ok = false;
        const quint32 seed = qEnvironmentVariable("QUILLMERE_FUZZ_SEED").toUInt(&ok);
        return ok ? seed : 20250611u;
    }

    quint32 m_seed;
    QRandomGenerator m_random;
};
