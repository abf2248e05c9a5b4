// Frame cost of the block-placing screen: the whole screen rendered offscreen at 760 × 900 in each look,
// at rest with a busy board, coming up, with a piece dragged over the board, and in the busiest moment of
// play: a placement that clears three lines at once, with its big burst of sparks, the shake of the grid
// and the praise popup. Targets: median under 4 ms at rest and under 6 ms during the burst.
//
// BM_EndlessHelpCardFrames times every repaint of a 760 × 900 window on the offscreen window system
// (this thread's processor time) as the first run's help card comes with its screen (0) and as "Got it"
// sends it away (1). The screen is built out of sight at the window's trailing edge, waits a quarter of a
// second at most for what it draws ahead for its first frames and slides in over 280 ms, as the game
// changes screens; the card comes in on it. Counters as the card benchmarks: the first frame (the slide's
// first, or the first after "Got it"), the worst, the median and the frames over 8 ms and over 33 ms, and
// `cold_worst_ms` for the process's first help card. Target: every frame under 8 ms, at ratio 1 and 2.
#include "bench/offscreen_main.h"
#include "bench/window_frames.h"
#include "engine/endless_game.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_view.h"
#include "ui/kit/clock.h"
#include "ui/kit/draw_ahead.h"

#include <QApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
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

// The player's data, settings, bot switch and sound on in-memory fakes, with a busy classic run saved, and
// the run's screen once built.
struct Player {
    MemoryKeyValueStore store;
    Progress progress{store, [] { return DAY; }};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    SoundEngine sound{settings, scheduler, audio, {}};
    std::unique_ptr<EndlessSession> session;
    std::unique_ptr<blocks::EndlessView> view;

    explicit Player(Look look)
    {
        settings.setLook(look);
        setCurrentLook(look);
        progress.saveEndlessGame(benchGame());
    }
    ~Player()
    {
        view.reset();
        session.reset();
    }

    // The run's screen, not shown yet.
    void build(QWidget* parent = nullptr)
    {
        EndlessSession::Services services{
            settings, bot, progress, sound, scheduler, [] { return DAY; }, [] { return std::uint64_t(99); }};
        session = std::make_unique<EndlessSession>(
            EndlessSession::Flavour{}, services, [] {}, [] {});
        view = std::make_unique<blocks::EndlessView>(
            *session, [] {}, blocks::EndlessView::Services{settings, bot, progress}, parent);
    }
};

struct Screen : Player {
    kit::ManualClock clock{1000};

    explicit Screen(Look look) : Player(look)
    {
        kit::setDefaultClock(&clock);
        progress.markTutorialSeen("help.endless");
        build();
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

// A first run's screen in a window of its own, the animations on the display's time.
struct FirstRunWindow : Player {
    static constexpr int HOLD_MS = 250;
    static constexpr int SLIDE_MS = 280;

    QWidget window;

    FirstRunWindow() : Player(Look::young)
    {
        kit::setDefaultClock(nullptr); // before the screen, whose animations take the clock as they are made
        window.resize(760, 900);
        window.show();
        bench::runFrames(scheduler, 0.2);
    }
    ~FirstRunWindow()
    {
        // The window would take the screen with it.
        view.reset();
        session.reset();
    }

    // Builds the screen out of sight, waits for its drawing ahead and slides it in.
    void slideIn()
    {
        build(&window);
        view->setGeometry(760, 0, 760, 900);
        view->show();
        kit::DrawAhead& ahead = kit::DrawAhead::shared();
        ahead.setHurried(true);
        QElapsedTimer hold;
        hold.start();
        while (ahead.soonWaiting() && hold.elapsed() < HOLD_MS)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        ahead.setHurried(false);
        const QEasingCurve ease(QEasingCurve::InOutQuad);
        QElapsedTimer slide;
        slide.start();
        for (qint64 ms = 0; ms < SLIDE_MS; ms = slide.elapsed()) {
            view->move(int(760 * (1 - ease.valueForProgress(double(ms) / SLIDE_MS))), 0);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        }
        view->move(0, 0);
    }
};

struct HelpCardRun {
    std::vector<double> frames;
    std::size_t first = 0; // one past the index of the first frame counted as the card's first
};

HelpCardRun helpCardFrames(bool leaving)
{
    FirstRunWindow screen;
    std::optional<bench::WindowFrames> times(screen.window);
    times->marked = [&screen] { return screen.view && screen.view->x() < 760; };
    screen.slideIn();
    bench::runFrames(screen.scheduler, 1.0);
    if (!screen.view->overlay()->panel(blocks::EndlessOverlay::Layer::help))
        return {};
    if (leaving) {
        times.emplace(screen.window);
        times->marked = [] { return true; };
        screen.session->closeHelp();
        bench::runFrames(screen.scheduler, 1.0);
    }
    return {times->frames, times->firstMarked};
}

void BM_EndlessHelpCardFrames(benchmark::State& state)
{
    const bool leaving = state.range(0) == 1;
    // The process's first help card also builds the caches every later card finds.
    const HelpCardRun cold = helpCardFrames(leaving);
    bench::FrameStats stats;
    for (auto _ : state) {
        HelpCardRun run = helpCardFrames(leaving);
        if (run.first == 0) {
            state.SkipWithError("the help card did not come");
            break;
        }
        stats.add(std::move(run.frames), run.first - 1);
    }
    stats.report(state);
    state.counters["cold_worst_ms"] =
        cold.frames.empty() ? 0 : *std::max_element(cold.frames.begin(), cold.frames.end());
}

} // namespace

BENCHMARK(BM_EndlessScreenAtRest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EndlessScreenOpens)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndlessScreenDrag)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EndlessScreenBigBurst)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EndlessHelpCardFrames)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
