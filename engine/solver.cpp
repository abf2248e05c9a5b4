// The breadth-first solver: nodes in flat arrays walked by a head index, positions packed by
// StateCodec into a visited table, each node's moves as a slice of one shared pool.
#include "engine/solver.h"

#include "engine/solver_reach.h"
#include "engine/solver_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// A move as the pool stores it: block index and anchor fit in a byte each (limits of the state).
struct PackedMove {
    std::int8_t block;
    std::int8_t x;
    std::int8_t y;
};
static_assert(sizeof(PackedMove) == 3);

PackedMove pack(const Move& m)
{
    return PackedMove{static_cast<std::int8_t>(m.block), static_cast<std::int8_t>(m.x),
                      static_cast<std::int8_t>(m.y)};
}

// The visited table starts small: most searches (hints, dead-end checks) store a few thousand
// positions, and a table sized for the node cap would cost them a page fault per slot they touch. A
// large search doubles it a few times more, and the doublings are the cheaper part of it.
constexpr std::int64_t MAX_RESERVED_SLOTS = std::int64_t{1} << 12;

std::size_t reservedSlots(std::int64_t maxNodes)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(maxNodes, 1, MAX_RESERVED_SLOTS));
}

// How a candidate stands: solved, or possibly one move from solved (see Search::mayLeaveInOne).
constexpr std::uint8_t SOLVED = 1;
constexpr std::uint8_t NEAR = 2;
// A candidate known to make a position stored already: the node's parent (the move back, most
// often), or a sibling of the node (see Search::againBlock).
constexpr std::uint8_t STORED = 4;

// What firstDoorBlockAfter finds besides a block index.
constexpr int NO_BLOCK = -1;
constexpr int UNKNOWN_BLOCK = -2;

// Door moves made greedily after one candidate: each takes a block off the board, so there are at
// most as many as blocks.
struct Drained {
    std::array<Move, MAX_BLOCKS> moves{};
    int count = 0;
};

} // namespace

// Greedy door moves are sound only where leaving the board can never hurt: a fuse can need the move
// a door move spends, a twin is dragged along by its partner's door move, a block leaving early can
// let a fountain release into a worse place, and where a block leaves decides which frozen blocks it
// thaws (the first door cell found may thaw none). On those levels a door move is an ordinary
// candidate. Levels with bars keep the draining; their searches never claim "no solution".
bool Solver::drainsGreedily(const Rules& rules)
{
    if (rules.hasFuse() || rules.hasTwins() || rules.hasFountains())
        return false;
    const auto& blocks = rules.level().blocks;
    return std::none_of(blocks.begin(), blocks.end(),
                        [](const BlockDef& b) { return b.frozen && !b.queued; });
}

