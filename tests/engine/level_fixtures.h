// Small levels drawn as ASCII pictures, for tests: '.' floor, '#' wall, letters 'A'..'P' blocks 0..15
// (a letter's cells form one block, anchored at their top-left corner, with colour = block index).
// Set locks, fuses, twins, frozen flags and the rest on the returned Level afterwards.
#pragma once

#include "engine/level.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace fixtures {

inline GateDef door(Side side, std::int64_t start, std::int64_t length, std::vector<std::int64_t> colors)
{
    return GateDef{side, start, length, std::move(colors)};
}

inline Level levelFromPicture(const std::vector<std::string_view>& rows, std::vector<GateDef> gates = {})
{
    Level level;
    level.height = static_cast<std::int64_t>(rows.size());
    std::vector<std::vector<Cell>> cellsOf(16);
    std::int64_t y = 0;
    for (std::string_view row : rows) {
        level.width = std::max<std::int64_t>(level.width, static_cast<std::int64_t>(row.size()));
        for (std::int64_t x = 0; x < static_cast<std::int64_t>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '#')
                level.walls.push_back({x, y});
            else if (c >= 'A' && c <= 'P')
                cellsOf[static_cast<std::size_t>(c - 'A')].push_back({x, y});
        }
        ++y;
    }
    for (std::size_t i = 0; i < cellsOf.size(); ++i) {
        if (cellsOf[i].empty())
            break;
        BlockDef b;
        b.color = static_cast<std::int64_t>(i);
        b.x = cellsOf[i].front().x;
        b.y = cellsOf[i].front().y;
        for (const Cell& c : cellsOf[i]) {
            b.x = std::min(b.x, c.x);
            b.y = std::min(b.y, c.y);
        }
        for (const Cell& c : cellsOf[i])
            b.cells.push_back({c.x - b.x, c.y - b.y});
        level.blocks.push_back(b);
    }
    level.gates = std::move(gates);
    level.timeLimit = 60;
    return level;
}

// A block added by hand (queued blocks, blocks with cells the picture cannot show).
inline BlockDef block(std::vector<Cell> cells, std::int64_t color, std::int64_t x, std::int64_t y)
{
    BlockDef b;
    b.cells = std::move(cells);
    b.color = color;
    b.x = x;
    b.y = y;
    return b;
}

// Single-cell blocks spread over an open square board without doors: every block slides almost
// anywhere, so each expansion of a search stores about blocks * side * side positions, in more words
// the larger the board.
inline Level openBoard(std::int64_t side, std::int64_t blocks)
{
    Level level;
    level.width = side;
    level.height = side;
    for (std::int64_t k = 0; k < blocks; ++k)
        level.blocks.push_back(block({{0, 0}}, k, (k % 4) * side / 4, (k / 4) * side / 4));
    return level;
}

// The same level on a larger board whose extra cells are walls.
inline Level walledIn(Level level, std::int64_t width, std::int64_t height)
{
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            if (x >= level.width || y >= level.height)
                level.walls.push_back({x, y});
        }
    }
    level.width = width;
    level.height = height;
    return level;
}

} // namespace fixtures
