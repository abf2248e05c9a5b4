// Rules: the sliding-block rules of one level, precomputed once from its Level and then only read.
// It answers the queries about a position (doors, solved, fuses, twins, bars, occupancy) and runs the
// move engine: where a block can slide, making a move and settling the board afterwards.
// A Rules object is shared read-only (std::shared_ptr<const Rules>) by background searches.
#pragma once

#include "engine/game_state.h"
#include "engine/level.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Codes of the occupancy grid; 0..15 name the covering block.
constexpr std::int8_t OCC_FREE = -1;
constexpr std::int8_t OCC_BAR = -2;
constexpr std::int8_t OCC_WALL = -3;
constexpr std::int8_t OCC_NONE = -9; // "no block": never stored in a grid

// One code per cell, at grid index y * width + x.
using OccupancyGrid = std::vector<std::int8_t>;

// A door prepared for fast tests: bit c of mask is set for each door colour c in 0..15.
struct Gate {
    Side side = Side::left;
    std::int64_t start = 0;
    std::int64_t length = 0;
    std::uint16_t mask = 0;

    friend bool operator==(const Gate&, const Gate&) = default;
};

// Where one block can slide in a position (see Rules::reachable).
struct Reach {
    struct Exit {
        int index = 0; // anchor grid index
        int gate = 0;  // door the block would leave through

        friend bool operator==(const Exit&, const Exit&) = default;
    };
    // parent's value at a grid index the block cannot reach; a value apart from every cell index and
    // from START.
    static constexpr std::int32_t NOT_REACHED = -2;
    static constexpr std::int32_t START = -1;

    int start = 0;                    // grid index of the block's anchor
    std::vector<std::int32_t> parent; // per grid index: NOT_REACHED, START, else the cell it came from
    std::vector<int> destinations;    // reached anchors where the block stays, in the order reached
    std::vector<Exit> exits;          // reached anchors where the block leaves, in the order reached
};

class Rules {
  public:
    explicit Rules(Level level);

    // Level data, as precomputed.
    const Level& level() const { return m_level; }
    int width() const { return m_w; }
    int height() const { return m_h; }
    int blockCount() const { return m_n; }
    int gridSize() const { return m_w * m_h; }
    bool isWall(int x, int y) const;
    const std::vector<Cell>& cells(int i) const { return m_cells[static_cast<std::size_t>(i)]; }
    int blockWidth(int i) const { return m_bw[static_cast<std::size_t>(i)]; }
    int blockHeight(int i) const { return m_bh[static_cast<std::size_t>(i)]; }
    std::int64_t color(int i) const { return m_color[static_cast<std::size_t>(i)]; }
    std::optional<Axis> lockAxis(int i) const { return m_lock[static_cast<std::size_t>(i)]; }
    std::int64_t fuse(int i) const { return m_fuse[static_cast<std::size_t>(i)]; } // 0 without a fuse
    int twin(int i) const { return m_twin[static_cast<std::size_t>(i)]; }          // -1 without a twin
    const std::vector<Gate>& gates() const { return m_gates; }
    const std::vector<std::vector<std::int64_t>>& gens() const { return m_level.gens; }
    const std::vector<BarDef>& bars() const { return m_level.bars; }
    bool hasFuse() const { return m_hasFuse; }
    bool hasBars() const { return m_hasBars; }
    bool hasTwins() const { return m_hasTwins; }         // some block names a twin (0..15)
    bool hasFountains() const { return m_hasFountains; } // the level lists at least one fountain

    // Position queries.
    GameState initialState(bool settle = true) const;
    OccupancyGrid occupancy(const GameState& s, bool withBars) const;
    void occupancy(const GameState& s, bool withBars, OccupancyGrid& out) const; // reuses out's storage
    std::optional<int> exitGate(int i, std::int64_t x, std::int64_t y) const;
    bool isSolved(const GameState& s) const;
    std::optional<int> blownFuse(const GameState& s) const;
    // Asked for every block of every position a search expands, so it is inlined.
    std::optional<int> activeTwin(int i, const GameState& s) const
    {
        if (i < 0 || i >= m_n)
            return std::nullopt;
        const int t = m_twin[static_cast<std::size_t>(i)];
        if (t < 0 || t >= MAX_BLOCKS || s.px[static_cast<std::size_t>(t)] < 0 || s.isFrozen(t))
            return std::nullopt;
        return t;
    }
    std::vector<Cell> barCells(int k, std::int64_t p) const;

