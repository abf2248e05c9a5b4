// The garden's one rule of stages, which both its coins and its picture follow.
#include "engine/garden_growth.h"

#include <gtest/gtest.h>

namespace {

// Ten wins make a stage: 25 wins give stage 2, five lanterns and growth 0.5. From 300 on the stage
// stays at 30 and growth at 0, while lanterns still follow the last digit.
TEST(GardenGrowth, StagesLanternsAndGrowthFollowTheLevelsWon)
{
    struct Case {
        std::int64_t won;
        int stage;
        bool full;
        int lanterns;
        double growth;
    };
    // A negative count acts as zero. 2^40 is 1099511627776, hence six lanterns.
    for (const Case& c : {Case{0, 0, false, 0, 0.0}, Case{9, 0, false, 9, 0.9}, Case{10, 1, false, 0, 0.0},
                          Case{25, 2, false, 5, 0.5}, Case{299, 29, false, 9, 0.9},
                          Case{300, 30, true, 0, 0.0}, Case{305, 30, true, 5, 0.0},
                          Case{-4, 0, false, 0, 0.0}, Case{std::int64_t{1} << 40, 30, true, 6, 0.0}}) {
        const GardenGrowth g = gardenGrowth(c.won);
        EXPECT_EQ(g.stage, c.stage) << c.won;
        EXPECT_EQ(g.full, c.full) << c.won;
        EXPECT_EQ(g.lanterns, c.lanterns) << c.won;
        EXPECT_NEAR(g.growth, c.growth, 1e-12) << c.won;
    }
}

} // namespace
