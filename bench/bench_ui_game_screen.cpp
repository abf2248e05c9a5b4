// Frame cost of the puzzle game screen: the whole screen rendered offscreen at
// 760 × 900 in each look, at rest and while a block leaves through its door
// with its sparks (the moment of a move with the most on screen). Targets:
// median under 8 ms at rest and under 12 ms with the effects. Leaving/3..5
// repeat the exit with calm effects on (no sparks) for comparison.
#include "bench/offscreen_main.h"
#include "engine/level.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "tests/engine/level_fixtures.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/puzzle/game_view.h"

#include <QApplication>
#include <QImage>
#include <QThreadPool>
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

struct Screen {
    MemoryKeyValueStore store;
    Progress progress{store};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    SoundEngine sound{settings, scheduler, audio, {}};
    QThreadPool pool;
    kit::ManualClock clock{1000};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<puzzle::GameView> view;

    explicit Screen(Look look)
    {
        kit::setDefaultClock(&clock);
        settings.setLook(look);
        setCurrentLook(look);
        session = std::make_unique<GameSession>(
            benchLevel(), 12, false,
            GameSession::Services{settings, bot, progress, sound, scheduler, pool, solveWithSolver});
        view = std::make_unique<puzzle::GameView>(
            *session, [] {}, [] {}, puzzle::GameView::Services{settings, bot, progress, sound, scheduler});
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
        kit::setDefaultClock(nullptr);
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

} // namespace

BENCHMARK(BM_GameScreenAtRest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GameScreenLeaving)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
