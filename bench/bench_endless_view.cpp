// Frame cost of the block-placing screen: the whole screen rendered offscreen at 760 × 900 in each look,
// at rest with a busy board, coming up, with a piece dragged over the board, and in the busiest moment of
// play: a placement that clears three lines at once, with its big burst of sparks, the shake of the grid
// and the praise popup. Targets: median under 4 ms at rest and under 6 ms during the burst.
#include "bench/offscreen_main.h"
#include "engine/endless_game.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "ui/blocks/endless_view.h"
#include "ui/kit/clock.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <optional>

namespace {

constexpr std::int64_t DAY = 200;

// Rows 5 to 7 lack their last cell; the bar of three in slot 0 completes all three.
EndlessGame benchGame()
{
    const char* rows[8] = {"..1.....", ".22..3..", "3333.3..", "44..5...",
                           "4...5.6.", "5555555.", "6666666.", "0000000."};
    EndlessGame game = EndlessGame::newGame(7);
    game.grid = emptyGrid();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] != '.')
                game.grid[std::size_t(x + 8 * y)] = std::int8_t(rows[y][x] - '0');
    const std::vector<Cell> bar = {{0, 0}, {0, 1}, {0, 2}};
    const std::vector<Cell> ell = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Cell> dot = {{0, 0}};
    game.tray = {EndlessPiece::of(bar, 2), EndlessPiece::of(ell, 4), EndlessPiece::of(dot, 1)};
    return game;
}

struct Screen {
    MemoryKeyValueStore store;
    Progress progress{store, [] { return DAY; }};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    SoundEngine sound{settings, scheduler, audio, {}};
    kit::ManualClock clock{1000};
    std::unique_ptr<EndlessSession> session;
    std::unique_ptr<blocks::EndlessView> view;

    explicit Screen(Look look)
    {
        kit::setDefaultClock(&clock);
        settings.setLook(look);
        setCurrentLook(look);
        progress.markTutorialSeen("help.endless");
        progress.saveEndlessGame(benchGame());
        EndlessSession::Services services{
            settings, bot, progress, sound, scheduler, [] { return DAY; }, [] { return std::uint64_t(99); }};
        session = std::make_unique<EndlessSession>(
            EndlessSession::Flavour{}, services, [] {}, [] {});
        view = std::make_unique<blocks::EndlessView>(
            *session, [] {}, blocks::EndlessView::Services{settings, bot, progress});
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(760, 900);
        view->show();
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

void BM_EndlessScreenAtRest(benchmark::State& state)
{
    Screen screen(static_cast<Look>(state.range(0)));
    renderFrames(state, *screen.view, screen.clock, 0, 0);
}

// The screen coming up: built, shown and its first frame painted, every kept picture of its own (the
// board's frame, tiles and cells, the tray's wells) drawn anew; what the process shares across screens
// (shadows, block faces) is kept from the screens before, as when a player opens a run again.
void BM_EndlessScreenOpens(benchmark::State& state)
{
    const auto look = static_cast<Look>(state.range(0));
    std::optional<Screen> screen;
    for (auto _ : state) {
        screen.emplace(look);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}

// A piece held over the board and moved a little every frame, its ghost and the lines it would fill shown
// on the board.
void BM_EndlessScreenDrag(benchmark::State& state)
{
    Screen screen(static_cast<Look>(state.range(0)));
    const QRectF grid = screen.session->boardFrame();
    const double cell = grid.width() / 8;
    QImage image = screenImage(QSize(760, 900));
    int step = 0;
    for (auto _ : state) {
        // Back and forth along row 5, where the bar would complete three lines.
        const double x = 4.5 + 3 * std::abs(double(step++ % 60) / 30 - 1);
        screen.session->dragChanged(0, grid.topLeft() + QPointF(x * cell, (5 + 1.5 + 0.6) * cell));
        screen.clock.advance(1.0 / 60);
        screen.view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_EndlessScreenBigBurst(benchmark::State& state)
{
    Screen screen(static_cast<Look>(state.range(0)));
    const QRectF grid = screen.session->boardFrame();
    const double cell = grid.width() / 8;
    // The bar's top cell on (7, 5): the pointer sits 0.6 cell below the piece's centre.
    screen.session->drop(0, grid.topLeft() + QPointF(7.5 * cell, (5 + 1.5 + 0.6) * cell), cell);
    QCoreApplication::processEvents();
    if (!screen.session->burst() || !screen.session->burst()->big || screen.session->shake() == 0)
        state.SkipWithError("the placement made no big burst with a shake");
    // Hold the frames inside the shake (0.4 s), where the burst's sparks are also at their most.
    renderFrames(state, *screen.view, screen.clock, 1.0 / 60, 0.4);
}

} // namespace

BENCHMARK(BM_EndlessScreenAtRest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EndlessScreenOpens)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessScreenDrag)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EndlessScreenBigBurst)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
