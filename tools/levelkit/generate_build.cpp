// The random candidate builder. It works on a scratch occupancy grid of its own (walls, bar cells,
// blocks) so it can place pieces without building Rules, and only hands a finished level to them.
#include "tools/levelkit/generate_build.h"

#include "engine/level_json.h"
#include "engine/rules.h"
#include "tools/levelkit/generate_plan.h"

#include <algorithm>

namespace levelkit {
namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

using Shape = std::vector<Cell>;

// Shapes with their weights: dominoes and bars of three make lanes, squares and corners make
// awkward customers for narrow doors.
const std::vector<std::pair<Shape, int>>& shapeTable()
{
    // Each shape touches x = 0 and y = 0, which the extent functions and the placement ranges rely
    // on. The cell {0, 0} itself may be missing, as in the third corner. The weights add up to 20.
    static const std::vector<std::pair<Shape, int>> table = {
        {{{0, 0}}, 3},
        {{{0, 0}, {1, 0}}, 4},
        {{{0, 0}, {0, 1}}, 4},
        {{{0, 0}, {1, 0}, {2, 0}}, 2},
        {{{0, 0}, {0, 1}, {0, 2}}, 2},
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
        {{{0, 0}, {0, 1}, {1, 1}}, 1},
        {{{0, 0}, {1, 0}, {0, 1}}, 1},
        {{{1, 0}, {0, 1}, {1, 1}}, 1},
        {{{0, 0}, {1, 0}, {1, 1}}, 1},
    };
    return table;
}

// Draws by weight: r runs from 0 to 19 and each entry takes its weight off until r falls inside
// one. With r = 5 the single cell takes 3, leaving 2, which is below 4, so the flat domino is
// picked. A shape over maxCells causes a whole new draw, which keeps the odds among the remaining
// shapes in proportion. maxCells must be at least 1, or the loop would not end.
Shape randomShape(GenRng& rng, int maxCells)
{
    const auto& table = shapeTable();
    for (;;) {
        int total = 0;
        for (const auto& e : table)
            total += e.second;
        int r = rng.range(0, total - 1);
        for (const auto& e : table) {
            if (r < e.second) {
                if (static_cast<int>(e.first.size()) <= maxCells)
                    return e.first;
                break;
            }
            r -= e.second;
        }
    }
}

int shapeWidth(const Shape& s)
{
    std::int64_t w = 0;
    for (const Cell& c : s)
        w = std::max(w, c.x + 1);
    return static_cast<int>(w);
}

int shapeHeight(const Shape& s)
{
    std::int64_t h = 0;
    for (const Cell& c : s)
        h = std::max(h, c.y + 1);
    return static_cast<int>(h);
}

// The extent of a shape across a door on this side (rows for side doors, columns otherwise).
int extentAcross(const Shape& s, Side side)
{
    return isHorizontal(side) ? shapeHeight(s) : shapeWidth(s);
}

bool gateHas(const GateDef& g, std::int64_t colour)
{
    return std::find(g.colors.begin(), g.colors.end(), colour) != g.colors.end();
}

// Codes of the occupancy grid. All three are negative because a value of 0 or more is the index of
// the block standing there.
constexpr int FREE = -1;
constexpr int WALL = -3;
constexpr int BAR = -2;

// Builds one level, once: the members start empty and build() adds to them without clearing, so a
// further candidate needs a new Builder. Doors are settled first, then bars and the fountain, and
// the blocks are placed last around them. The methods share m_lv, the level being built, and
// m_occ, its grid. The parameters and the random stream are held by reference and must outlive the
// object.
class Builder {
  public:
    Builder(const BuildParams& p, GenRng& rng) : m_p(p), m_rng(rng) {}

    std::optional<Level> build();

  private:
    int edgeLength(Side s) const { return isHorizontal(s) ? m_lv.height : m_lv.width; }
    // Row by row, with no bounds check: callers must keep x and y on the board, and makeBoard must
    // have set the size first.
    int& occ(std::int64_t x, std::int64_t y) { return m_occ[at(static_cast<int>(y * m_lv.width + x))]; }
    bool atDoor(const Shape& s, std::int64_t colour, std::int64_t x, std::int64_t y) const;
    bool fits(const Shape& s, std::int64_t x, std::int64_t y, bool allowSpot);
    void mark(const Shape& s, std::int64_t x, std::int64_t y, int code);

