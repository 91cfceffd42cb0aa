// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/RCHttpAnswerReader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

constexpr qint64 oneMegabyte = 1024 * 1024;

// A whole answer of `bodySize` bytes in chunks of one byte each: six bytes on the wire for each of the body.
const QByteArray &oneByteChunkedAnswer(qint64 bodySize)
{
    static const QByteArray wire = [bodySize] {
        QByteArray bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
        bytes.reserve(bytes.size() + bodySize * 6 + 5);
        for (qint64 i = 0; i < bodySize; ++i) {
            bytes += "1\r\n";
            bytes += char('a' + i % 26);
            bytes += "\r\n";
        }
        return bytes + "0\r\n\r\n";
    }();
    return wire;
}

} // namespace

// 1 MB in one-byte chunks, read as the socket hands it over: in pieces of `range(0)` bytes (16 KiB as a
// TCP read gives them, 1 for a router that sends a byte at a time). The goal is at most 50 ms of CPU.
static void BM_OneMegabyteInOneByteChunks(benchmark::State &state)
{
    const QByteArray &wire = oneByteChunkedAnswer(oneMegabyte);
    const qsizetype piece = state.range(0);
    for (auto _ : state) {
        RCHttpAnswerReader reader(oneMegabyte);
        RCHttpAnswerReader::State result = RCHttpAnswerReader::State::Incomplete;
        for (qsizetype at = 0; at < wire.size() && result == RCHttpAnswerReader::State::Incomplete; at += piece)
            result = reader.read(QByteArrayView(wire).sliced(at, qMin(piece, wire.size() - at)));
        if (result != RCHttpAnswerReader::State::Complete || reader.body().size() != oneMegabyte)
            state.SkipWithError("the answer did not decode to its megabyte");
        benchmark::DoNotOptimize(reader.body().constData());
    }
    state.SetBytesProcessed(state.iterations() * oneMegabyte);
}
BENCHMARK(BM_OneMegabyteInOneByteChunks)->Arg(16 * 1024)->Arg(1)->Unit(benchmark::kMillisecond);
