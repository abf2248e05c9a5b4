// Board-mask versions of the reach searches the solver makes most often.
#include "engine/solver_reach.h"

#include <algorithm>
#include <bit>

namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}
} // namespace

template <int WORDS> SolverReach<WORDS>::SolverReach(const Rules& rules) : m_rules(rules)
{
    const auto bit = [](int k) { return Mask::bit(k); };
    m_w = rules.width();
    const int h = rules.height();
    m_n = std::min(rules.blockCount(), MAX_BLOCKS);
    m_usable = m_w > 0 && h > 0 && m_w * h <= MAX_CELLS;
    if (!m_usable)
        return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            const int k = y * m_w + x;
            m_board |= bit(k);
            m_walls |= rules.isWall(x, y) ? bit(k) : Mask{};
            m_notFirstColumn |= x > 0 ? bit(k) : Mask{};
            m_notLastColumn |= x < m_w - 1 ? bit(k) : Mask{};
            m_sides[at(k)] =
                static_cast<std::uint8_t>(UP | DOWN | (x > 0 ? LEFT : 0) | (x < m_w - 1 ? RIGHT : 0));
        }
    }
    m_shortRows = m_w < 64;
    m_offsets.resize(at(m_n));
    for (int i = 0; i < m_n; ++i) {
        for (const Cell& c : rules.cells(i)) {
            const int k = static_cast<int>(c.y) * m_w + static_cast<int>(c.x);
            m_offsets[at(i)].push_back(static_cast<std::uint8_t>(k));
            m_shortOffsets = m_shortOffsets && k < 64;
            m_shape[at(i)] |= bit(k);
        }
        for (int y = 0; y <= h - rules.blockHeight(i); ++y) {
            for (int x = 0; x <= m_w - rules.blockWidth(i); ++x) {
                m_bounds[at(i)] |= bit(y * m_w + x);
                m_doors[at(i)] |= rules.exitGateAt(i, y * m_w + x) >= 0 ? bit(y * m_w + x) : Mask{};
            }
        }
        const auto lock = rules.lockAxis(i);
        m_lockMoves[at(i)] = !lock ? 3 : (*lock == Axis::horizontal ? 1 : 2);
        m_axes[at(i)] = static_cast<std::uint8_t>(((m_lockMoves[at(i)] & 1) != 0 ? LEFT | RIGHT : 0) |
                                                  ((m_lockMoves[at(i)] & 2) != 0 ? UP | DOWN : 0));
    }
    m_barCount = static_cast<int>(std::min<std::size_t>(rules.bars().size(), MAX_BARS));
    for (int k = 0; k < m_barCount; ++k) {
        const BarDef& bar = rules.bars()[at(k)];
        auto& masks = m_barAt[at(k)];
        masks.resize(at(bar.horizontal ? h : m_w));
        // The covered stretch cut to the board (clamped first, so that no sum overflows).
        const std::int64_t side = bar.horizontal ? m_w : h;
        const std::int64_t fixed = std::clamp<std::int64_t>(bar.fixed, -MAX_CELLS, MAX_CELLS);
        const std::int64_t first = std::max<std::int64_t>(fixed, 0);
        const std::int64_t last =
            std::min(fixed + std::clamp<std::int64_t>(bar.length, 0, 2 * MAX_CELLS), side);
        const bool inside = bar.length <= 0 || (fixed >= 0 && fixed + bar.length <= side);
        for (int p = 0; p < static_cast<int>(masks.size()); ++p) {
            for (std::int64_t c = first; c < last; ++c)
                masks[at(p)] |= bit(static_cast<int>(bar.horizontal ? p * m_w + c : c * m_w + p));
            m_barWhole[at(k)].push_back(inside && !(masks[at(p)] & m_walls).any());
        }
    }
}

template <int WORDS> void SolverReach<WORDS>::load(const GameState& s)
{
    m_state = &s;
    // Where blocks overlap the grid shows the highest index, so a block owns only the cells that no
    // later block covers.
    Mask later;
    m_overlapping = false;
    for (int i = m_n - 1; i >= 0; --i) {
        m_shown[at(i)] = Mask{};
        if (s.px[at(i)] < 0)
            continue;
        const Mask own = m_shape[at(i)] << (s.py[at(i)] * m_w + s.px[at(i)]);
        m_overlapping = m_overlapping || (own & later).any();
        m_shown[at(i)] = own & ~later;
        later |= own;
    }
    m_blocks = later;
    m_free = m_board & ~(m_walls | barCells(s) | later);
}

