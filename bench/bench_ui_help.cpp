// Painting cost of the help's demonstrations: one frame of every scene at the
// help cards' 28 points per cell (what one redraw of a full help page costs,
// at up to 30 frames a second), the walkthrough's drag scene at 40, and the
// stars demo, in each look. Frames step through the loop so blocks, fingers,
// icons and badges all take their turn. Run it at device pixel ratio 1 and at
// 2 (`--dpr=2`, a high-density screen).
#include "bench/offscreen_main.h"
#include "session/look.h"
#include "ui/help/demo_renderer.h"
#include "ui/help/help_topic.h"
#include "ui/help/stars_demo.h"
#include "ui/kit/fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

std::vector<help::DemoScene> everyScene()
{
    std::vector<help::DemoScene> scenes;
    for (help::HelpTopic topic : help::ALL_TOPICS)
        if (auto s = help::scene(topic))
            scenes.push_back(std::move(*s));
    return scenes;
}

void BM_EveryScene(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    const auto scenes = everyScene();
    QImage image = screenImage(QSize(180, 150));
    double t = 0;
    for (auto _ : state) {
        for (const help::DemoScene& s : scenes) {
            image.fill(Qt::transparent);
            QPainter p(&image);
            help::paintDemoScene(p, s, 28, std::fmod(t, s.duration), false);
        }
        t += 1.0 / 30;
    }
    state.SetItemsProcessed(state.iterations() * qint64(scenes.size()));
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_EveryScene)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_WalkthroughDrag(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    const help::DemoScene drag = *help::scene(help::HelpTopic::drag);
    QImage image = screenImage(QSize(240, 200));
    double t = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        help::paintDemoScene(p, drag, 40, std::fmod(t, drag.duration), true);
        t += 1.0 / 30;
    }
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_WalkthroughDrag)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_StarsDemo(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    QImage image = screenImage(QSize(140, 98));
    double t = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        help::paintStarsDemo(p, 28, std::fmod(t, help::STARS_DEMO_LOOP));
        t += 0.05;
    }
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_StarsDemo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
