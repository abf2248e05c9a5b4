// The planner: replays moves to give each its drag path, and chooses a step when there is no solution.
#include "engine/planner.h"

#include <limits>

namespace {

// Replays moves on a copy of a position to find the path each block slides along, and lists or
// picks moves when no solution is at hand. Each query builds an occupancy grid with the bars in
// it, asks the rules what a block can reach, and reads paths back from the parent table. Cells
// travel as single indices, x + width * y, and are split again with % and /.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// The grid index of a move's target, or -1 when the move names no block of the level or a cell off
// the board: such a move must not alias a valid cell index.
int targetIndex(const Rules& rules, const GameState& s, const Move& m)
{
    // The index checks must come before the lane is read. A negative lane marks a block that is
    // not on the board.
    if (m.block < 0 || m.block >= rules.blockCount() || m.block >= MAX_BLOCKS || s.px[at(m.block)] < 0)
        return -1;
    // Without this test, x = -1, y = 4 on a board 6 wide would give 23, the index of cell (5, 3).
    if (m.x < 0 || m.x >= rules.width() || m.y < 0 || m.y >= rules.height())
        return -1;
    return m.y * rules.width() + m.x;
}

// Checked before narrowing, because 4294967296 would otherwise turn into 0 and name a real block
// or cell.
bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

std::optional<std::vector<PlanStep>> planSteps(const Rules& rules, const GameState& state,
                                               const std::vector<Move>& moves)
{
    GameState s = state;
    std::vector<PlanStep> steps;
    OccupancyGrid grid;
    Reach reach;
    for (const Move& m : moves) {
        const int target = targetIndex(rules, s, m);
        // One impossible move discards the whole plan, not just the rest of it. An empty move list
        // gives an empty plan, which is still present.
        if (target < 0)
            return std::nullopt;
        rules.occupancy(s, true, grid);
        rules.reachable(s, grid, m.block, reach);
        if (reach.parent[at(target)] == Reach::NOT_REACHED)
            return std::nullopt;
        steps.push_back(PlanStep{m, rules.pathTo(reach.parent, target)});
        // Later moves are judged from the position this one leaves, so grid and reach have to be
        // computed afresh on each round.
        rules.apply(s, m);
    }
    return steps;
}

std::optional<std::vector<PlanStep>> planSteps(const Rules& rules, const GameState& state,
                                               const std::vector<MoveRecord>& records)
{
    std::vector<Move> moves;
    moves.reserve(records.size());
    for (const MoveRecord& r : records) {
        if (!fitsInt32(r.block) || !fitsInt32(r.x) || !fitsInt32(r.y))
            return std::nullopt;
        moves.push_back(Move{static_cast<std::int32_t>(r.block), static_cast<std::int32_t>(r.x),
                             static_cast<std::int32_t>(r.y)});
    }
    return planSteps(rules, state, moves);
}

std::vector<Move> allMoves(const Rules& rules, const GameState& state)
{
    // One grid serves all blocks, since listing moves does not change the position.
    const OccupancyGrid grid = rules.occupancy(state, true);
    const int w = rules.width();
    Reach reach;
    std::vector<Move> moves;
    for (int i = 0; i < rules.blockCount() && i < MAX_BLOCKS; ++i) {
        rules.reachable(state, grid, i, reach);
        for (const Reach::Exit& e : reach.exits)
            moves.push_back({i, e.index % w, e.index / w});
        for (int d : reach.destinations)
            moves.push_back({i, d % w, d / w});
    }
    return moves;
}

std::optional<PlanStep> fallbackStep(const Rules& rules, const GameState& state)
{
    const OccupancyGrid grid = rules.occupancy(state, true);
    const int w = rules.width();
    Reach reach;
    std::optional<PlanStep> best;
    for (int i = 0; i < rules.blockCount() && i < MAX_BLOCKS; ++i) {
        if (state.px[at(i)] < 0)
            continue;
        rules.reachable(state, grid, i, reach);
        // A door move ends the search at once, even if an earlier block already offered a long
        // slide.
        if (!reach.exits.empty()) {
            const int e = reach.exits.front().index;
            return PlanStep{Move{i, e % w, e / w}, rules.pathTo(reach.parent, e)};
        }
        for (int d : reach.destinations) {
            auto path = rules.pathTo(reach.parent, d);
            // The strict comparison keeps the first of equally long slides, so the lowest block
            // index wins a tie.
            if (!best || path.size() > best->path.size())
                best = PlanStep{Move{i, d % w, d / w}, std::move(path)};
        }
    }
    return best;
}