template <int WORDS> class Solver::Search {
  public:
    Search(const Rules& rules, std::int64_t maxNodes);

    Outcome run(const GameState& start, std::int64_t maxNodes, std::int64_t maxBytes,
                std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop,
                std::int64_t& lowerBound, Stats& stats);

  private:
    enum class Expansion { open, solved, unpackable, full };

    bool reserveWithin(std::int64_t maxBytes);
    Expansion expand(std::uint32_t h, const GameState& s);
    void addMaskCandidates(std::uint32_t h, const GameState& s);
    void addCandidates(const GameState& s, int i);
    void makeChild(const GameState& s, int block, int cell);
    void addStoredChild(const Move& m);
    void watchFountains(const GameState& s);
    void stepNodeBars(const GameState& s);
    bool movesAlone(int block, int cell) const;
    int againBlock(std::uint32_t h);
    static bool onlyMoved(const GameState& s, const GameState& child, int block, bool bars);
    Expansion commitChildren(std::uint32_t from);
    void drain(GameState& s, Drained& out, const Move* candidate, bool clear = false);
    bool nextDoorMove(const GameState& s, int known, bool watched, Move& out);
    bool nextDoorMoveOnGrid(const GameState& s, Move& out);
    void leaveOnMasks(GameState& s, const Move& m);
    template <class OpenTo> std::uint32_t openedWatches(const OpenTo& openTo) const;
    int firstDoorBlockAfter(const GameState& s, const Move& candidate, bool clear);
    std::uint32_t watchersOf(int block);
    bool mayLeaveInOne(const GameState& s) const;
    int staying(const GameState& s) const;
    bool leavesInOne(const GameState& s, Move& out);
    bool solvedAfter(std::uint32_t k);
    bool insertVisited(const std::uint64_t* key, std::uint64_t hash, std::uint32_t index);
    void storeNode(std::int32_t parent, const std::uint64_t* key, const PackedMove* moves, std::size_t count);
    std::int64_t depthOf(std::uint32_t k) const;
    std::vector<Move> pathTo(std::uint32_t k) const;
    std::pair<std::uint32_t, std::uint32_t> movesOf(std::uint32_t k) const;
    const std::uint64_t* keyOf(std::uint32_t k) const { return m_keys.data() + std::size_t{k} * at(m_words); }
    std::size_t bytes() const;

    const Rules& m_rules;
    const bool m_drains;
    std::vector<std::uint8_t> m_column; // of each cell index, so that a candidate needs no division
    std::vector<std::uint8_t> m_row;
    // Why look one move ahead: breadth-first, the first solution is the first move that empties the
    // board from the first stored node that has one. Asking that of each node as it is stored, rather
    // than as it is expanded, finds the same node and the same move a whole level of the search
    // sooner, and the last level is the largest. Only where a stored node can be asked cheaply: no
    // draining (which can empty a board of any size in one move) and board masks.
    bool m_lookAhead = false;
    std::int64_t m_maxNodes = 0;
    const int m_width;
    std::optional<StateCodec> m_codec;
    int m_words = 1;
    bool m_directKeys = false; // the visited table keeps packed positions, not node indexes
    // Node store, move pool and scratch are reserved within the byte bound: reserved pages that a
    // search never reaches are never touched, so they cost address space only. The node store and
    // pool start with room for FIRST_STORED nodes, from the heap, which most searches never outgrow
    // and which a thread reuses from one search to the next without a page fault; the first search to
    // outgrow it moves once to the full reservation.
    static constexpr std::size_t FIRST_STORED = 16384;
    void reserveStore(std::size_t nodes);
    std::size_t m_maxStored = 0;
    std::size_t m_maxPool = 0;
    VisitedTable m_table;
    BulkVector<std::uint64_t> m_keys; // m_words words per node
    BulkVector<std::int32_t> m_parent;
    // End of each node's slice of m_pool; it starts at the previous end. Kept only where greedy door
    // moves give a node more than one move: otherwise node k > 0 holds the one move m_pool[k - 1].
    BulkVector<std::uint32_t> m_moveEnd;
    BulkVector<PackedMove> m_pool;

    // Scratch owned by the search and reused for every node and child.
    using Mask = typename SolverReach<WORDS>::Mask;
    SolverReach<WORDS> m_nodeReach;
    SolverReach<WORDS> m_drainReach;
    std::array<typename SolverReach<WORDS>::List, MAX_BLOCKS> m_lists;
    typename SolverReach<WORDS>::List m_drainList;
    // Why watches: on a draining level no block of an expanded node can reach a door, and a candidate
    // move and the door moves after it change the board only where their blocks and the bars were
    // and are. A block can reach further than in the node only once an anchor one step beyond its
    // reach there fits (see SolverReach::beyond), which takes a cell it would cover at one of them
    // turning open to it (its watch). So the door checks after a candidate flood only the blocks
    // whose watch opened and where such an anchor fits. m_nodeDrained: the node is drained (no block
    // has an exit), so its reaches hold no door. For each block that may leave, m_beyond holds those
    // anchors and m_watch those cells; a block that cannot leave watches none.
    bool m_nodeDrained = false;
    std::array<Mask, MAX_BLOCKS> m_beyond{};
    std::array<Mask, MAX_BLOCKS> m_beyondCells{}; // the block's cells at those anchors
    std::uint32_t m_beyondKnown = 0;              // bit i: m_beyond holds for m_lists[i]
    std::array<Mask, MAX_BLOCKS> m_watch{};
    std::uint32_t m_atDoors = 0;     // Rules::blocksAtDoors of the node
    bool m_childrenMayLeave = false; // some candidate of the node may pass mayLeaveInOne
    // Why watch fountains: on a level without clock or twins, a move of a node with no block at a door
    // (and no blocks overlapping) to an anchor that is no door changes the board only where its block
    // was and is, and the bars, which the masks step, unless a fountain releases a block then.
    // m_quietMoves: the node is such a node and its fountains are settled; m_heads: the cells each
    // fountain's next block would take, where it could ever fit.
    bool m_quietMoves = false;
    std::array<Mask, MAX_GENS> m_heads{};
    int m_headCount = 0;
    // Why step the bars once per node: a bar's next step turns on whether blocks cover the cells it
    // would step onto (m_barLooks), so every quiet move whose block was and is clear of them (a clear
    // move) steps the bars as the node's blocks would. m_stepKnown: the node is quiet, and m_barPos
    // and m_barDir hold that step, m_steppedKey the node's key with it, m_barCells the bars' cells
    // after it and m_freeStepped the free cells after it but for the moved block's. No bars, no
    // step: every quiet move is clear.
    bool m_stepKnown = false;
    Mask m_barLooks;
    std::array<std::int8_t, MAX_BARS> m_barPos{};
    std::array<std::int8_t, MAX_BARS> m_barDir{};
    StateCodec::Key m_steppedKey{};
    Mask m_barCells;
    Mask m_freeStepped;
    // Which watches a clear move can open: those holding a cell the bars leave (m_barWatchers), and
    // those holding a cell of the moved block j (m_watchers[j], worked out once per node where bit j
    // of m_watchersKnown is set).
    std::uint32_t m_barWatchers = 0;
    std::array<std::uint32_t, MAX_BLOCKS> m_watchers{};
    std::uint32_t m_watchersKnown = 0;
    OccupancyGrid m_grid;
    bool m_gridBuilt = false;
    Reach m_reach;
    Reach m_drainRulesReach;
    OccupancyGrid m_drainGrid;
    Drained m_drained;
    StateCodec::Key m_nodeKey{};   // the packed node being expanded
    StateCodec::Key m_parentKey{}; // and its parent's, when m_hasParent
    bool m_hasParent = false;
    int m_againBlock = -1; // see againBlock
    int m_againFrom = 0;
    // The children of the node being expanded, made first and then checked against the visited set
    // in order, so that their table slots can be fetched from memory meanwhile.
    ScratchArray<std::uint64_t> m_childKeys; // m_words words per child
    ScratchArray<std::uint64_t> m_childHashes;
    ScratchArray<std::uint8_t> m_childSolved;
    ScratchArray<std::uint32_t> m_childMoveEnd;
    ScratchArray<PackedMove> m_childMoves;
    std::size_t m_scratchBytes = 0; // the most the scratch above held
    bool m_unpackable = false;
    std::vector<Move> m_solution;
    std::int64_t m_children = 0;
};

template <int WORDS>
Solver::Search<WORDS>::Search(const Rules& rules, std::int64_t maxNodes)
    : m_rules(rules), m_drains(drainsGreedily(rules)), m_width(rules.width()),
      m_table(reservedSlots(maxNodes)), m_nodeReach(rules), m_drainReach(rules)
{
    for (int k = 0; k < rules.gridSize(); ++k) {
        m_column.push_back(static_cast<std::uint8_t>(k % m_width));
        m_row.push_back(static_cast<std::uint8_t>(k / m_width));
    }
}

Solver::Solver(std::shared_ptr<const Rules> rules, std::int64_t maxBytes)
    : m_rules(std::move(rules)), m_maxBytes(maxBytes)
{
}

