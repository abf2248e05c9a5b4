// Straightforward models of the tray dealing and the bot's rating, written cell by cell on board
// copies the way the rules describe them, against which the bitboard versions are checked.
#pragma once

#include "engine/endless_game.h"
#include "engine/endless_move_chooser.h"
#include "engine/piece_library.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace reference {

// The piece's cells are offsets from its anchor (x, y), so each is shifted before it is looked up.
// One cell off the board or on a filled square is enough to refuse the spot.
inline bool fits(const EndlessPiece& p, const EndlessGrid& g, std::int64_t x, std::int64_t y)
{
    for (const Cell& c : p.cells()) {
        // The board test must stay first: it short-circuits, so cellIndex is never used to read
        // the grid for a square outside it.
        if (!onBoard(x + c.x, y + c.y) ||
            g[static_cast<std::size_t>(cellIndex(x + c.x, y + c.y))] != EMPTY_CELL)
            return false;
    }
    return true;
}

// The grid comes in by value, so the caller's board stays as it was and a search can go back
// simply by dropping the copy. Nothing is checked here, so callers test fits first, and full lines
// are left standing.
inline EndlessGrid put(const EndlessPiece& p, EndlessGrid g, std::int64_t x, std::int64_t y)
{
    for (const Cell& c : p.cells())
        g[static_cast<std::size_t>(cellIndex(x + c.x, y + c.y))] = static_cast<std::int8_t>(p.color);
    return g;
}

inline bool fitsAnywhere(const EndlessPiece& p, const EndlessGrid& g)
{
    // Anchors stop where the piece would cross the edge: a piece 3 wide is tried at x 0 to 5.
    for (std::int64_t y = 0; y <= 8 - p.height(); ++y)
        for (std::int64_t x = 0; x <= 8 - p.width(); ++x)
            if (fits(p, g, x, y))
                return true;
    return false;
}

// Depth-first search over every order of the pieces and every anchor, on boards where full lines
// are not cleared between placements. The budget is shared by reference through the whole
// recursion and counts placements tried, not depth. A false result with aborted set means the
// search gave up, not that the pieces cannot be placed.
inline bool placeable(const std::vector<EndlessPiece>& pieces, const EndlessGrid& g, int& budget,
                      bool& aborted)
{
    if (pieces.empty())
        return true;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::vector<EndlessPiece> rest = pieces;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        const EndlessPiece& p = pieces[i];
        for (std::int64_t y = 0; y <= 8 - p.height(); ++y) {
            for (std::int64_t x = 0; x <= 8 - p.width(); ++x) {
                if (!fits(p, g, x, y))
                    continue;
                // A budget of 6000 allows 6000 placements; the next one takes it to -1 and stops
                // the search.
                if (--budget < 0) {
                    aborted = true;
                    return false;
                }
                if (placeable(rest, put(p, g, x, y), budget, aborted))
                    return true;
                // Without this the outer levels would go on trying spots after the budget has run
                // out.
                if (aborted)
                    return false;
            }
        }
    }
    return false;
}

// Picks a shape by weight: r runs down the library, losing each weight it passes. With weights 3
// and 2 in front, r = 4 becomes 1 and takes the second shape. The shape uses one random value and
// the colour the next, an order that must hold for the same seed to give the same tray.
inline EndlessPiece draw(SplitMix64& rng)
{
    std::uint64_t r = rng.next() % 56;
    for (const PieceShape& s : pieceLibrary()) {
        if (r < static_cast<std::uint64_t>(s.weight)) {
            const auto color = static_cast<std::int64_t>(rng.next() % 7);
            return EndlessPiece::of(s.cellList(), color);
        }
        r -= static_cast<std::uint64_t>(s.weight);
    }
    // Reached only when the library's weights add up to less than 56.
    return {};
}

