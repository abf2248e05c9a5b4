// The position value and the rules' queries: start position, doors, solved, fuses, twins, occupancy.
#include "engine/game_state.h"
#include "engine/rules.h"
#include "tests/engine/level_fixtures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using fixtures::door;
using fixtures::levelFromPicture;

TEST(GameState, StartFillsUnusedLanesAndQueuesWithoutFrost)
{
    Level level = levelFromPicture({"A.B", "..C"});
    level.blocks[2].queued = true;
    level.blocks[2].frozen = true;
    level.blocks[1].frozen = true;
    const Rules rules(level);
    const GameState s = rules.initialState(false);
    EXPECT_EQ(s.px[0], 0);
    EXPECT_EQ(s.px[1], 2);
    EXPECT_EQ(s.px[2], LANE_QUEUED);
    EXPECT_EQ(s.py[2], LANE_QUEUED);
    EXPECT_EQ(s.frozen, 0b010);
    for (int i = 3; i < MAX_BLOCKS; ++i) {
        EXPECT_EQ(s.px[static_cast<std::size_t>(i)], LANE_LEFT);
        EXPECT_EQ(s.py[static_cast<std::size_t>(i)], LANE_LEFT);
    }
    EXPECT_FALSE(s.isFrozen(20));
    EXPECT_FALSE(s.isFrozen(-1));
}

TEST(GameState, EqualityAndHashLeaveTheMoveCountOut)
{
    const Rules rules(levelFromPicture({"A.", ".."}));
    GameState a = rules.initialState();
    GameState b = a;
    b.moves = 7;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<GameState>{}(a), std::hash<GameState>{}(b));
    b.py[15] = 3;
    EXPECT_NE(a, b);
}

TEST(Move, JsonFormRoundTripsAndRejectsBadRecords)
{
    const Move m{3, -1, 7};
    EXPECT_EQ(toJson(m), nlohmann::json::parse(R"({"block":3,"x":-1,"y":7})"));
    EXPECT_EQ(moveFromJson(toJson(m)), m);
    for (const char* bad : {R"({"block":1,"x":2})", R"({"block":"1","x":2,"y":3})", R"([1,2,3])",
                            R"({"block":1,"x":2,"y":4294967296})", R"({"block":1.5,"x":2,"y":3})"})
        EXPECT_EQ(moveFromJson(nlohmann::json::parse(bad)), std::nullopt) << bad;
}

TEST(Rules, DoorMaskKeepsOnlyColoursBelowSixteen)
{
    Level level = levelFromPicture({"A..", "..."}, {door(Side::left, 0, 2, {2, 20})});
    level.blocks[0].color = 20;
    const Rules rules(level);
    EXPECT_EQ(rules.gates()[0].mask, 1u << 2);
    EXPECT_EQ(rules.exitGate(0, 0, 0), std::nullopt);
    EXPECT_FALSE(rules.canEverExit(0));
}

TEST(Rules, ExitGateNeedsTheWholeBlockInsideTheSpanAndOnTheEdge)
{
    // Block 0: two cells side by side; block 1: two cells stacked; both colour 0 via the door list.
    Level level = levelFromPicture({"....", "....", "....", "AA..", "....", "...."},
                                   {door(Side::left, 3, 1, {0, 1}), door(Side::right, 0, 6, {1})});
    level.blocks.push_back(fixtures::block({{0, 0}, {0, 1}}, 1, 2, 0));
    const Rules rules(level);
    struct Case {
        int block;
        int x;
        int y;
        std::optional<int> gate;
    };
    const Case cases[] = {
        {0, 0, 3, 0},            // flush with the left door
        {0, 0, 2, std::nullopt}, // row outside the span
        {0, 1, 3, std::nullopt}, // inside the span but off the edge
        {1, 0, 3, std::nullopt}, // rows 3 and 4: row 4 is outside the one-row span
        {1, 3, 1, 1},            // the right door lets colour 1 through anywhere on its edge
        {1, 2, 1, std::nullopt}, // inside the right door's span, not touching column W-1
        {1, 0, 2, std::nullopt}, // two-row block against a one-row left door
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.exitGate(c.block, c.x, c.y), c.gate) << c.block << " at " << c.x << "," << c.y;
}

