// The search the generator judges its levels with: the shortest solution the game's own solver finds
// from a position, as a plain result. The stored solution of every level is exactly this list.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <cstdint>
#include <vector>

namespace levelkit {

struct SearchResult {
    enum class Kind { moves, noSolution, unknown };
    Kind kind = Kind::unknown;
    std::vector<Move> moves;
    std::int64_t expanded = 0;

    bool solved() const { return kind == Kind::moves; }
};

// The hint's node budget: every shipped level must be solvable within it.
constexpr std::int64_t HINT_BUDGET = 150000;

SearchResult searchLevel(const Rules& rules, const GameState& start, std::int64_t maxNodes);

} // namespace levelkit