Solver::~Solver() = default;

Solver::Outcome Solver::solve(const GameState& start, std::int64_t maxNodes,
                              std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop)
{
    m_stats = {};
    if (m_rules->isSolved(start))
        return Outcome{Outcome::Kind::moves, {}};
    // The narrowest board mask the board fits; beyond the widest the search asks Rules.
    const int cells = m_rules->gridSize();
    if (cells > SolverReach<2>::MAX_CELLS && cells <= SolverReach<MAX_MASK_WORDS>::MAX_CELLS)
        return Search<MAX_MASK_WORDS>(*m_rules, maxNodes)
            .run(start, maxNodes, m_maxBytes, deadline, stop, m_lowerBound, m_stats);
    if (cells > SolverReach<1>::MAX_CELLS && cells <= SolverReach<2>::MAX_CELLS)
        return Search<2>(*m_rules, maxNodes)
            .run(start, maxNodes, m_maxBytes, deadline, stop, m_lowerBound, m_stats);
    return Search<1>(*m_rules, maxNodes)
        .run(start, maxNodes, m_maxBytes, deadline, stop, m_lowerBound, m_stats);
}

// Splits the byte bound once a position's packed size is known. An expansion makes at most one child
// per block and anchor, each with at most one door move per block after its own move; the rest goes
// to the node store and the visited table, whose doubling into `slots` briefly holds both halves. Of
// the table sizes the rest allows, the one that lets the most positions be stored wins.
template <int WORDS> bool Solver::Search<WORDS>::reserveWithin(std::int64_t maxBytes)
{
    const std::int64_t words = m_words;
    const std::int64_t blocks = m_rules.blockCount();
    const std::int64_t children = std::max<std::int64_t>(1, blocks * m_rules.gridSize());
    const std::int64_t childMoves = children * (1 + blocks);
    const std::int64_t scratch =
        children * (8 * words + 8 + 1 + 4) + childMoves * std::int64_t{sizeof(PackedMove)};
    const std::int64_t perNode = 8 * words + 4 + 4 + 2 * std::int64_t{sizeof(PackedMove)};
    const std::int64_t firstStore = perNode * std::int64_t{FIRST_STORED}; // held while moving out of it
    const auto firstSlots = static_cast<std::int64_t>(m_table.slots());
    std::int64_t best = 0;
    for (std::int64_t slots = firstSlots; slots <= (std::int64_t{1} << 32); slots *= 2) {
        const std::int64_t table = slots == firstSlots ? slots * 8 : slots * 12;
        const std::int64_t fitting = slots * 7 / 10;
        const std::int64_t rest = (maxBytes - scratch - table - firstStore) / perNode;
        best =
            std::max(best, std::min({fitting, rest, std::int64_t{std::numeric_limits<std::int32_t>::max()}}));
        if (fitting >= rest)
            break; // a larger table leaves less room for nodes
    }
    if (best < 1)
        return false;
    m_maxStored = static_cast<std::size_t>(best);
    m_maxPool = 2 * m_maxStored;
    reserveStore(std::min(m_maxStored, FIRST_STORED));
    m_childKeys.reserve(static_cast<std::size_t>(children * words));
    m_childHashes.reserve(static_cast<std::size_t>(children));
    m_childSolved.reserve(static_cast<std::size_t>(children));
    m_childMoveEnd.reserve(static_cast<std::size_t>(children));
    m_childMoves.reserve(static_cast<std::size_t>(childMoves));
    return true;
}

template <int WORDS> void Solver::Search<WORDS>::reserveStore(std::size_t nodes)
{
    m_keys.reserve(nodes * at(m_words));
    m_parent.reserve(nodes);
    if (m_drains)
        m_moveEnd.reserve(nodes);
    m_pool.reserve(nodes == m_maxStored ? m_maxPool : 2 * nodes);
}

template <int WORDS>
Solver::Outcome Solver::Search<WORDS>::run(const GameState& start, std::int64_t maxNodes,
                                           std::int64_t maxBytes, std::optional<Clock::time_point> deadline,
                                           const std::atomic<bool>* stop, std::int64_t& lowerBound,
                                           Stats& stats)
{
    GameState root = start;
    std::vector<Move> rootMoves;
    if (m_drains) {
        drain(root, m_drained, nullptr);
        rootMoves.assign(m_drained.moves.begin(), m_drained.moves.begin() + m_drained.count);
        if (!rootMoves.empty() && m_rules.isSolved(root))
            return Outcome{Outcome::Kind::moves, rootMoves};
    }
    m_maxNodes = maxNodes;
    m_lookAhead = !m_drains && m_drainReach.usable();
    m_codec.emplace(m_rules, root);
    m_words = m_codec->words();
    m_directKeys = m_codec->oneShortWord();
    StateCodec::Key key{};
    if (!m_codec->pack(root, key) || !reserveWithin(maxBytes))
        return Outcome{};
    std::vector<PackedMove> packedRoot;
    for (const Move& m : rootMoves)
        packedRoot.push_back(pack(m));
    insertVisited(key.data(), StateCodec::hash(key.data(), m_words), 0);
    storeNode(-1, key.data(), packedRoot.data(), packedRoot.size());

    Outcome outcome{m_rules.hasBars() ? Outcome::Kind::unknown : Outcome::Kind::noSolution, {}};
    GameState s;
    std::uint32_t h = 0;
    for (; h < m_parent.size(); ++h) {
        if (h >= maxNodes) {
            lowerBound = depthOf(h) + 1;
            outcome = Outcome{};
            break;
        }
        if (h % 256 == 0 &&
            ((stop && stop->load(std::memory_order_relaxed)) || (deadline && Clock::now() > *deadline))) {
            outcome = Outcome{};
            break;
        }
        if (h == 0 && m_lookAhead && solvedAfter(0)) {
            outcome = Outcome{Outcome::Kind::moves, std::move(m_solution)};
            break;
        }
        m_codec->unpack(keyOf(h), s);
        if (m_rules.hasFuse() && m_rules.blownFuse(s))
            continue;
        const Expansion e = expand(h, s);
        if (e == Expansion::solved) {
            outcome = Outcome{Outcome::Kind::moves, std::move(m_solution)};
            ++h;
            break;
        }
        if (e == Expansion::full) // every shorter solution would have been found by now
            lowerBound = depthOf(h) + 1;
        if (e != Expansion::open) {
            outcome = Outcome{};
            break;
        }
    }
    stats =
        Stats{h, m_children, static_cast<std::int64_t>(m_parent.size()), static_cast<std::int64_t>(bytes())};
    return outcome;
}

