// The rules of a block-placing game: placing, clearing and scoring, the boosters, reviving and the
// Adventure goal.
#include "engine/endless_game.h"

#include <algorithm>
#include <bit>

namespace {

// Counters stop at the largest value a saved record holds, so a game near it
// still saves a record that reads back.
std::int64_t addCounted(std::int64_t counter, std::int64_t amount)
{
    // Compares before adding, so the sum itself can't overflow. Amounts must not be negative.
    return counter > MAX_STORED_COUNT - amount ? MAX_STORED_COUNT : counter + amount;
}

constexpr Bitboard ROW_0 = 0xFFull;
// One bit in each byte, hence the leftmost cell of each row; shifting left by x gives column x.
constexpr Bitboard COLUMN_0 = 0x0101010101010101ull;
constexpr std::int64_t PERFECT_BONUS = 200;
constexpr std::int64_t MAX_MULTIPLIER = 8;
constexpr std::int64_t DRY_LIMIT = 3; // the placement without a clear that ends a combo
constexpr int REVIVE_ROWS = 3;

std::vector<int> bitList(std::uint8_t bits)
{
    std::vector<int> out;
    // Each round removes the lowest set bit, so the list is ascending: 0b00100100 gives 2, then 5.
    for (; bits != 0; bits = static_cast<std::uint8_t>(bits & (bits - 1)))
        out.push_back(std::countr_zero(bits));
    return out;
}

} // namespace

// Counts lines, not cells: a row and a column that cross make 2, although they share a cell.
int FullLines::count() const
{
    return std::popcount(rowBits) + std::popcount(colBits);
}

std::vector<int> FullLines::rows() const
{
    return bitList(rowBits);
}

std::vector<int> FullLines::cols() const
{
    return bitList(colBits);
}

// The masks are joined with OR, so a shared cell appears once: one row and one column give 15
// cells.
Bitboard FullLines::cells() const
{
    Bitboard bits = 0;
    for (int i = 0; i < BOARD_SIDE; ++i) {
        if ((rowBits >> i) & 1u)
            bits |= ROW_0 << (BOARD_SIDE * i);
        if ((colBits >> i) & 1u)
            bits |= COLUMN_0 << i;
    }
    return bits;
}

FullLines fullLinesOf(Bitboard occupied)
{
    FullLines lines;
    for (int i = 0; i < BOARD_SIDE; ++i) {
        const Bitboard row = ROW_0 << (BOARD_SIDE * i);
        const Bitboard column = COLUMN_0 << i;
        if ((occupied & row) == row)
            lines.rowBits = static_cast<std::uint8_t>(lines.rowBits | (1u << i));
        if ((occupied & column) == column)
            lines.colBits = static_cast<std::uint8_t>(lines.colBits | (1u << i));
    }
    return lines;
}

// Counts the cells that held a colour when the lines were emptied, which is not the number of
// lines.
int EndlessGame::PlaceResult::clearedCount() const
{
    return static_cast<int>(
        std::count_if(cleared.begin(), cleared.end(), [](auto c) { return c != EMPTY_CELL; }));
}

// The daily index is only recorded; it doesn't choose the pieces. A daily game needs the matching
// dailySeed passed as its seed.
EndlessGame EndlessGame::newGame(std::uint64_t seed, std::optional<std::int64_t> dailyIndex)
{
    EndlessGame g;
    g.daily = dailyIndex;
    g.rng = seed;
    g.dealTray();
    return g;
}

EndlessGame EndlessGame::newAdventure(const AdventureLevel& level)
{
    EndlessGame g;
    g.grid = level.grid;
    g.rng = level.seed;
    // The level's move count becomes the limit, and the gem total is kept apart because the gem
    // list shrinks as gems are collected.
    g.adv = AdventureState{level.number, level.kind, level.target,
                           level.moves,  level.gems, static_cast<std::int64_t>(level.gems.size()),
                           false};
    // Comes after the grid and generator are set, since the deal uses both.
    g.dealTray();
    return g;
}

// Day 0 gives the base seed itself. A negative day converts to unsigned and wraps, so days before
// day zero have seeds too.
std::uint64_t EndlessGame::dailySeed(std::int64_t day)
{
    return BLOCKS_BASE_SEED + static_cast<std::uint64_t>(day) * SplitMix64::GAMMA;
}

