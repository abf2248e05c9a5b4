// The pieces of the block-placing game on the 8x8 board: the piece value, the weighted library of
// shapes they are drawn from, the dealing of a tray of three, and the tests of whether pieces fit.
//
// Placement tests run on bitboards: bit x + 8*y of a 64-bit word stands for cell (x, y). A piece's
// cells become one mask at anchor (0, 0); shifting it by an anchor's index puts it down there, which
// never wraps because only anchors that keep the piece's box on the board are ever used.
#pragma once

#include "engine/cell.h"
#include "engine/splitmix64.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr int BOARD_SIDE = 8;
inline constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
inline constexpr int TRAY_SLOTS = 3;
inline constexpr int COLOR_COUNT = 7;
inline constexpr std::int8_t EMPTY_CELL = -1;
inline constexpr int MAX_PIECE_SPAN = 5; // a piece's box is at most 5 by 5 cells
inline constexpr int MAX_PIECE_CELLS = MAX_PIECE_SPAN * MAX_PIECE_SPAN;
inline constexpr int MAX_SHAPE_CELLS = 9; // the largest library shape, the 3x3 square
inline constexpr int LIBRARY_SIZE = 37;
inline constexpr int LIBRARY_TOTAL_WEIGHT = 56;
inline constexpr int REFILL_TRIES = 40;
inline constexpr int REFILL_BUDGET = 6000;

static_assert(MAX_PIECE_SPAN <= BOARD_SIDE);

// The board: cell (x, y) at index x + 8*y; EMPTY_CELL or a colour 0..6.
using EndlessGrid = std::array<std::int8_t, BOARD_CELLS>;
using Bitboard = std::uint64_t;

constexpr EndlessGrid emptyGrid()
{
    EndlessGrid g{};
    g.fill(EMPTY_CELL);
    return g;
}

constexpr bool onBoard(std::int64_t x, std::int64_t y)
{
    return x >= 0 && x < BOARD_SIDE && y >= 0 && y < BOARD_SIDE;
}

constexpr int cellIndex(std::int64_t x, std::int64_t y)
{
    return static_cast<int>(x + BOARD_SIDE * y);
}

// The filled cells of a board as a bitboard.
Bitboard occupancy(const EndlessGrid& grid);

// A tray piece: its cells relative to the top-left corner of its box, and its colour. The cells live
// in a fixed array so that dealing and testing pieces never allocates.
struct EndlessPiece {
    std::array<Cell, MAX_PIECE_CELLS> cellSlots{};
    std::int32_t cellCount = 0;
    std::int64_t color = 0;

    static EndlessPiece of(std::span<const Cell> cells, std::int64_t color);

    std::span<const Cell> cells() const { return {cellSlots.data(), static_cast<std::size_t>(cellCount)}; }
    bool addCell(Cell c);        // false when the piece is full
    std::int64_t width() const;  // largest x + 1, or 1 without cells
    std::int64_t height() const; // largest y + 1, or 1 without cells

    friend bool operator==(const EndlessPiece& a, const EndlessPiece& b);
};

using EndlessTray = std::array<std::optional<EndlessPiece>, TRAY_SLOTS>;

// A piece's cells prepared for bitboard tests. Built only from cells within the 5x5 box.
struct PieceFootprint {
    Bitboard mask = 0;    // the cells at anchor (0, 0)
    Bitboard anchors = 0; // the anchors with y in 0..8-height and x in 0..8-width
    std::array<std::uint8_t, MAX_PIECE_CELLS> offsets{};
    std::int32_t count = 0;

    static PieceFootprint of(std::span<const Cell> cells);

    // The anchors where the piece lies on empty cells of the board only.
    constexpr Bitboard fittingAnchors(Bitboard occupied) const
    {
        Bitboard blocked = 0;
        for (int i = 0; i < count; ++i)
            blocked |= occupied >> offsets[static_cast<std::size_t>(i)];
        return anchors & ~blocked;
    }
};

// One entry of the library: a shape, its drawing weight and its footprint.
struct PieceShape {
    std::array<Cell, MAX_SHAPE_CELLS> cells{};
    std::int32_t cellCount = 0;
    std::int32_t weight = 0;
    PieceFootprint footprint;

    std::span<const Cell> cellList() const { return {cells.data(), static_cast<std::size_t>(cellCount)}; }
};

// The shared library in dealing order, built at compile time from the pattern table.
const std::array<PieceShape, LIBRARY_SIZE>& pieceLibrary();

// Two steps of the generator: a weighted shape, then a colour.
EndlessPiece drawPiece(SplitMix64& rng);

// Deals three pieces for a board, preferring a tray that can be put down in full, and moves the
// game's generator state on. Deterministic for a given state and board.
std::array<EndlessPiece, TRAY_SLOTS> refillTray(std::uint64_t& rngState, const EndlessGrid& grid);

// Whether the pieces (at most three) can be put down one after another in some order without
// clearing lines, trying at most `budget` placements in all; the budget is shared and spent in place.
bool trayPlaceable(std::span<const EndlessPiece> pieces, const EndlessGrid& grid, int& budget);

bool fitsAnywhere(const EndlessPiece& piece, const EndlessGrid& grid);
bool anyTrayPieceFits(const EndlessTray& tray, const EndlessGrid& grid);
