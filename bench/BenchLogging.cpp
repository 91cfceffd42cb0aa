// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCLogFormatter.h"
#include "app/RCLogging.h"

#include <benchmark/benchmark.h>

#include <chrono>

// One log line as the outputs build it.
static void BM_FormatLogLine(benchmark::State &state)
{
    const RCLogFormatter formatter("Quillmere", 4711);
    spdlog::memory_buf_t buffer;
    for (auto _ : state) {
        buffer.clear();
        formatter.formatLogMessage(buffer, 4, 0x1a03, "Router session entered state Active",
                                   std::chrono::system_clock::now());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_FormatLogLine);

// A message below the threshold: must cost next to nothing.
static void BM_DroppedDebugMessage(benchmark::State &state)
{
    RCLogging::Options options;
    options.systemLog = false;
    options.console = false;
    RCLogging logging(options);
    for (auto _ : state)
        logging.log(RCLogging::Debug, std::string_view("never written"));
}
BENCHMARK(BM_DroppedDebugMessage);
