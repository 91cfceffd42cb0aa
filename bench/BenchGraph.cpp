// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"
#include "session/RCBWMeasurementBuffer.h"
#include "views/RCGraphView.h"
#include "views/RCNetworkViewController.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The widgets need an application object; the offscreen platform keeps the benchmark headless.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillmere_bench";
    static char *argv[] = {name, nullptr};
    // Never destroyed: tearing it down among the static destructors at exit would crash.
    new QApplication(argc, argv);
    RCTranslations::install();
}

class FullNetworkView : public RCNetworkViewController
{
public:
    FullNetworkView()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < 500; ++i) {
            const double t = i * 3.0;
            buffer.addObject(RCBWMeasurement::measurementWithDate(
                now.addSecs(-(499 - i) * 3), 26000 + 14000 * std::sin(t / 90), 15000 + 9000 * std::sin(t / 70 + 1.3)));
        }
        // A refresh reads the session's buffer; here the full one above.
        updateGUI();
    }
    RCBWMeasurementBuffer buffer{500};

protected:
    const RCBWMeasurementBuffer *measurementsBuffer() const override { return &buffer; }
};

} // namespace

// One refresh as a bandwidth notification causes it: ranges, reload of both plots, rates, and the graph's
// next paint (which reads all 500 samples back) at 300x120 points, at the given device pixel ratio.
static void BM_GraphRefreshFullBuffer(benchmark::State &state)
{
    ensureApplication();
    const double scale = static_cast<double>(state.range(0));
    FullNetworkView view;
    RCGraphView *graph = view.graphHostView();
    graph->resize(300, 120);
    QImage image(static_cast<int>(300 * scale), static_cast<int>(120 * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    for (auto _ : state) {
        view.updateGUI();
        image.fill(Qt::transparent);
        graph->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(scale > 1 ? "300x120 at 2x" : "300x120 at 1x");
}
BENCHMARK(BM_GraphRefreshFullBuffer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
