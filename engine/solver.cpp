// The breadth-first solver: nodes in flat arrays walked by a head index, positions packed by
// StateCodec into a visited table, each node's moves as a slice of one shared pool.
#include "engine/solver.h"

#include "engine/solver_reach.h"
#include "engine/solver_store.h"

#include <algorithm>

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

// Reserving up front: the node arrays for the positions a search to its cap is likely to store
// (reserved memory that a search never reaches is never touched, so it costs address space only), and
// the visited table, whose probes touch it all over, for a smaller share; both grow if they must.
constexpr std::int64_t STORED_PER_EXPANDED = 10;
constexpr std::int64_t MAX_RESERVED_NODES = std::int64_t{1} << 22;
constexpr std::int64_t MAX_RESERVED_SLOTS = std::int64_t{1} << 16;

std::size_t reservedNodes(std::int64_t maxNodes)
{
    const std::int64_t nodes = std::clamp<std::int64_t>(maxNodes, 1, MAX_RESERVED_NODES);
    return static_cast<std::size_t>(std::min(nodes * STORED_PER_EXPANDED, MAX_RESERVED_NODES));
}

std::size_t reservedSlots(std::int64_t maxNodes)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(maxNodes, 1, MAX_RESERVED_SLOTS));
}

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

class Solver::Search {
  public:
    Search(const Rules& rules, std::int64_t maxNodes);

    Outcome run(const GameState& start, std::int64_t maxNodes, std::optional<Clock::time_point> deadline,
                const std::atomic<bool>* stop, std::int64_t& lowerBound, Stats& stats);

  private:
    enum class Expansion { open, solved, unpackable };

    Expansion expand(std::uint32_t h, const GameState& s);
    void addCandidates(const GameState& s, int i);
    void makeChild(const GameState& s, int block, int cell);
    Expansion commitChildren(std::uint32_t from);
    void drain(GameState& s, std::vector<Move>& out);
    bool insertVisited(const std::uint64_t* key, std::uint64_t hash, std::uint32_t index);
    void storeNode(std::int32_t parent, const std::uint64_t* key, const Move* moves, std::size_t count);
    std::int64_t depthOf(std::uint32_t k) const;
    std::vector<Move> pathTo(std::uint32_t k) const;
    const std::uint64_t* keyOf(std::uint32_t k) const { return m_keys.data() + std::size_t{k} * at(m_words); }
    std::size_t bytes() const;

    const Rules& m_rules;
    const bool m_drains;
    const int m_width;
    std::optional<StateCodec> m_codec;
    int m_words = 1;
    VisitedTable m_table;
    BulkVector<std::uint64_t> m_keys; // m_words words per node
    BulkVector<std::int32_t> m_parent;
    BulkVector<std::uint32_t> m_moveEnd; // end of each node's slice of m_pool; it starts at the previous end
    BulkVector<PackedMove> m_pool;

    // Scratch owned by the search and reused for every node and child.
    SolverReach m_nodeReach;
    SolverReach m_drainReach;
    SolverReach::List m_list;
    SolverReach::List m_drainList;
    OccupancyGrid m_grid;
    bool m_gridBuilt = false;
    Reach m_reach;
    Reach m_drainRulesReach;
    OccupancyGrid m_drainGrid;
    // The children of the node being expanded, made first and then checked against the visited set
    // in order, so that their table slots can be fetched from memory meanwhile.
    std::vector<StateCodec::Key> m_childKeys;
    std::vector<std::uint64_t> m_childHashes;
    std::vector<std::uint8_t> m_childSolved;
    std::vector<std::uint32_t> m_childMoveEnd;
    std::vector<Move> m_childMoves;
    bool m_unpackable = false;
    std::vector<Move> m_solution;
    std::int64_t m_children = 0;
};

Solver::Search::Search(const Rules& rules, std::int64_t maxNodes)
    : m_rules(rules), m_drains(drainsGreedily(rules)), m_width(rules.width()),
      m_table(reservedSlots(maxNodes)), m_nodeReach(rules), m_drainReach(rules)
{
    const std::size_t expected = reservedNodes(maxNodes);
    m_parent.reserve(expected);
    m_moveEnd.reserve(expected);
    m_pool.reserve(expected * 2);
    m_childKeys.reserve(256);
    m_childHashes.reserve(256);
    m_childSolved.reserve(256);
    m_childMoveEnd.reserve(256);
    m_childMoves.reserve(1024);
}

Solver::Solver(std::shared_ptr<const Rules> rules) : m_rules(std::move(rules)) {}

