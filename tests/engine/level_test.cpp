/*
 * Checks that a block is one cell larger than its largest offset on each axis, and that integers
 * outside an enum's raw values give nullopt.
 */
#include "engine/level.h"

#include <gtest/gtest.h>

TEST(BlockDef, SizeFollowsLargestOffset)
{
    BlockDef ell;
    ell.cells = {{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(ell.width(), 2);
    EXPECT_EQ(ell.height(), 2);

    // With no cells the size is one by one, not zero.
    BlockDef empty;
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 1);
}

TEST(Side, AcceptsOnlyTheFourRawValues)
{
    EXPECT_EQ(sideFromInt(0), Side::left);
    EXPECT_EQ(sideFromInt(3), Side::bottom);
    EXPECT_EQ(sideFromInt(4), std::nullopt);
    EXPECT_EQ(sideFromInt(-1), std::nullopt);
    EXPECT_EQ(axisFromInt(1), Axis::vertical);
    EXPECT_EQ(axisFromInt(2), std::nullopt);
}