// Every candidate of a node: for each block on the board in index order, its door cells and then its
// other destinations, each in the order found.
template <int WORDS>
typename Solver::Search<WORDS>::Expansion Solver::Search<WORDS>::expand(std::uint32_t h, const GameState& s)
{
    m_childKeys.clear();
    m_childHashes.clear();
    m_childSolved.clear();
    m_childMoveEnd.clear();
    m_childMoves.clear();
    m_gridBuilt = false;
    m_quietMoves = false;
    m_stepKnown = false;
    m_watchersKnown = 0;
    StateCodec::copy(keyOf(h), m_words, m_nodeKey.data());
    m_hasParent = m_parent[h] >= 0;
    if (m_hasParent)
        StateCodec::copy(keyOf(static_cast<std::uint32_t>(m_parent[h])), m_words, m_parentKey.data());
    m_againBlock = -1;
    m_atDoors = m_rules.blocksAtDoors(s);
    // A candidate moves at most two blocks, so at most two of the node's staying blocks can go.
    m_childrenMayLeave = m_lookAhead && staying(s) - 2 <= (m_rules.hasTwins() ? 2 : 1);
    if (m_nodeReach.usable()) {
        addMaskCandidates(h, s);
    } else {
        for (int i = 0; i < m_rules.blockCount(); ++i) {
            if (s.px[at(i)] >= 0 && !s.isFrozen(i))
                addCandidates(s, i);
        }
    }
    m_scratchBytes = std::max(m_scratchBytes, m_childKeys.size() * sizeof(std::uint64_t) +
                                                  m_childHashes.size() * (sizeof(std::uint64_t) + 1 + 4) +
                                                  m_childMoves.size() * sizeof(PackedMove));
    return commitChildren(h);
}

// Every block's reach comes first, so that the door checks after the candidates know all watches.
template <int WORDS> void Solver::Search<WORDS>::addMaskCandidates(std::uint32_t h, const GameState& s)
{
    const int n = m_rules.blockCount();
    m_nodeReach.load(s);
    m_againBlock = m_nodeReach.overlapping() ? -1 : againBlock(h);
    watchFountains(s);
    m_nodeDrained = m_drains;
    for (int i = 0; i < n; ++i) {
        auto& list = m_lists[at(i)];
        const int twin = m_rules.hasTwins() ? m_rules.activeTwin(i, s).value_or(-1) : -1;
        if (s.px[at(i)] < 0 || s.isFrozen(i)) {
            list.exitCount = list.destinationCount = 0;
            list.start = -1;
        } else if (twin >= 0) {
            m_nodeReach.reach(i, list, twin);
        } else if (!m_nodeReach.reachAgain(i, list)) {
            continue; // the block's list, and its beyond, stand from an earlier node
        }
        m_beyondKnown &= ~(1u << i);
    }
    for (int i = 0; i < n; ++i)
        m_nodeDrained = m_nodeDrained && m_lists[at(i)].exitCount == 0;
    for (int i = 0; m_nodeDrained && i < n; ++i) {
        m_watch[at(i)] = Mask{};
        if (s.px[at(i)] < 0 || s.isFrozen(i) || !m_rules.canEverExit(i))
            continue;
        if ((m_beyondKnown & (1u << i)) == 0) {
            m_beyond[at(i)] = m_nodeReach.beyond(i, m_lists[at(i)].reached);
            m_beyondCells[at(i)] = m_nodeReach.cellsAt(i, m_beyond[at(i)]);
            m_beyondKnown |= 1u << i;
        }
        m_watch[at(i)] = m_beyondCells[at(i)] & ~m_nodeReach.open(i);
    }
    if (m_nodeDrained && m_stepKnown)
        m_barWatchers = openedWatches([&](int) { return m_freeStepped & ~m_nodeReach.freeCells(); });
    for (int i = 0; i < n; ++i) {
        const auto& list = m_lists[at(i)];
        for (int c = 0; c < list.exitCount; ++c)
            makeChild(s, i, list.exits[at(c)]);
        for (int c = 0; c < list.destinationCount; ++c)
            makeChild(s, i, list.destinations[at(c)]);
    }
}

template <int WORDS> void Solver::Search<WORDS>::addCandidates(const GameState& s, int i)
{
    if (!m_gridBuilt) {
        m_rules.occupancy(s, true, m_grid);
        m_gridBuilt = true;
    }
    m_rules.reachable(s, m_grid, i, m_reach);
    for (const Reach::Exit& e : m_reach.exits)
        makeChild(s, i, e.index);
    for (int d : m_reach.destinations)
        makeChild(s, i, d);
}

// Why a block moved again needs no look-up: where node h differs from its parent only in where one
// block stands (its move turned no clock, bar, twin or fountain), the cells open to that block are
// those it had in the parent (fewer, never more, were blocks to overlap, which the caller rules out).
// So it reaches no anchor it could not reach there, and a move only reads the position it starts
// from, so moving the block there from h makes exactly the position that moving it from the parent
// made: a sibling of h, put in the visited table when the parent was expanded. All but the move back
// to where the block stood in the parent, which makes the parent's blocks again but can step a bar or
// a fountain the parent did not. Draining levels are left out, as a sibling's door moves, which the
// pool counts, are not known without draining. The block (and m_againFrom), or -1.
template <int WORDS> int Solver::Search<WORDS>::againBlock(std::uint32_t h)
{
    if (!m_hasParent || m_drains)
        return -1;
    const int block = m_pool[h - 1].block;
    if (!m_codec->differOnlyInBlock(m_nodeKey.data(), m_parentKey.data(), block))
        return -1;
    const auto [x, y] = m_codec->blockAt(m_parentKey.data(), block);
    m_againFrom = y * m_width + x;
    return block;
}