template <int WORDS> void SolverReach<WORDS>::leave(int i, const GameState& s)
{
    m_state = &s;
    m_blocks &= ~m_shown[at(i)];
    m_shown[at(i)] = Mask{};
    m_free = m_board & ~(m_walls | barCells(s) | m_blocks);
}

template <int WORDS> typename SolverReach<WORDS>::Mask SolverReach<WORDS>::barCells(const GameState& s) const
{
    Mask cells;
    for (int k = 0; k < m_barCount; ++k) {
        const auto& masks = m_barAt[at(k)];
        const auto p = static_cast<std::size_t>(static_cast<int>(s.bpos[at(k)]));
        if (p < masks.size())
            cells |= masks[p];
    }
    return cells;
}

template <int WORDS> void SolverReach<WORDS>::stepBars(GameState& s, const Mask& blocks) const
{
    m_rules.stepBarsWith(
        s, [&](int k, int t, const std::array<int, MAX_BARS>& pos) { return barFits(k, t, pos, blocks); });
}

template <int WORDS> typename SolverReach<WORDS>::Mask SolverReach<WORDS>::stepBarsLooking(GameState& s) const
{
    Mask looked;
    m_rules.stepBarsWith(s, [&](int k, int t, const std::array<int, MAX_BARS>& pos) {
        if (t >= 0 && at(t) < m_barAt[at(k)].size())
            looked |= m_barAt[at(k)][at(t)];
        return barFits(k, t, pos, m_blocks);
    });
    return looked;
}

// Whether bar k may stand at t: wholly on floor, clear of the other bars where they stand in `pos`
// and of the blocks.
template <int WORDS>
bool SolverReach<WORDS>::barFits(int k, int t, const std::array<int, MAX_BARS>& pos, const Mask& blocks) const
{
    const auto& whole = m_barWhole[at(k)];
    if (t < 0 || at(t) >= whole.size() || !whole[at(t)])
        return false;
    const Mask cells = m_barAt[at(k)][at(t)];
    for (int m = 0; m < m_barCount; ++m) {
        const auto p = static_cast<std::size_t>(pos[at(m)]);
        if (m != k && p < m_barAt[at(m)].size() && (cells & m_barAt[at(m)][p]).any())
            return false;
    }
    return !(cells & blocks).any();
}

template <int WORDS>
typename SolverReach<WORDS>::Mask SolverReach<WORDS>::freeAfter(int i, int to, const GameState& after) const
{
    const Mask blocks = (m_blocks & ~m_shown[at(i)]) | shapeAt(i, to);
    return m_board & ~(m_walls | barCells(after) | blocks);
}

// The twin's side of one step of block i (see Rules::fitsTwinStep): the twin j moves mirrored along
// x and alike along y, must fit there, must not land on a cell of i, and the two must not pass
// through each other.
template <int WORDS>
bool SolverReach<WORDS>::twinStepFits(int i, int j, const Mask& twinFits, int from, int to) const
{
    const GameState& s = *m_state;
    const int px = s.px[at(i)], py = s.py[at(i)], tx = s.px[at(j)], ty = s.py[at(j)];
    const int nx = to % m_w, ny = to / m_w, fromX = from % m_w, fromY = from / m_w;
    const int tnx = tx - (nx - px), tny = ty + (ny - py);
    if (tnx < 0 || tnx >= m_w || tny < 0 || tny * m_w + tnx >= MAX_CELLS || !twinFits.test(tny * m_w + tnx))
        return false;
    const int tcx = tx - (fromX - px), tcy = ty + (fromY - py);
    for (const Cell& a : m_rules.cells(i)) {
        for (const Cell& b : m_rules.cells(j)) {
            if (nx + a.x == tnx + b.x && ny + a.y == tny + b.y)
                return false;
            const auto mx = (2 * a.x + fromX + nx) - (2 * b.x + tcx + tnx);
            const auto my = (2 * a.y + fromY + ny) - (2 * b.y + tcy + tny);
            if (mx >= -1 && mx <= 1 && my >= -1 && my <= 1)
                return false;
        }
    }
    return true;
}

template <int WORDS>
typename SolverReach<WORDS>::Mask SolverReach<WORDS>::beyond(int i, const Mask& reached) const
{
    return step(i, reached) & m_bounds[at(i)] & ~reached;
}

