// The move engine of Rules: where a block can slide, making a move, and settling the board after it
// (doors, thawing, bars, fountains). Every operation reads Rules only and changes the caller's state.
#include "engine/rules.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

struct Step {
    int dx;
    int dy;
};
// The order in which a block tries its neighbours: left, right, up, down.
constexpr Step STEPS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool barCovers(const BarDef& bar, int p, std::int64_t x, std::int64_t y)
{
    if (bar.horizontal)
        return y == p && x >= bar.fixed && x < bar.fixed + bar.length;
    return x == p && y >= bar.fixed && y < bar.fixed + bar.length;
}

bool stepAllowed(std::optional<Axis> lock, const Step& d)
{
    if (!lock)
        return true;
    return *lock == Axis::horizontal ? d.dy == 0 : d.dx == 0;
}

} // namespace

bool Rules::blockFits(const OccupancyGrid& grid, int i, int nx, int ny, std::int8_t alsoFree) const
{
    for (const Cell& c : m_cells[at(i)]) {
        const auto x = nx + c.x;
        const auto y = ny + c.y;
        if (x < 0 || x >= m_w || y < 0 || y >= m_h)
            return false;
        const std::int8_t code = grid[at(static_cast<int>(y) * m_w + static_cast<int>(x))];
        if (code != OCC_FREE && code != i && code != alsoFree)
            return false;
    }
    return true;
}

// The twin's side of one step of block i from anchor `from` to (nx, ny): the mirrored target must fit,
// the two must not land on a shared cell, and they must not pass through each other on the way.
bool Rules::fitsTwinStep(const GameState& s, const OccupancyGrid& grid, int i, int j, int from, int nx,
                         int ny) const
{
    const int px = s.px[at(i)], py = s.py[at(i)];
    const int tx = s.px[at(j)], ty = s.py[at(j)];
    const int fromX = from % m_w, fromY = from / m_w;
    const int tcx = tx - (fromX - px), tcy = ty + (fromY - py);
    const int tnx = tx - (nx - px), tny = ty + (ny - py);
    if (tnx < 0 || tnx > m_w - m_bw[at(j)] || tny < 0 || tny > m_h - m_bh[at(j)])
        return false;
    if (!blockFits(grid, j, tnx, tny, static_cast<std::int8_t>(i)))
        return false;
    for (const Cell& a : m_cells[at(i)]) {
        for (const Cell& b : m_cells[at(j)]) {
            if (nx + a.x == tnx + b.x && ny + a.y == tny + b.y)
                return false;
            // Step midpoints, doubled so they stay whole: closer than one cell on both axes means
            // the two cells would pass through each other.
            const auto mx = (2 * a.x + fromX + nx) - (2 * b.x + tcx + tnx);
            const auto my = (2 * a.y + fromY + ny) - (2 * b.y + tcy + tny);
            if (std::llabs(mx) <= 1 && std::llabs(my) <= 1)
                return false;
        }
    }
    return true;
}

Reach Rules::reachable(const GameState& s, const OccupancyGrid& grid, int i) const
{
    Reach out;
    reachable(s, grid, i, out);
    return out;
}

void Rules::reachable(const GameState& s, const OccupancyGrid& grid, int i, Reach& out) const
{
    out.parent.assign(at(m_gridSize), Reach::NOT_REACHED);
    out.destinations.clear();
    out.exits.clear();
    out.start = -1;
    if (i < 0 || i >= m_n || i >= MAX_BLOCKS)
        return;
    const int px = s.px[at(i)], py = s.py[at(i)];
    out.start = py * m_w + px;
    if (px < 0 || s.isFrozen(i))
        return;
    out.parent[at(out.start)] = Reach::START;
    const int maxX = m_w - m_bw[at(i)], maxY = m_h - m_bh[at(i)];
    const auto twin = activeTwin(i, s);
    const std::int8_t twinCode = twin ? static_cast<std::int8_t>(*twin) : OCC_NONE;
    // The queue is the start followed by the destinations, which are appended in the order reached.
    for (std::size_t q = 0;; ++q) {
        if (q > out.destinations.size())
            break;
        const int from = q == 0 ? out.start : out.destinations[q - 1];
        const int fromX = from % m_w, fromY = from / m_w;
        for (const Step& d : STEPS) {
            if (!stepAllowed(m_lock[at(i)], d))
                continue;
            const int nx = fromX + d.dx, ny = fromY + d.dy;
            if (nx < 0 || nx > maxX || ny < 0 || ny > maxY)
                continue;
            const int to = ny * m_w + nx;
            if (out.parent[at(to)] != Reach::NOT_REACHED || !blockFits(grid, i, nx, ny, twinCode))
                continue;
            if (twin && !fitsTwinStep(s, grid, i, *twin, from, nx, ny))
                continue;
            out.parent[at(to)] = from;
            const int gate = exitGateAt(i, to);
            if (gate >= 0)
                out.exits.push_back({to, gate});
            else
                out.destinations.push_back(to);
        }
    }
}

