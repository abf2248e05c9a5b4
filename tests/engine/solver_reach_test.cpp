// The solver's board-mask reach: a list kept from an earlier position, which the solver reuses
// without searching, must be the list a fresh search of the position finds.
#include "engine/planner.h"
#include "engine/solver_reach.h"
#include "tests/engine/level_fixtures.h"
#include "tests/engine/random_levels.h"

#include <gtest/gtest.h>

#include <random>

namespace {

template <int WORDS>
void expectSameList(const typename SolverReach<WORDS>::List& kept,
                    const typename SolverReach<WORDS>::List& fresh)
{
    ASSERT_EQ(kept.exitCount, fresh.exitCount);
    ASSERT_EQ(kept.destinationCount, fresh.destinationCount);
    for (int k = 0; k < fresh.exitCount; ++k)
        EXPECT_EQ(kept.exits[static_cast<std::size_t>(k)], fresh.exits[static_cast<std::size_t>(k)]);
    for (int k = 0; k < fresh.destinationCount; ++k)
        EXPECT_EQ(kept.destinations[static_cast<std::size_t>(k)],
                  fresh.destinations[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(kept.reached == fresh.reached);
}

// Walks random moves; at every position each block's kept list is brought up to date as the solver
// does it and compared with a fresh search.
template <int WORDS> void expectKeptListsAreFresh(const Rules& rules, std::uint64_t seed)
{
    using List = typename SolverReach<WORDS>::List;
    SolverReach<WORDS> reach(rules);
    ASSERT_TRUE(reach.usable());
    std::array<List, MAX_BLOCKS> kept{};
    std::mt19937_64 rng(seed);
    GameState s = rules.initialState();
    for (int step = 0; step < 40 && !rules.isSolved(s); ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        reach.load(s);
        for (int i = 0; i < rules.blockCount(); ++i) {
            auto& list = kept[static_cast<std::size_t>(i)];
            if (!s.onBoard(i) || s.isFrozen(i)) {
                list.start = -1;
                continue;
            }
            const int twin = rules.activeTwin(i, s).value_or(-1);
            List fresh;
            reach.reach(i, fresh, twin);
            if (twin >= 0)
                reach.reach(i, list, twin);
            else
                reach.reachAgain(i, list);
            expectSameList<WORDS>(list, fresh);
        }
        const std::vector<Move> moves = allMoves(rules, s);
        if (moves.empty())
            break;
        rules.apply(s, moves[rng() % moves.size()]);
    }
}

} // namespace

TEST(SolverReach, AListKeptFromAnEarlierPositionIsWhatAFreshSearchFinds)
{
    using fixtures::LevelKind;
    for (LevelKind kind : {LevelKind::plain, LevelKind::frozen, LevelKind::locks, LevelKind::bars,
                           LevelKind::fuses, LevelKind::twins, LevelKind::fountains}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(testing::Message() << fixtures::kindName(kind) << " seed " << seed);
            const Level level = fixtures::RandomLevel(kind, seed).make();
            // Boards of one, two and four mask words.
            expectKeptListsAreFresh<1>(Rules(level), seed);
            expectKeptListsAreFresh<2>(Rules(fixtures::walledIn(level, 9, 8)), seed);
            expectKeptListsAreFresh<4>(Rules(fixtures::walledIn(level, 12, 12)), seed);
        }
    }
}
