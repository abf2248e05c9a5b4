// SolverReach: where blocks can slide, worked out on board masks of one or more 64-bit words for the
// solver's inner loop. It gives the same answers, in the same order, as Rules::reachable for a block
// without an active twin on a board that fits the mask; the solver asks Rules for everything else.
// Internal to the solver.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

// A board of up to 64 * WORDS cells, one bit per cell (bit y*W + x), the lowest cells in the first
// lane. The lane count is fixed per instance so that every operation unrolls: one word is plain 64-bit
// arithmetic, and wider boards use 128-bit lanes, which the compiler shifts across the word boundary
// with a few instructions and no branch or loop (boards of 65 to 128 cells, the shipped 8x9 ones
// among them, take one lane).
__extension__ using MaskLane128 = unsigned __int128;

template <int WORDS> struct BoardMask {
    static_assert(WORDS == 1 || WORDS == 2 || WORDS == 4);
    using Lane = std::conditional_t<WORDS == 1, std::uint64_t, MaskLane128>;
    static constexpr int LANE_BITS = 8 * static_cast<int>(sizeof(Lane));
    static constexpr int LANES = 64 * WORDS / LANE_BITS;
    std::array<Lane, LANES> w{};

    static BoardMask bit(int k)
    {
        BoardMask m;
        m.w[at(k / LANE_BITS)] = Lane{1} << (k % LANE_BITS);
        return m;
    }
    bool test(int k) const { return ((w[at(k / LANE_BITS)] >> (k % LANE_BITS)) & 1) != 0; }
    bool any() const
    {
        Lane a = 0;
        for (Lane x : w)
            a |= x;
        return a != 0;
    }
    friend bool operator==(const BoardMask&, const BoardMask&) = default;
    BoardMask operator~() const
    {
        BoardMask r;
        for (int i = 0; i < LANES; ++i)
            r.w[at(i)] = ~w[at(i)];
        return r;
    }
    BoardMask& operator&=(const BoardMask& o)
    {
        for (int i = 0; i < LANES; ++i)
            w[at(i)] &= o.w[at(i)];
        return *this;
    }
    BoardMask& operator|=(const BoardMask& o)
    {
        for (int i = 0; i < LANES; ++i)
            w[at(i)] |= o.w[at(i)];
        return *this;
    }
    friend BoardMask operator&(BoardMask a, const BoardMask& b) { return a &= b; }
    friend BoardMask operator|(BoardMask a, const BoardMask& b) { return a |= b; }
    // Shifts towards higher cells by n (0 <= n < 64 * WORDS); bits beyond the last lane drop off.
    friend BoardMask operator<<(const BoardMask& a, int n)
    {
        if constexpr (LANES == 1) {
            return BoardMask{{a.w[0] << n}};
        } else {
            BoardMask r;
            const int lanes = n / LANE_BITS, bits = n % LANE_BITS;
            for (int i = LANES - 1; i >= lanes; --i) {
                Lane v = a.w[at(i - lanes)] << bits;
                if (bits != 0 && i - lanes - 1 >= 0)
                    v |= a.w[at(i - lanes - 1)] >> (LANE_BITS - bits);
                r.w[at(i)] = v;
            }
            return r;
        }
    }
    // Shifts towards lower cells by n (0 <= n < 64 * WORDS).
    friend BoardMask operator>>(const BoardMask& a, int n)
    {
        if constexpr (LANES == 1) {
            return BoardMask{{a.w[0] >> n}};
        } else {
            BoardMask r;
            const int lanes = n / LANE_BITS, bits = n % LANE_BITS;
            for (int i = 0; i + lanes < LANES; ++i) {
                Lane v = a.w[at(i + lanes)] >> bits;
                if (bits != 0 && i + lanes + 1 < LANES)
                    v |= a.w[at(i + lanes + 1)] << (LANE_BITS - bits);
                r.w[at(i)] = v;
            }
            return r;
        }
    }

    // The shifts above where 0 <= n < 64: a 128-bit lane then shifts in two instructions, where
    // the compiler would otherwise add a branch-free fix for shifts across its middle.
    friend BoardMask shortUp(const BoardMask& a, int n)
    {
        if constexpr (LANES == 1)
            return BoardMask{{a.w[0] << (n & 63)}};
        else
            return a << n;
    }
    friend BoardMask shortDown(const BoardMask& a, int n)
    {
        if constexpr (LANES == 1)
            return BoardMask{{a.w[0] >> (n & 63)}};
        else
            return a >> n;
    }

  private:
    static constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }
};