std::vector<Cell> Rules::pathTo(const std::vector<std::int32_t>& parent, int index) const
{
    std::vector<Cell> path;
    if (index < 0 || m_w <= 0)
        return path;
    for (int k = index; k >= 0 && at(k) < parent.size() && path.size() <= parent.size(); k = parent[at(k)])
        path.push_back(Cell{k % m_w, k / m_w});
    std::reverse(path.begin(), path.end());
    return path;
}

void Rules::apply(GameState& s, const Move& move) const
{
    apply(s, move, m_blocksWithDoorAnchor);
}

std::uint32_t Rules::blocksAtDoors(const GameState& s) const
{
    std::uint32_t out = 0;
    for (std::uint32_t rest = m_blocksWithDoorAnchor; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const int x = s.px[at(i)], y = s.py[at(i)];
        if (x >= 0 && !s.isFrozen(i) && x < m_w && y >= 0 && y < m_h && exitGateAt(i, y * m_w + x) >= 0)
            out |= 1u << i;
    }
    return out;
}

void Rules::apply(GameState& s, const Move& move, std::uint32_t atDoors) const
{
    const int i = move.block;
    if (i < 0 || i >= MAX_BLOCKS)
        return;
    const int dx = move.x - s.px[at(i)];
    const int dy = move.y - s.py[at(i)];
    std::uint32_t shifted = 1u << i;
    if (const auto j = m_hasTwins ? activeTwin(i, s) : std::nullopt) {
        s.px[at(*j)] = static_cast<std::int8_t>(s.px[at(*j)] - dx);
        s.py[at(*j)] = static_cast<std::int8_t>(s.py[at(*j)] + dy);
        shifted |= 1u << *j;
    }
    s.px[at(i)] = static_cast<std::int8_t>(move.x);
    s.py[at(i)] = static_cast<std::int8_t>(move.y);
    s.moves += 1;
    // The clock saturates instead of wrapping: a wrapped clock would un-blow a fuse.
    if (m_hasFuse && s.clock < std::numeric_limits<std::int16_t>::max())
        s.clock = static_cast<std::int16_t>(s.clock + 1);
    settleExits(s, atDoors | shifted);
    if (!m_hasBars && !m_hasFountains)
        return; // nothing else moves, and a settled board stays settled
    stepBars(s);
    static_assert(sizeof(s.genNext) == sizeof(std::uint32_t));
    std::uint32_t queuesBefore, queuesAfter;
    std::memcpy(&queuesBefore, s.genNext.data(), sizeof queuesBefore);
    stepGenerators(s);
    std::memcpy(&queuesAfter, s.genNext.data(), sizeof queuesAfter);
    if (queuesAfter == queuesBefore)
        return; // no fountain released a block, so the board is as settled as before
    settleExits(s);
    stepGenerators(s);
}

void Rules::settleFresh(GameState& s) const
{
    settleExits(s);
    stepGenerators(s);
    settleExits(s);
    stepGenerators(s);
}

void Rules::settleExits(GameState& s) const
{
    settleExits(s, m_blocksWithDoorAnchor);
}