// A candidate known to make a stored position: counted and queued like any other, so that the
// expansion ends where it would, but neither made nor looked up.
template <int WORDS> void Solver::Search<WORDS>::addStoredChild(const Move& m)
{
    for (int w = 0; w < m_words; ++w)
        m_childKeys.push_back(m_nodeKey[at(w)]);
    m_childMoves.push_back(pack(m));
    m_childHashes.push_back(0);
    m_childSolved.push_back(STORED);
    m_childMoveEnd.push_back(static_cast<std::uint32_t>(m_childMoves.size()));
}

// Sets m_quietMoves and m_heads for the node loaded into m_nodeReach (see m_quietMoves). A fountain
// is settled when its next entry is a block still waiting: settling then skips no entry, and no block
// on the board can be released again.
template <int WORDS> void Solver::Search<WORDS>::watchFountains(const GameState& s)
{
    if (m_rules.hasFuse() || m_rules.hasTwins() || m_atDoors != 0 || m_nodeReach.overlapping())
        return;
    const auto& gens = m_rules.gens();
    m_headCount = 0;
    for (std::size_t g = 0; g < gens.size() && g < MAX_GENS; ++g) {
        const std::size_t j = s.genNext[g];
        if (j >= gens[g].size())
            continue;
        const int b = static_cast<int>(gens[g][j]);
        if (s.px[at(b)] != LANE_QUEUED)
            return;
        const BlockDef& def = m_rules.level().blocks[at(b)];
        if (def.x < 0 || def.y < 0 || def.x > m_width - m_rules.blockWidth(b) ||
            def.y > m_rules.height() - m_rules.blockHeight(b))
            continue; // its cells can never all be on the board
        const Mask cells =
            m_nodeReach.shapeAt(b, static_cast<int>(def.y) * m_width + static_cast<int>(def.x));
        if (m_nodeReach.allFloor(cells))
            m_heads[at(m_headCount++)] = cells;
    }
    m_quietMoves = true;
    stepNodeBars(s);
}

// Sets m_stepKnown and what it vouches for, for the quiet node loaded into m_nodeReach.
template <int WORDS> void Solver::Search<WORDS>::stepNodeBars(const GameState& s)
{
    GameState after = s;
    m_barLooks = m_rules.hasBars() ? m_nodeReach.stepBarsLooking(after) : Mask{};
    m_barPos = after.bpos;
    m_barDir = after.bdir;
    m_steppedKey = m_nodeKey;
    m_barCells = m_nodeReach.barCellsOf(after);
    m_freeStepped = m_nodeReach.freeWithBarsOf(after);
    m_stepKnown = m_codec->repackBars(after, m_steppedKey);
}

// Whether moving the block to the anchor changes nothing but its place: a quiet node, no door at the
// anchor, and no fountain's next block finding its cells free after the move.
template <int WORDS> bool Solver::Search<WORDS>::movesAlone(int block, int cell) const
{
    if (!m_quietMoves || m_rules.exitGateAt(block, cell) >= 0)
        return false;
    if (m_headCount == 0)
        return true;
    const Mask blocks = m_nodeReach.blocksAfter(block, cell);
    for (int g = 0; g < m_headCount; ++g) {
        if (!(m_heads[at(g)] & blocks).any())
            return false;
    }
    return true;
}

// One candidate: apply, settle, drain, and queue the position for the visited check.
template <int WORDS> void Solver::Search<WORDS>::makeChild(const GameState& s, int block, int cell)
{
    ++m_children;
    const Move m{block, m_column[at(cell)], m_row[at(cell)]};
    if (block == m_againBlock && cell != m_againFrom) {
        addStoredChild(m);
        return;
    }
    GameState child = s;
    const bool quiet = movesAlone(block, cell);
    bool clear = false;
    if (quiet) {
        child.px[at(block)] = static_cast<std::int8_t>(m.x);
        child.py[at(block)] = static_cast<std::int8_t>(m.y);
        child.moves += 1;
        clear = m_stepKnown && !(m_nodeReach.movedCells(block, cell) & m_barLooks).any();
        if (clear) {
            child.bpos = m_barPos;
            child.bdir = m_barDir;
        } else if (m_rules.hasBars()) {
            m_nodeReach.stepBars(child, m_nodeReach.blocksAfter(block, cell));
        }
    } else {
        m_rules.apply(child, m, m_atDoors);
    }
    if (m_rules.hasFuse() && m_rules.blownFuse(child))
        return;
    if (m_drains) {
        drain(child, m_drained, &m, clear);
        if (m_rules.hasFuse() && m_rules.blownFuse(child))
            return;
    }
    StateCodec::Key key;
    // Most candidates move their block and nothing else but the bars: a block still on the board
    // leaves the board unsolved, and the node's key needs only those fields rewritten. A quiet move
    // is known to be one.
    const bool hasBars = m_rules.hasBars();
    const bool alone = (!m_drains || m_drained.count == 0) && (quiet || onlyMoved(s, child, block, hasBars));
    const std::uint64_t* base = clear ? m_steppedKey.data() : m_nodeKey.data();
    if (!(alone && m_codec->repackBlock(base, block, child.px[at(block)], child.py[at(block)], key) &&
          (!hasBars || clear || m_codec->repackBars(child, key))) &&
        !m_codec->pack(child, key)) {
        m_unpackable = true;
        return;
    }
    for (int w = 0; w < m_words; ++w)
        m_childKeys.push_back(key[at(w)]);
    m_childMoves.push_back(pack(m));
    for (int k = 0; m_drains && k < m_drained.count; ++k)
        m_childMoves.push_back(pack(m_drained.moves[at(k)]));
    const std::uint64_t hash = StateCodec::hash(key.data(), m_words);
    m_childHashes.push_back(hash);
    if (m_hasParent && StateCodec::equal(key.data(), m_parentKey.data(), m_words)) {
        m_childSolved.push_back(STORED);
    } else {
        m_table.prefetch(hash);
        const bool solved = !(alone && child.px[at(block)] >= 0) && m_rules.isSolved(child);
        m_childSolved.push_back(solved ? SOLVED : m_childrenMayLeave && mayLeaveInOne(child) ? NEAR : 0);
    }
    m_childMoveEnd.push_back(static_cast<std::uint32_t>(m_childMoves.size()));
}