TEST(Rules, FirstListedDoorWinsWhenTwoFit)
{
    const Rules rules(
        levelFromPicture({"A.", ".."}, {door(Side::top, 0, 2, {0}), door(Side::left, 0, 2, {0})}));
    EXPECT_EQ(rules.exitGate(0, 0, 0), 0);
}

TEST(Rules, TheLastDoorALevelMayHaveIsNamedRight)
{
    // 127 doors no block fits come first; the real one is the last index the exit table holds.
    std::vector<GateDef> doors(127, door(Side::top, 0, 2, {5}));
    doors.push_back(door(Side::left, 0, 1, {0}));
    const Rules rules(levelFromPicture({"A.", ".."}, doors));
    EXPECT_EQ(rules.exitGate(0, 0, 0), 127);
    EXPECT_EQ(rules.exitGateAt(0, 0), 127);
    EXPECT_TRUE(rules.canEverExit(0));
}

TEST(Rules, SolvedOnlyWhenEveryBlockHasLeft)
{
    Level level = levelFromPicture({"AB", ".."});
    level.blocks[1].queued = true;
    const Rules rules(level);
    GameState s = rules.initialState(false);
    s.px[0] = LANE_LEFT;
    EXPECT_FALSE(rules.isSolved(s)); // block 1 still waits in a fountain
    s.px[1] = LANE_LEFT;
    EXPECT_TRUE(rules.isSolved(s));
    EXPECT_TRUE(Rules(levelFromPicture({".."})).isSolved(Rules(levelFromPicture({".."})).initialState()));
}

TEST(Rules, FuseBlowsAtItsValueWhileTheBlockIsNotGone)
{
    Level level = levelFromPicture({"AB", ".."});
    level.blocks[0].fuse = 2;
    level.blocks[0].queued = true;
    level.blocks[1].fuse = 0;
    const Rules rules(level);
    GameState s = rules.initialState(false);
    s.clock = 1;
    EXPECT_EQ(rules.blownFuse(s), std::nullopt);
    s.clock = 2;
    EXPECT_EQ(rules.blownFuse(s), 0); // queued counts as not gone
    s.px[0] = LANE_LEFT;
    s.clock = 30000;
    EXPECT_EQ(rules.blownFuse(s), std::nullopt); // a fuse of 0 never blows
    EXPECT_TRUE(rules.hasFuse());
    EXPECT_FALSE(Rules(levelFromPicture({"A."})).hasFuse());
}

TEST(Rules, ActiveTwinNeedsAPartnerOnTheBoardAndThawed)
{
    Level level = levelFromPicture({"A.B.C"});
    level.blocks[0].twin = 1;
    level.blocks[1].twin = 0;
    level.blocks[2].twin = 0; // one-sided: only block 2 moves block 0
    const Rules rules(level);
    GameState s = rules.initialState(false);
    EXPECT_EQ(rules.activeTwin(0, s), 1);
    EXPECT_EQ(rules.activeTwin(1, s), 0);
    EXPECT_EQ(rules.activeTwin(2, s), 0);
    s.frozen = 0b010;
    EXPECT_EQ(rules.activeTwin(0, s), std::nullopt);
    EXPECT_EQ(rules.activeTwin(1, s), 0); // its own frost is not part of the test
    s.frozen = 0;
    s.px[1] = LANE_LEFT;
    EXPECT_EQ(rules.activeTwin(0, s), std::nullopt);
}

TEST(Rules, OccupancyLayersWallsBarsAndBlocks)
{
    Level level = levelFromPicture({"#A.", "..."});
    level.bars.push_back(BarDef{true, 0, 3, 0, 0, 1, 1}); // covers row 0
    const Rules rules(level);
    const GameState s = rules.initialState(false);
    EXPECT_EQ(rules.occupancy(s, true), (OccupancyGrid{OCC_BAR, 0, OCC_BAR, OCC_FREE, OCC_FREE, OCC_FREE}));
    EXPECT_EQ(rules.occupancy(s, false),
              (OccupancyGrid{OCC_WALL, 0, OCC_FREE, OCC_FREE, OCC_FREE, OCC_FREE}));
    EXPECT_EQ(rules.barCells(0, 1), (std::vector<Cell>{{0, 1}, {1, 1}, {2, 1}}));
}
