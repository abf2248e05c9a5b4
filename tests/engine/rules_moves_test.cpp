// The move engine: sliding, twins, doors and thawing, bars, fountains, lifting and the fuse clock.
#include "engine/rules.h"
#include "tests/engine/level_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixtures::door;
using fixtures::levelFromPicture;

namespace {

Reach reachOf(const Rules& rules, const GameState& s, int i)
{
    return rules.reachable(s, rules.occupancy(s, true), i);
}

std::vector<int> columnsOf(const std::vector<int>& indexes, int w)
{
    std::vector<int> out;
    for (int k : indexes)
        out.push_back(k % w);
    return out;
}

} // namespace

TEST(Reachable, LockedBlocksStayOnTheirAxis)
{
    Level level = levelFromPicture({"...", ".A.", "..."});
    const GameState s = Rules(level).initialState();
    for (Axis axis : {Axis::horizontal, Axis::vertical}) {
        level.blocks[0].lock = axis;
        const Rules rules(level);
        const Reach r = reachOf(rules, s, 0);
        ASSERT_EQ(r.destinations.size(), 2u);
        for (int k : r.destinations) {
            if (axis == Axis::horizontal)
                EXPECT_EQ(k / 3, 1);
            else
                EXPECT_EQ(k % 3, 1);
        }
    }
}

TEST(Reachable, BlocksThatCannotMoveGetNothing)
{
    Level level = levelFromPicture({"A.B", "..C"});
    level.blocks[0].frozen = true;
    level.blocks[1].queued = true;
    const Rules rules(level);
    GameState s = rules.initialState(false);
    s.px[2] = LANE_LEFT;
    for (int i : {0, 1, 2}) {
        const Reach r = reachOf(rules, s, i);
        EXPECT_TRUE(r.destinations.empty() && r.exits.empty()) << i;
        EXPECT_TRUE(std::all_of(r.parent.begin(), r.parent.end(), [](int p) {
            return p == Reach::NOT_REACHED;
        })) << i;
    }
}

TEST(Reachable, DoorCellIsAnExitAndIsNotExpanded)
{
    // Block 0 one cell from the top door over column 1; row 0 beyond the door is not reached through it.
    const Rules rules(levelFromPicture({"...", ".A.", "..."}, {door(Side::top, 1, 1, {0})}));
    const Reach r = reachOf(rules, rules.initialState(), 0);
    ASSERT_EQ(r.exits.size(), 1u);
    EXPECT_EQ(r.exits[0], (Reach::Exit{1, 0}));
    EXPECT_EQ(std::count(r.destinations.begin(), r.destinations.end(), 1), 0);
    // Row 0's other cells are still reached around the sides.
    EXPECT_NE(r.parent[0], Reach::NOT_REACHED);
    EXPECT_EQ(rules.pathTo(r.parent, 1), (std::vector<Cell>{{1, 1}, {1, 0}}));
}

TEST(Reachable, TwinsMoveMirrorWiseWithoutMeetingOrCrossing)
{
    struct Case {
        const char* row;
        std::vector<int> columns; // destinations of block A, in the order reached
    };
    const Case cases[] = {
        {"..A.B...", {1, 0}},    // right would put both on column 3
        {"..A..B..", {1, 3, 0}}, // 3 -> 4 would pass through the twin moving 4 -> 3
        {"...AB...", {2, 1, 0}}, // side by side: swapping places crosses
        {".A..B", {2}},          // going left would push B off the board
        {"..A..B#", {3}},        // going left would push B into the wall
    };
    for (const Case& c : cases) {
        Level level = levelFromPicture({c.row});
        level.blocks[0].twin = 1;
        const Rules rules(level);
        const Reach r = reachOf(rules, rules.initialState(), 0);
        EXPECT_EQ(columnsOf(r.destinations, rules.width()), c.columns) << c.row;
    }
}

TEST(Apply, TwinFollowsMirroredAndAFrozenTwinStays)
{
    Level level = levelFromPicture({"..A.B..."});
    level.blocks[0].twin = 1;
    const Rules rules(level);
    GameState s = rules.initialState();
    rules.apply(s, {0, 1, 0});
    EXPECT_EQ(s.px[0], 1);
    EXPECT_EQ(s.px[1], 5);

    level.blocks[1].frozen = true;
    const Rules frosty(level);
    GameState f = frosty.initialState();
    EXPECT_EQ(columnsOf(reachOf(frosty, f, 0).destinations, 8), (std::vector<int>{1, 3, 0}));
    frosty.apply(f, {0, 3, 0});
    EXPECT_EQ(f.px[1], 4);
}