// Whether the candidate changed no lane of the node but the moved block's anchor and, with `bars`,
// the bars' lanes. Compared word by word, with those bytes masked out (px fills the first two words,
// py the next two, and the bars' positions and steps bytes 34 to 41).
template <int WORDS>
bool Solver::Search<WORDS>::onlyMoved(const GameState& s, const GameState& child, int block, bool bars)
{
    static_assert(MAX_BLOCKS == 16 && offsetof(GameState, py) == 16 && GameState::POSITION_BYTES % 8 == 0);
    static_assert(offsetof(GameState, bpos) == 34 && offsetof(GameState, bdir) == 38 && MAX_BARS == 4);
    constexpr std::size_t WORD_COUNT = GameState::POSITION_BYTES / 8;
    std::array<std::uint64_t, WORD_COUNT> a, b;
    std::memcpy(a.data(), &s, GameState::POSITION_BYTES);
    std::memcpy(b.data(), &child, GameState::POSITION_BYTES);
    const std::uint64_t own = std::uint64_t{0xFF} << (8 * (block & 7));
    const std::uint64_t low = block < 8 ? ~own : ~std::uint64_t{0};
    const std::uint64_t high = block < 8 ? ~std::uint64_t{0} : ~own;
    std::uint64_t diff =
        ((a[0] ^ b[0]) & low) | ((a[1] ^ b[1]) & high) | ((a[2] ^ b[2]) & low) | ((a[3] ^ b[3]) & high);
    const std::uint64_t barsLow = bars ? 0x0000FFFFFFFFFFFFull : 0, barsHigh = bars ? 0xFFFFull : 0;
    diff |= ((a[4] ^ b[4]) & ~(barsLow << 16)) | ((a[5] ^ b[5]) & ~barsHigh);
    return diff == 0;
}

template <int WORDS>
typename Solver::Search<WORDS>::Expansion Solver::Search<WORDS>::commitChildren(std::uint32_t from)
{
    if (m_unpackable)
        return Expansion::unpackable;
    // Where the table keeps node indexes, a child already stored needs its stored key too: those
    // loads are started for every child first, so that they overlap.
    for (std::size_t c = 0; !m_directKeys && c < m_childHashes.size(); ++c) {
        const std::int64_t match = m_table.likelyMatch(m_childHashes[c]);
        if (match >= 0)
            __builtin_prefetch(keyOf(static_cast<std::uint32_t>(match)));
    }
    std::uint32_t movesBegin = 0;
    for (std::size_t c = 0; c < m_childHashes.size(); ++c) {
        const std::uint64_t* key = m_childKeys.data() + c * at(m_words);
        const std::uint32_t movesEnd = m_childMoveEnd[c];
        const std::uint32_t begin = movesBegin;
        movesBegin = movesEnd;
        if (m_parent.size() >= m_maxStored || m_pool.size() + (movesEnd - begin) > m_maxPool)
            return Expansion::full;
        if (m_parent.size() == m_parent.capacity() || m_pool.size() + (movesEnd - begin) > m_pool.capacity())
            reserveStore(m_maxStored);
        if (m_childSolved[c] == STORED ||
            !insertVisited(key, m_childHashes[c], static_cast<std::uint32_t>(m_parent.size())))
            continue;
        if (m_childSolved[c] == SOLVED) {
            m_solution = pathTo(from);
            for (std::uint32_t k = begin; k < movesEnd; ++k)
                m_solution.push_back(Move{m_childMoves[k].block, m_childMoves[k].x, m_childMoves[k].y});
            return Expansion::solved;
        }
        storeNode(static_cast<std::int32_t>(from), key, m_childMoves.data() + begin, movesEnd - begin);
        if (m_childSolved[c] == NEAR && solvedAfter(static_cast<std::uint32_t>(m_parent.size() - 1)))
            return Expansion::solved;
    }
    return Expansion::open;
}

// Whether stored node k, once expanded, would make a child that is solved; if so m_solution leads
// there. A node at or past the node cap is never expanded.
template <int WORDS> bool Solver::Search<WORDS>::solvedAfter(std::uint32_t k)
{
    if (k >= m_maxNodes)
        return false;
    GameState s;
    m_codec->unpack(keyOf(k), s);
    Move last;
    if ((m_rules.hasFuse() && m_rules.blownFuse(s)) || !mayLeaveInOne(s) || !leavesInOne(s, last))
        return false;
    m_solution = pathTo(k);
    m_solution.push_back(last);
    return true;
}

// Whether one move might leave s solved. A move shifts one block and its twin; any other block still
// on the board has to stand on a door anchor already to leave in that move.
template <int WORDS> bool Solver::Search<WORDS>::mayLeaveInOne(const GameState& s) const
{
    return staying(s) <= (m_rules.hasTwins() ? 2 : 1);
}

