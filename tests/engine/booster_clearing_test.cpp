// The boosters' changes of position: what each takes, thawing and doors after a smash, a colour cleared
// from the board and the fountains, the UFO's clamped put-down, and, over random levels, that a use
// is never a move and leaves exactly the blocks that went.
#include "engine/booster_clearing.h"
#include "tests/engine/booster_levels.h"
#include "tests/engine/random_levels.h"

#include <gtest/gtest.h>

using namespace fixtures;

TEST(BoosterClearing, OnlyTheHammerTakesAFrozenBlock)
{
    const Rules rules(frozenAtDoor());
    const GameState start = rules.initialState();
    for (const Booster b : {Booster::hammer, Booster::rocket, Booster::ufo}) {
        EXPECT_TRUE(boosterTakes(b, start, 0)) << int(b);
        EXPECT_EQ(boosterTakes(b, start, 1), b == Booster::hammer) << int(b);
    }
}

TEST(BoosterClearing, TheHammerThawsANeighbourThatThenLeavesThroughItsDoor)
{
    const Rules rules(frozenAtDoor());
    const GameState start = rules.initialState();
    const GameState smashed = hammerBlock(rules, start, 0);
    EXPECT_EQ(blocksThatLeft(rules, start, smashed), (std::vector<int>{0, 1}));
    EXPECT_EQ(smashed.frozen, 0);

    const GameState frozenSmashed = hammerBlock(rules, start, 1);
    EXPECT_EQ(blocksThatLeft(rules, start, frozenSmashed), std::vector<int>{1});
    EXPECT_EQ(frozenSmashed.px[0], 2);
}

TEST(BoosterClearing, TheRocketEmptiesAColourFromTheBoardAndTheFountainQueue)
{
    const Rules rules(fountainLevel());
    const GameState start = rules.initialState();
    ASSERT_EQ(start.px[2], 2); // the fountain's first block is out
    const GameState after = rocketColour(rules, start, 0);
    EXPECT_EQ(after.px[3], LANE_LEFT);                                        // taken from the queue
    EXPECT_EQ(after.px[4], 2);                                                // the next colour comes out
    EXPECT_EQ(after.px[1], 3);                                                // another colour stays
    EXPECT_EQ(blocksThatLeft(rules, start, after), (std::vector<int>{0, 2})); // the queued one never stood
}

TEST(BoosterClearing, TheUfoPutsABlockDownClampedOntoTheBoardOrNotAtAll)
{
    Level level = levelFromPicture({"AA..B", "..#..", "....."});
    level.blocks[1].frozen = true;
    const Rules rules(level);
    const GameState start = rules.initialState();
    const struct {
        const char* name;
        int block, x, y;
        std::optional<std::pair<int, int>> at;
    } cases[] = {
        {"inside", 0, 0, 2, std::pair{0, 2}},
        {"past the right edge", 0, 4, 2, std::pair{3, 2}},
        {"above and left of the board", 0, -4, -7, std::pair{0, 0}},
        {"onto the wall", 0, 2, 1, std::nullopt},
        {"onto another block", 0, 3, 0, std::nullopt},
        {"a frozen block", 1, 0, 2, std::nullopt},
        {"no such block", 7, 0, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto next = ufoPutDown(rules, start, c.block, c.x, c.y);
        ASSERT_EQ(next.has_value(), c.at.has_value()) << c.name;
        if (!next)
            continue;
        EXPECT_EQ(next->px[0], c.at->first) << c.name;
        EXPECT_EQ(next->py[0], c.at->second) << c.name;
        EXPECT_EQ(next->moves, 0) << c.name;
    }
}

TEST(BoosterClearing, ABlockThatIsNotThereLeavesThePositionAsItWas)
{
    const Rules rules(frozenAtDoor());
    const GameState start = rules.initialState();
    for (const int b : {-1, 3, MAX_BLOCKS}) {
        EXPECT_EQ(hammerBlock(rules, start, b), start) << b;
        EXPECT_EQ(rocketColour(rules, start, b), start) << b;
    }
}

// Over random levels of every kind: a use keeps the move count, the fuse clock and the bars; the
// hammered block, or every block of the rocket's colour, is gone; no block comes back; and the blocks
// reported as left are exactly those that stood on the board and are gone.
TEST(BoosterClearing, AUseIsNeverAMoveAndReportsExactlyTheBlocksThatWent)
{
    int uses = 0;
    for (int kind = 0; kind <= static_cast<int>(LevelKind::fountains); ++kind) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const Level level = RandomLevel(static_cast<LevelKind>(kind), seed).make();
            const Rules rules(level);
            GameState start = rules.initialState();
            start.moves = 3;
            for (int b = 0; b < rules.blockCount(); ++b) {
                if (!start.onBoard(b))
                    continue;
                const std::string where = std::string(kindName(LevelKind(kind))) + " seed " +
                                          std::to_string(seed) + " block " + std::to_string(b);
                for (const bool rocket : {false, true}) {
                    ++uses;
                    const GameState after =
                        rocket ? rocketColour(rules, start, b) : hammerBlock(rules, start, b);
                    EXPECT_EQ(after.moves, start.moves) << where;
                    EXPECT_EQ(after.clock, start.clock) << where;
                    EXPECT_EQ(after.bpos, start.bpos) << where;
                    std::vector<int> gone;
                    for (int i = 0; i < rules.blockCount(); ++i) {
                        const auto k = static_cast<std::size_t>(i);
                        if (start.px[k] == LANE_LEFT) {
                            EXPECT_EQ(after.px[k], LANE_LEFT) << where << " back: " << i;
                        }
                        if (start.px[k] >= 0 && after.px[k] == LANE_LEFT)
                            gone.push_back(i);
                        if (rocket && rules.color(i) == rules.color(b)) {
                            EXPECT_EQ(after.px[k], LANE_LEFT) << where << " kept: " << i;
                        }
                    }
                    EXPECT_EQ(after.px[static_cast<std::size_t>(b)], LANE_LEFT) << where;
                    EXPECT_EQ(blocksThatLeft(rules, start, after), gone) << where;
                }
            }
        }
    }
    EXPECT_GT(uses, 1000); // the levels put blocks on their boards
}
