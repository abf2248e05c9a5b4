// Frame cost of the puzzle game screen: the whole screen rendered offscreen at
// 760 × 900 in each look, at rest and while a block leaves through its door
// with its sparks (the moment of a move with the most on screen). Targets:
// median under 8 ms at rest and under 12 ms with the effects, at device pixel
// ratio 1 and at 2 (`--dpr=2`, a high-density screen). Leaving/3..5 repeat the
// exit with calm effects on (no sparks) for comparison. StatusBannerFade times
// the status bubble alone (760 wide) through cross-fades between two texts, one
// frame each 1/60 s, a new change as soon as one ends.
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "engine/level.h"
#include "tests/engine/level_fixtures.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/puzzle/status_banner.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// A 6 × 6 level with walls, five blocks and four doors.
Level benchLevel()
{
    Level level;
    level.width = 6;
    level.height = 6;
    level.walls = {{5, 0}, {0, 5}, {3, 3}};
    using fixtures::block;
    level.blocks = {block({{0, 0}, {1, 0}}, 0, 3, 1), block({{0, 0}, {0, 1}}, 1, 1, 1),
                    block({{0, 0}, {1, 0}, {0, 1}}, 2, 1, 3), block({{0, 0}}, 3, 4, 4),
                    block({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4, 2, 0)};
    level.gates = {{Side::right, 1, 1, {0}},
                   {Side::left, 2, 2, {1, 2}},
                   {Side::bottom, 3, 2, {3}},
                   {Side::top, 0, 2, {4}}};
    level.par = 5;
    level.timeLimit = 90;
    return level;
}

struct Screen : PuzzleServices {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<puzzle::GameView> view;

    explicit Screen(Look look) : PuzzleServices(look)
    {
        session = std::make_unique<GameSession>(benchLevel(), 12, false, forSession());
        view = std::make_unique<puzzle::GameView>(
            *session, [] {}, [] {}, forView());
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(760, 900);
        view->show();
        scheduler.advance(2000); // past the opening banners
        QCoreApplication::processEvents();
        clock.advance(2);
    }
    ~Screen()
    {
        view.reset();
        session.reset();
    }
};

void BM_GameScreenAtRest(benchmark::State& state)
{
    Screen screen(static_cast<Look>(state.range(0)));
    renderFrames(state, *screen.view, screen.clock, 0, 0);
}

void BM_GameScreenLeaving(benchmark::State& state)
{
    Screen screen(static_cast<Look>(state.range(0) % 3));
    screen.settings.setCalm(state.range(0) >= 3); // calm: the exit without its sparks
    // Block 0 slides right through its door; the virtual clock never clears the effect.
    screen.session->commitMove(0, 4, 1, 3, 1);
    QCoreApplication::processEvents();
    if (screen.session->leaving().empty())
        state.SkipWithError("the block did not leave");
    // Hold the effect in its busiest stretch: the first 0.3 s of the exit.
    renderFrames(state, *screen.view, screen.clock, 1.0 / 60, 0.3);
}

void BM_StatusBannerFade(benchmark::State& state)
{
    PuzzleServices services(static_cast<Look>(state.range(0)));
    kit::setReduceMotion(false);
    puzzle::StatusBanner banner;
    banner.setAttribute(Qt::WA_DontShowOnScreen);
    const QString texts[] = {QStringLiteral("The bot is thinking…"), QStringLiteral("The bot is playing")};
    banner.setReservedTexts({texts[0], texts[1]}, false);
    banner.resize(760, banner.heightForWidth(760));
    banner.show();
    banner.setContent(texts[0], false, false);
    QImage image = screenImage(banner.size());
    int next = 1;
    double changed = -1;
    for (auto _ : state) {
        services.clock.advance(1.0 / 60);
        if (services.clock.now() - changed > puzzle::StatusBanner::CHANGE_SECONDS) {
            banner.setContent(texts[next], false, false);
            next = 1 - next;
            changed = services.clock.now();
        }
        image.fill(Qt::transparent);
        banner.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_StatusBannerFade)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_GameScreenAtRest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GameScreenLeaving)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
