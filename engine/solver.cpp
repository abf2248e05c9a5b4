// The breadth-first solver: nodes in flat arrays walked by a head index, positions packed by
// StateCodec into a visited table, each node's moves as a slice of one shared pool.
#include "engine/solver.h"

#include "engine/solver_store.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A move as the pool stores it: block index and anchor fit in a byte each (limits of the state).
struct PackedMove {
    std::int8_t block;
    std::int8_t x;
    std::int8_t y;
};

}  // namespace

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
    return std::none_of(blocks.begin(), blocks.end(), [](const BlockDef& b) { return b.frozen && !b.queued; });
}

class Solver::Search {
public:
    Search(const Rules& rules, std::int64_t maxNodes)
        : m_rules(rules),
          m_drains(drainsGreedily(rules)),
          m_table(static_cast<std::size_t>(std::min<std::int64_t>(std::max<std::int64_t>(maxNodes, 1), 1 << 14)) * 2)
    {
        const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(std::max<std::int64_t>(maxNodes, 1), 1 << 14) * 2);
        m_parent.reserve(expected);
        m_moveEnd.reserve(expected);
        m_pool.reserve(expected * 2);
        m_childMoves.reserve(64);
    }

    Outcome run(const GameState& start, std::int64_t maxNodes, std::optional<Clock::time_point> deadline,
                const std::atomic<bool>* stop, std::int64_t& lowerBound, Stats& stats);

private:
    enum class Child { skipped, stored, solved, unpackable };

    void drain(GameState& s, std::vector<Move>& out);
    Child tryChild(std::uint32_t from, const GameState& s, int block, int cell);
    void storeNode(std::int32_t parent, const std::uint64_t* key, const std::vector<Move>& moves);
    bool insertVisited(const std::uint64_t* key, std::uint32_t index);
    std::int64_t depthOf(std::uint32_t k) const;
    std::vector<Move> pathTo(std::uint32_t k) const;
    const std::uint64_t* keyOf(std::uint32_t k) const { return m_keys.data() + std::size_t{k} * at(m_words); }
    std::size_t bytes() const;

    const Rules& m_rules;
    const bool m_drains;
    std::optional<StateCodec> m_codec;
    int m_words = 1;
    VisitedTable m_table;
    std::vector<std::uint64_t> m_keys;  // m_words words per node
    std::vector<std::int32_t> m_parent;
    std::vector<std::uint32_t> m_moveEnd;  // end of each node's slice of m_pool; it starts at the previous end
    std::vector<PackedMove> m_pool;
    // Scratch owned by the search, reused for every node and child.
    OccupancyGrid m_grid;
    OccupancyGrid m_drainGrid;
    Reach m_reach;
    Reach m_drainReach;
    std::vector<Move> m_childMoves;
    StateCodec::Key m_key{};
    std::vector<Move> m_solution;
    std::int64_t m_children = 0;
};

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

// Draining: while some block can slide to a door of its colour, the first such block (in index order)
// goes to its first door cell (in the order found), and the board is looked at afresh.
void Solver::Search::drain(GameState& s, std::vector<Move>& out)
{
    const int w = m_rules.width();
    for (;;) {
        if (m_rules.isSolved(s))
            return;
        m_rules.occupancy(s, true, m_drainGrid);
        bool moved = false;
        for (int i = 0; i < m_rules.blockCount() && !moved; ++i) {
            if (s.px[at(i)] < 0 || !m_rules.canEverExit(i))
                continue;  // a block with no door anchor has no exit to find
            m_rules.reachable(s, m_drainGrid, i, m_drainReach);
            if (m_drainReach.exits.empty())
                continue;
            const int e = m_drainReach.exits.front().index;
            const Move m{i, e % w, e / w};
            m_rules.apply(s, m);
            out.push_back(m);
            moved = true;
        }
        if (!moved || m_rules.blownFuse(s))
            return;
    }
}

