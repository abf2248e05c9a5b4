// The main-thread cost of the Endless screen's busiest paths: a pointer move during a drag (publishing
// the drag and finding the snap target the ghost is drawn at) and the bot's choice of its next
// placement, both on crowded boards, where the most candidate anchors are tested and refused.
#include "bench/core_main.h"
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"
#include "session/app_settings.h"
#include "session/audio_backend.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double CELL = 50;
const QRectF BOARD(100, 200, 8 * CELL, 8 * CELL);

// A board about `percent` full with a dealt tray.
EndlessGame crowdedGame(std::uint64_t seed, int percent)
{
    SplitMix64 rng{seed};
    EndlessGame game = EndlessGame::newGame(seed + 1);
    game.grid = emptyGrid();
    for (auto& cell : game.grid) {
        if (int(rng.below(100)) < percent)
            cell = std::int8_t(rng.below(COLOR_COUNT));
    }
    std::uint64_t state = seed;
    const auto tray = refillTray(state, game.grid);
    for (std::size_t i = 0; i < tray.size(); ++i)
        game.tray[i] = tray[i];
    return game;
}

// Everything a session talks to, silent and in memory.
struct Harness {
    MemoryKeyValueStore store;
    Progress progress{store, [] { return std::int64_t{300}; }};
    AppSettings settings{store, &progress, [] { return QStringList(); }};
    BotSettings bot{store};
    VirtualScheduler clock;
    SilentAudioBackend audio;
    SoundEngine sound{settings, clock, audio, {}};

    Harness() { settings.setSound(false); }

    std::unique_ptr<EndlessSession> resume(const EndlessGame& game)
    {
        progress.saveEndlessGame(game);
        auto s = std::make_unique<EndlessSession>(
            EndlessSession::Flavour{},
            EndlessSession::Services{settings, bot, progress, sound, clock, [] { return std::int64_t{300}; },
                                     [] { return std::uint64_t{1}; }},
            [] {}, [] {});
        s->setBoardFrame(BOARD);
        return s;
    }
};

// Pointer positions sweeping the board and its margins in quarter cells, as a drag passes over it.
std::vector<QPointF> sweep()
{
    std::vector<QPointF> points;
    for (double y = BOARD.top() - CELL; y < BOARD.bottom() + 2 * CELL; y += CELL / 4)
        for (double x = BOARD.left() - CELL; x < BOARD.right() + CELL; x += CELL / 4)
            points.emplace_back(x, y);
    return points;
}

void BM_EndlessPointerMoveCrowded(benchmark::State& state)
{
    Harness h;
    auto session = h.resume(crowdedGame(11, 70));
    const auto points = sweep();
    int slot = 0;
    while (!session->game().tray[std::size_t(slot)])
        ++slot;
    const EndlessPiece piece = *session->game().tray[std::size_t(slot)];
    std::size_t i = 0;
    for (auto _ : state) {
        const QPointF p = points[i++ % points.size()];
        session->dragChanged(slot, p);
        auto target = session->snapTarget(piece, p, CELL);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_EndlessPointerMoveCrowded);

void BM_EndlessBotDecisionCrowded(benchmark::State& state)
{
    std::vector<EndlessGame> games;
    for (std::uint64_t seed = 0; seed < 256; ++seed)
        games.push_back(crowdedGame(seed * 7919, int(60 + seed % 30)));
    std::size_t i = 0;
    for (auto _ : state) {
        auto move = bestMove(games[i++ % games.size()]);
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_EndlessBotDecisionCrowded);

} // namespace

int main(int argc, char** argv)
{
    return runCoreBenchmarks(argc, argv);
}