// The blocks on the board away from every door anchor, or 0 while a block waits in a fountain (it
// might be released onto a door anchor and leave at once).
template <int WORDS> int Solver::Search<WORDS>::staying(const GameState& s) const
{
    int count = 0;
    for (int i = 0; i < m_rules.blockCount(); ++i) {
        const int x = s.px[at(i)], y = s.py[at(i)];
        if (x == LANE_LEFT)
            continue;
        if (x < 0)
            return 0;
        const int anchor = y * m_width + x;
        if (anchor >= m_rules.gridSize() || m_rules.exitGateAt(i, anchor) < 0)
            ++count;
    }
    return count;
}

// The first of s's candidates, in the order expand makes them, that leaves the board solved. Only a
// door move can: after any other move its block stays. Uses the drain scratch, idle without draining.
template <int WORDS> bool Solver::Search<WORDS>::leavesInOne(const GameState& s, Move& out)
{
    m_drainReach.load(s);
    const std::uint32_t atDoors = m_rules.blocksAtDoors(s);
    for (int i = 0; i < m_rules.blockCount(); ++i) {
        if (s.px[at(i)] < 0 || s.isFrozen(i))
            continue;
        m_drainReach.reach(i, m_drainList, m_rules.hasTwins() ? m_rules.activeTwin(i, s).value_or(-1) : -1);
        for (int c = 0; c < m_drainList.exitCount; ++c) {
            const int cell = m_drainList.exits[at(c)];
            const Move m{i, cell % m_width, cell / m_width};
            GameState child = s;
            m_rules.apply(child, m, atDoors);
            if (m_rules.isSolved(child)) {
                out = m;
                return true;
            }
        }
    }
    return false;
}

// Draining: while some block can slide to a door of its colour, the first such block (in index order)
// goes to its first door cell (in the order found), and the board is looked at afresh. With a
// candidate, s is what it made from the node being expanded, so the node's watches rule blocks out
// of every look: no block reaches beyond the node's reach until a cell of its watch opens, whatever
// left the board meanwhile.
template <int WORDS>
void Solver::Search<WORDS>::drain(GameState& s, Drained& out, const Move* candidate, bool clear)
{
    out.count = 0;
    const bool watched = candidate && m_nodeDrained;
    int known = watched ? firstDoorBlockAfter(s, *candidate, clear) : UNKNOWN_BLOCK;
    if (known == NO_BLOCK)
        return;
    // Levels with twins never drain, so every block here moves on its own.
    const bool masks = m_drainReach.usable();
    bool loaded = false;
    Move m;
    while (out.count < MAX_BLOCKS && !m_rules.isSolved(s)) {
        if (masks && !loaded)
            m_drainReach.load(s);
        else if (!masks)
            m_rules.occupancy(s, true, m_drainGrid);
        if (!nextDoorMove(s, std::exchange(known, UNKNOWN_BLOCK), watched, m))
            return;
        out.moves[at(out.count++)] = m;
        // A candidate of a settled node leaves no block at a door but the one moved there now, and
        // without frost nothing else can change: the door move is made on the masks, which follow.
        loaded = watched && m_atDoors == 0 && s.frozen == 0 && !m_drainReach.overlapping();
        if (loaded) {
            leaveOnMasks(s, m);
            continue;
        }
        m_rules.apply(s, m);
        if (m_rules.blownFuse(s))
            return;
    }
}

// The door move of the first block, in index order, that can slide to a door in the position loaded
// for draining: `known` when it is a block, and with `watched` only blocks whose watch has opened
// are looked at. False when no block can.
template <int WORDS>
bool Solver::Search<WORDS>::nextDoorMove(const GameState& s, int known, bool watched, Move& out)
{
    if (!m_drainReach.usable())
        return nextDoorMoveOnGrid(s, out);
    int block = known;
    const int n = std::min(m_rules.blockCount(), MAX_BLOCKS);
    std::uint32_t look = (std::uint32_t{1} << n) - 1;
    if (watched)
        look = openedWatches([&](int i) { return m_drainReach.open(i); });
    for (std::uint32_t rest = known >= 0 ? 0 : look; rest != 0 && block < 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (s.px[at(i)] < 0 || s.isFrozen(i) || !m_rules.canEverExit(i))
            continue; // a block with no door anchor has no exit to find
        if (m_drainReach.reachesDoor(i, watched ? m_beyond[at(i)] : m_drainReach.bounds(i)))
            block = i;
    }
    if (block < 0)
        return false;
    m_drainReach.reach(block, m_drainList);
    const int cell = m_drainList.exits[0];
    out = Move{block, cell % m_width, cell / m_width};
    return true;
}

// nextDoorMove on a board too large for masks, on the grid of the position.
template <int WORDS> bool Solver::Search<WORDS>::nextDoorMoveOnGrid(const GameState& s, Move& out)
{
    for (int i = 0; i < m_rules.blockCount(); ++i) {
        if (s.px[at(i)] < 0 || s.isFrozen(i) || !m_rules.canEverExit(i))
            continue;
        m_rules.reachable(s, m_drainGrid, i, m_drainRulesReach);
        if (!m_drainRulesReach.exits.empty()) {
            const int cell = m_drainRulesReach.exits.front().index;
            out = Move{i, cell % m_width, cell / m_width};
            return true;
        }
    }
    return false;
}

// A door move as Rules::apply makes it where no other block stands at a door, nothing is frozen and
// there are no fountains, fuses or twins: the block leaves (its row kept) and the bars step around
// the blocks that stay. The drain masks are brought up to date instead of loaded afresh.
template <int WORDS> void Solver::Search<WORDS>::leaveOnMasks(GameState& s, const Move& m)
{
    s.px[at(m.block)] = LANE_LEFT;
    s.py[at(m.block)] = static_cast<std::int8_t>(m.y);
    s.moves += 1;
    if (m_rules.hasBars())
        m_drainReach.stepBars(s, m_drainReach.blocksWithout(m.block));
    m_drainReach.leave(m.block, s);
}

