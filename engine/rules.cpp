// Building the rules of a level and the queries about a position: the start position, occupancy,
// doors, the solved and fuse tests, twins and bar cells. The move engine is in rules_moves.cpp.
#include "engine/rules.h"

#include "engine/level_limits.h"

#include <algorithm>
#include <limits>

namespace {

// Copies a level into per-block tables indexed by block number, prepares a wall layer and a table
// of door anchors, and answers questions about a position from them. A position holds only what
// changes: block and bar places, frozen bits and the clock. Shapes, colours, fuses and gates stay
// in the rules. Loops over a position stop at MAX_BLOCKS and MAX_BARS, the limits of its lanes,
// even if the level lists more.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Sets one bit per colour, so colours 1 and 3 give binary 1010. Values outside 0..15 are dropped,
// matching the range exitGate accepts.
std::uint16_t doorMask(const std::vector<std::int64_t>& colors)
{
    std::uint16_t mask = 0;
    for (std::int64_t c : colors) {
        if (c >= 0 && c <= 15)
            mask = static_cast<std::uint16_t>(mask | (1u << c));
    }
    return mask;
}

} // namespace

Rules::CellBox Rules::cellBox(const std::vector<Cell>& cells)
{
    CellBox box;
    if (cells.empty())
        return box;
    // Starts from a real cell, not from 0, so a shape whose cells all lie away from the origin
    // still gets a tight box.
    box = CellBox{cells.front().x, cells.front().y, cells.front().x, cells.front().y};
    for (const Cell& c : cells) {
        box.x0 = std::min(box.x0, c.x);
        box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x);
        box.y1 = std::max(box.y1, c.y);
    }
    return box;
}

// The sizes are read from m_level after the argument has been moved into it, so m_level must stay
// declared before them in the class. Negative sides count as 0 and give an empty grid.
Rules::Rules(Level level)
    : m_level(std::move(level)), m_w(static_cast<int>(m_level.width)), m_h(static_cast<int>(m_level.height)),
      m_n(static_cast<int>(m_level.blocks.size())), m_gridSize(std::max(0, m_w) * std::max(0, m_h))
{
    m_wall.assign(at(m_gridSize), false);
    for (const Cell& c : m_level.walls) {
        if (c.x >= 0 && c.x < m_w && c.y >= 0 && c.y < m_h)
            m_wall[at(static_cast<int>(c.y) * m_w + static_cast<int>(c.x))] = true;
    }
    for (const BlockDef& b : m_level.blocks) {
        m_cells.push_back(b.cells);
        m_box.push_back(cellBox(b.cells));
        m_bw.push_back(static_cast<int>(b.width()));
        m_bh.push_back(static_cast<int>(b.height()));
        m_color.push_back(b.color);
        m_lock.push_back(b.lock);
        // 0 stands for no fuse, and blownFuse skips it.
        m_fuse.push_back(b.fuse.value_or(0));
        // A twin outside the lanes of a position names no block (and must not alias one when narrowed).
        const bool namesBlock = b.twin && *b.twin >= 0 && *b.twin < MAX_BLOCKS;
        m_twin.push_back(namesBlock ? static_cast<int>(*b.twin) : -1);
        m_hasFuse = m_hasFuse || b.fuse.has_value();
        m_hasTwins = m_hasTwins || namesBlock;
    }
    for (const GateDef& g : m_level.gates)
        m_gates.push_back(Gate{g.side, g.start, g.length, doorMask(g.colors)});
    m_hasBars = !m_level.bars.empty();
    m_hasFountains = !m_level.gens.empty();
    m_baseOcc.assign(at(m_gridSize), OCC_FREE);
    for (int k = 0; k < m_gridSize; ++k) {
        if (m_wall[at(k)])
            m_baseOcc[at(k)] = OCC_WALL;
    }
    // Has to come last, because exitGate reads the cell, colour and gate tables filled above.
    precomputeExits();
}

// Door anchors of every block, so that settling and the solver look a door up instead of testing
// every cell against every gate, and skip blocks that can leave nowhere.
void Rules::precomputeExits()
{
    static_assert(LevelLimits::MAX_DOORS - 1 <= std::numeric_limits<std::int8_t>::max(),
                  "every door index of a checked level fits the exit table");
    // One run of m_gridSize entries per block, with -1 for no door. On a 5 by 6 board, block 2 at
    // (1, 3) is entry 2 * 30 + 3 * 5 + 1 = 76.
    m_exitAt.assign(at(m_n * m_gridSize), -1);
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                const auto g = exitGate(i, x, y);
                if (!g)
                    continue;
                m_exitAt[at(i * m_gridSize + y * m_w + x)] = static_cast<std::int8_t>(*g);
                m_blocksWithDoorAnchor |= 1u << i;
                // The scan also covers anchors where the block's box would stick out to the right
                // or below. Those count for m_blocksWithDoorAnchor but not for m_exitingBlocks.
                if (x <= m_w - m_bw[at(i)] && y <= m_h - m_bh[at(i)])
                    m_exitingBlocks |= 1u << i;
            }
        }
    }
}

bool Rules::isWall(int x, int y) const
{
    // A cell off the board is reported as no wall, so a caller that cares about the edge must test
    // it separately.
    return x >= 0 && x < m_w && y >= 0 && y < m_h && m_wall[at(y * m_w + x)];
}

