// The production search behind SolveFunction.
#include "session/search_runner.h"

// Builds a Solver for every call, so searches on different pool threads share no solver object;
// limits and stop flag pass through unchanged.
Solver::Outcome solveWithSolver(const std::shared_ptr<const Rules>& rules, const GameState& start,
                                std::int64_t maxNodes, std::optional<Solver::Clock::time_point> deadline,
                                const std::atomic<bool>* stop)
{
    Solver solver(rules);
    return solver.solve(start, maxNodes, deadline, stop);
}