TEST(Apply, LeavingThawsEdgeNeighboursWhoMayLeaveInTheSameSettling)
{
    // A drops onto its left door; B (frozen, beside A's landing cell) thaws and stands at its right door.
    Level level = levelFromPicture({"A.", ".B"}, {door(Side::left, 1, 1, {0}), door(Side::right, 1, 1, {1})});
    level.blocks[1].frozen = true;
    const Rules rules(level);
    GameState s = rules.initialState();
    ASSERT_EQ(s.px[1], 1);
    rules.apply(s, {0, 0, 1});
    EXPECT_TRUE(rules.isSolved(s));
    EXPECT_EQ(s.py[0], 1); // the row it left from stays in the lane
}

TEST(RemoveBlock, ThawsEdgeContactOnlyAndNothingFromAQueue)
{
    Level level = levelFromPicture({".....", ".AB..", "..C..", "....."});
    level.blocks[1].frozen = true;
    level.blocks[2].frozen = true;
    level.blocks.push_back(fixtures::block({{0, 0}, {1, 1}}, 3, 1, 0));
    level.blocks[3].queued = true; // its cells would lie next to B and C if it were on the board
    const Rules rules(level);
    GameState s = rules.initialState(false);
    s.px[3] = 1;
    s.py[3] = 0;
    GameState queued = rules.initialState(false);
    rules.removeBlock(queued, 3);
    EXPECT_EQ(queued.frozen, 0b0110);
    EXPECT_EQ(queued.px[3], LANE_LEFT);
    rules.removeBlock(s, 0);
    EXPECT_FALSE(s.isFrozen(1)); // right of A
    EXPECT_TRUE(s.isFrozen(2));  // diagonal to A
}

TEST(Apply, FuseClockCountsOnlyOnLevelsWithFuses)
{
    Level level = levelFromPicture({"A..", "..."});
    const Rules plain(level);
    GameState s = plain.initialState();
    plain.apply(s, {0, 1, 0});
    EXPECT_EQ(s.moves, 1);
    EXPECT_EQ(s.clock, 0);
    level.blocks[0].fuse = 0;
    const Rules fused(level);
    GameState f = fused.initialState();
    fused.apply(f, {0, 1, 0});
    EXPECT_EQ(f.clock, 1);
    f.clock = 32767;
    fused.apply(f, {0, 2, 0});
    EXPECT_EQ(f.clock, 32767); // saturates: a wrapped clock would un-blow fuses
}

TEST(StepBars, TurnsAtTheEndsAndWhenBlocked)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> rows;
        std::vector<BarDef> bars;
        std::vector<std::pair<int, int>> after; // (pos, dir) per bar after one step
    };
    // Horizontal bars over the whole row; a block in row 1 blocks a bar going there.
    const Case cases[] = {
        {"turns at hi", {"...", "...", "..."}, {{true, 0, 3, 2, 0, 2, 1}}, {{1, -1}}},
        {"turned then blocked", {"...", "A..", "..."}, {{true, 0, 3, 2, 0, 2, 1}}, {{2, 1}}},
        {"blocked mid-range", {"...", "A..", "..."}, {{true, 0, 3, 2, 0, 2, -1}}, {{2, 1}}},
        // A bar over columns 1 and 2 of row 1 and an L block around (1, 1): only a cell blocks it.
        {"passes an L's corner", {"AA.", "A..", "..."}, {{true, 1, 2, 2, 0, 2, -1}}, {{1, -1}}},
        {"blocked by an L's cell", {"A..", "AA.", "..."}, {{true, 1, 2, 2, 0, 2, -1}}, {{2, 1}}},
        {"lo equals hi", {"...", "...", "..."}, {{true, 0, 3, 1, 1, 1, 1}}, {{1, -1}}},
        {"first of two wins",
         {"...", "...", "..."},
         {{false, 0, 1, 0, 0, 2, 1}, {false, 0, 1, 2, 0, 2, -1}},
         {{1, 1}, {2, 1}}},
        {"wall blocks", {"...", "...", "..#"}, {{true, 0, 3, 1, 0, 2, 1}}, {{1, -1}}},
        {"step -128 turns without wrapping", {"..."}, {{false, 0, 1, 0, 0, 0, -128}}, {{0, 127}}},
    };
    for (const Case& c : cases) {
        Level level = levelFromPicture(c.rows);
        level.bars = c.bars;
        const Rules rules(level);
        GameState s = rules.initialState(false);
        rules.stepBars(s);
        for (std::size_t k = 0; k < c.after.size(); ++k) {
            EXPECT_EQ(s.bpos[k], c.after[k].first) << c.name << " bar " << k;
            EXPECT_EQ(s.bdir[k], c.after[k].second) << c.name << " bar " << k;
        }
    }
}

