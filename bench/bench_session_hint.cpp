// The hint as the player waits for it: the game's own hint call (search, then the plan's first step)
// from the start of every shipped level and daily, and again after five random moves from each start.
// Each set reports its median, 95th percentile and worst time, and prints the slowest positions. Times
// are the calling thread's CPU time, which other work on a busy machine does not stretch, and wall time.
#include "bench/run_benchmarks.h"
#include "engine/level_json.h"
#include "engine/splitmix64.h"
#include "session/puzzle_searches.h"
#include "session/search_runner.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Start {
    std::string name;
    std::shared_ptr<const Rules> rules;
    GameState state;
};

std::vector<Start> shippedStarts()
{
    std::ifstream in(std::string(CORVANDELLE_SOURCE_DIR) + "/resources/levels.json", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto pack = decodeLevelPack(bytes.str());
    std::vector<Start> out;
    if (!pack)
        return out;
    const auto add = [&](const std::string& name, const Level& level) {
        auto rules = std::make_shared<const Rules>(level);
        const GameState start = rules->initialState();
        out.push_back({name, std::move(rules), start});
    };
    for (std::size_t k = 0; k < pack->levels.size(); ++k)
        add("level" + std::to_string(k + 1), pack->levels[k]);
    for (std::size_t k = 0; k < pack->dailies.size(); ++k)
        add("daily" + std::to_string(k + 1), pack->dailies[k]);
    return out;
}

// Up to `count` moves, each picked uniformly among every block's reachable anchors.
GameState randomWalk(const Rules& rules, GameState s, int count, SplitMix64& rng)
{
    for (int step = 0; step < count && !rules.isSolved(s); ++step) {
        const std::vector<Move> moves = allMoves(rules, s);
        if (moves.empty())
            break;
        rules.apply(s, moves[rng.below(moves.size())]);
    }
    return s;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using Times = std::vector<std::pair<double, std::string>>;

void report(benchmark::State& state, const std::string& prefix, Times& times)
{
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    const auto quantile = [&](double q) {
        return times[static_cast<std::size_t>(q * (times.size() - 1))].first;
    };
    state.counters[prefix + "median_ms"] = quantile(0.5);
    state.counters[prefix + "p95_ms"] = quantile(0.95);
    state.counters[prefix + "worst_ms"] = times.back().first;
    state.counters[prefix + "over50ms"] = static_cast<double>(
        std::count_if(times.begin(), times.end(), [](const auto& t) { return t.first > 50.0; }));
    for (std::size_t k = times.size() - std::min<std::size_t>(3, times.size()); k < times.size(); ++k)
        std::printf("  %s%s %.1f ms\n", prefix.c_str(), times[k].second.c_str(), times[k].first);
}

std::uint64_t walkSeed()
{
    const char* env = std::getenv("HINT_SEED");
    return env ? std::strtoull(env, nullptr, 10) : 20261217;
}

// HINT_ONLY=daily26 times that one start alone (after the same walk), for a profiler.
bool chosen(const std::string& name)
{
    const char* only = std::getenv("HINT_ONLY");
    return !only || name == only;
}

void timeHints(benchmark::State& state, bool walk)
{
    std::vector<Start> starts = shippedStarts();
    const std::uint64_t seed = walkSeed();
    if (walk) {
        SplitMix64 rng{seed};
        for (Start& s : starts)
            s.state = randomWalk(*s.rules, s.state, 5, rng);
        std::printf("five random moves, seed %llu (HINT_SEED)\n", static_cast<unsigned long long>(seed));
    }
    Times wall, cpu;
    for (auto _ : state) {
        wall.clear();
        cpu.clear();
        const std::atomic<bool> stop{false};
        for (const Start& s : starts) {
            if (!chosen(s.name))
                continue;
            const auto begin = Solver::Clock::now();
            const double cpuBegin = threadCpuMs();
            benchmark::DoNotOptimize(PuzzleSearches::hintStep(solveWithSolver, s.rules, s.state, stop));
            cpu.emplace_back(threadCpuMs() - cpuBegin, s.name);
            const std::chrono::duration<double, std::milli> ms = Solver::Clock::now() - begin;
            wall.emplace_back(ms.count(), s.name);
        }
    }
    state.counters["starts"] = static_cast<double>(wall.size());
    report(state, "cpu_", cpu);
    report(state, "wall_", wall);
}

} // namespace

BENCHMARK_CAPTURE(timeHints, shippedStarts, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(timeHints, afterFiveRandomMoves, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
