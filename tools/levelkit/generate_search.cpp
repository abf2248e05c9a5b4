// The generator's search is the game's own solver, so that a level's par and stored solution are
// exactly what the hint and the bot find.
#include "tools/levelkit/generate_search.h"

#include "engine/solver.h"

#include <memory>

namespace levelkit {

SearchResult searchLevel(const Rules& rules, const GameState& start, std::int64_t maxNodes)
{
    // The solver shares its rules; this copy lives for the one search.
    Solver solver(std::make_shared<const Rules>(rules));
    const Solver::Outcome o = solver.solve(start, maxNodes);
    SearchResult r;
    r.kind = o.kind == Solver::Outcome::Kind::moves        ? SearchResult::Kind::moves
             : o.kind == Solver::Outcome::Kind::noSolution ? SearchResult::Kind::noSolution
                                                           : SearchResult::Kind::unknown;
    r.moves = o.moves;
    r.expanded = solver.stats().expanded;
    return r;
}

} // namespace levelkit
