// The hint's step: at the level's start a stored solution that wins gives it without a search, and the
// step is the one the search gives; anywhere else, or with a stored solution that does not win, the
// search runs.
#include "session/puzzle_searches.h"
#include "session/search_runner.h"
#include "tests/engine/level_fixtures.h"

#include <gtest/gtest.h>

using fixtures::door;
using fixtures::levelFromPicture;

namespace {

// B stands in A's way to the right door; B leaves through the bottom.
Level blockedLevel()
{
    return levelFromPicture({"A.B.", "....", "...."},
                            {door(Side::right, 0, 1, {0}), door(Side::bottom, 0, 4, {1})});
}

std::vector<MoveRecord> records(const std::vector<Move>& moves)
{
    std::vector<MoveRecord> out;
    for (const Move& m : moves)
        out.push_back(MoveRecord{m.block, m.x, m.y});
    return out;
}

} // namespace

TEST(PuzzleSearchesHint, TheStoredSolutionSavesTheSearchOnlyAtTheStartAndOnlyWhenItWins)
{
    Level level = blockedLevel();
    const auto plain = std::make_shared<const Rules>(level);
    const Solver::Outcome solved = Solver(plain).solve(plain->initialState(), 1000);
    ASSERT_EQ(solved.kind, Solver::Outcome::Kind::moves);
    ASSERT_GE(solved.moves.size(), 2u);
    const std::atomic<bool> stop{false};
    const auto searched = PuzzleSearches::hintStep(solveWithSolver, plain, plain->initialState(), stop);
    ASSERT_TRUE(searched);

    struct Case {
        const char* name;
        std::vector<Move> stored;
        bool moved; // asked after the first move of the solution
        int searches;
    };
    const Case cases[] = {
        {"at the start", solved.moves, false, 0},
        {"a stored solution that stops short", {solved.moves.front()}, false, 1},
        {"after a move", solved.moves, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.solution = records(c.stored);
        const auto rules = std::make_shared<const Rules>(level);
        GameState position = rules->initialState();
        if (c.moved)
            rules->apply(position, solved.moves.front());
        int calls = 0;
        const SolveFunction counting =
            [&calls](const std::shared_ptr<const Rules>& r, const GameState& s, std::int64_t nodes,
                     std::optional<Solver::Clock::time_point> d, const std::atomic<bool>* flag) {
                ++calls;
                return solveWithSolver(r, s, nodes, d, flag);
            };
        const auto step = PuzzleSearches::hintStep(counting, rules, position, stop);
        EXPECT_EQ(calls, c.searches);
        ASSERT_TRUE(step);
        if (!c.moved) {
            EXPECT_EQ(*step, *searched);
        }
    }
}
