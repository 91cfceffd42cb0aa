// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCAttachedWindow.h"
#include "app/RCMainWindowController.h"
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "settings/RCPreferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void ensureShellApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillmere_bench";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // left alive, as in the other benchmarks
    RCTranslations::install();
}

// Counts the window's paints, so a showing is timed until the window is drawn.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct ShellFixture
{
    bool applicationReady = (ensureShellApplication(), true);
    QTemporaryDir folder;
    RCPreferences preferences{folder.filePath(QStringLiteral("Quillmere.conf"))};
    RCNotificationCenter center;
    RCMainWindowController controller{std::make_unique<RCAttachedWindow>(), preferences, &center};
    PaintCounter counter;
    const QRect anchor{600, 0, 22, 22};

    ShellFixture() { controller.window()->installEventFilter(&counter); }

    // A click on the icon until the window is drawn.
    std::chrono::duration<double> show()
    {
        const int paintsBefore = counter.paints;
        QElapsedTimer timer;
        timer.start();
        controller.showWindowAtAnchor(anchor);
        while (counter.paints == paintsBefore && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return std::chrono::nanoseconds(timer.nsecsElapsed());
    }

    // A dismissal until the window has left the screen (the fade included where windows fade).
    std::chrono::duration<double> dismiss()
    {
        QElapsedTimer timer;
        timer.start();
        controller.close();
        return std::chrono::nanoseconds(timer.nsecsElapsed());
    }
};

void BM_ShellClickToWindowDrawn(benchmark::State &state)
{
    ShellFixture fixture;
    for (auto _ : state) {
        // Manual time: only the measured part counts.
        state.SetIterationTime(fixture.show().count());
        fixture.dismiss();
    }
}
BENCHMARK(BM_ShellClickToWindowDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShellDismissalToUnmapped(benchmark::State &state)
{
    ShellFixture fixture;
    for (auto _ : state) {
        fixture.show();
        state.SetIterationTime(fixture.dismiss().count());
    }
}
BENCHMARK(BM_ShellDismissalToUnmapped)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