Solver::Outcome Solver::Search::run(const GameState& start, std::int64_t maxNodes,
                                    std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop,
                                    std::int64_t& lowerBound, Stats& stats)
{
    GameState root = start;
    m_childMoves.clear();
    if (m_drains) {
        drain(root, m_childMoves);
        if (!m_childMoves.empty() && m_rules.isSolved(root))
            return Outcome{Outcome::Kind::moves, m_childMoves};
    }
    m_codec.emplace(m_rules, root);
    m_words = m_codec->words();
    m_keys.reserve(m_parent.capacity() * at(m_words));
    Outcome outcome{m_rules.hasBars() ? Outcome::Kind::unknown : Outcome::Kind::noSolution, {}};
    if (!m_codec->pack(root, m_key.data()))
        return Outcome{};
    insertVisited(m_key.data(), 0);
    storeNode(-1, m_key.data(), m_childMoves);

    GameState s;
    std::uint32_t h = 0;
    for (; h < m_parent.size(); ++h) {
        if (h >= maxNodes) {
            lowerBound = depthOf(h) + 1;
            outcome = Outcome{};
            break;
        }
        if (h % 256 == 0 && ((stop && stop->load(std::memory_order_relaxed)) ||
                             (deadline && Clock::now() > *deadline))) {
            outcome = Outcome{};
            break;
        }
        m_codec->unpack(keyOf(h), s);
        if (m_rules.hasFuse() && m_rules.blownFuse(s))
            continue;
        m_rules.occupancy(s, true, m_grid);
        Child result = Child::skipped;
        for (int i = 0; i < m_rules.blockCount() && result < Child::solved; ++i) {
            if (s.px[at(i)] < 0)
                continue;
            m_rules.reachable(s, m_grid, i, m_reach);
            for (std::size_t c = 0; c < m_reach.exits.size() && result < Child::solved; ++c)
                result = tryChild(h, s, i, m_reach.exits[c].index);
            for (std::size_t c = 0; c < m_reach.destinations.size() && result < Child::solved; ++c)
                result = tryChild(h, s, i, m_reach.destinations[c]);
        }
        if (result == Child::solved) {
            outcome = Outcome{Outcome::Kind::moves, std::move(m_solution)};
            ++h;
            break;
        }
        if (result == Child::unpackable) {
            outcome = Outcome{};
            break;
        }
    }
    stats = Stats{h, m_children, static_cast<std::int64_t>(m_parent.size()), static_cast<std::int64_t>(bytes())};
    return outcome;
}

// One candidate move of node `from`: apply, settle, drain, and keep the position if it is new.
Solver::Search::Child Solver::Search::tryChild(std::uint32_t from, const GameState& s, int block, int cell)
{
    ++m_children;
    const int w = m_rules.width();
    const Move m{block, cell % w, cell / w};
    GameState child = s;
    m_rules.apply(child, m);
    if (m_rules.hasFuse() && m_rules.blownFuse(child))
        return Child::skipped;
    m_childMoves.clear();
    m_childMoves.push_back(m);
    if (m_drains) {
        drain(child, m_childMoves);
        if (m_rules.hasFuse() && m_rules.blownFuse(child))
            return Child::skipped;
    }
    if (!m_codec->pack(child, m_key.data()))
        return Child::unpackable;
    if (!insertVisited(m_key.data(), static_cast<std::uint32_t>(m_parent.size())))
        return Child::skipped;
    if (m_rules.isSolved(child)) {
        m_solution = pathTo(from);
        m_solution.insert(m_solution.end(), m_childMoves.begin(), m_childMoves.end());
        return Child::solved;
    }
    storeNode(static_cast<std::int32_t>(from), m_key.data(), m_childMoves);
    return Child::stored;
}

bool Solver::Search::insertVisited(const std::uint64_t* key, std::uint32_t index)
{
    const int words = m_words;
    const auto equal = [&](std::uint32_t k) {
        return std::memcmp(keyOf(k), key, at(words) * sizeof(std::uint64_t)) == 0;
    };
    const auto hashOf = [&](std::uint32_t k) { return StateCodec::hash(keyOf(k), words); };
    return m_table.insert(StateCodec::hash(key, words), index, equal, hashOf);
}

void Solver::Search::storeNode(std::int32_t parent, const std::uint64_t* key, const std::vector<Move>& moves)
{
    m_keys.insert(m_keys.end(), key, key + m_words);
    m_parent.push_back(parent);
    for (const Move& m : moves)
        m_pool.push_back(PackedMove{static_cast<std::int8_t>(m.block), static_cast<std::int8_t>(m.x),
                                    static_cast<std::int8_t>(m.y)});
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
    return m_keys.capacity() * sizeof(std::uint64_t) + m_parent.capacity() * sizeof(std::int32_t) +
           m_moveEnd.capacity() * sizeof(std::uint32_t) + m_pool.capacity() * sizeof(PackedMove) +
           m_table.bytes();
}
