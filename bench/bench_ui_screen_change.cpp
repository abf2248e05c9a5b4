// What the window's frames cost while the screen changes: the program's own home screen and screens in a
// 760 × 900 window on the offscreen window system, every repaint of the window timed on the GUI thread
// (this thread's processor time, which other work on a busy machine does not stretch), as the display's
// frames drive them.
//
// ScreenChangeFrames goes from home to another screen (first argument: a puzzle level 0, an Endless run
// 1, the Adventure map 2, a puzzle level not opened before 3, the shipped levels in turn, so that its
// board's size and pictures are new as most often when a player opens a level) or back home from it
// (second argument 1), the times from the call that asks for
// the change until the change and what it starts have settled. FirstRunPicker shows home as the first
// run does, with the picker sliding down over it, and then taps a look. HomeScrollAndSwitch scrolls the
// column a step a frame to its end and back, unrolls a chapter and rolls it up, and switches to Blocks
// and back. NextLevelAsCardArrives wins a level not opened before and asks for the next one a frame or two
// after, as a player tapping Next the moment the won card shows: the next level's board was not drawn
// ahead while the card showed, so its screen waits out of sight until its drawing ahead is done. Their
// counters, means over the iterations: the first frame, the worst frame, the median and
// the numbers of frames over 8 ms and over 33 ms (two display frames). Target: every frame under 8 ms, at
// device pixel ratio 1 and 2 (`--dpr=2`).
#include "app/app_context.h"
#include "app/root_view.h"
#include "app/screen_factory.h"
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "bench/window_frames.h"
#include "engine/level_bank.h"
#include "engine/level_json.h"
#include "session/game_session.h"
#include "ui/home/home_view.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

