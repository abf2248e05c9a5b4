// Speed of the block-placing game's hot paths: dealing a tray (which searches for a tray that can be
// put down in full), the bot's choice of placement, and a whole bot game from a fixed seed. The bot
// game's placements and score are its regression signature: they change only when the rules do.
#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

EndlessGrid randomBoard(std::uint64_t seed, int percent)
{
    SplitMix64 rng{seed};
    EndlessGrid g = emptyGrid();
    for (auto& cell : g) {
        if (static_cast<int>(rng.below(100)) < percent)
            cell = static_cast<std::int8_t>(rng.below(COLOR_COUNT));
    }
    return g;
}

EndlessGrid boardOf(const std::array<const char*, 8>& rows)
{
    EndlessGrid g = emptyGrid();
    for (int y = 0; y < BOARD_SIDE; ++y)
        for (int x = 0; x < BOARD_SIDE; ++x)
            if (rows[static_cast<std::size_t>(y)][x] == '#')
                g[static_cast<std::size_t>(cellIndex(x, y))] = 1;
    return g;
}

// Boards from 60 to 89 percent full: where the tray search works hardest.
std::vector<EndlessGrid> crowdedBoards()
{
    std::vector<EndlessGrid> boards;
    for (std::uint64_t seed = 0; seed < 256; ++seed)
        boards.push_back(randomBoard(seed * 7919, static_cast<int>(60 + seed % 30)));
    return boards;
}

// A board searched out to make refills spend the most of their budgets: scattered holes with a few
// small pockets, where most trays fit piece by piece but not all together.
const EndlessGrid HARD_BOARD =
    boardOf({"#.#.#.#.", ".#.#.#.#", "#.#.#...", "#.#.#...", ".#.#.#.#", ".#.#.##.", "#.#.#.##", ".#.#.##."});

void BM_RefillTrayCrowded(benchmark::State& state)
{
    const auto boards = crowdedBoards();
    std::size_t i = 0;
    std::uint64_t rng = 1;
    for (auto _ : state) {
        auto tray = refillTray(rng, boards[i++ % boards.size()]);
        benchmark::DoNotOptimize(tray);
    }
}
BENCHMARK(BM_RefillTrayCrowded);

// The placements a refill from `rng` on `board` tries in all its tray tests.
int refillEffort(const EndlessGrid& board, std::uint64_t rng)
{
    SplitMix64 local{rng + SplitMix64::GAMMA};
    int spent = 0;
    for (int attempt = 0; attempt < REFILL_TRIES; ++attempt) {
        const std::array<EndlessPiece, 3> tray{drawPiece(local), drawPiece(local), drawPiece(local)};
        int budget = REFILL_BUDGET;
        const bool placeable = trayPlaceable(tray, board, budget);
        spent += REFILL_BUDGET - std::max(budget, 0);
        if (placeable)
            break;
    }
    return spent;
}

// The generator state, out of a few thousand, whose refill on the hard board searches the longest.
void BM_RefillTrayWorstFound(benchmark::State& state)
{
    std::uint64_t worst = 0;
    int most = -1;
    for (std::uint64_t s = 0; s < 4096; ++s) {
        const int effort = refillEffort(HARD_BOARD, s * 977);
        if (effort > most) {
            most = effort;
            worst = s * 977;
        }
    }
    for (auto _ : state) {
        std::uint64_t rng = worst;
        auto tray = refillTray(rng, HARD_BOARD);
        benchmark::DoNotOptimize(tray);
    }
    state.counters["placementsTried"] = most;
}
BENCHMARK(BM_RefillTrayWorstFound);

void BM_RefillTrayHardBoard(benchmark::State& state)
{
    std::uint64_t rng = 1;
    for (auto _ : state) {
        auto tray = refillTray(rng, HARD_BOARD);
        benchmark::DoNotOptimize(tray);
    }
}
BENCHMARK(BM_RefillTrayHardBoard);

// Nothing fits: all 40 trays are drawn and judged before the untested one is dealt.
void BM_RefillTrayFullBoard(benchmark::State& state)
{
    EndlessGrid full{};
    full.fill(2);
    std::uint64_t rng = 1;
    for (auto _ : state) {
        auto tray = refillTray(rng, full);
        benchmark::DoNotOptimize(tray);
    }
}
BENCHMARK(BM_RefillTrayFullBoard);

void BM_BestMoveCrowded(benchmark::State& state)
{
    std::vector<EndlessGame> games;
    std::uint64_t rng = 7;
    for (const EndlessGrid& board : crowdedBoards()) {
        EndlessGame g;
        g.grid = board;
        const auto tray = refillTray(rng, board);
        for (std::size_t s = 0; s < tray.size(); ++s)
            g.tray[s] = tray[s];
        games.push_back(g);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        auto move = bestMove(games[i++ % games.size()]);
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_BestMoveCrowded);

void BM_BestMoveEmptyBoard(benchmark::State& state)
{
    const EndlessGame g = EndlessGame::newGame(BLOCKS_BASE_SEED);
    for (auto _ : state) {
        auto move = bestMove(g);
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_BestMoveEmptyBoard);

void BM_BotGame(benchmark::State& state)
{
    std::int64_t placements = 0;
    std::int64_t score = 0;
    for (auto _ : state) {
        EndlessGame g = EndlessGame::newGame(BLOCKS_BASE_SEED);
        while (!g.over && g.moves < 20000) {
            const auto m = bestMove(g);
            if (!m)
                break;
            g.place(m->slot, m->x, m->y);
        }
        placements = g.moves;
        score = g.score;
    }
    state.counters["placements"] = static_cast<double>(placements);
    state.counters["score"] = static_cast<double>(score);
    state.counters["perPlacement_us"] =
        benchmark::Counter(static_cast<double>(placements) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