// Why masks: the solver asks where every block of every expanded position can slide, and after every
// candidate move whether some block can reach a door. With one bit per cell (bit y*W + x), the anchors
// at which a block fits are an AND of the free-cell mask shifted by each of its cell offsets, a door
// check is one AND with the block's door anchors, and a flood fill is a few shifts per step, with no
// occupancy grid or parent table to fill per block.
template <int WORDS> class SolverReach {
  public:
    using Mask = BoardMask<WORDS>;
    static constexpr int MAX_CELLS = 64 * WORDS;
    static_assert(MAX_CELLS <= 256, "anchor indexes are kept in bytes");

    struct List {
        std::array<std::uint8_t, MAX_CELLS> destinations{};
        std::array<std::uint8_t, MAX_CELLS> exits{}; // anchor indexes; the door is Rules::exitGateAt
        int destinationCount = 0;
        int exitCount = 0;
        Mask reached; // the start and every exit and destination
        // What a search from the same anchor has to find alike in a later position for this list to
        // hold there: the anchors the search looked at, and which of them fitted. -1: none does.
        int start = -1;
        Mask looked;
        Mask lookedFits;
    };

    explicit SolverReach(const Rules& rules);

    // Whether the board is small enough for masks at all.
    bool usable() const { return m_usable; }
    // Takes in a position; the queries below answer for it.
    void load(const GameState& s);
    // Whether block i (on the board, thawed, without an active twin) can slide to some door cell,
    // where it can do so only if some anchor of `gate` fits: its bounds where nothing is known, or
    // the anchors one step beyond a reach that held no door, in a position that left it no more room
    // inside that reach.
    bool reachesDoor(int i, const Mask& gate) const;
    // The same where the cells of `open` are free to block i and its anchor is `anchor`; needs no
    // loaded position.
    bool reachesDoor(int i, const Mask& open, int anchor, const Mask& gate) const;
    // Block i's exits and destinations in the order Rules::reachable finds them (same conditions);
    // twin is the block's active twin, or -1.
    void reach(int i, List& out, int twin = -1) const;
    // The same for a block without an active twin, where `out` may hold a list of block i from an
    // earlier position: that list stands, and the search is skipped, when the block stands at the
    // same anchor and every anchor the search looked at fits as it did. True when it searched.
    bool reachAgain(int i, List& out) const;
    // The cells free to block i: free floor and the cells it covers itself.
    Mask open(int i) const { return m_free | m_shown[static_cast<std::size_t>(i)]; }
    // The anchors within block i's bounds one step beyond `reached`, the whole of its reach without
    // exits. Only an anchor of these that comes to fit can widen the block's reach, and only a cell
    // of the block at one of them that turns free can make it fit: none of them fitted before.
    Mask beyond(int i, const Mask& reached) const;
    // Block i's cells at every anchor of `anchors`.
    Mask cellsAt(int i, const Mask& anchors) const;
    // The anchors that keep block i on the board.
    Mask bounds(int i) const { return m_bounds[static_cast<std::size_t>(i)]; }
    // Whether two blocks of the loaded position share a cell.
    bool overlapping() const { return m_overlapping; }
    // The cells block i covers at an anchor.
    Mask shapeAt(int i, int anchor) const { return m_shape[static_cast<std::size_t>(i)] << anchor; }
    // The cells some block covers once block i of the loaded position has moved to anchor `to`.
    Mask blocksAfter(int i, int to) const
    {
        return (m_blocks & ~m_shown[static_cast<std::size_t>(i)]) | shapeAt(i, to);
    }
    // The cells some block other than i covers, where no blocks overlap.
    Mask blocksWithout(int i) const { return m_blocks & ~m_shown[static_cast<std::size_t>(i)]; }
    // Takes in the position s once block i of the loaded one, where no blocks overlap, has left it and
    // the bars have stepped to where they stand in s.
    void leave(int i, const GameState& s);
    // Whether the cells of `cells` are all floor: on the board and no wall.
    bool allFloor(const Mask& cells) const { return !(cells & ~(m_board & ~m_walls)).any(); }
    // Steps the bars of s as Rules::stepBars does, where `blocks` are the cells s's blocks cover.
    void stepBars(GameState& s, const Mask& blocks) const;
    // Steps the bars of the loaded position s (or a copy of it) as stepBars does; gives the cells
    // the bars would step onto, the only cells whose blocks the step turned on.
    Mask stepBarsLooking(GameState& s) const;
    // The free cells of the loaded position, and those once its bars stand as in s.
    Mask freeCells() const { return m_free; }
    Mask freeWithBarsOf(const GameState& s) const { return m_board & ~(m_walls | barCells(s) | m_blocks); }
    // The cells the bars of s cover.
    Mask barCellsOf(const GameState& s) const { return barCells(s); }
    // The cells of the loaded position the grid shows as block i's.
    Mask cellsOf(int i) const { return m_shown[static_cast<std::size_t>(i)]; }
    // The cells block i of the loaded position covers there and at anchor `to`.
    Mask movedCells(int i, int to) const { return m_shown[static_cast<std::size_t>(i)] | shapeAt(i, to); }
    // The free floor once block i of the loaded position, where no blocks overlap, has moved to anchor
    // `to` and the bars stand as in `after` (the position the move made), without loading it.
    Mask freeAfter(int i, int to, const GameState& after) const;

  private:
    static constexpr unsigned LEFT = 1, RIGHT = 2, UP = 4, DOWN = 8;
    [[gnu::always_inline]] unsigned near(Mask cells, int from) const;
    Mask fits(int i, const Mask& open) const;
    void search(int i, List& out, const Mask& f, const Mask& twinFits, int twin) const;
    Mask step(int i, const Mask& from) const;
    Mask barCells(const GameState& s) const;
    bool barFits(int k, int t, const std::array<int, MAX_BARS>& pos, const Mask& blocks) const;
    bool twinStepFits(int i, int j, const Mask& twinFits, int from, int to) const;

    const Rules& m_rules;
    bool m_usable = false;
    int m_w = 0;
    int m_n = 0;
    Mask m_board;
    Mask m_walls;
    Mask m_notFirstColumn;
    Mask m_notLastColumn;
    std::array<Mask, MAX_BLOCKS> m_shape{};             // cells with the anchor at index 0
    std::array<Mask, MAX_BLOCKS> m_bounds{};            // anchors that keep the block on the board
    std::array<Mask, MAX_BLOCKS> m_doors{};             // anchors at which the block leaves
    std::array<std::uint8_t, MAX_BLOCKS> m_lockMoves{}; // bit 0: may move along x, bit 1: along y
    std::array<std::uint8_t, MAX_BLOCKS> m_axes{};      // the sides the block may step to
    std::array<std::uint8_t, MAX_CELLS> m_sides{};      // the sides of a cell that lie in its row or column
    std::vector<std::vector<std::uint8_t>> m_offsets;   // per block, y*W + x of each cell
    bool m_shortOffsets = true;                         // every offset below 64
    bool m_shortRows = true;                            // a row shorter than 64 cells
    // Per bar, the cells it covers at each position that puts it on the board (a row for a horizontal
    // bar, a column for a vertical one); any other position covers none.
    std::array<std::vector<Mask>, MAX_BARS> m_barAt{};
    // Per bar and position as above, whether the whole bar lies on floor there.
    std::array<std::vector<bool>, MAX_BARS> m_barWhole{};
    int m_barCount = 0;
    // The loaded position.
    const GameState* m_state = nullptr;
    Mask m_free;
    Mask m_blocks; // every cell some block covers
    bool m_overlapping = false;
    std::array<Mask, MAX_BLOCKS> m_shown{}; // cells the grid would show as the block's own
};