GameState Rules::initialState(bool settle) const
{
    GameState s;
    // Lanes without a block keep this value, the same one that marks a block as gone.
    s.px.fill(LANE_LEFT);
    s.py.fill(LANE_LEFT);
    for (std::size_t k = 0; k < m_level.bars.size() && k < MAX_BARS; ++k) {
        s.bpos[k] = static_cast<std::int8_t>(m_level.bars[k].pos);
        s.bdir[k] = static_cast<std::int8_t>(m_level.bars[k].dir);
    }
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        const BlockDef& b = m_level.blocks[at(i)];
        if (b.queued) {
            s.px[at(i)] = LANE_QUEUED;
            s.py[at(i)] = LANE_QUEUED;
            // Skips the frozen bit below too, so a queued block starts without it even if the
            // level marks it frozen.
            continue;
        }
        s.px[at(i)] = static_cast<std::int8_t>(b.x);
        s.py[at(i)] = static_cast<std::int8_t>(b.y);
        if (b.frozen)
            s.frozen = static_cast<std::uint16_t>(s.frozen | (1u << i));
    }
    if (settle)
        settleFresh(s);
    return s;
}

OccupancyGrid Rules::occupancy(const GameState& s, bool withBars) const
{
    OccupancyGrid grid;
    occupancy(s, withBars, grid);
    return grid;
}

void Rules::occupancy(const GameState& s, bool withBars, OccupancyGrid& out) const
{
    // Overwrites whatever the caller's grid held, which lets one grid be reused. Layers follow in
    // order: bars replace walls, and blocks replace both.
    out = m_baseOcc;
    if (withBars) {
        for (std::size_t k = 0; k < m_level.bars.size() && k < MAX_BARS; ++k) {
            const BarDef& bar = m_level.bars[k];
            for (std::int64_t j = 0; j < bar.length; ++j) {
                // For a horizontal bar, fixed is the first column and bpos the row: fixed 2,
                // length 3 and bpos 4 cover (2, 4), (3, 4) and (4, 4). A vertical bar swaps the
                // roles.
                const std::int64_t x = bar.horizontal ? bar.fixed + j : s.bpos[k];
                const std::int64_t y = bar.horizontal ? s.bpos[k] : bar.fixed + j;
                if (x >= 0 && x < m_w && y >= 0 && y < m_h)
                    out[at(static_cast<int>(y) * m_w + static_cast<int>(x))] = OCC_BAR;
            }
        }
    }
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        if (s.px[at(i)] < 0)
            continue;
        for (const Cell& c : m_cells[at(i)]) {
            const auto x = s.px[at(i)] + c.x;
            const auto y = s.py[at(i)] + c.y;
            if (x >= 0 && x < m_w && y >= 0 && y < m_h)
                out[at(static_cast<int>(y) * m_w + static_cast<int>(x))] = static_cast<std::int8_t>(i);
        }
    }
}

// Finds the first gate in level order that takes the block's colour, spans all its cells and has
// at least one of them on its edge. Walls and other blocks are not considered.
std::optional<int> Rules::exitGate(int i, std::int64_t x, std::int64_t y) const
{
    if (i < 0 || i >= m_n)
        return std::nullopt;
    const std::int64_t c = m_color[at(i)];
    if (c < 0 || c > 15 || m_cells[at(i)].empty())
        return std::nullopt;
    for (std::size_t g = 0; g < m_gates.size(); ++g) {
        const Gate& gate = m_gates[g];
        if (((gate.mask >> c) & 1u) == 0)
            continue;
        const bool across = isHorizontal(gate.side); // left/right doors span rows
        bool inside = true;
        bool onEdge = false;
        for (const Cell& cell : m_cells[at(i)]) {
            const std::int64_t cx = x + cell.x;
            const std::int64_t cy = y + cell.y;
            const std::int64_t span = across ? cy : cx;
            // A left door with start 2 and length 3 covers rows 2 to 4. A block two cells high
            // passes at y = 3, but at y = 4 its lower cell is in row 5 and fails.
            if (span < gate.start || span >= gate.start + gate.length)
                inside = false;
            switch (gate.side) {
            case Side::left:
                onEdge = onEdge || cx == 0;
                break;
            case Side::right:
                onEdge = onEdge || cx == m_w - 1;
                break;
            case Side::top:
                onEdge = onEdge || cy == 0;
                break;
            case Side::bottom:
                onEdge = onEdge || cy == m_h - 1;
                break;
            }
        }
        if (inside && onEdge)
            return static_cast<int>(g);
    }
    return std::nullopt;
}

bool Rules::isSolved(const GameState& s) const
{
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        // Only blocks that have left count, so one still queued keeps the level unsolved. A level
        // without blocks is solved from the start.
        if (s.px[at(i)] != LANE_LEFT)
            return false;
    }
    return true;
}

std::optional<int> Rules::blownFuse(const GameState& s) const
{
    if (!m_hasFuse)
        return std::nullopt;
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        const std::int64_t f = m_fuse[at(i)];
        // A fuse of 5 blows as soon as the clock reads 5, unless its block has already left. If
        // several have blown, the lowest block index is reported.
        if (f > 0 && s.px[at(i)] != LANE_LEFT && s.clock >= f)
            return i;
    }
    return std::nullopt;
}

// The position p is passed in, so cells can be computed for a place the bar is not at yet. Unlike
// in occupancy, cells off the board are kept, and k must be a valid bar index.
std::vector<Cell> Rules::barCells(int k, std::int64_t p) const
{
    std::vector<Cell> out;
    const BarDef& bar = m_level.bars[at(k)];
    for (std::int64_t j = 0; j < bar.length; ++j)
        out.push_back(bar.horizontal ? Cell{bar.fixed + j, p} : Cell{p, bar.fixed + j});
    return out;
}