TEST(StepBars, SingleCellRangeFlipsItsStepEveryTime)
{
    Level level = levelFromPicture({"...", "...", "..."});
    level.bars = {{true, 0, 3, 1, 1, 1, 1}};
    const Rules rules(level);
    GameState s = rules.initialState(false);
    for (int step = 0; step < 4; ++step) {
        rules.stepBars(s);
        EXPECT_EQ(s.bpos[0], 1);
        EXPECT_EQ(s.bdir[0], step % 2 == 0 ? -1 : 1);
    }
}

TEST(StepGenerators, WaitsForFreeCellsAndReleasesDuringTheMove)
{
    // Block 1 is queued to appear at (0, 0), where A stands at the start.
    Level level = levelFromPicture({"A..", "..."});
    level.blocks.push_back(fixtures::block({{0, 0}}, 1, 0, 0));
    level.blocks[1].queued = true;
    level.gens = {{1}};
    const Rules rules(level);
    GameState s = rules.initialState();
    EXPECT_EQ(s.px[1], LANE_QUEUED);
    EXPECT_EQ(s.genNext[0], 0);
    rules.apply(s, {0, 2, 0});
    EXPECT_EQ(s.px[1], 0);
    EXPECT_EQ(s.py[1], 0);
    EXPECT_EQ(s.genNext[0], 1);
}

TEST(StepGenerators, SkipsEntriesWhoseBlockWasDestroyed)
{
    Level level = levelFromPicture({"...", "..."});
    for (int i = 0; i < 2; ++i) {
        level.blocks.push_back(fixtures::block({{0, 0}}, i, 1, 1));
        level.blocks.back().queued = true;
    }
    level.gens = {{0, 1}};
    const Rules rules(level);
    GameState s = rules.initialState(false);
    rules.removeBlock(s, 0); // a booster destroys the first queued block
    rules.stepGenerators(s);
    EXPECT_EQ(s.px[1], 1);
    EXPECT_EQ(s.genNext[0], 2);
}

TEST(Lift, PutsABlockDownOnFreeOrItsOwnCellsOnly)
{
    Level level = levelFromPicture({"AA.B", "....", "...."});
    level.bars = {{true, 0, 4, 2, 2, 2, 0}}; // covers row 2
    const Rules rules(level);
    const GameState start = rules.initialState();
    GameState s = start;
    EXPECT_TRUE(rules.lift(s, 0, 1, 0));
    EXPECT_EQ(s.px[0], 1);
    EXPECT_EQ(s.moves, 0);
    for (auto [x, y] : {std::pair{2, 0}, {0, 2}, {3, 1}}) {
        GameState t = start;
        EXPECT_FALSE(rules.lift(t, 0, x, y)) << x << "," << y;
        EXPECT_EQ(t, start);
    }
}

TEST(CanMove, FalseWhenEveryBlockIsFrozen)
{
    Level level = levelFromPicture({"A..", "..B"});
    const Rules free(level);
    EXPECT_TRUE(free.canMove(free.initialState()));
    level.blocks[0].frozen = level.blocks[1].frozen = true;
    const Rules frozen(level);
    EXPECT_FALSE(frozen.canMove(frozen.initialState()));
}

TEST(PathTo, RunsFromTheAnchorToTheTargetOneStepAtATime)
{
    const Rules rules(levelFromPicture({"A...", "###.", "...."}));
    const Reach r = reachOf(rules, rules.initialState(), 0);
    const auto path = rules.pathTo(r.parent, 2 * 4 + 0);
    ASSERT_EQ(path.size(), 9u);
    EXPECT_EQ(path.front(), (Cell{0, 0}));
    EXPECT_EQ(path.back(), (Cell{0, 2}));
    for (std::size_t k = 1; k < path.size(); ++k)
        EXPECT_EQ(std::abs(path[k].x - path[k - 1].x) + std::abs(path[k].y - path[k - 1].y), 1);
    EXPECT_TRUE(rules.pathTo(r.parent, -1).empty());
}
