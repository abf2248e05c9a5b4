// The puzzle's move limit, stars, swift finish and coins, at the edges of each rule.
#include "engine/level_score.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(PuzzleMoveLimit, GivesEachSkillItsRoomAndNeverWraps)
{
    constexpr std::int64_t HALF = std::numeric_limits<int>::max() / 2;
    const struct {
        std::int64_t par;
        int gentle, standard, expert;
    } cases[] = {
        {0, 5, 3, 1},    {-7, 5, 3, 1}, // a negative par counts as none
        {5, 10, 8, 6},                  // where the doubled par overtakes the fixed room
        {9, 18, 14, 10}, {std::int64_t{1} << 40, int(2 * HALF), int((3 * HALF + 1) / 2), int(HALF + 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(puzzleMoveLimit(c.par, Skill::gentle), c.gentle) << c.par;
        EXPECT_EQ(puzzleMoveLimit(c.par, Skill::standard), c.standard) << c.par;
        EXPECT_EQ(puzzleMoveLimit(c.par, Skill::expert), c.expert) << c.par;
    }
}

TEST(PuzzleWinStars, DropOneStarPerSlackBeyondPar)
{
    const struct {
        std::int64_t par, moves;
        int stars;
    } cases[] = {
        {0, 0, 3},  {0, 2, 2},  {0, 3, 1}, // no par: the two-move slack still holds
        {5, 4, 3},  {5, 7, 2},  {5, 8, 1}, // below par 6 the slack is two moves
        {6, 8, 2},  {6, 9, 1},             // from par 6 it is a third of par
        {9, 12, 2}, {9, 13, 1}, {30, 40, 2}, {30, 41, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(puzzleWinStars(c.par, c.moves), c.stars) << c.moves << " against par " << c.par;
}

TEST(IsSwiftFinish, NeedsATimedLevelWithHalfItsTimeLeft)
{
    const struct {
        std::int64_t limit;
        double remaining;
        bool swift;
    } cases[] = {{60, 30.0, true}, {60, 29.9, false}, {60, 60.0, true}, {0, 10.0, false}, {-5, 10.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isSwiftFinish(c.limit, c.remaining), c.swift) << c.remaining << " of " << c.limit;
}

TEST(PuzzleWinCoins, PayANewBestInFullAndARepeatATokenOrNothing)
{
    const struct {
        PuzzleWin win;
        int coins;
    } cases[] = {
        {{3, false, false, true}, 45}, {{1, false, true, true}, 35}, {{2, true, false, true}, 70},
        {{3, true, true, true}, 90},   {{3, false, true, false}, 5}, {{3, true, true, false}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(puzzleWinCoins(c.win), c.coins) << c.win.stars << " daily " << c.win.daily << " swift "
                                                  << c.win.swift << " best " << c.win.newBest;
}
