// The piece library (built at compile time from the pattern table), drawing pieces, dealing trays and
// the bitboard placement tests.
#include "engine/piece_library.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace {

// Turns a table of small text patterns into a compile-time list of weighted shapes, then deals and
// tests pieces from it. Each pattern is parsed into cells, turned and mirrored, stripped of
// duplicates and stored with a ready footprint, and static asserts tie the result to the header's
// constants. Dealing works on light entry-and-colour draws and builds full pieces for the chosen
// tray alone. The fit tests reduce a grid to a bitboard and intersect it with footprints, and one
// budgeted depth-first search answers whether several pieces go down together, both for dealing
// and for outside callers.
struct Pattern {
    std::array<std::string_view, 3> rows;
    int weight;
};

// The source shapes; every rotation and mirror image of one shares its weight.
constexpr std::array<Pattern, 14> PATTERNS{{
    {{"#"}, 3},
    {{"##"}, 5},
    {{"###"}, 5},
    {{"####"}, 3},
    {{"#####"}, 2},
    {{"##", "##"}, 5},
    {{"###", "###"}, 3},
    {{"###", "###", "###"}, 2},
    {{"#.", "##"}, 5},
    {{"#..", "#..", "###"}, 3},
    {{"#.", "#.", "##"}, 4},
    {{"###", ".#."}, 4},
    {{"##.", ".##"}, 3},
    {{"#.", "##", ".#"}, 0}, // kept out of the game by its weight
}};

struct CellList {
    std::array<Cell, MAX_SHAPE_CELLS> cells{};
    int count = 0;

    friend constexpr bool operator==(const CellList& a, const CellList& b)
    {
        // The four-iterator form of std::equal also compares lengths, so lists of different counts
        // differ and the unused slots past count play no part.
        return std::equal(a.cells.begin(), a.cells.begin() + a.count, b.cells.begin(),
                          b.cells.begin() + b.count);
    }
};

