// What a puzzle card costs as it arrives: the event-loop turn it comes in (building the card, its texts,
// stars, count, mascot and buttons, and whatever the change of phase sets off) and the frames of its
// first second, on a 760 × 900 screen shown on the offscreen window system, two seconds into its game.
// The cards: the first level's walkthrough (0), a won level (1), a level lost on its clock (2) and the
// pause card (3); a first level shown without its walkthrough (4) is the walkthrough's baseline, as that
// card arrives with its screen. The second argument is the look (children, young, seniors).
//
// A first level's screen comes in as the game brings one in over home: built out of sight in a window on
// screen, held there till what it draws ahead for its first frames is drawn (at most a quarter second),
// then put in place, where the card arrives in the turn of the screen's first frame. Its building turn is
// `build_ms`, the longest turn of its hold `ahead_ms`, the hold's wall time `held_ms`.
//
// The first card of an iteration run is the process's first card of its kind, as the game's first
// walkthrough or first won card: its counters are `cold_turn_ms`, `cold_first_ms` (the card's first
// frame), `cold_worst_ms`, and for a first level `cold_build_ms` and `cold_ahead_ms`. Run one benchmark a
// process (`--benchmark_filter`) for those to mean that.
// The other iterations' means are `turn_ms`, `first_ms`, `worst_ms` and `over8` (frames over 8 ms). All
// times are this thread's processor time; run at device pixel ratio 1 and 2 (`--dpr=2`).
#include "bench/card_level.h"
#include "bench/offscreen_main.h"
#include "bench/puzzle_services.h"
#include "bench/window_frames.h"
#include "engine/level_bank.h"
#include "tests/engine/level_fixtures.h"
#include "ui/help/help_entry.h"
#include "ui/kit/draw_ahead.h"

#include <benchmark/benchmark.h>

namespace {

using puzzle::GameView;

enum class Kind { walkthrough, won, lost, paused, plain };

struct Arrival {
    double turn = 0;  // the event-loop turn the card comes in
    double first = 0; // the card's first frame
    double worst = 0;
    int over8 = 0;
    double build = 0; // a first level's screen built and shown out of sight
    double ahead = 0; // the longest turn while that screen is held
    double held = 0;  // how long it was held, in wall time (the game holds it HOLD_MS at most)
};

// How long the game holds a screen coming in over home for its drawing ahead.
constexpr int HOLD_MS = 250;

GameView::Card cardOf(Kind kind)
{
    switch (kind) {
    case Kind::walkthrough:
    case Kind::plain:
        return GameView::Card::none;
    case Kind::won:
        return GameView::Card::won;
    case Kind::lost:
        return GameView::Card::lost;
    case Kind::paused:
        return GameView::Card::paused;
    }
    return GameView::Card::none;
}

// Runs the window's frames for `seconds`, timing each event-loop turn; the first turn after which
// `arrived` holds is the card's.
template <class Arrived>
void runTurns(PuzzleServices& services, bench::WindowFrames& frames, double seconds, Arrived arrived,
              Arrival& out, std::size_t& firstFrame)
{
    QElapsedTimer wall;
    wall.start();
    qint64 last = 0;
    bool came = false;
    while (wall.elapsed() < qint64(seconds * 1000)) {
        const double before = bench::threadMilliseconds();
        const std::size_t framesBefore = frames.frames.size();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        services.scheduler.advance(wall.elapsed() - last);
        last = wall.elapsed();
        if (!came && arrived()) {
            came = true;
            out.turn = bench::threadMilliseconds() - before;
            firstFrame = frames.frames.size() > framesBefore ? framesBefore : frames.frames.size();
        }
    }
}

// Holds a screen out of sight while kit::DrawAhead's soon steps run, hurried, as the game does, for at most
// HOLD_MS; notes the longest turn and the wall time held.
void hold(PuzzleServices& services, Arrival& out)
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.setHurried(true);
    QElapsedTimer wall;
    wall.start();
    qint64 last = 0;
    double longest = 0;
    while (ahead.soonWaiting() && wall.elapsed() < HOLD_MS) {
        const double before = bench::threadMilliseconds();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 4);
        longest = std::max(longest, bench::threadMilliseconds() - before);
        services.scheduler.advance(wall.elapsed() - last);
        last = wall.elapsed();
    }
    ahead.setHurried(false);
    out.ahead = longest;
    out.held = double(wall.elapsed());
}

