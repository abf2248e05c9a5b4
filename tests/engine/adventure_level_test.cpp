// The generated Adventure levels: the worked first level, the goal table, clamping and the board rules.
#include "engine/adventure_level.h"
#include "engine/endless_game.h"
#include "tests/engine/endless_test_support.h"

#include <gtest/gtest.h>

// Pins the generator's exact output, so a change in the order of its random draws shows up here.
// Gems are cell indexes counted row by row on the 8 by 8 board: 44 is row 5, column 4 (from zero),
// which holds a 6.
TEST(AdventureLevel, GeneratesTheFirstLevelCellForCell)
{
    const AdventureLevel level = AdventureLevel::generate(1);
    const EndlessGrid expected = fixture::board(
        {"....6...", "32344.32", "........", ".1......", "0643..32", "6..46212", "........", ".0......"});
    EXPECT_EQ(level.grid, expected);
    EXPECT_EQ(level.gems, (std::vector<int>{9, 10, 44}));
    EXPECT_EQ(level.seed, 0x1402F79D7F16DA87ull);
    EXPECT_EQ(level.kind, AdventureGoal::gems);
}

TEST(AdventureLevel, FollowsTheGoalTable)
{
    struct Row {
        int n;
        AdventureGoal kind;
        std::int64_t target, moves;
    };
    // The goal kinds take turns by level number, gems, lines, score, so the rows cover both ends
    // of the range and one level between.
    for (const Row& r : {Row{1, AdventureGoal::gems, 3, 10}, Row{2, AdventureGoal::lines, 4, 15},
                         Row{3, AdventureGoal::score, 146, 17}, Row{16, AdventureGoal::gems, 5, 14},
                         Row{28, AdventureGoal::gems, 7, 17}, Row{29, AdventureGoal::lines, 12, 31},
                         Row{30, AdventureGoal::score, 500, 32}}) {
        const AdventureLevel level = AdventureLevel::generate(r.n);
        EXPECT_EQ(level.number, r.n);
        EXPECT_EQ(level.kind, r.kind) << "level " << r.n;
        EXPECT_EQ(level.target, r.target) << "level " << r.n;
        EXPECT_EQ(level.moves, r.moves) << "level " << r.n;
    }
}

TEST(AdventureLevel, ClampsTheNumberIntoOneToThirty)
{
    EXPECT_EQ(AdventureLevel::generate(0), AdventureLevel::generate(1));
    // The extremes of the 64-bit range show that the number is clamped before any arithmetic could
    // overflow it.
    EXPECT_EQ(AdventureLevel::generate(std::numeric_limits<std::int64_t>::min()).number, 1);
    EXPECT_EQ(AdventureLevel::generate(31), AdventureLevel::generate(30));
    EXPECT_EQ(AdventureLevel::generate(std::numeric_limits<std::int64_t>::max()).number, 30);
}

TEST(AdventureLevel, EveryLevelKeepsTheBoardRules)
{
    for (int n = 1; n <= ADVENTURE_LEVELS; ++n) {
        const AdventureLevel level = AdventureLevel::generate(n);
        // No row or column may start out complete, before the player has placed anything.
        EXPECT_TRUE(EndlessGame::fullLines(level.grid).empty()) << "level " << n;
        EXPECT_EQ(level.seed & 1u, 1u) << "level " << n;
        if (level.kind == AdventureGoal::gems) {
            // The cast drops the fraction: level 1 gives 0 + 3 = 3 gems, level 16 gives 5 * 15 /
            // 29 = 2.59, so 2 + 3 = 5, and level 28 gives 4.66, so 7.
            const auto wanted = static_cast<std::size_t>(5.0 * (n - 1) / 29.0) + 3;
            EXPECT_EQ(level.gems.size(), wanted) << "level " << n;
            EXPECT_EQ(level.target, static_cast<std::int64_t>(wanted));
            EXPECT_TRUE(std::is_sorted(level.gems.begin(), level.gems.end()));
            // A gem sits on a filled cell, never on an empty one.
            for (int gem : level.gems)
                EXPECT_NE(level.grid[static_cast<std::size_t>(gem)], EMPTY_CELL) << "level " << n;
        } else {
            EXPECT_TRUE(level.gems.empty()) << "level " << n;
            EXPECT_EQ(EndlessGame::newAdventure(level).adv->totalGems, 0);
        }
    }
}

// Names match by exact case, and an unknown or empty name yields no goal instead of a default.
TEST(AdventureGoal, UsesTheThreeRawNames)
{
    EXPECT_EQ(goalName(AdventureGoal::lines), "lines");
    EXPECT_EQ(goalFromName("score"), AdventureGoal::score);
    EXPECT_EQ(goalFromName("gems"), AdventureGoal::gems);
    EXPECT_FALSE(goalFromName("Gems"));
    EXPECT_FALSE(goalFromName(""));
}
