// The planner: replaying move lists into drag paths, rejecting moves that do not fit, and the step it
// picks on its own.
#include "engine/planner.h"
#include "engine/solver.h"
#include "tests/engine/level_fixtures.h"
#include "tests/engine/random_levels.h"

#include <gtest/gtest.h>

using fixtures::door;
using fixtures::levelFromPicture;

namespace {

// A at (1,1) one slide from the left door; B in the corner with no door.
Level twoBlocks()
{
    // Blocks are numbered in letter order, so the moves below call A block 0 and B block 1.
    return levelFromPicture({"....", ".A..", "...B"}, {door(Side::left, 1, 1, {0})});
}

} // namespace

TEST(PlanSteps, EmptyListGivesAnEmptyPlan)
{
    const Rules rules(twoBlocks());
    // The element type is spelled out because planSteps is called with both Move and MoveRecord
    // lists, and bare braces would not tell which is meant.
    const auto plan = planSteps(rules, rules.initialState(), std::vector<Move>{});
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->empty());
}

TEST(PlanSteps, GivesEachMoveItsPathAgainstThePositionBeforeIt)
{
    const Rules rules(twoBlocks());
    // B climbs the right column first, and A's path is then found on the board that this leaves.
    const auto plan = planSteps(rules, rules.initialState(), std::vector<Move>{{1, 3, 0}, {0, 0, 1}});
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->size(), 2u);
    // A path holds the starting anchor as well as the target, so two steps up give three cells.
    EXPECT_EQ((*plan)[0].path, (std::vector<Cell>{{3, 2}, {3, 1}, {3, 0}}));
    EXPECT_EQ((*plan)[1].path, (std::vector<Cell>{{1, 1}, {0, 1}}));
    // Staying in place is accepted as a move with a path of one cell.
    const auto stay = planSteps(rules, rules.initialState(), std::vector<Move>{{1, 3, 2}});
    ASSERT_TRUE(stay.has_value());
    EXPECT_EQ(stay->front().path, (std::vector<Cell>{{3, 2}})); // a target on its own anchor
}

TEST(PlanSteps, RejectsMovesThatDoNotFitThePosition)
{
    Level level = twoBlocks();
    level.blocks.push_back(fixtures::block({{0, 0}}, 5, 0, 0));
    // The flag must be set before the Rules are built from this level.
    level.blocks[2].frozen = true;
    const Rules rules(level);
    const GameState start = rules.initialState();
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // Each axis needs its own bounds check. For {-1, 2} the flat index is 2 * 4 - 1 = 7, which is
    // (3, 1), a free cell that B can reach. In the second case B comes to rest on (1, 2), the very
    // cell that A then asks for.
    const Case cases[] = {
        {"block gone in the first move's settling", {{0, 0, 1}, {0, 1, 1}}},
        {"reachable only before an earlier move", {{1, 1, 2}, {0, 1, 2}}},
        {"frozen block", {{2, 0, 0}}},
        {"block index beyond the level", {{3, 0, 0}}},
        {"negative block index", {{-1, 0, 0}}},
        {"x past the right edge aliasing the next row", {{1, 4, 1}}}, // 1*4+4 = index of (0, 2)
        {"negative x aliasing the row above", {{1, -1, 2}}},
        {"y below the board", {{1, 3, 3}}},
        {"target out of reach", {{1, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planSteps(rules, start, c.moves), std::nullopt) << c.name;
}

TEST(PlanSteps, StoredSolutionRecordsOutsideTheMoveRangeGiveNoPlan)
{
    const Rules rules(twoBlocks());
    // This record is valid, so the refusals below come from the one field that each of them
    // changes.
    EXPECT_TRUE(planSteps(rules, rules.initialState(), std::vector<MoveRecord>{{0, 0, 1}}).has_value());
    // The value is 2^32, which becomes 0 when cut to 32 bits. Both records would then turn into
    // the valid move above, so the range has to be checked before the conversion.
    EXPECT_EQ(planSteps(rules, rules.initialState(), std::vector<MoveRecord>{{0, 0x100000000LL, 1}}),
              std::nullopt);
    EXPECT_EQ(planSteps(rules, rules.initialState(), std::vector<MoveRecord>{{0x100000000LL, 0, 1}}),
              std::nullopt);
}

TEST(FallbackStep, PrefersADoorMoveOverTheLongestSlide)
{
    // Block 0 could slide far; block 2 stands one cell from its door.
    const Rules rules(levelFromPicture({"A.....", "......", "B#..C."}, {door(Side::right, 2, 1, {2})}));
    // C's door move has a path of only two cells and still beats the longer slides open to A.
    const auto step = fallbackStep(rules, rules.initialState());
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->move, (Move{2, 5, 2}));
    EXPECT_EQ(step->path, (std::vector<Cell>{{4, 2}, {5, 2}}));
}

TEST(FallbackStep, TakesTheLongestSlideAndTheFirstOfATie)
{
    // A reaches (1,0), (0,1) and (1,1); B is walled in.
    const Rules rules(levelFromPicture({"A.#", "..#", "##B"}));
    const auto step = fallbackStep(rules, rules.initialState());
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->move, (Move{0, 1, 1})); // (1,1) is the only cell three cells long
    // A can go left or right and B can go right, so three slides tie with two cells each.
    const Rules tie(levelFromPicture({".A.", "###", "B.#"}));
    const auto first = fallbackStep(tie, tie.initialState());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->move, (Move{0, 0, 0})); // left is tried before right, and before block 1
}

