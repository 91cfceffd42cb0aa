// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouterInfo.h"

#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// A full buffer whose oldest sample holds both maxima (or none), so each add drops a maximum (or not).
RCBWMeasurementBuffer fullBuffer(bool oldestHoldsMaximum)
{
    RCBWMeasurementBuffer buffer(500);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 500; ++i) {
        const double value = oldestHoldsMaximum ? 1000.0 - i : 1.0 + i;
        buffer.addObject(RCBWMeasurement::measurementWithDate(now, value, value));
    }
    return buffer;
}

} // namespace

static void BM_AddToFullBuffer_KeepsMaxima(benchmark::State &state)
{
    RCBWMeasurementBuffer buffer = fullBuffer(false);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    double value = 600;
    for (auto _ : state) {
        // Ever larger samples: the dropped oldest sample never holds a maximum.
        buffer.addObject(RCBWMeasurement::measurementWithDate(now, value, value));
        value += 1;
    }
    benchmark::DoNotOptimize(buffer.maxInbound());
}
BENCHMARK(BM_AddToFullBuffer_KeepsMaxima);

static void BM_AddToFullBuffer_DropsMaximum(benchmark::State &state)
{
    RCBWMeasurementBuffer buffer = fullBuffer(true);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    double value = 0;
    for (auto _ : state) {
        // Ever smaller samples: the dropped oldest sample always holds the maximum, forcing a rescan.
        buffer.addObject(RCBWMeasurement::measurementWithDate(now, value, value));
        value -= 1;
    }
    benchmark::DoNotOptimize(buffer.maxInbound());
}
BENCHMARK(BM_AddToFullBuffer_DropsMaximum);

static void BM_ApplyRouterInfoAnswer(benchmark::State &state)
{
    const QJsonObject answer{{QStringLiteral("i2p.router.status"), QStringLiteral("0")},
                             {QStringLiteral("i2p.router.uptime"), 123456789},
                             {QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                             {QStringLiteral("i2p.router.net.status"), 0},
                             {QStringLiteral("i2p.router.netdb.activepeers"), 120},
                             {QStringLiteral("i2p.router.netdb.knownpeers"), 3000},
                             {QStringLiteral("i2p.router.net.tunnels.participating"), 50}};
    RCRouterInfo info(answer);
    for (auto _ : state)
        info.updateWithResponseDictionary(answer);
    benchmark::DoNotOptimize(info.knownPeers());
}
BENCHMARK(BM_ApplyRouterInfoAnswer);