// A refused placement changes nothing. An accepted one runs in a fixed order: fill, clear, score,
// deal, then test for the end, each step relying on the board the previous one left.
std::optional<EndlessGame::PlaceResult> EndlessGame::place(int slot, int x, int y)
{
    if (slot < 0 || slot >= TRAY_SLOTS || over)
        return std::nullopt;
    auto& held = tray[static_cast<std::size_t>(slot)];
    if (!held || !covers(*held, x, y))
        return std::nullopt;
    // A copy, because the slot is emptied before the piece's cell count is needed for scoring.
    const EndlessPiece piece = *held;
    for (const Cell& c : piece.cells())
        grid[static_cast<std::size_t>(cellIndex(x + c.x, y + c.y))] = static_cast<std::int8_t>(piece.color);
    held.reset();
    moves = addCounted(moves, 1);

    PlaceResult result = clearFullLines();
    scorePlacement(result, piece.cellCount);
    // New pieces come only when every slot is used, and after the clearing, so they are dealt for
    // the board as the player will see it.
    if (std::none_of(tray.begin(), tray.end(), [](const auto& p) { return p.has_value(); }))
        dealTray();
    over = !anyTrayPieceFits(tray, grid);
    // Runs after the fit test because that test assigns `over` afresh and would wipe out an ending
    // set by the goal or the move limit.
    adventureCheck();
    return result;
}

// Empties every full row and column at once and collects the gems there.
EndlessGame::PlaceResult EndlessGame::clearFullLines()
{
    PlaceResult result;
    // All full lines are found before any cell is emptied; clearing a row first would break a full
    // column crossing it.
    result.lines = fullLines(grid);
    const Bitboard clearedCells = result.lines.cells();
    for (Bitboard left = clearedCells; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        // Keeps each colour before the cell is emptied, so the result still tells what stood
        // there.
        result.cleared[i] = grid[i];
        grid[i] = EMPTY_CELL;
    }
    collectGems(clearedCells);
    return result;
}

// A placement earns its cells; a clear adds 5 * L * (L + 1) times the combo (at most 8) for L lines,
// and 200 more when it leaves the board empty. A combo survives two placements without a clear.
void EndlessGame::scorePlacement(PlaceResult& result, std::int64_t pieceCells)
{
    result.points = pieceCells;
    const std::int64_t cleared = result.lines.count();
    if (cleared == 0) {
        dry = addCounted(dry, 1);
        if (dry >= DRY_LIMIT)
            combo = 0;
    } else {
        combo = addCounted(combo, 1);
        dry = 0;
        // Records the real combo length; the cap of 8 applies to the points alone.
        bestCombo = std::max(bestCombo, combo);
        // A four-cell piece clearing 2 lines at combo 3 earns 4 + 5 * 2 * 3 * 3 = 94 points.
        result.points += 5 * cleared * (cleared + 1) * std::min(combo, MAX_MULTIPLIER);
        lines = addCounted(lines, cleared);
        result.combo = combo;
        // Relies on the full lines being emptied already, so this must not run before
        // clearFullLines.
        if (occupancy(grid) == 0) {
            result.points += PERFECT_BONUS;
            result.perfect = true;
        }
    }
    score = addCounted(score, result.points);
}

// Empties one filled cell without touching the score, move count or combo. It can still collect a
// gem and so win an Adventure level.
bool EndlessGame::smash(int x, int y)
{
    if (!onBoard(x, y) || over || grid[static_cast<std::size_t>(cellIndex(x, y))] == EMPTY_CELL)
        return false;
    const int i = cellIndex(x, y);
    grid[static_cast<std::size_t>(i)] = EMPTY_CELL;
    collectGems(Bitboard{1} << i);
    afterBoardChange();
    return true;
}

// Returns how many cells were emptied. The tapped cell is among them, so 0 only means that the
// booster was refused.
int EndlessGame::clearColor(int x, int y)
{
    if (!onBoard(x, y) || over || grid[static_cast<std::size_t>(cellIndex(x, y))] == EMPTY_CELL)
        return 0;
    const std::int8_t color = grid[static_cast<std::size_t>(cellIndex(x, y))];
    Bitboard emptied = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (grid[static_cast<std::size_t>(i)] == color) {
            grid[static_cast<std::size_t>(i)] = EMPTY_CELL;
            emptied |= Bitboard{1} << i;
        }
    }
    collectGems(emptied);
    afterBoardChange();
    return std::popcount(emptied);
}

