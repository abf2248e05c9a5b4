// The shared entry point of the painting benchmarks: the game's policy for picture buffers, a QApplication
// on the offscreen platform (unless the caller chose one), the game's fonts, then Google Benchmark as
// usual; and their frame loop. `--dpr=2` runs every benchmark of the program on a screen of device pixel
// ratio 2, as a high-density laptop screen shows the game (the ratio is the process's, so it is an
// argument of the program rather than of each benchmark).
#pragma once

#include "bench/run_benchmarks.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/kit/image_buffers.h"
#include "ui/theme/look_style.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstring>
#include <string>

// A picture of `size` device-independent pixels on the pixels of the screen the benchmarks run on.
inline QImage screenImage(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Renders `view` at 760 × 900 once an iteration, moving `clock` by `frameStep` a frame; after `hold`
// seconds the clock goes back to where it started, so a moving effect stays in its busiest stretch.
inline void renderFrames(benchmark::State& state, QWidget& view, kit::ManualClock& clock, double frameStep,
                         double hold)
{
    QImage image = screenImage(QSize(760, 900));
    const double start = clock.now();
    for (auto _ : state) {
        clock.advance(frameStep);
        if (frameStep > 0 && clock.now() - start > hold)
            clock.set(start);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Takes `--dpr=N` out of the arguments and puts the screen at that device pixel ratio.
inline void takeDevicePixelRatio(int& argc, char** argv)
{
    constexpr const char* FLAG = "--dpr=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], FLAG, std::strlen(FLAG)) == 0)
            qputenv("QT_SCALE_FACTOR", QByteArray(argv[i] + std::strlen(FLAG)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

inline int runOffscreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    takeDevicePixelRatio(argc, argv);
    kit::keepLargeBuffersApart();
    QApplication app(argc, argv);
    kit::keepLargeBuffersApart(app.devicePixelRatio());
    benchmark::AddCustomContext("device_pixel_ratio", std::to_string(qApp->devicePixelRatio()));
    kit::loadFonts();
    theme::LookStyle::install();
    return runBenchmarks(argc, argv);
}