// The mask queries the door checks make for every candidate, here so that they inline there.

// The anchors at which block i fits where the cells of `open` are free to it.
template <int WORDS>
inline typename SolverReach<WORDS>::Mask SolverReach<WORDS>::fits(int i, const Mask& open) const
{
    Mask f = m_bounds[static_cast<std::size_t>(i)];
    if (m_shortOffsets) {
        for (std::uint8_t off : m_offsets[static_cast<std::size_t>(i)])
            f &= shortDown(open, off);
    } else {
        for (std::uint8_t off : m_offsets[static_cast<std::size_t>(i)])
            f &= open >> off;
    }
    return f;
}

// The anchors one step away from those of `from`, along the axes block i may move on (not yet cut to
// its bounds).
template <int WORDS>
inline typename SolverReach<WORDS>::Mask SolverReach<WORDS>::step(int i, const Mask& from) const
{
    Mask next;
    if ((m_lockMoves[static_cast<std::size_t>(i)] & 1) != 0)
        next |= ((from & m_notLastColumn) << 1) | ((from & m_notFirstColumn) >> 1);
    if ((m_lockMoves[static_cast<std::size_t>(i)] & 2) != 0 && m_shortRows)
        next |= shortUp(from, m_w) | shortDown(from, m_w);
    else if ((m_lockMoves[static_cast<std::size_t>(i)] & 2) != 0)
        next |= (from << m_w) | (from >> m_w);
    return next;
}

template <int WORDS>
inline bool SolverReach<WORDS>::reachesDoor(int i, const Mask& open, int anchor, const Mask& gate) const
{
    const Mask f = fits(i, open);
    const Mask start = Mask::bit(anchor);
    const Mask doors = m_doors[static_cast<std::size_t>(i)] & ~start;
    if (!(f & doors).any() || !(f & gate).any())
        return false;
    // Flooding on through door cells finds no door that the stopping search would miss: any path to
    // a door cell passes its first door cell first.
    Mask seen = start;
    for (;;) {
        const Mask next = (seen | step(i, seen)) & (f | start);
        if ((next & doors).any())
            return true;
        if (next == seen)
            return false;
        seen = next;
    }
}

template <int WORDS> inline bool SolverReach<WORDS>::reachesDoor(int i, const Mask& gate) const
{
    return reachesDoor(
        i, open(i), m_state->py[static_cast<std::size_t>(i)] * m_w + m_state->px[static_cast<std::size_t>(i)],
        gate);
}

// The mask widths the solver is built for: boards of up to 64, 128 and 256 cells.
constexpr int MAX_MASK_WORDS = 4;
extern template class SolverReach<1>;
extern template class SolverReach<2>;
extern template class SolverReach<4>;