    // Move engine.
    Reach reachable(const GameState& s, const OccupancyGrid& grid, int i) const;
    void reachable(const GameState& s, const OccupancyGrid& grid, int i, Reach& out) const; // reuses out
    std::vector<Cell> pathTo(const std::vector<std::int32_t>& parent, int index) const;
    void apply(GameState& s, const Move& move) const;
    // The same move where the thawed blocks standing on a door anchor in s are known to be those of
    // atDoors (bit i for block i, as blocksAtDoors gives): settling then looks first at those and at
    // the blocks the move shifts only. Searches making many moves from one position use it.
    void apply(GameState& s, const Move& move, std::uint32_t atDoors) const;
    std::uint32_t blocksAtDoors(const GameState& s) const;
    void settleExits(GameState& s) const;
    void removeBlock(GameState& s, int i) const;
    void stepBars(GameState& s) const;
    // Steps the bars as stepBars does, asking mayMoveTo(k, t, pos) whether bar k may stand at t while
    // the bars stand at pos (those before k stepped already).
    template <class MayMoveTo> void stepBarsWith(GameState& s, const MayMoveTo& mayMoveTo) const;
    void stepGenerators(GameState& s) const;
    bool lift(GameState& s, int i, int x, int y) const;
    bool canMove(const GameState& s) const;
    void settleFresh(GameState& s) const; // doors, fountains, doors, fountains; bars do not step

    // The door a block would leave through at a grid anchor, precomputed (-1: none). Same answer as
    // exitGate for every anchor inside the block's bounds.
    int exitGateAt(int i, int anchorIndex) const
    {
        return m_exitAt[static_cast<std::size_t>(i * m_gridSize + anchorIndex)];
    }
    // Whether block i can leave at any anchor of the board at all.
    bool canEverExit(int i) const { return ((m_exitingBlocks >> i) & 1u) != 0; }

  private:
    static std::int8_t saturate8(int v) { return static_cast<std::int8_t>(std::clamp(v, -128, 127)); }
    struct CellBox {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1; // lowest and highest cell offsets
    };
    static CellBox cellBox(const std::vector<Cell>& cells);
    void settleExits(GameState& s, std::uint32_t firstLook) const;
    bool fitsTwinStep(const GameState& s, const OccupancyGrid& grid, int i, int j, int from, int nx,
                      int ny) const;
    bool releaseCellsFree(const GameState& s, int b, int x, int y) const;
    bool blockFits(const OccupancyGrid& grid, int i, int nx, int ny, std::int8_t alsoFree) const;
    void thawNeighbours(GameState& s, int i, int ax, int ay) const;
    bool barMayMoveTo(const GameState& s, int k, int t, const std::array<int, MAX_BARS>& pos) const;
    bool cellFreeOfBlocks(const GameState& s, int x, int y) const;
    void precomputeExits();

    Level m_level;
    int m_w = 0;
    int m_h = 0;
    int m_n = 0;
    int m_gridSize = 0;
    std::vector<bool> m_wall;
    std::vector<std::vector<Cell>> m_cells;
    std::vector<CellBox> m_box;
    std::vector<int> m_bw;
    std::vector<int> m_bh;
    std::vector<std::int64_t> m_color;
    std::vector<std::optional<Axis>> m_lock;
    std::vector<std::int64_t> m_fuse;
    std::vector<int> m_twin;
    std::vector<Gate> m_gates;
    OccupancyGrid m_baseOcc;
    std::vector<std::int8_t> m_exitAt;        // block-major: [i * gridSize + anchor] -> gate or -1
    std::uint32_t m_exitingBlocks = 0;        // a door anchor inside the block's bounds
    std::uint32_t m_blocksWithDoorAnchor = 0; // a door anchor anywhere on the grid
    bool m_hasFuse = false;
    bool m_hasBars = false;
    bool m_hasTwins = false;
    bool m_hasFountains = false;
};

// Each bar in turn tries one step, turning round at the ends of its track and where it may not stand.
template <class MayMoveTo> void Rules::stepBarsWith(GameState& s, const MayMoveTo& mayMoveTo) const
{
    const auto& bars = m_level.bars;
    const int count = static_cast<int>(std::min<std::size_t>(bars.size(), MAX_BARS));
    // Positions and steps in int: a step of -128 turned around does not fit the 8-bit lane.
    std::array<int, MAX_BARS> pos{}, dir{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        pos[k] = s.bpos[k];
        dir[k] = s.bdir[k];
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        const BarDef& bar = bars[k];
        const int p = pos[k];
        int d = dir[k];
        int t = p + d;
        if (t < bar.lo || t > bar.hi) {
            d = -d;
            t = p + d;
        }
        if (t < bar.lo || t > bar.hi) {
            dir[k] = d;
        } else if (mayMoveTo(static_cast<int>(k), t, pos)) {
            pos[k] = t;
            dir[k] = d;
        } else {
            dir[k] = -d;
        }
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        s.bpos[k] = saturate8(pos[k]);
        s.bdir[k] = saturate8(dir[k]);
    }
}
