// Small builders for block-placing game fixtures: boards drawn as text rows and pieces drawn as shapes.
#pragma once

#include "engine/endless_game.h"

#include <array>

namespace fixture {

// Eight rows of eight characters: '.' is empty, a digit is that colour.
inline EndlessGrid board(const std::array<const char*, 8>& rows)
{
    EndlessGrid g = emptyGrid();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            if (c != '.')
                g[static_cast<std::size_t>(cellIndex(x, y))] = static_cast<std::int8_t>(c - '0');
        }
    return g;
}

// Rows joined by '/', '#' a cell: "#./##" is a small L.
inline EndlessPiece piece(const char* shape, std::int64_t color = 0)
{
    EndlessPiece p;
    p.color = color;
    std::int64_t x = 0, y = 0;
    for (const char* c = shape; *c; ++c) {
        if (*c == '/') {
            ++y;
            x = 0;
            continue;
        }
        if (*c == '#')
            p.addCell({x, y});
        ++x;
    }
    return p;
}

inline EndlessGame game(const std::array<const char*, 8>& rows, EndlessTray tray, std::uint64_t rng = 1)
{
    EndlessGame g;
    g.grid = board(rows);
    g.tray = tray;
    g.rng = rng;
    return g;
}

} // namespace fixture
