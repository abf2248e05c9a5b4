// Solver throughput: children and expanded nodes per second, the time of a search to the 250000-node
// cap of the bot's plan, and the bytes the search holds per stored position. Runs on positions built
// here and, when the level file is present, on every shipped level and daily from its settled start.
// The peak resident memory of searches on open boards, where positions pile up fastest, is measured in
// a child process of its own so that no earlier search raises it.
#include "engine/level.h"
#include "engine/level_json.h"
#include "engine/rules.h"
#include "engine/solver.h"
#include "tests/engine/level_fixtures.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t CAP = 250000;

// '.' floor, '#' wall, 'A'.. blocks; a block's colour is its letter's index.
Level picture(const std::vector<std::string_view>& rows)
{
    Level level;
    level.height = static_cast<std::int64_t>(rows.size());
    level.width = static_cast<std::int64_t>(rows.front().size());
    std::vector<std::vector<Cell>> cells(16);
    for (std::int64_t y = 0; y < level.height; ++y) {
        for (std::int64_t x = 0; x < level.width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '#')
                level.walls.push_back({x, y});
            else if (c >= 'A' && c <= 'P')
                cells[static_cast<std::size_t>(c - 'A')].push_back({x, y});
        }
    }
    for (std::size_t i = 0; i < cells.size() && !cells[i].empty(); ++i) {
        BlockDef b;
        b.color = static_cast<std::int64_t>(i);
        b.x = cells[i].front().x;
        b.y = cells[i].front().y;
        for (const Cell& c : cells[i])
            b.cells.push_back({c.x - b.x, c.y - b.y});
        level.blocks.push_back(b);
    }
    return level;
}

struct Position {
    std::string name;
    Level level;
};

// Crowded boards, as puzzles are: few free cells, so a node has tens of children, not hundreds. Most
// blocks have no door, so the board never empties and the search runs into the cap.
std::vector<Position> builtPositions()
{
    std::vector<Position> out;
    Level crowded = picture({"AAB.CC", "D.B.E.", "DFF.EG", "H..IIG", "HJJ..K", "LL...K"});
    crowded.gates = {{Side::right, 0, 1, {2}}, {Side::left, 4, 2, {11}}};
    out.push_back({"crowded6x6", crowded});

    Level locks = crowded;
    for (std::size_t i = 0; i < locks.blocks.size(); ++i)
        locks.blocks[i].lock = locks.blocks[i].width() > 1 ? Axis::horizontal : Axis::vertical;
    locks.blocks[5].frozen = true;
    out.push_back({"locksFrozen6x6", locks});

    Level bars = crowded;
    bars.bars = {{true, 3, 1, 1, 0, 2, 1}}; // one cell in column 3, stepping through rows 0 to 2
    out.push_back({"bars6x6", bars});

    Level twins = crowded;
    twins.blocks[0].twin = 5;
    twins.blocks[5].twin = 0;
    out.push_back({"twins6x6", twins});

    // The crowded board walled in on a board of more than 64 cells: the solver's path without masks.
    Level wide = picture({"AAB.CC###", "D.B.E.###", "DFF.EG###", "H..IIG###", "HJJ..K###", "LL...K###",
                          "#########", "#########"});
    wide.gates = {{Side::left, 4, 2, {11}}};
    out.push_back({"walled9x8", wide});

    // A 9x8 board filled as the shipped 8x9 levels are: sixteen blocks, a few walls, two doors.
    Level full = picture({"AAB.CC#NN", "D.B.E....", "DFF.EG.MM", "H..IIG..O", "HJJ..K#.O", "LL...K...",
                          "#..PP...#", "..##....."});
    full.gates = {{Side::right, 1, 1, {2}}, {Side::left, 4, 2, {11}}};
    out.push_back({"full9x8", full});
    return out;
}

void solveToCap(benchmark::State& state, const Level& level, std::int64_t cap)
{
    const auto rules = std::make_shared<const Rules>(level);
    const GameState start = rules->initialState();
    Solver::Stats stats;
    for (auto _ : state) {
        Solver solver(rules);
        benchmark::DoNotOptimize(solver.solve(start, cap));
        stats = solver.stats();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["children/s"] =
        benchmark::Counter(static_cast<double>(stats.children) * iterations, benchmark::Counter::kIsRate);
    state.counters["expanded/s"] =
        benchmark::Counter(static_cast<double>(stats.expanded) * iterations, benchmark::Counter::kIsRate);
    state.counters["expanded"] = static_cast<double>(stats.expanded);
    state.counters["stored"] = static_cast<double>(stats.stored);
    state.counters["bytes/position"] =
        stats.stored > 0 ? static_cast<double>(stats.bytes) / static_cast<double>(stats.stored) : 0.0;
}

// The search runs in a forked child; its peak resident size comes back through wait4, the solver's
// own count of bytes and positions through a pipe.
void peakMemory(benchmark::State& state, const Level& level)
{
    Solver::Stats stats;
    long peakKiB = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            const auto rules = std::make_shared<const Rules>(level);
            Solver solver(rules);
            solver.solve(rules->initialState(), CAP);
            const Solver::Stats s = solver.stats();
            [[maybe_unused]] const auto written = write(fds[1], &s, sizeof s);
            _exit(0);
        }
        close(fds[1]);
        [[maybe_unused]] const auto got = read(fds[0], &stats, sizeof stats);
        close(fds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKiB = usage.ru_maxrss;
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    state.counters["peakMB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["parentMB"] = static_cast<double>(self.ru_maxrss) / 1024.0; // included in peakMB
    state.counters["solverMB"] = static_cast<double>(stats.bytes) / (1024.0 * 1024.0);
    state.counters["stored"] = static_cast<double>(stats.stored);
    state.counters["expanded"] = static_cast<double>(stats.expanded);
}

// The shipped level file, when the source tree has one.
std::vector<Position> shippedPositions()
{
    std::ifstream in(std::string(CORVANDELLE_SOURCE_DIR) + "/resources/levels.json", std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto pack = decodeLevelPack(bytes.str());
    if (!pack)
        return {};
    std::vector<Position> out;
    for (std::size_t k = 0; k < pack->levels.size(); ++k)
        out.push_back({"level" + std::to_string(k + 1), pack->levels[k]});
    for (std::size_t k = 0; k < pack->dailies.size(); ++k)
        out.push_back({"daily" + std::to_string(k + 1), pack->dailies[k]});
    return out;
}

void registerAll()
{
    for (std::int64_t side : {16, 127}) {
        const std::string name = "peakMemory/open" + std::to_string(side) + "x" + std::to_string(side);
        benchmark::RegisterBenchmark(name.c_str(), [level = fixtures::openBoard(side, 16)](
                                                       benchmark::State& s) { peakMemory(s, level); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    auto positions = builtPositions();
    const auto shipped = shippedPositions();
    positions.insert(positions.end(), shipped.begin(), shipped.end());
    for (const Position& p : positions) {
        benchmark::RegisterBenchmark(("cap250k/" + p.name).c_str(),
                                     [level = p.level](benchmark::State& s) { solveToCap(s, level, CAP); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
