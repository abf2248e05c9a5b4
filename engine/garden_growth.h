// The lantern garden's growth: one stage for every LEVELS_PER_GARDEN_STAGE puzzle levels won, up to
// GARDEN_STAGES, and how far the stage in progress has come. The progress pays each stage's coins and
// the garden's picture draws its stages from this one rule.
#pragma once

#include <cstdint>

inline constexpr int LEVELS_PER_GARDEN_STAGE = 10;
inline constexpr int GARDEN_STAGES = 30;

struct GardenGrowth {
    int stage = 0;     // completed stages, 0..GARDEN_STAGES
    bool full = false; // every stage complete
    int lanterns = 0;  // levels won past the last whole stage: the lit lanterns of the picture's foot row
    double growth = 0; // 0..0.9: how far the stage in progress has come; 0 once the garden is full
};

// The garden of `levelsWon` levels won (a level counts once, whatever its stars); below zero counts as none.
GardenGrowth gardenGrowth(std::int64_t levelsWon);
