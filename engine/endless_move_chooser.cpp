// Rating placements for the bot on bitboards: one word per board, so a rating is a handful of shifts
// and population counts and the whole choice allocates nothing.
#include "engine/endless_move_chooser.h"

#include <array>
#include <bit>

namespace {

constexpr int LINE_WEIGHT = 100;
constexpr int GEM_CLEARED_WEIGHT = 60;
constexpr int GEM_NEAR_WEIGHT = 3;
constexpr int NEAR_REACH = 2; // gems within this many columns and rows of the anchor are near
constexpr Bitboard ROW_0 = 0xFFull;
constexpr Bitboard COLUMN_0 = 0x0101010101010101ull;
constexpr Bitboard NOT_COLUMN_0 = ~COLUMN_0;
constexpr Bitboard NOT_COLUMN_7 = ~(COLUMN_0 << 7);

// For every anchor, the cells at most NEAR_REACH columns and rows away.
constexpr std::array<Bitboard, BOARD_CELLS> NEAR_WINDOWS = [] {
    std::array<Bitboard, BOARD_CELLS> windows{};
    for (int a = 0; a < BOARD_CELLS; ++a) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int dx = a % BOARD_SIDE - c % BOARD_SIDE;
            const int dy = a / BOARD_SIDE - c / BOARD_SIDE;
            if (dx >= -NEAR_REACH && dx <= NEAR_REACH && dy >= -NEAR_REACH && dy <= NEAR_REACH)
                windows[static_cast<std::size_t>(a)] |= Bitboard{1} << c;
        }
    }
    return windows;
}();

// Board cells next to the piece's cells that are empty and not the piece's own, counted once per
// piece cell they touch: each direction's shift pairs a neighbour with exactly one piece cell.
int emptyNeighbours(Bitboard piece, Bitboard occupied)
{
    const Bitboard open = ~occupied & ~piece;
    return std::popcount(((piece & NOT_COLUMN_7) << 1) & open) +
           std::popcount(((piece & NOT_COLUMN_0) >> 1) & open) + std::popcount((piece << BOARD_SIDE) & open) +
           std::popcount((piece >> BOARD_SIDE) & open);
}

int gemsOnLines(const FullLines& lines, Bitboard gems)
{
    int count = 0;
    for (int i = 0; i < BOARD_SIDE; ++i) {
        if ((lines.rowBits >> i) & 1u)
            count += std::popcount(gems & (ROW_0 << (BOARD_SIDE * i)));
        if ((lines.colBits >> i) & 1u)
            count += std::popcount(gems & (COLUMN_0 << i));
    }
    return count;
}

Bitboard gemCells(const EndlessGame& game)
{
    Bitboard gems = 0;
    if (game.adv) {
        for (int g : game.adv->gems) {
            if (g >= 0 && g < BOARD_CELLS)
                gems |= Bitboard{1} << g;
        }
    }
    return gems;
}

int rate(Bitboard pieceAtAnchor, int anchor, Bitboard occupied, Bitboard gems)
{
    const FullLines lines = fullLinesOf(occupied | pieceAtAnchor);
    return lines.count() * LINE_WEIGHT + gemsOnLines(lines, gems) * GEM_CLEARED_WEIGHT +
           std::popcount(gems & NEAR_WINDOWS[static_cast<std::size_t>(anchor)]) * GEM_NEAR_WEIGHT -
           emptyNeighbours(pieceAtAnchor, occupied);
}

} // namespace

std::optional<EndlessMove> bestMove(const EndlessGame& game)
{
    const Bitboard occupied = occupancy(game.grid);
    const Bitboard gems = gemCells(game);
    std::optional<EndlessMove> best;
    int bestRating = 0;
    for (int slot = 0; slot < TRAY_SLOTS; ++slot) {
        const auto& piece = game.tray[static_cast<std::size_t>(slot)];
        if (!piece)
            continue;
        const PieceFootprint f = PieceFootprint::of(piece->cells());
        // Ascending anchor indices walk y, then x, as the tie-break wants.
        for (Bitboard fits = f.fittingAnchors(occupied); fits != 0; fits &= fits - 1) {
            const int anchor = std::countr_zero(fits);
            const int rating = rate(f.mask << anchor, anchor, occupied, gems);
            if (!best || rating > bestRating) {
                best = EndlessMove{slot, anchor % BOARD_SIDE, anchor / BOARD_SIDE};
                bestRating = rating;
            }
        }
    }
    return best;
}

std::optional<int> rateMove(const EndlessGame& game, const EndlessPiece& piece, int x, int y)
{
    const PieceFootprint f = PieceFootprint::of(piece.cells());
    const Bitboard occupied = occupancy(game.grid);
    if (!onBoard(x, y) || ((f.fittingAnchors(occupied) >> cellIndex(x, y)) & 1u) == 0)
        return std::nullopt;
    const int anchor = cellIndex(x, y);
    return rate(f.mask << anchor, anchor, occupied, gemCells(game));
}
