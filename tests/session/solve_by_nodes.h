// The real search bounded by its node budget alone, for tests that wire a session. The game also gives
// each search a deadline on the wall clock, which would make an answer in a test depend on how busy the
// machine is, and would count a gated search's time at its gate against it.
#pragma once

#include "session/search_runner.h"

#include <optional>

inline Solver::Outcome solveByNodes(const std::shared_ptr<const Rules>& rules, const GameState& start,
                                    std::int64_t maxNodes, std::optional<Solver::Clock::time_point>,
                                    const std::atomic<bool>* stop)
{
    return solveWithSolver(rules, start, maxNodes, std::nullopt, stop);
}
