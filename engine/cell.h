// A board coordinate, or an offset within a block's or piece's shape.
// Column x grows to the right, row y grows downward; (0, 0) is the top-left cell.
#pragma once

#include <compare>
#include <cstdint>

struct Cell {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend constexpr auto operator<=>(const Cell&, const Cell&) = default;
};