TEST(AllMoves, ListsEachBlocksDoorMovesBeforeItsSlidesBlockByBlockAndSkipsFrozenOnes)
{
    // A (block 0) slides left and right in row 0; the door on the right of row 0 takes it at x=2.
    // B (block 1) slides up; C (block 2) is frozen.
    Level level = levelFromPicture({".A.", "#B#", "#.C"}, {door(Side::right, 0, 1, {0})});
    level.blocks[2].frozen = true;
    const Rules rules(level);
    // A's stop at x 2 is listed as a door move and not again as a slide. C has the free cell (1,
    // 2) beside it, so only its frozen state keeps it out.
    EXPECT_EQ(allMoves(rules, rules.initialState()), (std::vector<Move>{{0, 2, 0}, {0, 0, 0}, {1, 1, 2}}));
}

TEST(FallbackStep, NothingWhenEveryBlockIsFrozen)
{
    Level level = twoBlocks();
    // A stands one slide from its door, so nothing but the frozen state prevents a step.
    level.blocks[0].frozen = level.blocks[1].frozen = true;
    const Rules rules(level);
    EXPECT_EQ(fallbackStep(rules, rules.initialState()), std::nullopt);
}

TEST(PlanSteps, SolverSolutionsReplayToAWinOnRandomLevels)
{
    using fixtures::LevelKind;
    for (LevelKind kind : {LevelKind::plain, LevelKind::frozen, LevelKind::locks, LevelKind::bars,
                           LevelKind::fuses, LevelKind::twins, LevelKind::fountains}) {
        for (std::uint64_t seed = 1000; seed < 1040; ++seed) {
            // Adds the kind and seed to any failure in this round, so the level can be built
            // again.
            SCOPED_TRACE(testing::Message() << fixtures::kindName(kind) << " seed " << seed);
            const auto rules = std::make_shared<const Rules>(fixtures::RandomLevel(kind, seed).make());
            const GameState start = rules->initialState();
            const auto outcome = Solver(rules).solve(start, 50000);
            // When the search ends without a move list there is nothing to replay, so that level
            // is skipped.
            if (outcome.kind != Solver::Outcome::Kind::moves)
                continue;
            const auto plan = planSteps(*rules, start, outcome.moves);
            ASSERT_TRUE(plan.has_value());
            // The plan was made from the start position, so the replay begins with a copy of it.
            GameState s = start;
            for (const PlanStep& step : *plan) {
                ASSERT_FALSE(step.path.empty());
                // The path must begin where the block stands now, so this is checked before the
                // move is applied.
                EXPECT_EQ(step.path.front(), (Cell{s.px[static_cast<std::size_t>(step.move.block)],
                                                   s.py[static_cast<std::size_t>(step.move.block)]}));
                EXPECT_EQ(step.path.back(), (Cell{step.move.x, step.move.y}));
                // Applying the move brings the position up to date for the next step's starting
                // cell.
                rules->apply(s, step.move);
            }
            // Well-formed paths are not enough; the moves together must also clear the level.
            EXPECT_TRUE(rules->isSolved(s));
        }
    }
}