Solver::~Solver() = default;

Solver::Outcome Solver::solve(const GameState& start, std::int64_t maxNodes,
                              std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop)
{
    m_stats = {};
    if (m_rules->isSolved(start))
        return Outcome{Outcome::Kind::moves, {}};
    Search search(*m_rules, maxNodes);
    return search.run(start, maxNodes, deadline, stop, m_lowerBound, m_stats);
}

Solver::Outcome Solver::Search::run(const GameState& start, std::int64_t maxNodes,
                                    std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop,
                                    std::int64_t& lowerBound, Stats& stats)
{
    GameState root = start;
    std::vector<Move> rootMoves;
    if (m_drains) {
        drain(root, rootMoves);
        if (!rootMoves.empty() && m_rules.isSolved(root))
            return Outcome{Outcome::Kind::moves, rootMoves};
    }
    m_codec.emplace(m_rules, root);
    m_words = m_codec->words();
    m_keys.reserve(m_parent.capacity() * at(m_words));
    StateCodec::Key key{};
    if (!m_codec->pack(root, key))
        return Outcome{};
    insertVisited(key.data(), StateCodec::hash(key.data(), m_words), 0);
    storeNode(-1, key.data(), rootMoves.data(), rootMoves.size());

    Outcome outcome{m_rules.hasBars() ? Outcome::Kind::unknown : Outcome::Kind::noSolution, {}};
    GameState s;
    std::uint32_t h = 0;
    for (; h < m_parent.size(); ++h) {
        if (h >= maxNodes || static_cast<std::int64_t>(m_parent.size()) >= MAX_STORED_POSITIONS) {
            lowerBound = depthOf(h) + 1;
            outcome = Outcome{};
            break;
        }
        if (h % 256 == 0 &&
            ((stop && stop->load(std::memory_order_relaxed)) || (deadline && Clock::now() > *deadline))) {
            outcome = Outcome{};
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
        if (e == Expansion::unpackable) {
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
Solver::Search::Expansion Solver::Search::expand(std::uint32_t h, const GameState& s)
{
    m_childKeys.clear();
    m_childHashes.clear();
    m_childSolved.clear();
    m_childMoveEnd.clear();
    m_childMoves.clear();
    m_gridBuilt = false;
    if (m_nodeReach.usable())
        m_nodeReach.load(s);
    for (int i = 0; i < m_rules.blockCount(); ++i) {
        if (s.px[at(i)] >= 0 && !s.isFrozen(i))
            addCandidates(s, i);
    }
    return commitChildren(h);
}

void Solver::Search::addCandidates(const GameState& s, int i)
{
    if (m_nodeReach.usable() && !(m_rules.hasTwins() && m_rules.activeTwin(i, s))) {
        m_nodeReach.reach(i, m_list);
        for (int c = 0; c < m_list.exitCount; ++c)
            makeChild(s, i, m_list.exits[at(c)]);
        for (int c = 0; c < m_list.destinationCount; ++c)
            makeChild(s, i, m_list.destinations[at(c)]);
        return;
    }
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

// One candidate: apply, settle, drain, and queue the position for the visited check.
void Solver::Search::makeChild(const GameState& s, int block, int cell)
{
    ++m_children;
    const Move m{block, cell % m_width, cell / m_width};
    GameState child = s;
    m_rules.apply(child, m);
    if (m_rules.hasFuse() && m_rules.blownFuse(child))
        return;
    const std::size_t movesBefore = m_childMoves.size();
    m_childMoves.push_back(m);
    if (m_drains) {
        drain(child, m_childMoves);
        if (m_rules.hasFuse() && m_rules.blownFuse(child)) {
            m_childMoves.resize(movesBefore);
            return;
        }
    }
    StateCodec::Key& key = m_childKeys.emplace_back();
    if (!m_codec->pack(child, key)) {
        m_unpackable = true;
        return;
    }
    const std::uint64_t hash = StateCodec::hash(key.data(), m_words);
    m_table.prefetch(hash);
    m_childHashes.push_back(hash);
    m_childSolved.push_back(m_rules.isSolved(child) ? 1 : 0);
    m_childMoveEnd.push_back(static_cast<std::uint32_t>(m_childMoves.size()));
}

Solver::Search::Expansion Solver::Search::commitChildren(std::uint32_t from)
{
    if (m_unpackable)
        return Expansion::unpackable;
    std::uint32_t movesBegin = 0;
    for (std::size_t c = 0; c < m_childHashes.size(); ++c) {
        const std::uint64_t* key = m_childKeys[c].data();
        const std::uint32_t movesEnd = m_childMoveEnd[c];
        const std::uint32_t begin = movesBegin;
        movesBegin = movesEnd;
        if (!insertVisited(key, m_childHashes[c], static_cast<std::uint32_t>(m_parent.size())))
            continue;
        if (m_childSolved[c]) {
            m_solution = pathTo(from);
            m_solution.insert(m_solution.end(), m_childMoves.begin() + begin,
                              m_childMoves.begin() + movesEnd);
            return Expansion::solved;
        }
        storeNode(static_cast<std::int32_t>(from), key, m_childMoves.data() + begin, movesEnd - begin);
    }
    return Expansion::open;
}

// Draining: while some block can slide to a door of its colour, the first such block (in index order)
// goes to its first door cell (in the order found), and the board is looked at afresh.
void Solver::Search::drain(GameState& s, std::vector<Move>& out)
{
    const bool masks = m_drainReach.usable();
    for (;;) {
        if (m_rules.isSolved(s))
            return;
        if (masks)
            m_drainReach.load(s);
        else
            m_rules.occupancy(s, true, m_drainGrid);
        int exitCell = -1;
        int block = 0;
        for (; block < m_rules.blockCount() && exitCell < 0; ++block) {
            if (s.px[at(block)] < 0 || s.isFrozen(block) || !m_rules.canEverExit(block))
                continue; // a block with no door anchor has no exit to find
            if (masks && !(m_rules.hasTwins() && m_rules.activeTwin(block, s))) {
                if (m_drainReach.reachesDoor(block)) {
                    m_drainReach.reach(block, m_drainList);
                    exitCell = m_drainList.exits[0];
                }
            } else {
                m_rules.reachable(s, m_drainGrid, block, m_drainRulesReach);
                exitCell = m_drainRulesReach.exits.empty() ? -1 : m_drainRulesReach.exits.front().index;
            }
        }
        if (exitCell < 0)
            return;
        const Move m{block - 1, exitCell % m_width, exitCell / m_width};
        m_rules.apply(s, m);
        out.push_back(m);
        if (m_rules.blownFuse(s))
            return;
    }
}

bool Solver::Search::insertVisited(const std::uint64_t* key, std::uint64_t hash, std::uint32_t index)
{
    const int words = m_words;
    const auto equal = [&](std::uint32_t k) {
        const std::uint64_t* stored = keyOf(k);
        for (int w = 0; w < words; ++w) {
            if (stored[w] != key[w])
                return false;
        }
        return true;
    };
    const auto hashOf = [&](std::uint32_t k) { return StateCodec::hash(keyOf(k), words); };
    return m_table.insert(hash, index, equal, hashOf);
}

void Solver::Search::storeNode(std::int32_t parent, const std::uint64_t* key, const Move* moves,
                               std::size_t count)
{
    for (int w = 0; w < m_words; ++w)
        m_keys.push_back(key[w]);
    m_parent.push_back(parent);
    for (std::size_t k = 0; k < count; ++k)
        m_pool.push_back(PackedMove{static_cast<std::int8_t>(moves[k].block),
                                    static_cast<std::int8_t>(moves[k].x),
                                    static_cast<std::int8_t>(moves[k].y)});
    m_moveEnd.push_back(static_cast<std::uint32_t>(m_pool.size()));
}

std::int64_t Solver::Search::depthOf(std::uint32_t k) const
{
    std::int64_t depth = 0;
    for (std::int32_t j = m_parent[k]; j >= 0; j = m_parent[at(j)])
        ++depth;
    return depth;
}

// The moves from the root to node k: each node's slice of the pool, root first.
std::vector<Move> Solver::Search::pathTo(std::uint32_t k) const
{
    std::vector<std::uint32_t> chain;
    for (std::int32_t j = static_cast<std::int32_t>(k); j >= 0; j = m_parent[at(j)])
        chain.push_back(static_cast<std::uint32_t>(j));
    std::vector<Move> moves;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::uint32_t begin = *it == 0 ? 0 : m_moveEnd[*it - 1];
        for (std::uint32_t p = begin; p < m_moveEnd[*it]; ++p)
            moves.push_back(Move{m_pool[p].block, m_pool[p].x, m_pool[p].y});
    }
    return moves;
}

std::size_t Solver::Search::bytes() const
{
    return m_keys.size() * sizeof(std::uint64_t) + m_parent.size() * sizeof(std::int32_t) +
           m_moveEnd.size() * sizeof(std::uint32_t) + m_pool.size() * sizeof(PackedMove) + m_table.bytes();
}
