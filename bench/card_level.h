// The small level the card benchmarks play: one block beside its door, won in a single move.
#pragma once

#include "tests/engine/level_fixtures.h"

// A 6 × 6 level of one block beside its door.
inline Level cardLevel()
{
    Level level = fixtures::levelFromPicture({"A.....", "......", "......", "......", "......", "......"},
                                             {fixtures::door(Side::right, 0, 1, {0})});
    level.par = 1;
    return level;
}