    void makeBoard();
    bool floorConnected() const;
    void chooseBlocks();
    bool makeDoors();
    bool addDoor(std::int64_t colour, const std::vector<Shape>& shapes, int extra);
    void clearDoorWalls();
    void addNarrowDoor();
    void addSharedDoor();
    void addBars();
    bool addFountain();
    bool placeBlocks();
    bool placeOne(int i, std::optional<Cell> preferred);
    bool lockLane(int i);
    void pickTwins();
    void freezeSome();
    bool fitsSomeDoor(const Shape& s, std::int64_t colour) const;

    const BuildParams& m_p;
    GenRng& m_rng;
    Level m_lv;
    std::vector<int> m_occ;
    std::vector<std::int64_t> m_palette;
    // Block indices of the twin pair, or -1 when the level has none.
    int m_twinA = -1;
    int m_twinB = -1;
    std::vector<Cell> m_spotCells; // fountain release cells: blocks may stand there
};

// True when the whole shape lies within the span of a door of its colour and at least one cell is
// on that door's edge. For a left door with start 2 and length 2, an upright domino at (0, 2) is
// at the door, but at (0, 3) it reaches row 4 and is not. Placement uses this to avoid starting a
// block at its own exit.
bool Builder::atDoor(const Shape& s, std::int64_t colour, std::int64_t x, std::int64_t y) const
{
    for (const GateDef& g : m_lv.gates) {
        if (!gateHas(g, colour))
            continue;
        bool inside = true, onEdge = false;
        for (const Cell& c : s) {
            const auto cx = x + c.x, cy = y + c.y;
            const auto along = isHorizontal(g.side) ? cy : cx;
            inside = inside && along >= g.start && along < g.start + g.length;
            onEdge = onEdge || (g.side == Side::left && cx == 0) ||
                     (g.side == Side::right && cx == m_lv.width - 1) || (g.side == Side::top && cy == 0) ||
                     (g.side == Side::bottom && cy == m_lv.height - 1);
        }
        if (inside && onEdge)
            return true;
    }
    return false;
}

bool Builder::fits(const Shape& s, std::int64_t x, std::int64_t y, bool allowSpot)
{
    for (const Cell& c : s) {
        const auto cx = x + c.x, cy = y + c.y;
        // The bounds tests must come before occ, which would otherwise index outside the grid.
        if (cx < 0 || cy < 0 || cx >= m_lv.width || cy >= m_lv.height || occ(cx, cy) != FREE)
            return false;
        if (!allowSpot &&
            std::find(m_spotCells.begin(), m_spotCells.end(), Cell{cx, cy}) != m_spotCells.end())
            return false;
    }
    return true;
}

// Overwrites whatever is there, so the position has to pass fits first.
void Builder::mark(const Shape& s, std::int64_t x, std::int64_t y, int code)
{
    for (const Cell& c : s)
        occ(x + c.x, y + c.y) = code;
}

// Walls go in one at a time and only where they keep the floor in one piece, so a dense board turns
// into corridors and pockets rather than separate rooms.
void Builder::makeBoard()
{
    m_lv.width = m_p.width;
    m_lv.height = m_p.height;
    m_occ.assign(at(m_p.width * m_p.height), FREE);
    // Rounded down: a 6 by 7 board at 10 percent gets 4 walls. Only walls that stay count towards
    // k, and the limit on tries means a dense board may end up with fewer.
    const int walls = m_p.width * m_p.height * m_p.wallPercent / 100;
    for (int k = 0, tries = 0; k < walls && tries < walls * 6; ++tries) {
        const int x = m_rng.range(0, m_p.width - 1);
        const int y = m_rng.range(0, m_p.height - 1);
        if (occ(x, y) != FREE)
            continue;
        // The wall is set on trial, because floorConnected reads the grid, and taken back if it
        // splits the floor.
        occ(x, y) = WALL;
        if (floorConnected())
            ++k;
        else
            occ(x, y) = FREE;
    }
    std::vector<std::int64_t> colours = {0, 1, 2, 3, 4, 5, 6, 7};
    m_rng.shuffle(colours);
    // The front of a shuffled list gives distinct colours; the clamp keeps the count between 1 and
    // the 8 available.
    m_palette.assign(colours.begin(), colours.begin() + std::clamp(m_p.colours, 1, 8));
}

// Counts the cells that are not walls, floods from the first of them and compares the two counts.
// Any difference means some floor cannot be reached.
bool Builder::floorConnected() const
{
    const int w = static_cast<int>(m_lv.width), h = static_cast<int>(m_lv.height);
    std::vector<int> stack;
    std::vector<bool> seen(m_occ.size(), false);
    int free = 0;
    for (int i = 0; i < w * h; ++i) {
        if (m_occ[at(i)] == WALL)
            continue;
        ++free;
        if (stack.empty() && !seen[at(i)] && free == 1)
            stack.push_back(i), seen[at(i)] = true;
    }
    int reached = 0;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        ++reached;
        const int x = i % w, y = i / w;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                continue;
            const int j = n[1] * w + n[0];
            // Marked when pushed, not when popped, so a cell with several reached neighbours is
            // counted once.
            if (!seen[at(j)] && m_occ[at(j)] != WALL)
                seen[at(j)] = true, stack.push_back(j);
        }
    }
    return reached == free;
}

