// Fuzz target: a decoded level played through the engine: rules, a small solver search from the
// start, its moves replayed by the planner and applied, the planner's own step without a plan, and
// each booster used on each block of the start.
#include "engine/booster_clearing.h"
#include "engine/level_json.h"
#include "engine/planner.h"
#include "engine/rules.h"
#include "engine/solver.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// Small, and bounded in time too: on boards wider than 64 cells a node can cost a millisecond, and a
// slow search is not a fault the fuzzer should stop at (the game's searches have deadlines as well).
constexpr std::int64_t NODE_CAP = 500;
constexpr auto SEARCH_TIME = std::chrono::seconds(2);

// A booster use is never a move, and the block the hammer or the rocket hits is gone.
void useBoosters(const Rules& rules, const GameState& start)
{
    for (int b = 0; b < rules.blockCount() && b < MAX_BLOCKS; ++b) {
        if (!start.onBoard(b))
            continue;
        for (const GameState& after : {hammerBlock(rules, start, b), rocketColour(rules, start, b)}) {
            if (after.moves != start.moves || after.onBoard(b))
                std::abort();
        }
        const auto put = ufoPutDown(rules, start, b, 0, 0);
        if (put && put->moves != start.moves)
            std::abort();
    }
}

void play(const Level& level)
{
    const auto rules = std::make_shared<const Rules>(level);
    const GameState start = rules->initialState();
    Solver solver(rules);
    const Solver::Outcome outcome = solver.solve(start, NODE_CAP, Solver::Clock::now() + SEARCH_TIME);
    if (outcome.kind == Solver::Outcome::Kind::moves) {
        // A found solution replays to a win.
        if (!planSteps(*rules, start, outcome.moves))
            std::abort();
        GameState s = start;
        for (const Move& m : outcome.moves)
            rules->apply(s, m);
        if (!rules->isSolved(s))
            std::abort();
    }
    planSteps(*rules, start, level.solution);
    fallbackStep(*rules, start);
    useBoosters(*rules, start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pack = decodeLevelPack(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pack)
        return 0;
    for (const auto* list : {&pack->levels, &pack->dailies}) {
        for (const Level& level : *list)
            play(level);
    }
    return 0;
}