// The first pass looks at the blocks of firstLook only, the blocks that may stand on a door anchor.
// Which blocks leave does not depend on the order they are found in: a block leaves once it stands
// thawed on a door anchor, and leaving only thaws.
void Rules::settleExits(GameState& s, std::uint32_t firstLook) const
{
    if (m_n == 0)
        return;
    // Only thawing lets a block leave that did not before, so another pass follows only a thaw.
    std::uint32_t look = firstLook & m_blocksWithDoorAnchor;
    for (bool thawed = true; thawed; look = m_blocksWithDoorAnchor) {
        const std::uint16_t frozenBefore = s.frozen;
        // Blocks with no door anchor anywhere never leave; the pass looks at the others only.
        for (std::uint32_t rest = look; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            const int x = s.px[at(i)], y = s.py[at(i)];
            if (x < 0 || s.isFrozen(i))
                continue;
            const bool inGrid = x < m_w && y >= 0 && y < m_h; // a block on the board always is
            const bool leaves = inGrid && exitGateAt(i, y * m_w + x) >= 0;
            if (leaves)
                removeBlock(s, i);
        }
        thawed = s.frozen != frozenBefore;
    }
}

void Rules::removeBlock(GameState& s, int i) const
{
    if (i < 0 || i >= MAX_BLOCKS)
        return;
    const int ax = s.px[at(i)], ay = s.py[at(i)];
    s.px[at(i)] = LANE_LEFT;
    // Only a block that stood on the board has neighbours to thaw; a queued one has no cells yet.
    if (s.frozen == 0 || ax < 0 || i >= m_n)
        return;
    thawNeighbours(s, i, ax, ay);
}

void Rules::thawNeighbours(GameState& s, int i, int ax, int ay) const
{
    const std::uint16_t frozenBefore = s.frozen;
    for (int k = 0; k < m_n && k < MAX_BLOCKS; ++k) {
        if (((frozenBefore >> k) & 1u) == 0 || s.px[at(k)] < 0)
            continue;
        bool touches = false;
        for (const Cell& a : m_cells[at(i)]) {
            for (const Cell& b : m_cells[at(k)]) {
                const auto ddx = std::llabs((ax + a.x) - (s.px[at(k)] + b.x));
                const auto ddy = std::llabs((ay + a.y) - (s.py[at(k)] + b.y));
                touches = touches || ddx + ddy == 1;
            }
        }
        if (touches)
            s.frozen = static_cast<std::uint16_t>(s.frozen & ~(1u << k));
    }
}

bool Rules::barMayMoveTo(const GameState& s, int k, int t, const std::array<int, MAX_BARS>& pos) const
{
    const auto& bars = m_level.bars;
    const BarDef& bar = bars[at(k)];
    const int count = static_cast<int>(std::min<std::size_t>(bars.size(), MAX_BARS));
    for (std::int64_t j = 0; j < bar.length; ++j) {
        const std::int64_t x = bar.horizontal ? bar.fixed + j : t;
        const std::int64_t y = bar.horizontal ? t : bar.fixed + j;
        if (x < 0 || x >= m_w || y < 0 || y >= m_h || m_wall[at(static_cast<int>(y * m_w + x))])
            return false;
        for (int m = 0; m < count; ++m) {
            if (m != k && barCovers(bars[at(m)], pos[at(m)], x, y))
                return false;
        }
    }
    // Every cell of the bar lies on the board: one look at each block's bounding box rules out most.
    const std::int64_t x0 = bar.horizontal ? bar.fixed : t, y0 = bar.horizontal ? t : bar.fixed;
    const std::int64_t x1 = bar.horizontal ? bar.fixed + bar.length - 1 : t;
    const std::int64_t y1 = bar.horizontal ? t : bar.fixed + bar.length - 1;
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        const int bx = s.px[at(i)], by = s.py[at(i)];
        const CellBox& box = m_box[at(i)];
        if (bx < 0 || bx + box.x1 < x0 || bx + box.x0 > x1 || by + box.y1 < y0 || by + box.y0 > y1)
            continue;
        for (const Cell& c : m_cells[at(i)]) {
            if (barCovers(bar, t, bx + c.x, by + c.y))
                return false;
        }
    }
    return true;
}

void Rules::stepBars(GameState& s) const
{
    if (!m_hasBars)
        return;
    // Walls and blocks stay put while the bars step, so each bar cell is tested against them directly.
    stepBarsWith(
        s, [&](int k, int t, const std::array<int, MAX_BARS>& pos) { return barMayMoveTo(s, k, t, pos); });
}