template <int WORDS>
typename SolverReach<WORDS>::Mask SolverReach<WORDS>::cellsAt(int i, const Mask& anchors) const
{
    Mask cells;
    if (m_shortOffsets) {
        for (std::uint8_t off : m_offsets[at(i)])
            cells |= shortUp(anchors, off);
    } else {
        for (std::uint8_t off : m_offsets[at(i)])
            cells |= anchors << off;
    }
    return cells;
}

// The anchors next to `from` that are in `cells`, as LEFT | RIGHT | UP | DOWN, neighbours across a
// row's end left out. Cells beyond the board are never in `cells`.
template <int WORDS> inline unsigned SolverReach<WORDS>::near(Mask cells, int from) const
{
    const int w = m_w;
    unsigned code = 0;
    if constexpr (Mask::LANES == 1) {
        if (2 * w < 64) {
            // One window of the lane from the cell above to the cell below, read with one shift.
            const auto lane = cells.w[0];
            const std::uint64_t window = from >= w ? static_cast<std::uint64_t>(lane >> (from - w))
                                                   : static_cast<std::uint64_t>(lane) << (w - from);
            code = static_cast<unsigned>(((window >> (w - 1)) & 1) | (((window >> (w + 1)) & 1) << 1) |
                                         ((window & 1) << 2) | (((window >> (2 * w)) & 1) << 3));
            return code & m_sides[at(from)];
        }
    }
    code |= from >= 1 && cells.test(from - 1) ? LEFT : 0;
    code |= from + 1 < MAX_CELLS && cells.test(from + 1) ? RIGHT : 0;
    code |= from >= w && cells.test(from - w) ? UP : 0;
    code |= from + w < MAX_CELLS && cells.test(from + w) ? DOWN : 0;
    return code & m_sides[at(from)];
}

template <int WORDS> void SolverReach<WORDS>::reach(int i, List& out, int twin) const
{
    // A twin's cells are free to the block, and the block's to its twin.
    const Mask open = twin < 0 ? m_free | m_shown[at(i)] : m_free | m_shown[at(i)] | m_shown[at(twin)];
    search(i, out, fits(i, open), twin < 0 ? Mask{} : fits(twin, open), twin);
}

template <int WORDS> bool SolverReach<WORDS>::reachAgain(int i, List& out) const
{
    const Mask f = fits(i, open(i));
    if (out.start == m_state->py[at(i)] * m_w + m_state->px[at(i)] && (f & out.looked) == out.lookedFits)
        return false;
    search(i, out, f, Mask{}, -1);
    return true;
}

// The search of reach, where block i fits at the anchors of f (and its twin, if any, at those of
// twinFits).
template <int WORDS>
void SolverReach<WORDS>::search(int i, List& out, const Mask& f, const Mask& twinFits, int twin) const
{
    const int start = m_state->py[at(i)] * m_w + m_state->px[at(i)];
    const Mask doors = m_doors[at(i)];
    const unsigned axes = m_axes[at(i)];
    const int steps[4] = {-1, 1, -m_w, m_w}; // LEFT, RIGHT, UP, DOWN: the order Rules::reachable tries
    // The anchors that fit and are not reached yet. Counts are kept in locals: the byte lists may
    // alias anything, and the compiler would reload every member after each entry written.
    Mask fresh = f & ~Mask::bit(start);
    int destinations = 0, exits = 0;
    // The queue is the start followed by the destinations, in the order reached.
    for (int q = -1; q < destinations; ++q) {
        const int from = q < 0 ? start : out.destinations[at(q)];
        for (unsigned code = near(fresh, from) & axes; code != 0; code &= code - 1) {
            const int to = from + steps[std::countr_zero(code)];
            if (twin >= 0 && !twinStepFits(i, twin, twinFits, from, to))
                continue;
            fresh &= ~Mask::bit(to);
            if (doors.test(to))
                out.exits[at(exits++)] = static_cast<std::uint8_t>(to);
            else
                out.destinations[at(destinations++)] = static_cast<std::uint8_t>(to);
        }
    }
    out.destinationCount = destinations;
    out.exitCount = exits;
    out.reached = (f & ~fresh) | Mask::bit(start);
    // The search stepped from the start and every destination, and read whether those anchors and
    // the ones a step away fit. A twin's steps turn on where the twin stands as well.
    const Mask expanded = (out.reached & ~doors) | Mask::bit(start);
    out.start = twin < 0 ? start : -1;
    out.looked = expanded | (step(i, expanded) & m_bounds[at(i)]);
    out.lookedFits = f & out.looked;
}

template class SolverReach<1>;
template class SolverReach<2>;
template class SolverReach<4>;
