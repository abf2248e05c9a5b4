// The planner: turns a list of moves into drag paths (hints, the bot) by replaying it from a position,
// and picks one useful step on its own when there is no list.
#pragma once

#include "engine/cell.h"
#include "engine/game_state.h"
#include "engine/level.h"
#include "engine/rules.h"

#include <optional>
#include <vector>

// One step of a hint or bot plan: the move and the anchor cells the block slides through, from its
// anchor before the move to the target, both included.
struct PlanStep {
    Move move;
    std::vector<Cell> path;

    friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

// The steps for `moves` replayed from `state`; absent when some move cannot be made there (a block
// index outside the level, a block gone, queued or frozen, a target off the board or out of reach).
std::optional<std::vector<PlanStep>> planSteps(const Rules& rules, const GameState& state,
                                               const std::vector<Move>& moves);
// The same for a level's stored solution; records whose values do not fit a Move give no plan.
std::optional<std::vector<PlanStep>> planSteps(const Rules& rules, const GameState& state,
                                               const std::vector<MoveRecord>& records);

// Every move that can be made from state: block by block in index order, each block's door moves
// and then its other destinations, in the order Rules::reachable finds them.
std::vector<Move> allMoves(const Rules& rules, const GameState& state);

// A step chosen without a solution: the first door move found, else the longest slide; absent when
// nothing can move.
std::optional<PlanStep> fallbackStep(const Rules& rules, const GameState& state);