void Builder::chooseBlocks()
{
    // Boards of up to 30 cells, such as 5 by 6, get blocks of at most two cells; a 6 by 6 board
    // can get the larger shapes.
    const int maxCells = m_p.width * m_p.height <= 30 ? 2 : 4;
    for (int i = 0; i < m_p.blocks; ++i) {
        BlockDef b;
        b.cells = randomShape(m_rng, maxCells);
        // Every colour is used once before colours repeat.
        b.color = i < static_cast<int>(m_palette.size()) ? m_palette[at(i)] : m_rng.pick(m_palette);
        // These blocks take the indices 0 to m_p.blocks - 1. Fountain blocks are appended later,
        // so loops up to m_p.blocks leave them out.
        m_lv.blocks.push_back(b);
    }
}

// A door for `colour` on a random side, as wide as the widest of `shapes` across that side plus
// `extra` (negative: too narrow for them), at a random place clear of the other doors on that side.
bool Builder::addDoor(std::int64_t colour, const std::vector<Shape>& shapes, int extra)
{
    for (int tries = 0; tries < 24; ++tries) {
        const Side side = static_cast<Side>(m_rng.range(0, 3));
        const int edge = edgeLength(side);
        int need = 1;
        for (const Shape& s : shapes)
            need = std::max(need, extentAcross(s, side));
        const int length = need + extra;
        // A door never fills a whole side. With extra at -1, a side across which the shape
        // measures one cell gives length 0 and is passed over: a flat domino can only get its
        // narrow door at the top or bottom.
        if (length < 1 || length > edge - 1)
            continue;
        const int start = m_rng.range(0, edge - length);
        bool clash = false;
        // The added 1 keeps at least one cell between doors on a side. Next to a door on cells 2
        // and 3, a new door of length 1 clashes at 4 but not at 5.
        for (const GateDef& g : m_lv.gates)
            clash =
                clash || (g.side == side && start < g.start + g.length + 1 && g.start < start + length + 1);
        if (clash)
            continue;
        m_lv.gates.push_back(GateDef{side, start, length, {colour}});
        return true;
    }
    return false;
}

// One door per colour, as wide as its blocks need (sometimes a cell wider).
bool Builder::makeDoors()
{
    // A colour without blocks still gets a door, of the minimum width. If one colour's door finds
    // no place, the whole candidate is given up.
    for (const auto colour : m_palette) {
        std::vector<Shape> shapes;
        for (const BlockDef& b : m_lv.blocks)
            if (b.color == colour)
                shapes.push_back(b.cells);
        if (!addDoor(colour, shapes, m_rng.chance(m_p.wideDoorPercent) ? 1 : 0))
            return false;
    }
    return true;
}

// A second door for some block's colour, one cell too narrow for it: the tip about door widths.
void Builder::addNarrowDoor()
{
    for (const BlockDef& b : m_lv.blocks) {
        if (b.cells.size() >= 2) {
            // The result is ignored on purpose: this door is an extra, and the level works without
            // it.
            addDoor(b.color, {b.cells}, -1);
            return;
        }
    }
}

// Compares widths only; whether the block can actually travel to the door is not looked at.
bool Builder::fitsSomeDoor(const Shape& s, std::int64_t colour) const
{
    for (const GateDef& g : m_lv.gates)
        if (gateHas(g, colour) && extentAcross(s, g.side) <= g.length)
            return true;
    return false;
}

