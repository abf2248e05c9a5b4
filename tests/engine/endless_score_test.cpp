// The block game's Adventure stars and coins and an Endless run's coins, at the edges of each rule.
#include "engine/adventure_level.h"
#include "engine/endless_score.h"

#include <gtest/gtest.h>

TEST(AdventureWinStars, FollowTheShareOfTheMoveLimitUsed)
{
    const struct {
        std::int64_t moves, limit;
        int stars;
    } cases[] = {
        {3, 7, 3},
        {4, 7, 2},
        {5, 7, 2},
        {6, 7, 1},                               // shares that fall between whole moves
        {MAX_STORED_COUNT, MAX_STORED_COUNT, 1}, // the largest stored counters do not overflow
        {MAX_STORED_COUNT / 2, MAX_STORED_COUNT, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adventureWinStars(c.moves, c.limit), c.stars) << c.moves << " of " << c.limit;
}

TEST(AdventureWinCoins, PayTheFirstWinWithABonusAndLaterOnesForNewStarsOnly)
{
    const struct {
        std::int64_t held, won, coins;
    } cases[] = {{0, 1, 50}, {0, 3, 70}, {1, 3, 20}, {2, 2, 0}, {3, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(adventureWinCoins(c.held, c.won), c.coins) << c.held << " then " << c.won;
}

TEST(EndlessRunCoins, PayOnePerHundredPointsUpToTheCap)
{
    const struct {
        std::int64_t score, coins;
    } cases[] = {
        {-500, 0}, {99, 0}, {100, 1}, {8099, ENDLESS_COIN_CAP}, {MAX_STORED_COUNT, ENDLESS_COIN_CAP}};
    for (const auto& c : cases)
        EXPECT_EQ(endlessRunCoins(c.score), c.coins) << c.score;
}
