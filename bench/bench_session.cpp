// The main-thread cost of a move in a play session: pointer changes of a drag (up to 400 collision-
// checked sub-steps each) and committing a move with the tests after it. Both must stay far below a
// frame. Background searches are not part of that cost, so the dead-end check here answers at once.
#include "bench/core_main.h"
#include "session/app_settings.h"
#include "session/audio_backend.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "tests/engine/level_fixtures.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Everything a session talks to, silent and in memory.
struct Harness {
    MemoryKeyValueStore store;
    Progress progress{store};
    AppSettings settings{store, &progress, [] { return QStringList(); }};
    BotSettings bot{store};
    VirtualScheduler clock;
    SilentAudioBackend audio;
    SoundEngine sound{settings, clock, audio, {}};
    QThreadPool pool;

    Harness()
    {
        settings.setSound(false);
        settings.setRelax(true); // no move limit: the commits below go on for thousands of moves
    }

    std::unique_ptr<GameSession> make(const Level& level)
    {
        auto instant = [](const std::shared_ptr<const Rules>&, const GameState&, std::int64_t,
                          std::optional<Solver::Clock::time_point>,
                          const std::atomic<bool>*) { return Solver::Outcome{}; };
        return std::make_unique<GameSession>(
            level, 1, false, GameSession::Services{settings, bot, progress, sound, clock, pool, instant});
    }
    // Lets the answers of the background checks arrive, so they do not pile up.
    void drain()
    {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }
};

// A three-row corridor 52 cells long with an L-shaped block: room for one full pointer change of
// 400 sub-steps (48 cells).
Level corridor()
{
    Level level;
    level.width = 52;
    level.height = 3;
    level.blocks.push_back(fixtures::block({{0, 0}, {1, 0}, {0, 1}}, 0, 0, 0));
    level.blocks.push_back(fixtures::block({{0, 0}}, 1, 51, 2));
    level.timeLimit = 60;
    level.par = 1;
    return level;
}

// A crowded 9x9 level with 13 blocks, doors on two sides, walls and no bars, so every commit also
// runs the stuck test over all blocks and starts a dead-end check.
Level largeLevel()
{
    const std::vector<std::string> rows = {
        "AAB.CC..D", "..B.....D", "E...FF...", "E..G...HH", "...G.#...",
        "II....J..", "....K.J..", "LL..K....", "......MM.",
    };
    Level level;
    level.width = 9;
    level.height = 9;
    std::vector<std::vector<Cell>> cells(13);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '#')
                level.walls.push_back({x, y});
            else if (c >= 'A' && c <= 'M')
                cells[static_cast<std::size_t>(c - 'A')].push_back({x, y});
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell anchor = cells[i].front();
        std::vector<Cell> shape;
        for (const Cell& c : cells[i])
            shape.push_back({c.x - anchor.x, c.y - anchor.y});
        level.blocks.push_back(fixtures::block(shape, static_cast<std::int64_t>(i), anchor.x, anchor.y));
    }
    level.gates.push_back(GateDef{Side::left, 0, 3, {0, 4}});
    level.gates.push_back(GateDef{Side::top, 3, 3, {1, 2}});
    level.timeLimit = 120;
    level.par = 20;
    return level;
}

void BM_Drag48Cells(benchmark::State& state)
{
    Harness h;
    auto session = h.make(corridor());
    double target = 48;
    for (auto _ : state) {
        session->beginDrag(0, false);
        session->dragMoved(target, 0); // one pointer change: 400 sub-steps
        benchmark::DoNotOptimize(session->drag()->x);
        state.PauseTiming();
        session->drop(0, 0, true);
        h.drain();
        session->restart();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Drag48Cells)->Unit(benchmark::kMicrosecond);

void BM_CommitOnLargeLevel(benchmark::State& state)
{
    Harness h;
    auto session = h.make(largeLevel());
    const int m = 12; // the two-cell block on the bottom row, sliding between columns 6 and 3
    int moves = 0;
    for (auto _ : state) {
        const int x = moves % 2 == 0 ? 3 : 6;
        session->commitMove(m, x, 8, x, 8);
        benchmark::DoNotOptimize(session->state());
        if (++moves % 256 == 0) {
            state.PauseTiming();
            h.drain();
            session->restart();
            moves = 0;
            state.ResumeTiming();
        }
    }
    if (session->phase() != GameSession::Phase::playing())
        state.SkipWithError("the benchmark level ended the game");
}
BENCHMARK(BM_CommitOnLargeLevel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runCoreBenchmarks(argc, argv);
}
