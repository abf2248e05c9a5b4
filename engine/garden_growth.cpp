// The garden's stages from the levels won.
#include "engine/garden_growth.h"

#include <algorithm>

// Divides the levels won into whole stages, capped at GARDEN_STAGES, and a remainder for the next
// one; negative counts become zero.
GardenGrowth gardenGrowth(std::int64_t levelsWon)
{
    levelsWon = std::max<std::int64_t>(0, levelsWon);
    GardenGrowth g;
    g.stage = int(std::min<std::int64_t>(levelsWon / LEVELS_PER_GARDEN_STAGE, GARDEN_STAGES));
    g.full = g.stage >= GARDEN_STAGES;
    g.lanterns = int(levelsWon % LEVELS_PER_GARDEN_STAGE);
    // A full garden has no next stage, so growth stays 0.
    g.growth = levelsWon >= std::int64_t(GARDEN_STAGES) * LEVELS_PER_GARDEN_STAGE
                   ? 0
                   : double(g.lanterns) / LEVELS_PER_GARDEN_STAGE;
    return g;
}
