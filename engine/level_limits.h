// The bounds a level must keep for the rules engine to hold it: the game state has fixed lanes of
// signed 8-bit coordinates, so anything beyond them would be cut short or written out of bounds.
#pragma once

#include <cstdint>

struct LevelLimits {
    static constexpr std::int64_t MAX_BLOCKS = 16;
    static constexpr std::int64_t MAX_BARS = 4;
    static constexpr std::int64_t MAX_FOUNTAINS = 4;
    static constexpr std::int64_t MIN_COORD = -128; // the range of a signed 8-bit lane
    static constexpr std::int64_t MAX_COORD = 127;
    static constexpr std::int64_t MAX_COLOR = 65535;
    // The rules keep a door's index in a signed 8-bit table entry (-1: no door).
    static constexpr std::int64_t MAX_DOORS = 128;
    // Far above any level's optimum; keeps the move limits derived from par well inside int.
    static constexpr std::int64_t MAX_PAR = 9999;
};