inline std::vector<EndlessPiece> refill(std::uint64_t& state, const EndlessGrid& g)
{
    SplitMix64 local{state + SplitMix64::GAMMA};
    std::optional<std::vector<EndlessPiece>> result;
    std::optional<std::vector<EndlessPiece>> fallback;
    for (int attempt = 0; attempt < 40 && !result; ++attempt) {
        // A braced list is evaluated from left to right, so the slots use up the random values in
        // a fixed order.
        std::vector<EndlessPiece> tray{draw(local), draw(local), draw(local)};
        int budget = 6000;
        bool aborted = false;
        // A tray whose search ran out of budget counts as not placeable, yet it can still become
        // the fallback. Only the first tray with at least one fitting piece is kept for that.
        if (placeable(tray, g, budget, aborted))
            result = tray;
        else if (!fallback && (reference::fitsAnywhere(tray[0], g) || reference::fitsAnywhere(tray[1], g) ||
                               reference::fitsAnywhere(tray[2], g)))
            fallback = tray;
    }
    // With neither a result nor a fallback, one more tray is drawn and taken unchecked.
    if (!result)
        result = fallback ? *fallback : std::vector<EndlessPiece>{draw(local), draw(local), draw(local)};
    // The new state is the value after all draws, so it also depends on how many trays were tried.
    state = local.next();
    return *result;
}

// Each full line counts 100, each gem in one 60 and each gem near the anchor 3, less 1 for each
// open side. A lone cell amid an empty board without gems rates -4.
inline int rate(const EndlessGame& game, const EndlessPiece& p, int x, int y)
{
    const FullLines lines = game.fullLinesAfterPlacing(p, x, y);
    const std::vector<int> gems = game.adv ? game.adv->gems : std::vector<int>{};
    const auto isGem = [&](int i) { return std::find(gems.begin(), gems.end(), i) != gems.end(); };
    int cleared = 0;
    // Rows and columns are counted apart, so a gem where a full row and a full column cross counts
    // twice, for 120.
    for (int row : lines.rows())
        for (int cx = 0; cx < 8; ++cx)
            cleared += isGem(cellIndex(cx, row));
    for (int col : lines.cols())
        for (int cy = 0; cy < 8; ++cy)
            cleared += isGem(cellIndex(col, cy));
    int near = 0;
    // Nearness is measured from the anchor, not from the piece's cells: at most two columns and
    // two rows away.
    for (int gem : gems)
        near += std::abs(gem % 8 - x) <= 2 && std::abs(gem / 8 - y) <= 2;
    int open = 0;
    const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Cell& c : p.cells()) {
        for (const auto& d : offsets) {
            const std::int64_t nx = x + c.x + d[0];
            const std::int64_t ny = y + c.y + d[1];
            // The grid is the one before placing, where the piece's own squares are still empty,
            // so they must be left out by hand. An empty square touching two of its cells counts
            // twice.
            const bool own = std::any_of(p.cells().begin(), p.cells().end(),
                                         [&](const Cell& o) { return x + o.x == nx && y + o.y == ny; });
            open += onBoard(nx, ny) && game.grid[static_cast<std::size_t>(cellIndex(nx, ny))] == EMPTY_CELL &&
                    !own;
        }
    }
    return lines.count() * 100 + cleared * 60 + near * 3 - open;
}

inline std::optional<EndlessMove> bestMove(const EndlessGame& game)
{
    std::optional<EndlessMove> best;
    int bestRating = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const auto& p = game.tray[static_cast<std::size_t>(slot)];
        if (!p)
            continue;
        for (int y = 0; y <= 8 - p->height(); ++y) {
            for (int x = 0; x <= 8 - p->width(); ++x) {
                if (!fits(*p, game.grid, x, y))
                    continue;
                const int r = rate(game, *p, x, y);
                // The strict comparison keeps the first of equal moves, in the order slot, row,
                // column. Ratings can be negative, so the first fitting move is taken whatever it
                // rates.
                if (!best || r > bestRating) {
                    best = EndlessMove{slot, x, y};
                    bestRating = r;
                }
            }
        }
    }
    return best;
}

// A board with roughly `percent` of its cells filled, from a seed.
inline EndlessGrid randomBoard(std::uint64_t seed, int percent)
{
    SplitMix64 rng{seed};
    EndlessGrid g = emptyGrid();
    for (auto& cell : g) {
        if (static_cast<int>(rng.below(100)) < percent)
            cell = static_cast<std::int8_t>(rng.below(7));
    }
    return g;
}

} // namespace reference