// One door takes a second colour; half the time that colour's own door goes, so it must share.
void Builder::addSharedDoor()
{
    if (m_palette.size() < 2 || m_lv.gates.empty())
        return;
    const std::size_t g = at(m_rng.range(0, static_cast<int>(m_lv.gates.size()) - 1));
    std::vector<std::int64_t> others;
    for (const auto c : m_palette) {
        if (gateHas(m_lv.gates[g], c))
            continue;
        bool allFit = true;
        // Every block of the second colour must fit this door, since that colour's own door may be
        // removed below. A colour with no blocks passes.
        for (const BlockDef& b : m_lv.blocks)
            allFit =
                allFit && (b.color != c || extentAcross(b.cells, m_lv.gates[g].side) <= m_lv.gates[g].length);
        if (allFit)
            others.push_back(c);
    }
    if (others.empty())
        return;
    const auto c = m_rng.pick(others);
    m_lv.gates[g].colors.push_back(c);
    if (m_rng.chance(60)) {
        for (std::size_t k = 0; k < m_lv.gates.size(); ++k) {
            // Only a door of this one colour may go; a door with other colours is still needed by
            // them. The loop stops after the erase, which shifts the later doors and would make g
            // and k stale.
            if (k != g && m_lv.gates[k].colors.size() == 1 && m_lv.gates[k].colors[0] == c) {
                m_lv.gates.erase(m_lv.gates.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    }
}

void Builder::clearDoorWalls()
{
    for (const GateDef& g : m_lv.gates) {
        for (auto k = g.start; k < g.start + g.length; ++k) {
            // k counts rows on the side doors and columns on the others. On a board 6 wide, a
            // right door with start 2 and length 2 opens (5, 2) and (5, 3).
            const auto x = g.side == Side::left ? 0 : (g.side == Side::right ? m_lv.width - 1 : k);
            const auto y = g.side == Side::top ? 0 : (g.side == Side::bottom ? m_lv.height - 1 : k);
            if (occ(x, y) == WALL)
                occ(x, y) = FREE;
        }
    }
}

// Bars sweep across the middle of the board; their sweep is kept clear of walls.
void Builder::addBars()
{
    for (int k = 0; k < m_p.bars; ++k) {
        BarDef b;
        b.horizontal = m_rng.chance(50);
        const int along = b.horizontal ? m_lv.width : m_lv.height;  // cells along the bar
        const int across = b.horizontal ? m_lv.height : m_lv.width; // positions it can take
        // Leaves at least two cells of the line outside the bar, so the board must measure 3 or
        // more along it.
        b.length = m_rng.range(1, std::min(3, along - 2));
        b.fixed = m_rng.range(0, along - static_cast<int>(b.length));
        b.lo = m_rng.range(0, across - 2);
        // lo stops at across - 2, so hi is always at least one above it and the bar has two or
        // more positions. With across 6 and lo 4, a drawn reach of 3 is cut to hi = 5.
        b.hi = std::min<std::int64_t>(across - 1, b.lo + m_rng.range(1, 3));
        b.pos = m_rng.range(static_cast<int>(b.lo), static_cast<int>(b.hi));
        b.dir = m_rng.chance(50) ? 1 : -1;
        bool clear = true;
        for (auto p = b.lo; p <= b.hi; ++p) {
            for (auto j = b.fixed; j < b.fixed + b.length; ++j) {
                const auto x = b.horizontal ? j : p, y = b.horizontal ? p : j;
                if (occ(x, y) == BAR)
                    clear = false;
            }
        }
        // A sweep that meets the resting place of an earlier bar is dropped without a new draw, so
        // the level may have fewer bars than asked for.
        if (!clear)
            continue;
        for (auto p = b.lo; p <= b.hi; ++p) {
            for (auto j = b.fixed; j < b.fixed + b.length; ++j) {
                const auto x = b.horizontal ? j : p, y = b.horizontal ? p : j;
                if (occ(x, y) == WALL)
                    occ(x, y) = FREE;
                // Only the starting position is marked; the rest of the sweep stays free, and
                // blocks may be placed there.
                if (p == b.pos)
                    occ(x, y) = BAR;
            }
        }
        m_lv.bars.push_back(b);
    }
}

// A fountain with two or three blocks of one shape waiting; the spot is not at any of their doors.
bool Builder::addFountain()
{
    const Shape shape = randomShape(m_rng, 2);
    const int queued = m_rng.range(2, 3);
    for (int tries = 0; tries < 30; ++tries) {
        const int x = m_rng.range(0, m_lv.width - shapeWidth(shape));
        const int y = m_rng.range(0, m_lv.height - shapeHeight(shape));
        if (!fits(shape, x, y, true))
            continue;
        std::vector<std::int64_t> colours;
        // A colour qualifies if the shape fits one of its doors by width and would not already be
        // at such a door on release.
        for (const auto c : m_palette)
            if (fitsSomeDoor(shape, c) && !atDoor(shape, c, x, y))
                colours.push_back(c);
        if (colours.empty())
            continue;
        std::vector<std::int64_t> queue;
        for (int q = 0; q < queued; ++q) {
            BlockDef b;
            b.cells = shape;
            b.color = m_rng.pick(colours);
            b.x = x;
            b.y = y;
            b.queued = true;
            // The index is read before the push, so it is the one the new block gets. All blocks
            // of the queue share the same position.
            queue.push_back(static_cast<std::int64_t>(m_lv.blocks.size()));
            m_lv.blocks.push_back(b);
        }
        m_lv.gens.push_back(queue);
        // Recorded apart from the grid, where the spot still reads as free. That lets fits refuse
        // it or allow it as the caller wishes.
        for (const Cell& c : shape)
            m_spotCells.push_back(Cell{x + c.x, y + c.y});
        return true;
    }
    return false;
}

// A locked block runs in the lane of one of its doors: along the door's direction, within its span.
bool Builder::lockLane(int i)
{
    BlockDef& b = m_lv.blocks[at(i)];
    std::vector<const GateDef*> doors;
    for (const GateDef& g : m_lv.gates)
        if (gateHas(g, b.color) && extentAcross(b.cells, g.side) <= g.length)
            doors.push_back(&g);
    if (doors.empty())
        return false;
    const GateDef& g = *m_rng.pick(doors);
    b.lock = isHorizontal(g.side) ? Axis::horizontal : Axis::vertical;
    const int size = extentAcross(b.cells, g.side);
    // The lane is the first row or column the block takes, chosen so that its far side stays
    // within the door: start 2, length 3 and a block 2 across allow lanes 2 and 3.
    const auto lane = m_rng.range(static_cast<int>(g.start), static_cast<int>(g.start + g.length) - size);
    const int run = isHorizontal(g.side) ? m_lv.width - static_cast<int>(b.width())
                                         : m_lv.height - static_cast<int>(b.height());
    for (int tries = 0; tries < 20; ++tries) {
        const int along = m_rng.range(0, run);
        const auto x = isHorizontal(g.side) ? along : lane, y = isHorizontal(g.side) ? lane : along;
        if (fits(b.cells, x, y, false) && !atDoor(b.cells, b.color, x, y)) {
            b.x = x, b.y = y;
            mark(b.cells, x, y, i);
            return true;
        }
    }
    // The lock must come off again, because placeBlocks then places this block anywhere through
    // placeOne.
    b.lock.reset();
    return false;
}

bool Builder::placeOne(int i, std::optional<Cell> preferred)
{
    BlockDef& b = m_lv.blocks[at(i)];
    // The preferred cell is only a wish: if it is off the board, taken, on the fountain spot or at
    // a door, the random search takes over.
    if (preferred && fits(b.cells, preferred->x, preferred->y, false) &&
        !atDoor(b.cells, b.color, preferred->x, preferred->y)) {
        b.x = preferred->x, b.y = preferred->y;
        mark(b.cells, b.x, b.y, i);
        return true;
    }
    for (int tries = 0; tries < 60; ++tries) {
        const int x = m_rng.range(0, m_lv.width - static_cast<int>(b.width()));
        const int y = m_rng.range(0, m_lv.height - static_cast<int>(b.height()));
        // Tries 0 to 40 keep off the fountain spot; the last 19 accept it, so a crowded board can
        // still be filled.
        if (fits(b.cells, x, y, tries > 40) && !atDoor(b.cells, b.color, x, y)) {
            b.x = x, b.y = y;
            mark(b.cells, x, y, i);
            return true;
        }
    }
    return false;
}

bool Builder::placeBlocks()
{
    const bool locks = (m_p.mechanics & MECH_LOCK) != 0;
    for (int i = 0; i < m_p.blocks; ++i) {
        if (!fitsSomeDoor(m_lv.blocks[at(i)].cells, m_lv.blocks[at(i)].color))
            return false;
        const bool isTwin = i == m_twinA || i == m_twinB;
        // Twins are never locked. When lockLane finds no place, the block falls through to the
        // ordinary placement.
        if (locks && !isTwin && m_rng.chance(m_p.lockPercent) && lockLane(i))
            continue;
        std::optional<Cell> mirror;
        if (i == m_twinB && m_rng.chance(60)) {
            const BlockDef& a = m_lv.blocks[at(m_twinA)];
            // Mirrors the first twin left to right in the same row. On a board 7 wide, a block 2
            // wide whose twin has x = 1 goes to x = 4, leaving one column beside it as well. The
            // first twin has the lower index, so its position is already known.
            mirror = Cell{m_lv.width - m_lv.blocks[at(i)].width() - a.x, a.y};
        }
        if (!placeOne(i, mirror))
            return false;
    }
    return true;
}

void Builder::pickTwins()
{
    // With fewer than two blocks the indices stay at -1 and build() links no twins.
    if (m_p.blocks < 2)
        return;
    m_twinA = 0;
    m_twinB = 1;
    // Twins of one shape read best; reshape the second to match half of the time.
    if (m_rng.chance(60)) {
        m_lv.blocks[1].cells = m_lv.blocks[0].cells;
        if (!fitsSomeDoor(m_lv.blocks[1].cells, m_lv.blocks[1].color))
            m_lv.blocks[1].color = m_lv.blocks[0].color;
    }
}

// Needs the final positions, so it runs after placeBlocks. Only blocks with another block directly
// beside them qualify, and twins are left out. If fewer qualify than asked for, fewer are frozen.
void Builder::freezeSome()
{
    std::vector<int> candidates;
    for (int i = 0; i < m_p.blocks; ++i) {
        const BlockDef& b = m_lv.blocks[at(i)];
        if (i == m_twinA || i == m_twinB)
            continue;
        bool touches = false;
        for (const Cell& c : b.cells) {
            const std::int64_t x = b.x + c.x, y = b.y + c.y;
            const std::pair<std::int64_t, std::int64_t> around[] = {
                {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : around)
                if (nx >= 0 && ny >= 0 && nx < m_lv.width && ny < m_lv.height && occ(nx, ny) >= 0 &&
                    occ(nx, ny) != i)
                    touches = true;
        }
        if (touches)
            candidates.push_back(i);
    }
    m_rng.shuffle(candidates);
    for (int k = 0; k < m_p.frozen && k < static_cast<int>(candidates.size()); ++k)
        m_lv.blocks[at(candidates[at(k)])].frozen = true;
}

std::optional<Level> Builder::build()
{
    makeBoard();
    chooseBlocks();
    if (m_p.mechanics & MECH_TWIN)
        pickTwins();
    // Doors are measured from the blocks as they are now, so shapes and colours have to be settled
    // before this step.
    if (!makeDoors())
        return std::nullopt;
    if (m_p.narrowDoor)
        addNarrowDoor();
    if (m_p.mechanics & MECH_SHARED)
        addSharedDoor();
    // Waits until the last door is added or removed, so that only cells in front of remaining
    // doors are opened.
    clearDoorWalls();
    if (m_p.mechanics & MECH_BAR)
        addBars();
    // Comes after the doors, which decide the colours it may use, and before the blocks, which
    // keep off its spot where they can.
    if ((m_p.mechanics & MECH_GEN) && !addFountain())
        return std::nullopt;
    if (!placeBlocks())
        return std::nullopt;
    if (m_twinA >= 0) {
        m_lv.blocks[at(m_twinA)].twin = m_twinB;
        m_lv.blocks[at(m_twinB)].twin = m_twinA;
    }
    if (m_p.mechanics & MECH_ICE)
        freezeSome();
    // Walls are copied from the grid only now, because the door and bar steps remove some of them.
    for (int y = 0; y < m_lv.height; ++y)
        for (int x = 0; x < m_lv.width; ++x)
            if (occ(x, y) == WALL)
                m_lv.walls.push_back(Cell{x, y});
    // The engine's own check has the last word: a candidate with any reported problem is dropped,
    // not repaired.
    if (!levelProblems(m_lv).empty())
        return std::nullopt;
    return m_lv;
}

} // namespace

// Makes a single attempt and returns nothing if any step fails. The stream has moved on by then,
// so calling again with the same rng tries a different candidate.
std::optional<Level> buildCandidate(const BuildParams& params, GenRng& rng)
{
    Builder b(params, rng);
    return b.build();
}

} // namespace levelkit