constexpr CellList patternCells(const Pattern& p)
{
    CellList list;
    for (std::size_t y = 0; y < p.rows.size(); ++y) {
        // A pattern with fewer than three rows leaves the others as empty views, which this loop
        // passes over.
        for (std::size_t x = 0; x < p.rows[y].size(); ++x) {
            if (p.rows[y][x] == '#')
                list.cells[static_cast<std::size_t>(list.count++)] =
                    Cell{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
        }
    }
    return list;
}

// Shifted so the smallest x and y are 0, ordered by y, then x.
constexpr CellList normalised(CellList list)
{
    auto begin = list.cells.begin();
    auto end = begin + list.count;
    std::int64_t minX = begin->x;
    std::int64_t minY = begin->y;
    for (auto it = begin; it != end; ++it) {
        minX = std::min(minX, it->x);
        minY = std::min(minY, it->y);
    }
    for (auto it = begin; it != end; ++it)
        *it = Cell{it->x - minX, it->y - minY};
    // Turning and mirroring change the order of the cells. Equality compares slot by slot, so
    // without one fixed order the same shape could be stored twice.
    std::sort(begin, end, [](const Cell& a, const Cell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return list;
}

constexpr CellList transformed(CellList list, bool mirror, bool rotate)
{
    for (int i = 0; i < list.count; ++i) {
        Cell& c = list.cells[static_cast<std::size_t>(i)];
        // A quarter turn maps (x, y) to (-y, x), and rotate wins if both flags are set.
        // Coordinates may become negative here, so results must go through normalised before they
        // are compared or stored.
        c = rotate ? Cell{-c.y, c.x} : (mirror ? Cell{-c.x, c.y} : c);
    }
    return list;
}

// Build area with more room than the library needs, because the number of distinct variants is
// known only after the build. LIBRARY keeps just the used front part.
struct LibraryBuild {
    std::array<PieceShape, 64> entries{};
    int count = 0;
};

// Expects at most MAX_PIECE_CELLS cells, the size of offsets. With no cells the mask is 0 and all
// 64 anchors remain, so an empty piece counts as fitting even on a full board.
constexpr PieceFootprint footprintOf(std::span<const Cell> cells)
{
    PieceFootprint f;
    std::int64_t width = 1;
    std::int64_t height = 1;
    for (const Cell& c : cells) {
        if (c.x < 0 || c.y < 0 || c.x >= MAX_PIECE_SPAN || c.y >= MAX_PIECE_SPAN)
            return PieceFootprint{}; // outside the box a piece may span: fits nowhere
        const int offset = cellIndex(c.x, c.y);
        f.mask |= Bitboard{1} << offset;
        f.offsets[static_cast<std::size_t>(f.count++)] = static_cast<std::uint8_t>(offset);
        width = std::max(width, c.x + 1);
        height = std::max(height, c.y + 1);
    }
    // Anchors are limited by the box so that no shifted cell crosses into the next row. A piece 3
    // wide and 1 high gets x 0..5 and y 0..7, which is 48 anchors.
    for (std::int64_t y = 0; y <= BOARD_SIDE - height; ++y) {
        for (std::int64_t x = 0; x <= BOARD_SIDE - width; ++x)
            f.anchors |= Bitboard{1} << cellIndex(x, y);
    }
    return f;
}

// Collects the distinct variants of one pattern: for each of four rotations its plain and then its
// mirrored form.
constexpr void addPatternVariants(LibraryBuild& lib, const Pattern& p)
{
    std::array<CellList, 8> variants{};
    int found = 0;
    CellList current = patternCells(p);
    for (int turn = 0; turn < 4; ++turn) {
        for (bool mirror : {false, true}) {
            const CellList v = normalised(transformed(current, mirror, false));
            // Symmetric shapes repeat themselves among the eight forms: the 2x2 square leaves one
            // variant, the straight bars two, the four-cell L all eight.
            if (std::find(variants.begin(), variants.begin() + found, v) == variants.begin() + found)
                variants[static_cast<std::size_t>(found++)] = v;
        }
        // The turned list is not normalised, so it may drift to negative coordinates. That does no
        // harm because each variant is normalised from its own copy.
        current = transformed(current, false, true);
    }
    // w / n rounded half away from zero, in whole numbers (both are positive).
    const int weight = std::max(1, (2 * p.weight + found) / (2 * found));
    for (int i = 0; i < found; ++i) {
        const CellList& v = variants[static_cast<std::size_t>(i)];
        PieceShape& shape = lib.entries[static_cast<std::size_t>(lib.count++)];
        shape.cells = v.cells;
        shape.cellCount = v.count;
        shape.weight = weight;
        shape.footprint = footprintOf({v.cells.data(), static_cast<std::size_t>(v.count)});
    }
}

constexpr LibraryBuild buildLibrary()
{
    LibraryBuild lib;
    for (const Pattern& p : PATTERNS) {
        // This test is what keeps a zero-weight pattern out, since the floor in addPatternVariants
        // would otherwise raise its variants to weight 1.
        if (p.weight > 0)
            addPatternVariants(lib, p);
    }
    return lib;
}

constexpr LibraryBuild BUILT = buildLibrary();
// Changing the pattern table changes the count or the weight sum, and the build then stops until
// the header's constants agree.
static_assert(BUILT.count == LIBRARY_SIZE);

constexpr std::array<PieceShape, LIBRARY_SIZE> LIBRARY = [] {
    std::array<PieceShape, LIBRARY_SIZE> out{};
    std::copy(BUILT.entries.begin(), BUILT.entries.begin() + LIBRARY_SIZE, out.begin());
    return out;
}();

constexpr int totalWeight()
{
    int sum = 0;
    for (const PieceShape& s : LIBRARY)
        sum += s.weight;
    return sum;
}
static_assert(totalWeight() == LIBRARY_TOTAL_WEIGHT);

// A drawn piece before it becomes a value: its library entry and colour.
struct Drawn {
    std::uint8_t entry = 0;
    std::int8_t color = 0;
};
using DrawnTray = std::array<Drawn, TRAY_SLOTS>;

// Walks the weights, subtracting each until r falls inside an entry. With the first weights 3, 3,
// 3, r = 7 becomes 4, then 1, and stops at entry 2. The walk has no bounds check: it ends inside
// the library because r is below the total weight, which a static assert ties to the entries' sum.
Drawn drawEntry(SplitMix64& rng)
{
    std::uint64_t r = rng.below(LIBRARY_TOTAL_WEIGHT);
    std::size_t i = 0;
    while (r >= static_cast<std::uint64_t>(LIBRARY[i].weight)) {
        r -= static_cast<std::uint64_t>(LIBRARY[i].weight);
        ++i;
    }
    // The colour is drawn after the shape. Swapping the two would deal different pieces from the
    // same generator state.
    const auto color = static_cast<std::int8_t>(rng.below(COLOR_COUNT));
    return Drawn{static_cast<std::uint8_t>(i), color};
}

DrawnTray drawTray(SplitMix64& rng)
{
    DrawnTray tray;
    for (Drawn& d : tray)
        d = drawEntry(rng);
    return tray;
}

EndlessPiece pieceOf(Drawn d)
{
    return EndlessPiece::of(LIBRARY[d.entry].cellList(), d.color);
}

// Depth-first search over the orders and anchors of the pieces still in `remaining` (a bit set of
// indices into `shapes`, tried in ascending index). Every fitting anchor tried spends one unit of
// the budget; running out ends the whole search with false.
bool placeableFrom(std::span<const PieceFootprint* const> shapes, unsigned remaining, Bitboard occupied,
                   int& budget)
{
    if (remaining == 0)
        return true;
    // Clearing the lowest set bit on each round visits the remaining pieces in ascending index.
    for (unsigned left = remaining; left != 0; left &= left - 1) {
        const int i = std::countr_zero(left);
        const PieceFootprint& s = *shapes[static_cast<std::size_t>(i)];
        const unsigned rest = remaining & ~(1u << i);
        for (Bitboard fits = s.fittingAnchors(occupied); fits != 0; fits &= fits - 1) {
            // The budget is charged before the placement, so a budget of 3 is just enough for
            // three pieces that each succeed at their first anchor.
            if (--budget < 0)
                return false;
            if (placeableFrom(shapes, rest, occupied | (s.mask << std::countr_zero(fits)), budget))
                return true;
            // Tells a dead end from an exhausted budget: after a dead end the next anchor is
            // tried, while a negative budget must unwind every level of the recursion.
            if (budget < 0)
                return false;
        }
    }
    return false;
}

enum class TrayFit { none, some, all };

TrayFit judgeTray(const DrawnTray& tray, Bitboard occupied)
{
    std::array<const PieceFootprint*, TRAY_SLOTS> shapes{};
    bool anyFits = false;
    bool eachFits = true;
    for (std::size_t i = 0; i < tray.size(); ++i) {
        // Points into the static library, so judging a tray copies no footprints.
        shapes[i] = &LIBRARY[tray[i].entry].footprint;
        const bool fits = shapes[i]->fittingAnchors(occupied) != 0;
        anyFits = anyFits || fits;
        eachFits = eachFits && fits;
    }
    // A piece that fits nowhere now fits nowhere once others lie on the board too, so the full
    // search could only answer false; skipping it changes no result.
    int budget = REFILL_BUDGET;
    // A search that runs out of budget is graded like one that fails, so such a tray counts as
    // some, not all.
    if (eachFits && placeableFrom(shapes, (1u << TRAY_SLOTS) - 1, occupied, budget))
        return TrayFit::all;
    return anyFits ? TrayFit::some : TrayFit::none;
}

} // namespace

Bitboard occupancy(const EndlessGrid& grid)
{
    Bitboard bits = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (grid[static_cast<std::size_t>(i)] != EMPTY_CELL)
            bits |= Bitboard{1} << i;
    }
    return bits;
}

EndlessPiece EndlessPiece::of(std::span<const Cell> cells, std::int64_t color)
{
    EndlessPiece p;
    p.color = color;
    for (const Cell& c : cells)
        p.addCell(c);
    return p;
}

bool EndlessPiece::addCell(Cell c)
{
    // Refusing here keeps cellCount within the array. The factory above ignores the result, so a
    // longer list keeps its first 25 cells.
    if (cellCount >= MAX_PIECE_CELLS)
        return false;
    cellSlots[static_cast<std::size_t>(cellCount++)] = c;
    return true;
}

std::int64_t EndlessPiece::width() const
{
    std::int64_t most = 0;
    for (const Cell& c : cells())
        most = std::max(most, c.x);
    return most + 1;
}

std::int64_t EndlessPiece::height() const
{
    std::int64_t most = 0;
    for (const Cell& c : cells())
        most = std::max(most, c.y);
    return most + 1;
}

bool operator==(const EndlessPiece& a, const EndlessPiece& b)
{
    const auto ca = a.cells();
    const auto cb = b.cells();
    // Cells are compared in stored order, so the same shape listed in another order is not equal.
    return a.color == b.color && std::equal(ca.begin(), ca.end(), cb.begin(), cb.end());
}

PieceFootprint PieceFootprint::of(std::span<const Cell> cells)
{
    return footprintOf(cells);
}

const std::array<PieceShape, LIBRARY_SIZE>& pieceLibrary()
{
    return LIBRARY;
}

EndlessPiece drawPiece(SplitMix64& rng)
{
    return pieceOf(drawEntry(rng));
}

std::array<EndlessPiece, TRAY_SLOTS> refillTray(std::uint64_t& rngState, const EndlessGrid& grid)
{
    // Draws come from a local generator, so the caller's state is written once, at the end. How
    // far it has moved by then depends on the number of trays tried.
    SplitMix64 local{rngState + SplitMix64::GAMMA};
    const Bitboard occupied = occupancy(grid);
    std::optional<DrawnTray> chosen;
    std::optional<DrawnTray> fallback;
    for (int attempt = 0; attempt < REFILL_TRIES && !chosen; ++attempt) {
        const DrawnTray tray = drawTray(local);
        const TrayFit fit = judgeTray(tray, occupied);
        // The first tray that can go down in full ends the loop. Until then the earliest tray with
        // at least one fitting piece is kept, and later ones of that grade do not replace it.
        if (fit == TrayFit::all)
            chosen = tray;
        else if (fit == TrayFit::some && !fallback)
            fallback = tray;
    }
    if (!chosen)
        chosen = fallback ? *fallback : drawTray(local);
    rngState = local.next();
    return {pieceOf((*chosen)[0]), pieceOf((*chosen)[1]), pieceOf((*chosen)[2])};
}

bool trayPlaceable(std::span<const EndlessPiece> pieces, const EndlessGrid& grid, int& budget)
{
    // Guards the fixed arrays below, which have room for TRAY_SLOTS pieces.
    if (pieces.size() > TRAY_SLOTS)
        return false;
    std::array<PieceFootprint, TRAY_SLOTS> footprints{};
    std::array<const PieceFootprint*, TRAY_SLOTS> shapes{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        footprints[i] = PieceFootprint::of(pieces[i].cells());
        shapes[i] = &footprints[i];
    }
    // One bit per piece: two pieces give binary 11. No pieces give 0, which the search answers
    // with true at once, spending nothing.
    const unsigned all = (1u << pieces.size()) - 1;
    return placeableFrom({shapes.data(), pieces.size()}, all, occupancy(grid), budget);
}

bool fitsAnywhere(const EndlessPiece& piece, const EndlessGrid& grid)
{
    return PieceFootprint::of(piece.cells()).fittingAnchors(occupancy(grid)) != 0;
}

bool anyTrayPieceFits(const EndlessTray& tray, const EndlessGrid& grid)
{
    const Bitboard occupied = occupancy(grid);
    return std::any_of(tray.begin(), tray.end(), [&](const std::optional<EndlessPiece>& p) {
        // Emptied slots are skipped, so a tray with no pieces left gives false.
        return p && PieceFootprint::of(p->cells()).fittingAnchors(occupied) != 0;
    });
}