void EndlessGame::revive()
{
    // One revive a game, and none for an Adventure that is won or out of moves, where free space
    // would not let play go on.
    if (!over || revived || (adv && (adv->won || moves >= adv->limit)))
        return;
    std::array<int, BOARD_SIDE> rowOrder{0, 1, 2, 3, 4, 5, 6, 7};
    const Bitboard occupied = occupancy(grid);
    const auto filled = [&](int y) { return std::popcount(occupied & (ROW_0 << (BOARD_SIDE * y))); };
    // Fullest rows first; the stable sort lets the upper row win a tie. With rows 2, 5 and 6 at
    // seven cells and the rest lower, those three are emptied.
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](int a, int b) { return filled(a) > filled(b); });
    // The emptied rows' gems stay to be collected: a revive is a rescue, not progress.
    for (int r = 0; r < REVIVE_ROWS; ++r) {
        for (int x = 0; x < BOARD_SIDE; ++x)
            grid[static_cast<std::size_t>(cellIndex(x, rowOrder[static_cast<std::size_t>(r)]))] = EMPTY_CELL;
    }
    over = false;
    revived = true;
    afterBoardChange();
}

// Looks at the goal and the move limit only: a game without an Adventure always has moves left
// here, even when no piece fits.
bool EndlessGame::hasMovesLeft() const
{
    return !adv || (!adv->won && moves < adv->limit);
}

FullLines EndlessGame::fullLines(const EndlessGrid& board)
{
    return fullLinesOf(occupancy(board));
}

// A preview: the piece is added to a copy of the occupancy bits, so the grid stays as it is. A
// placement that doesn't fit gives no lines.
FullLines EndlessGame::fullLinesAfterPlacing(const EndlessPiece& piece, int x, int y) const
{
    if (!covers(piece, x, y))
        return {};
    Bitboard occupied = occupancy(grid);
    for (const Cell& c : piece.cells())
        occupied |= Bitboard{1} << cellIndex(x + c.x, y + c.y);
    return fullLinesOf(occupied);
}

std::optional<std::string> EndlessGame::praiseKey(int n)
{
    if (n < 1 || n > 5)
        return std::nullopt;
    return "praise" + std::to_string(n);
}

void EndlessGame::collectGems(Bitboard cells)
{
    if (!adv)
        return;
    // The range test comes before the shift, since shifting by a negative number or by 64 and more
    // is undefined.
    std::erase_if(adv->gems, [&](int g) { return g >= 0 && g < BOARD_CELLS && ((cells >> g) & 1u) != 0; });
}

void EndlessGame::adventureCheck()
{
    if (!adv || adv->won)
        return;
    bool reached = false;
    switch (adv->kind) {
    case AdventureGoal::gems:
        reached = adv->gems.empty();
        break;
    case AdventureGoal::lines:
        reached = lines >= adv->target;
        break;
    case AdventureGoal::score:
        reached = score >= adv->target;
        break;
    }
    // The goal is tested before the limit, so reaching it with the last allowed move is a win.
    if (reached) {
        adv->won = true;
        over = true;
    } else if (moves >= adv->limit) {
        over = true;
    }
}

// Overwrites the whole tray, including pieces not yet placed, which afterBoardChange depends on.
void EndlessGame::dealTray()
{
    const auto dealt = refillTray(rng, grid);
    for (std::size_t i = 0; i < dealt.size(); ++i)
        tray[i] = dealt[i];
}

// After a booster or a revive: a tray with no piece that fits is replaced whole, then the game ends
// only if the new one does not fit either.
void EndlessGame::afterBoardChange()
{
    if (!anyTrayPieceFits(tray, grid))
        dealTray();
    over = !anyTrayPieceFits(tray, grid);
    adventureCheck();
}

bool EndlessGame::covers(const EndlessPiece& piece, int x, int y) const
{
    return std::all_of(piece.cells().begin(), piece.cells().end(), [&](const Cell& c) {
        // The sum is made in 64 bits so that extreme coordinates can't overflow, and the board
        // test comes first so that the grid is never read outside its bounds.
        const std::int64_t cx = std::int64_t{x} + c.x;
        const std::int64_t cy = std::int64_t{y} + c.y;
        return onBoard(cx, cy) && grid[static_cast<std::size_t>(cellIndex(cx, cy))] == EMPTY_CELL;
    });
}
