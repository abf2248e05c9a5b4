// Derived sizes and raw-value conversions of the level records.
#include "engine/level.h"

#include <algorithm>

std::optional<Side> sideFromInt(std::int64_t raw)
{
    // The test runs on the wide value, before the cast: narrowed to the enum's 8 bits, 256 would
    // pass as left.
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<Side>(raw);
}

std::optional<Axis> axisFromInt(std::int64_t raw)
{
    if (raw < 0 || raw > 1)
        return std::nullopt;
    return static_cast<Axis>(raw);
}

std::int64_t BlockDef::width() const
{
    // Starting from 0 gives a block without cells width 1; offsets 0 and 2 give 3.
    std::int64_t most = 0;
    for (const Cell& c : cells)
        most = std::max(most, c.x);
    return most + 1;
}

std::int64_t BlockDef::height() const
{
    std::int64_t most = 0;
    for (const Cell& c : cells)
        most = std::max(most, c.y);
    return most + 1;
}