// The first block, in index order, that can reach a door after the candidate (the one the first look
// of drain would find), worked out from the node's masks without loading s: only a block whose
// watch opened can, and only those are flooded. NO_BLOCK when none can, UNKNOWN_BLOCK
// where the masks cannot tell. A candidate of a drained node moves one block to an anchor that is no
// door, so the blocks on the board and their frost are the node's. `clear`: the candidate is a clear
// move (see m_stepKnown).
template <int WORDS>
int Solver::Search<WORDS>::firstDoorBlockAfter(const GameState& s, const Move& candidate, bool clear)
{
    if (!m_nodeReach.usable() || m_nodeReach.overlapping())
        return UNKNOWN_BLOCK;
    const int moved = candidate.block;
    const int to = candidate.y * m_width + candidate.x;
    const Mask movedCells = m_nodeReach.shapeAt(moved, to);
    // A block that stayed keeps its cells, which were open to it in the node already, so only a
    // cell the move left free can open its watch; the moved block's new cells are open to it alone.
    Mask free;
    std::uint32_t look = 0;
    if (clear) {
        free = (m_freeStepped | (m_nodeReach.cellsOf(moved) & ~m_barCells)) & ~movedCells;
        for (std::uint32_t rest = watchersOf(moved) | m_barWatchers; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            look |= ((free & m_watch[at(i)]).any() ? 1u : 0u) << i;
        }
    } else {
        free = m_nodeReach.freeAfter(moved, to, s);
        look = openedWatches([&](int) { return free; });
    }
    look |= (((free | movedCells) & m_watch[at(moved)]).any() ? 1u : 0u) << moved;
    for (; look != 0; look &= look - 1) {
        const int i = std::countr_zero(look);
        const int anchor = s.py[at(i)] * m_width + s.px[at(i)];
        if (m_nodeReach.reachesDoor(i, free | m_nodeReach.shapeAt(i, anchor), anchor, m_beyond[at(i)]))
            return i;
    }
    return NO_BLOCK;
}

// The blocks whose watch holds a cell of the block (see m_watchers).
template <int WORDS> std::uint32_t Solver::Search<WORDS>::watchersOf(int block)
{
    if ((m_watchersKnown & (1u << block)) == 0) {
        m_watchers[at(block)] = openedWatches([&](int) { return m_nodeReach.cellsOf(block); });
        m_watchersKnown |= 1u << block;
    }
    return m_watchers[at(block)];
}

// The blocks of the expanded node that may reach a door where openTo(i) gives the cells open to
// block i: those with a cell of their watch open. Worked out for every block without a branch.
template <int WORDS>
template <class OpenTo>
std::uint32_t Solver::Search<WORDS>::openedWatches(const OpenTo& openTo) const
{
    std::uint32_t out = 0;
    for (int i = 0; i < std::min(m_rules.blockCount(), MAX_BLOCKS); ++i)
        out |= ((openTo(i) & m_watch[at(i)]).any() ? 1u : 0u) << i;
    return out;
}

template <int WORDS>
bool Solver::Search<WORDS>::insertVisited(const std::uint64_t* key, std::uint64_t hash, std::uint32_t index)
{
    const int words = m_words;
    if (m_directKeys)
        return m_table.insertWord(key[0], hash, [](std::uint64_t k) { return StateCodec::hash(&k, 1); });
    const auto equal = [&](std::uint32_t k) {
        const std::uint64_t* stored = keyOf(k);
        for (int w = 0; w < words; ++w) {
            if (stored[w] != key[w])
                return false;
        }
        return true;
    };
    return m_table.insert(hash, index, equal);
}

template <int WORDS>
void Solver::Search<WORDS>::storeNode(std::int32_t parent, const std::uint64_t* key, const PackedMove* moves,
                                      std::size_t count)
{
    for (int w = 0; w < m_words; ++w)
        m_keys.push_back(key[w]);
    m_parent.push_back(parent);
    for (std::size_t k = 0; k < count; ++k)
        m_pool.push_back(moves[k]);
    if (m_drains)
        m_moveEnd.push_back(static_cast<std::uint32_t>(m_pool.size()));
}

template <int WORDS> std::int64_t Solver::Search<WORDS>::depthOf(std::uint32_t k) const
{
    std::int64_t depth = 0;
    for (std::int32_t j = m_parent[k]; j >= 0; j = m_parent[at(j)])
        ++depth;
    return depth;
}

// The moves from the root to node k: each node's slice of the pool, root first.
template <int WORDS> std::vector<Move> Solver::Search<WORDS>::pathTo(std::uint32_t k) const
{
    std::vector<std::uint32_t> chain;
    for (std::int32_t j = static_cast<std::int32_t>(k); j >= 0; j = m_parent[at(j)])
        chain.push_back(static_cast<std::uint32_t>(j));
    std::vector<Move> moves;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto [begin, end] = movesOf(*it);
        for (std::uint32_t p = begin; p < end; ++p)
            moves.push_back(Move{m_pool[p].block, m_pool[p].x, m_pool[p].y});
    }
    return moves;
}

// Node k's slice of the pool.
template <int WORDS>
std::pair<std::uint32_t, std::uint32_t> Solver::Search<WORDS>::movesOf(std::uint32_t k) const
{
    if (!m_drains)
        return k == 0 ? std::pair<std::uint32_t, std::uint32_t>{0, 0} : std::pair{k - 1, k};
    return {k == 0 ? 0 : m_moveEnd[k - 1], m_moveEnd[k]};
}

// The most the arrays held at once: the node arrays only ever grow, the table's peak includes its
// last doubling, and the scratch is counted at its fullest expansion.
template <int WORDS> std::size_t Solver::Search<WORDS>::bytes() const
{
    return m_keys.size() * sizeof(std::uint64_t) + m_parent.size() * sizeof(std::int32_t) +
           m_moveEnd.size() * sizeof(std::uint32_t) + m_pool.size() * sizeof(PackedMove) +
           m_table.peakBytes() + m_scratchBytes;
}