LevelBank shippedBank()
{
    std::ifstream in(std::string(CORVANDELLE_SOURCE_DIR) + "/resources/levels.json", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto pack = decodeLevelPack(bytes.str());
    return pack ? LevelBank(pack->levels, pack->dailies) : LevelBank();
}

// The program's objects over an in-memory store, and its root view in a window.
struct Game {
    explicit Game(bool lookChosen)
    {
        kit::setDefaultClock(nullptr); // the animations run on the display's time
        if (lookChosen)
            services.store.setBool(QStringLiteral("lookChosen"), true);
        services.progress.markTutorialSeen("help.endless");
        services.progress.update([](ProgressData& d) {
            for (int n = 1; n <= 14; ++n)
                d.stars[n] = 3;
        });
        root = std::make_unique<RootView>(context, screens);
        root->resize(760, 900);
        root->show();
    }
    ~Game() { root.reset(); }

    // Runs the window's frames in real time for `seconds`, the scheduler following.
    void runFor(double seconds) { bench::runFrames(services.scheduler, seconds); }

    PuzzleServices services{Look::young};
    LevelBank bank = shippedBank();
    AppContext context{services.store,
                       services.settings,
                       services.bot,
                       services.progress,
                       bank,
                       services.sound,
                       services.scheduler,
                       services.pool,
                       [] { return std::int64_t(200); },
                       [] { return std::uint64_t(99); }};
    ScreenFactory screens = ScreenFactory::standard();
    std::unique_ptr<RootView> root;
    std::size_t fresh = 20; // the next level not opened before
};

enum class Away { puzzle, endless, adventure, freshPuzzle };

void leaveHome(Game& game, Away away)
{
    switch (away) {
    case Away::puzzle:
        game.root->startLevel(game.bank.levels()[14], 15, false);
        return;
    case Away::endless:
        game.root->openEndless(false);
        return;
    case Away::adventure:
        game.root->openAdventure(0);
        return;
    case Away::freshPuzzle: {
        const std::size_t n = game.fresh++ % game.bank.levels().size();
        game.root->startLevel(game.bank.levels()[n], std::int64_t(n) + 1, false);
        return;
    }
    }
}

void comeHome(Game& game, Away away)
{
    if (away == Away::puzzle || away == Away::freshPuzzle)
        game.root->closeGame();
    else if (away == Away::endless)
        game.root->closeEndless();
    else
        game.root->resetAdventure(false);
}

// The window's frames while `change` runs and for `seconds` after it.
std::vector<double> framesOf(Game& game, const std::function<void()>& change, double seconds)
{
    bench::WindowFrames times(*game.root->window());
    change();
    game.runFor(seconds);
    return times.frames;
}

void BM_ScreenChangeFrames(benchmark::State& state)
{
    if (shippedBank().levels().size() < 15)
        return state.SkipWithError("no level file");
    const auto away = static_cast<Away>(state.range(0));
    const bool homeward = state.range(1) == 1;
    Game game(true);
    game.runFor(0.5);
    // The first change of the process also fills the caches every later one finds.
    leaveHome(game, away);
    game.runFor(1.0);
    comeHome(game, away);
    game.runFor(1.0);
    bench::FrameStats stats;
    for (auto _ : state) {
        if (homeward) {
            leaveHome(game, away);
            game.runFor(1.0);
            stats.add(framesOf(
                game, [&] { comeHome(game, away); }, 1.0));
        } else {
            stats.add(framesOf(
                game, [&] { leaveHome(game, away); }, 1.0));
            comeHome(game, away);
            game.runFor(1.0);
        }
    }
    stats.report(state);
}

void BM_NextLevelAsCardArrives(benchmark::State& state)
{
    if (shippedBank().levels().size() < 15)
        return state.SkipWithError("no level file");
    Game game(true);
    game.runFor(0.5);
    bench::FrameStats stats;
    for (auto _ : state) {
        // A level not opened before, its next one likewise: their boards' sizes and pictures are new.
        const std::size_t n = game.fresh % (game.bank.levels().size() - 1);
        game.fresh += 2;
        game.root->startLevel(game.bank.levels()[n], std::int64_t(n) + 1, false);
        game.runFor(1.0);
        GameSession* won = game.root->session();
        if (!won)
            return state.SkipWithError("no level");
        won->setPhase(GameSession::Phase::won());
        game.runFor(0.03);
        stats.add(framesOf(
            game, [&] { game.root->nextLevel(); }, 1.0));
        game.root->closeGame();
        game.runFor(1.0);
    }
    stats.report(state);
}

void BM_FirstRunPicker(benchmark::State& state)
{
    bench::FrameStats stats;
    for (auto _ : state) {
        Game game(false);
        QCoreApplication::processEvents();
        std::vector<double> frames = framesOf(
            game, [] {}, 1.0);
        // A look card tapped: the picker's second step comes over the same home.
        auto* look = game.root->findChild<QAbstractButton*>(QStringLiteral("look_young"));
        if (!look)
            return state.SkipWithError("no picker");
        const std::vector<double> step = framesOf(
            game, [look] { look->click(); }, 0.5);
        frames.insert(frames.end(), step.begin(), step.end());
        // The home's own first frame is not the picker's.
        if (!frames.empty())
            frames.erase(frames.begin());
        stats.add(std::move(frames));
    }
    stats.report(state);
}

void BM_HomeScrollAndSwitch(benchmark::State& state)
{
    Game game(true);
    game.runFor(0.5);
    HomeView* home = game.root->home();
    auto* scroll = home ? home->findChild<QScrollArea*>() : nullptr;
    if (!scroll)
        return state.SkipWithError("no home column");
    QScrollBar* bar = scroll->verticalScrollBar();
    bench::FrameStats stats;
    for (auto _ : state) {
        bench::WindowFrames times(*game.root->window());
        for (int step : {40, -40}) {
            const int end = step > 0 ? bar->maximum() : 0;
            while (bar->value() != end) {
                bar->setValue(step > 0 ? std::min(end, bar->value() + step)
                                       : std::max(end, bar->value() + step));
                game.runFor(0.016);
            }
        }
        home->toggleChapter(2);
        game.runFor(1.0);
        home->toggleChapter(2);
        game.runFor(0.5);
        // The mode switch cross-fades the old section's picture into the new section, both ways.
        for (const char* side : {"blocksSegment", "gatesSegment"}) {
            if (auto* segment = home->findChild<QAbstractButton*>(QString::fromLatin1(side)))
                segment->click();
            game.runFor(0.6);
            home = game.root->home();
        }
        stats.add(times.frames);
    }
    stats.report(state);
}

} // namespace

BENCHMARK(BM_ScreenChangeFrames)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextLevelAsCardArrives)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRunPicker)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScrollAndSwitch)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