Arrival arrive(Look look, Kind kind)
{
    PuzzleServices services(look);
    kit::setDefaultClock(nullptr); // the animations run on the display's time
    const bool first = kind == Kind::walkthrough || kind == Kind::plain;
    services.bot.setOn(kind == Kind::plain);
    GameSession session(cardLevel(), first ? 1 : 12, false, services.forSession());
    Arrival out;
    GameView::Services viewServices = services.forView();
    viewServices.help.dragDemo = [&services](qreal cell) {
        return help::makeDragDemo(cell, services.settings.symbols());
    };
    // The window on screen before the screen comes: a first level's screen waits in it out of sight.
    QWidget window;
    window.resize(760, 900);
    window.show();
    bench::runFrames(services.scheduler, 0.1);
    const double shown = bench::threadMilliseconds();
    GameView view(
        session, [] {}, [] {}, viewServices, &window);
    view.setGeometry(first ? 760 : 0, 0, 760, 900);
    view.show();
    bench::WindowFrames frames(window);
    std::size_t firstFrame = 0;
    if (first) {
        out.build = bench::threadMilliseconds() - shown;
        hold(services, out);
        frames.frames.clear();
        view.move(0, 0);
        runTurns(
            services, frames, 1.0, [] { return true; }, out, firstFrame);
    } else {
        // A game lasts a few seconds at least, the bot's as a player's, before its card comes.
        bench::runFrames(services.scheduler, 2.0);
        frames.frames.clear();
        const GameView::Card wanted = cardOf(kind);
        if (kind == Kind::won)
            session.commitMove(0, 5, 0, 0, 0);
        else if (kind == Kind::lost)
            session.setPhase(GameSession::Phase::lost(GameSession::LoseReason::time));
        else
            session.pause();
        runTurns(
            services, frames, 1.5, [&] { return view.card() == wanted; }, out, firstFrame);
    }
    for (std::size_t i = 0; i < frames.frames.size(); ++i) {
        const double ms = frames.frames[i];
        if (i == firstFrame)
            out.first = ms;
        if (i >= firstFrame) {
            out.worst = std::max(out.worst, ms);
            out.over8 += ms > 8 ? 1 : 0;
        }
    }
    return out;
}

void BM_CardArrives(benchmark::State& state)
{
    LevelBank::shared(); // the game holds its levels long before a card comes
    const auto kind = static_cast<Kind>(state.range(0));
    const auto look = static_cast<Look>(state.range(1));
    Arrival cold;
    Arrival sum;
    int n = 0;
    bool isCold = true;
    for (auto _ : state) {
        const Arrival a = arrive(look, kind);
        if (isCold) {
            cold = a;
            isCold = false;
            continue;
        }
        sum.turn += a.turn;
        sum.first += a.first;
        sum.worst += a.worst;
        sum.over8 += a.over8;
        sum.build += a.build;
        sum.ahead += a.ahead;
        sum.held += a.held;
        ++n;
    }
    const double count = std::max(n, 1);
    state.counters["cold_turn_ms"] = cold.turn;
    state.counters["cold_first_ms"] = cold.first;
    state.counters["cold_worst_ms"] = cold.worst;
    state.counters["turn_ms"] = sum.turn / count;
    state.counters["first_ms"] = sum.first / count;
    state.counters["worst_ms"] = sum.worst / count;
    state.counters["over8"] = sum.over8 / count;
    if (kind == Kind::walkthrough || kind == Kind::plain) {
        state.counters["cold_build_ms"] = cold.build;
        state.counters["cold_ahead_ms"] = cold.ahead;
        state.counters["build_ms"] = sum.build / count;
        state.counters["ahead_ms"] = sum.ahead / count;
        state.counters["cold_held_ms"] = cold.held;
        state.counters["held_ms"] = sum.held / count;
    }
}

} // namespace

BENCHMARK(BM_CardArrives)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