// A fountain releases a block only onto cells that are all free floor in the current position (bars
// included), so blocks released earlier in the same call count.
bool Rules::releaseCellsFree(const GameState& s, int b, int x, int y) const
{
    const int barCount = static_cast<int>(std::min<std::size_t>(m_level.bars.size(), MAX_BARS));
    for (const Cell& c : m_cells[at(b)]) {
        const auto cx = x + c.x, cy = y + c.y;
        if (cx < 0 || cx >= m_w || cy < 0 || cy >= m_h)
            return false;
        if (!cellFreeOfBlocks(s, static_cast<int>(cx), static_cast<int>(cy)))
            return false;
        for (int k = 0; k < barCount; ++k) {
            if (barCovers(m_level.bars[at(k)], s.bpos[at(k)], cx, cy))
                return false;
        }
    }
    return true;
}

// Neither a wall nor a cell of a block on the board: what the grid without bars shows as free floor.
// Asked cell by cell so that settling a move needs no grid of its own.
bool Rules::cellFreeOfBlocks(const GameState& s, int x, int y) const
{
    if (m_wall[at(y * m_w + x)])
        return false;
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        const int bx = s.px[at(i)], by = s.py[at(i)];
        const CellBox& box = m_box[at(i)];
        if (bx < 0 || x < bx + box.x0 || x > bx + box.x1 || y < by + box.y0 || y > by + box.y1)
            continue; // not on the board, or the cell lies outside the block's bounding box
        for (const Cell& c : m_cells[at(i)]) {
            if (bx + c.x == x && by + c.y == y)
                return false;
        }
    }
    return true;
}

void Rules::stepGenerators(GameState& s) const
{
    const auto& gens = m_level.gens;
    const int count = static_cast<int>(std::min<std::size_t>(gens.size(), MAX_GENS));
    for (int g = 0; g < count; ++g) {
        const auto& queue = gens[at(g)];
        std::size_t j = s.genNext[at(g)];
        while (j < queue.size() && s.px[at(static_cast<int>(queue[j]))] == LANE_LEFT)
            ++j;
        s.genNext[at(g)] = static_cast<std::uint8_t>(std::min<std::size_t>(j, 255));
        if (j >= queue.size())
            continue;
        const int b = static_cast<int>(queue[j]);
        const BlockDef& def = m_level.blocks[at(b)];
        if (!releaseCellsFree(s, b, static_cast<int>(def.x), static_cast<int>(def.y)))
            continue;
        s.px[at(b)] = static_cast<std::int8_t>(def.x);
        s.py[at(b)] = static_cast<std::int8_t>(def.y);
        s.genNext[at(g)] = static_cast<std::uint8_t>(std::min<std::size_t>(j + 1, 255));
    }
}

bool Rules::lift(GameState& s, int i, int x, int y) const
{
    if (i < 0 || i >= m_n || i >= MAX_BLOCKS || s.px[at(i)] < 0 || s.isFrozen(i))
        return false;
    OccupancyGrid grid = occupancy(s, true);
    for (std::int8_t& code : grid) {
        if (code == i)
            code = OCC_FREE;
    }
    for (const Cell& c : m_cells[at(i)]) {
        const auto cx = x + c.x, cy = y + c.y;
        if (cx < 0 || cx >= m_w || cy < 0 || cy >= m_h)
            return false;
        if (grid[at(static_cast<int>(cy) * m_w + static_cast<int>(cx))] != OCC_FREE)
            return false;
    }
    s.px[at(i)] = static_cast<std::int8_t>(x);
    s.py[at(i)] = static_cast<std::int8_t>(y);
    settleFresh(s);
    return true;
}

bool Rules::canMove(const GameState& s) const
{
    const OccupancyGrid grid = occupancy(s, true);
    Reach reach;
    for (int i = 0; i < m_n && i < MAX_BLOCKS; ++i) {
        if (s.px[at(i)] < 0)
            continue;
        reachable(s, grid, i, reach);
        if (!reach.destinations.empty() || !reach.exits.empty())
            return true;
    }
    return false;
}
