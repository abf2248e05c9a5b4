// Small random levels for property tests, one kind of feature each, drawn from a printed seed.
#pragma once

#include "engine/level.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fixtures {

// Builds small valid-looking boards for property tests, with every choice drawn from one seeded
// generator. A call to make() clears the level, picks a size, then adds walls, blocks, doors and
// finally the feature of the chosen kind. Walls and blocks share a grid of taken cells, so they do
// not overlap. The order of the draws decides the level, so adding or moving one changes what a
// seed gives.
enum class LevelKind { plain, frozen, locks, bars, fuses, twins, fountains };

inline const char* kindName(LevelKind k)
{
    // Indexed by the enum's value, so the order must match LevelKind.
    static const char* names[] = {"plain", "frozen", "locks", "bars", "fuses", "twins", "fountains"};
    return names[static_cast<int>(k)];
}

class RandomLevel {
public:
    RandomLevel(LevelKind kind, std::uint64_t seed) : m_kind(kind), m_rng(seed) {}

    Level make()
    {
        // Only the level is reset; the generator runs on, so a second call draws a new level.
        m_level = Level{};
        m_level.width = pick(3, 4);
        m_level.height = pick(3, 4);
        m_used.assign(static_cast<std::size_t>(m_level.width * m_level.height), false);
        for (int k = pick(0, 2); k > 0; --k)
            addWall();
        const int blocks = pick(2, 3);
        for (int i = 0; i < blocks; ++i)
            addBlock(i);
        // Runs over the blocks asked for, so a colour gets its door even if its block found no
        // room.
        for (int c = 0; c < blocks; ++c)
            addDoor(c);
        // Must come after the blocks, because most features alter blocks already placed.
        addFeature();
        m_level.timeLimit = 60;
        return m_level;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    // Row by row: on a board 4 wide, (1, 2) is cell 9.
    std::size_t cell(std::int64_t x, std::int64_t y) const { return static_cast<std::size_t>(y * m_level.width + x); }

    void addWall()
    {
        const int x = pick(0, static_cast<int>(m_level.width) - 1), y = pick(0, static_cast<int>(m_level.height) - 1);
        // A repeated cell is dropped, so a level may get fewer walls than were drawn.
        if (!m_used[cell(x, y)]) {
            m_used[cell(x, y)] = true;
            m_level.walls.push_back({x, y});
        }
    }

    // A one-cell block or a domino, on free cells; gives up after a few tries.
    bool placeBlock(BlockDef& b, bool mark)
    {
        for (int tries = 0; tries < 20; ++tries) {
            const int shape = pick(0, 2);
            b.cells = shape == 0 ? std::vector<Cell>{{0, 0}} : shape == 1 ? std::vector<Cell>{{0, 0}, {1, 0}} : std::vector<Cell>{{0, 0}, {0, 1}};
            // Keeps the whole shape on the board: a flat domino on width 4 gets x from 0 to 2.
            b.x = pick(0, static_cast<int>(m_level.width - b.width()));
            b.y = pick(0, static_cast<int>(m_level.height - b.height()));
            bool free = true;
            for (const Cell& c : b.cells)
                free = free && !m_used[cell(b.x + c.x, b.y + c.y)];
            if (!free)
                continue;
            // With mark false this leaves the grid as it was, since these cells were just found
            // free.
            for (const Cell& c : b.cells)
                m_used[cell(b.x + c.x, b.y + c.y)] = mark;
            return true;
        }
        return false;
    }

    void addBlock(int i)
    {
        BlockDef b;
        b.color = i;
        if (placeBlock(b, true))
            m_level.blocks.push_back(b);
    }

    void addDoor(int color)
    {
        GateDef g;
        g.side = static_cast<Side>(pick(0, 3));
        const int span = static_cast<int>(isHorizontal(g.side) ? m_level.height : m_level.width);
        g.start = pick(0, span - 1);
        // Ends the door within its edge: span 4 and start 3 leave only length 1.
        g.length = pick(1, span - static_cast<int>(g.start));
        g.colors = {color};
        // One door in four gets a second colour, which may repeat its own or match no block.
        if (pick(0, 3) == 0)
            g.colors.push_back(pick(0, 2));
        m_level.gates.push_back(g);
    }

    void addFeature()
    {
        auto& blocks = m_level.blocks;
        const int n = static_cast<int>(blocks.size());
        switch (m_kind) {
        case LevelKind::plain: break;
        case LevelKind::frozen: blocks[static_cast<std::size_t>(pick(0, n - 1))].frozen = true; break;
        case LevelKind::locks:
            for (auto& b : blocks)
                if (pick(0, 1) == 1)
                    b.lock = static_cast<Axis>(pick(0, 1));
            break;
        case LevelKind::bars: {
            const bool horizontal = pick(0, 1) == 1;
            const int across = static_cast<int>(horizontal ? m_level.height : m_level.width);
            const int along = static_cast<int>(horizontal ? m_level.width : m_level.height);
            // Drawing hi from lo upwards keeps the range ordered; the two may be equal, leaving
            // the bar no room to move.
            const int lo = pick(0, across - 1), hi = pick(lo, across - 1);
            // Braces evaluate the draws left to right, so the sequence is fixed. The taken cells
            // are not consulted, so a bar may start over a wall or block.
            m_level.bars.push_back(BarDef{horizontal, pick(0, along - 1), 1, pick(lo, hi), lo, hi, pick(0, 1) ? 1 : -1});
            break;
        }
        case LevelKind::fuses:  // every block fused, so that the clock bounds an exhaustive search
            for (auto& b : blocks)
                b.fuse = pick(1, 6);
            break;
        case LevelKind::twins:
            blocks[0].twin = 1;
            // Two times in three the link is mutual, otherwise only block 0 names a twin.
            if (pick(0, 2) > 0)
                blocks[1].twin = 0;
            break;
        case LevelKind::fountains: {
            BlockDef q;
            q.color = pick(0, n - 1);
            // The queued block needs free cells but does not claim them; without any, the level
            // has no fountain.
            if (!placeBlock(q, false))
                break;
            q.queued = true;
            blocks.push_back(q);
            // The fountain refers to its block by index, here the last one, so the block must be
            // pushed first.
            m_level.gens.push_back({static_cast<std::int64_t>(blocks.size() - 1)});
            break;
        }
        }
    }

    LevelKind m_kind;
    std::mt19937_64 m_rng;
    Level m_level;
    std::vector<bool> m_used;
};

}  // namespace fixtures
