// The hill climb's changes. Each works on the unsettled start grid (walls, bars at their start,
// blocks, fountain spots) and refuses a change that would put a block at its own door.
#include "tools/levelkit/generate_mutate.h"

#include "engine/level_json.h"
#include "engine/rules.h"
#include "tools/levelkit/generate_plan.h"

#include <algorithm>

namespace levelkit {
namespace {

// Makes one random change to a level and keeps it only if the result still passes levelProblems.
// mutateLevel draws the kind of change, hands a copy to relocate, addBlock, removeBlock or
// toggleWall, and writes the copy back on success. Moving, adding and walling look up taken cells
// through startGrid, and atOwnDoor turns down spots where a block already stands at its exit. The
// stored solution and par are not touched, so they still describe the level before the change.
std::size_t at(std::int64_t i)
{
    return static_cast<std::size_t>(i);
}

// Offsets from the block's anchor, none negative, so an anchor of 0 or more keeps a shape off the
// left and top edges.
const std::vector<std::vector<Cell>> SMALL_SHAPES = {{{0, 0}},
                                                     {{0, 0}, {1, 0}},
                                                     {{0, 0}, {0, 1}},
                                                     {{0, 0}, {1, 0}, {2, 0}},
                                                     {{0, 0}, {0, 1}, {0, 2}},
                                                     {{0, 0}, {0, 1}, {1, 1}},
                                                     {{0, 0}, {1, 0}, {1, 1}}};

// The start grid with block `skip` left out, fountain spots counted as taken.
OccupancyGrid startGrid(const Level& level, int skip)
{
    const Rules rules(level);
    GameState s = rules.initialState(false);
    if (skip >= 0)
        s.px[at(skip)] = LANE_LEFT;
    OccupancyGrid grid = rules.occupancy(s, true);
    for (const auto& queue : level.gens) {
        if (queue.empty())
            continue;
        // Queue entries are block indexes, and the shape of the first in line marks the fountain's
        // spot.
        const BlockDef& b = level.blocks[at(queue.front())];
        for (const Cell& c : b.cells)
            grid[at((b.y + c.y) * level.width + b.x + c.x)] = OCC_WALL;
    }
    return grid;
}

bool freeAt(const Level& level, const OccupancyGrid& grid, const std::vector<Cell>& cells, std::int64_t x,
            std::int64_t y)
{
    for (const Cell& c : cells) {
        const auto cx = x + c.x, cy = y + c.y;
        // The bounds are tested first, so the grid is never indexed with a cell outside the board.
        if (cx < 0 || cy < 0 || cx >= level.width || cy >= level.height ||
            grid[at(cy * level.width + cx)] != OCC_FREE)
            return false;
    }
    return true;
}

// Reads the anchor stored in the level, so a new spot has to be written there before asking.
bool atOwnDoor(const Level& level, int i)
{
    return Rules(level).exitGate(i, level.blocks[at(i)].x, level.blocks[at(i)].y).has_value();
}

// A new anchor for block i: a locked block keeps its lane and slides along it.
bool relocate(Level& level, int i, GenRng& rng)
{
    BlockDef& b = level.blocks[at(i)];
    // Block i is left out, so it may overlap its own old cells; nothing else moves, so one grid
    // serves all tries.
    const OccupancyGrid grid = startGrid(level, i);
    const BlockDef old = b;
    for (int tries = 0; tries < 30; ++tries) {
        // The block's size is taken off the range: on a board 5 wide, a block 2 wide gets x from 0
        // to 3.
        std::int64_t x = rng.range(0, static_cast<int>(level.width - b.width()));
        std::int64_t y = rng.range(0, static_cast<int>(level.height - b.height()));
        if (b.lock)
            (*b.lock == Axis::horizontal ? y : x) = (*b.lock == Axis::horizontal ? old.y : old.x);
        if (!freeAt(level, grid, b.cells, x, y))
            continue;
        b.x = x, b.y = y;
        if (!atOwnDoor(level, i))
            return true;
        // Puts the old spot back, so a failed call leaves the level as it was.
        b = old;
    }
    return false;
}

std::vector<std::int64_t> doorColours(const Level& level)
{
    std::vector<std::int64_t> colours;
    for (const GateDef& g : level.gates)
        for (auto c : g.colors)
            if (std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
    return colours;
}

bool fitsADoor(const Level& level, const BlockDef& b)
{
    for (const GateDef& g : level.gates)
        if (std::find(g.colors.begin(), g.colors.end(), b.color) != g.colors.end() &&
            (isHorizontal(g.side) ? b.height() : b.width()) <= g.length)
            return true;
    return false;
}

bool addBlock(Level& level, unsigned mechanics, int lockPercent, GenRng& rng)
{
    if (level.blocks.size() >= 14)
        return false;
    BlockDef b;
    b.cells = rng.pick(SMALL_SHAPES);
    b.color = rng.pick(doorColours(level));
    // Also guarantees that the list of doors built for a locked block below is not empty, since it
    // uses the same test.
    if (!fitsADoor(level, b))
        return false;
    if ((mechanics & MECH_LOCK) && rng.chance(lockPercent)) {
        // A locked block runs in the lane of one of its doors.
        std::vector<const GateDef*> doors;
        for (const GateDef& g : level.gates)
            if (std::find(g.colors.begin(), g.colors.end(), b.color) != g.colors.end() &&
                (isHorizontal(g.side) ? b.height() : b.width()) <= g.length)
                doors.push_back(&g);
        const GateDef& g = *rng.pick(doors);
        const auto size = isHorizontal(g.side) ? b.height() : b.width();
        // Keeps the whole block within the door's span: start 1, length 3 and size 2 allow lanes 1
        // and 2.
        const auto lane = rng.range(static_cast<int>(g.start), static_cast<int>(g.start + g.length - size));
        b.lock = isHorizontal(g.side) ? Axis::horizontal : Axis::vertical;
        (isHorizontal(g.side) ? b.y : b.x) = lane;
    }
    // relocate works by index, so the block must be in the list first; it is taken out again if no
    // spot is found.
    level.blocks.push_back(b);
    const int i = static_cast<int>(level.blocks.size()) - 1;
    if (relocate(level, i, rng))
        return true;
    level.blocks.pop_back();
    return false;
}

// Takes away a plain block (no twin, not queued); indexes above it shift down by one.
bool removeBlock(Level& level, GenRng& rng)
{
    const int i = rng.range(0, static_cast<int>(level.blocks.size()) - 1);
    const BlockDef& b = level.blocks[at(i)];
    const auto onBoard =
        std::count_if(level.blocks.begin(), level.blocks.end(), [](const BlockDef& o) { return !o.queued; });
    // At least two unqueued blocks must remain, so removal needs three or more.
    if (b.twin || b.queued || onBoard <= 2)
        return false;
    // Catches a pair where only the other block names this one as its twin.
    for (const BlockDef& o : level.blocks)
        if (o.twin && *o.twin == i)
            return false;
    level.blocks.erase(level.blocks.begin() + i);
    // Twins are stored as indexes, so they follow the shift: with block 2 gone, a twin of 4
    // becomes 3.
    for (BlockDef& o : level.blocks)
        if (o.twin && *o.twin > i)
            *o.twin -= 1;
    for (auto& queue : level.gens)
        for (auto& e : queue)
            e -= e > i ? 1 : 0;
    return true;
}

bool inDoorSpan(const Level& level, std::int64_t x, std::int64_t y)
{
    for (const GateDef& g : level.gates) {
        const bool onEdge =
            (g.side == Side::left && x == 0) || (g.side == Side::right && x == level.width - 1) ||
            (g.side == Side::top && y == 0) || (g.side == Side::bottom && y == level.height - 1);
        const auto along = isHorizontal(g.side) ? y : x;
        if (onEdge && along >= g.start && along < g.start + g.length)
            return true;
    }
    return false;
}

bool toggleWall(Level& level, GenRng& rng)
{
    const std::int64_t x = rng.range(0, static_cast<int>(level.width) - 1);
    const std::int64_t y = rng.range(0, static_cast<int>(level.height) - 1);
    const auto it = std::find(level.walls.begin(), level.walls.end(), Cell{x, y});
    // Taking a wall out only frees a cell, so none of the checks below are needed.
    if (it != level.walls.end()) {
        level.walls.erase(it);
        return true;
    }
    if (inDoorSpan(level, x, y))
        return false;
    // Keeps walls out of the bar's whole range, not just its start: a horizontal bar with fixed 1,
    // length 2, lo 0 and hi 3 bars x 1 to 2 on rows 0 to 3.
    for (const BarDef& bar : level.bars) {
        const auto along = bar.horizontal ? x : y, across = bar.horizontal ? y : x;
        if (along >= bar.fixed && along < bar.fixed + bar.length && across >= bar.lo && across <= bar.hi)
            return false;
    }
    if (startGrid(level, -1)[at(y * level.width + x)] != OCC_FREE)
        return false;
    level.walls.push_back(Cell{x, y});
    std::sort(level.walls.begin(), level.walls.end(),
              [](const Cell& a, const Cell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return true;
}

} // namespace

bool mutateLevel(Level& level, unsigned mechanics, int lockPercent, GenRng& rng)
{
    Level changed = level;
    // Out of 100 draws, 45 move a block, 20 add one, 13 remove one and 22 toggle a wall.
    const int kind = rng.range(0, 99);
    bool ok = false;
    if (kind < 45) {
        const int i = rng.range(0, static_cast<int>(changed.blocks.size()) - 1);
        ok = !changed.blocks[at(i)].queued && relocate(changed, i, rng);
    } else if (kind < 65) {
        ok = addBlock(changed, mechanics, lockPercent, rng);
    } else if (kind < 78) {
        ok = removeBlock(changed, rng);
    } else {
        ok = toggleWall(changed, rng);
    }
    // The helpers check only their own change, so the whole level is tested before the copy
    // replaces the caller's.
    if (!ok || !levelProblems(changed).empty())
        return false;
    level = std::move(changed);
    return true;
}

} // namespace levelkit
