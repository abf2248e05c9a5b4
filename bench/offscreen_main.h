// The shared entry point of the painting benchmarks: the game's policy for picture buffers, a QApplication
// on the offscreen platform (unless the caller chose one), the game's fonts, then Google Benchmark as
// usual; and their frame loop.
#pragma once

#include "bench/run_benchmarks.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/kit/image_buffers.h"
#include "ui/theme/look_style.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

// Renders `view` at 760 × 900 once an iteration, moving `clock` by `frameStep` a frame; after `hold`
// seconds the clock goes back to where it started, so a moving effect stays in its busiest stretch.
inline void renderFrames(benchmark::State& state, QWidget& view, kit::ManualClock& clock, double frameStep,
                         double hold)
{
    QImage image(760, 900, QImage::Format_ARGB32_Premultiplied);
    const double start = clock.now();
    for (auto _ : state) {
        clock.advance(frameStep);
        if (frameStep > 0 && clock.now() - start > hold)
            clock.set(start);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

inline int runOffscreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::keepLargeBuffersApart();
    QApplication app(argc, argv);
    kit::loadFonts();
    theme::LookStyle::install();
    return runBenchmarks(argc, argv);
}
