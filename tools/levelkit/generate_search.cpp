// A breadth-first search that follows the game's solver move for move: greedy door moves where the
// solver makes them, candidates in the solver's order, the first solution found. The generator uses
// it so that a level's par and stored solution are what the solver gives.
#include "tools/levelkit/generate_search.h"

#include <unordered_set>

namespace levelkit {
namespace {

struct Node {
    GameState state;
    std::int32_t parent = -1;
    std::uint32_t movesBegin = 0;
    std::uint32_t movesCount = 0;
};

// Door moves are made greedily only on levels where that cannot change what is possible.
bool drains(const Rules& r)
{
    return !r.hasFuse() && !r.hasTwins() && !r.hasFountains();
}

class Bfs {
public:
    Bfs(const Rules& rules, std::int64_t maxNodes) : m_rules(rules), m_maxNodes(maxNodes), m_drain(drains(rules))
    {
        for (int i = 0; i < rules.blockCount(); ++i) {
            m_exitAnchors.emplace_back();
            for (int a = 0; a < rules.gridSize(); ++a) {
                const int x = a % rules.width(), y = a / rules.width();
                if (x <= rules.width() - rules.blockWidth(i) && y <= rules.height() - rules.blockHeight(i) &&
                    rules.exitGateAt(i, a) >= 0)
                    m_exitAnchors.back().push_back(a);
            }
        }
    }

    SearchResult run(const GameState& start);

private:
    void drain(GameState& s, std::vector<Move>& out);
    bool someExitOpen(const OccupancyGrid& grid, int i) const;
    bool blown(const GameState& s) const { return m_rules.hasFuse() && m_rules.blownFuse(s).has_value(); }
    std::vector<Move> path(std::int32_t k) const;
    bool expand(std::int32_t h, SearchResult& result);
    bool tryChild(std::int32_t h, const Move& move, SearchResult& result);

    const Rules& m_rules;
    std::int64_t m_maxNodes;
    bool m_drain;
    std::vector<Node> m_nodes;
    std::vector<Move> m_pool;
    std::unordered_set<GameState> m_seen;
    OccupancyGrid m_grid;
    OccupancyGrid m_drainGrid;
    Reach m_reach;
    Reach m_drainReach;
    std::vector<Move> m_childMoves;
    std::vector<std::vector<int>> m_exitAnchors;  // per block, the anchors at which it would leave
};

// Whether block i could stand at one of its exits in this grid at all: a cheap test that spares the
// full reach search for most blocks while draining.
bool Bfs::someExitOpen(const OccupancyGrid& grid, int i) const
{
    const int w = m_rules.width();
    for (const int a : m_exitAnchors[static_cast<std::size_t>(i)]) {
        bool fits = true;
        for (const Cell& c : m_rules.cells(i)) {
            const std::int8_t code = grid[static_cast<std::size_t>((a / w + c.y) * w + a % w + c.x)];
            fits = fits && (code == OCC_FREE || code == i);
        }
        if (fits)
            return true;
    }
    return false;
}

void Bfs::drain(GameState& s, std::vector<Move>& out)
{
    const int w = m_rules.width();
    while (!m_rules.isSolved(s)) {
        m_rules.occupancy(s, true, m_drainGrid);
        bool moved = false;
        for (int i = 0; i < m_rules.blockCount() && !moved; ++i) {
            if (!s.onBoard(i) || s.isFrozen(i) || !someExitOpen(m_drainGrid, i))
                continue;
            m_rules.reachable(s, m_drainGrid, i, m_drainReach);
            if (m_drainReach.exits.empty())
                continue;
            const int e = m_drainReach.exits.front().index;
            const Move m{i, e % w, e / w};
            m_rules.apply(s, m);
            out.push_back(m);
            moved = true;
        }
        if (!moved || blown(s))
            return;
    }
}

std::vector<Move> Bfs::path(std::int32_t k) const
{
    std::vector<std::int32_t> chain;
    for (; k >= 0; k = m_nodes[static_cast<std::size_t>(k)].parent)
        chain.push_back(k);
    std::vector<Move> moves;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& n = m_nodes[static_cast<std::size_t>(*it)];
        moves.insert(moves.end(), m_pool.begin() + n.movesBegin, m_pool.begin() + n.movesBegin + n.movesCount);
    }
    return moves;
}

bool Bfs::tryChild(std::int32_t h, const Move& move, SearchResult& result)
{
    GameState child = m_nodes[static_cast<std::size_t>(h)].state;
    m_childMoves.assign(1, move);
    m_rules.apply(child, move);
    if (blown(child))
        return false;
    if (m_drain)
        drain(child, m_childMoves);
    if (blown(child) || !m_seen.insert(child).second)
        return false;
    if (m_rules.isSolved(child)) {
        result.kind = SearchResult::Kind::moves;
        result.moves = path(h);
        result.moves.insert(result.moves.end(), m_childMoves.begin(), m_childMoves.end());
        return true;
    }
    Node n{child, h, static_cast<std::uint32_t>(m_pool.size()), static_cast<std::uint32_t>(m_childMoves.size())};
    m_pool.insert(m_pool.end(), m_childMoves.begin(), m_childMoves.end());
    m_nodes.push_back(n);
    return false;
}

bool Bfs::expand(std::int32_t h, SearchResult& result)
{
    const GameState s = m_nodes[static_cast<std::size_t>(h)].state;
    if (blown(s))
        return false;
    const int w = m_rules.width();
    m_rules.occupancy(s, true, m_grid);
    for (int i = 0; i < m_rules.blockCount(); ++i) {
        if (!s.onBoard(i))
            continue;
        m_rules.reachable(s, m_grid, i, m_reach);
        const Reach reach = m_reach;  // tryChild reuses the scratch reach while draining
        for (const auto& e : reach.exits) {
            if (tryChild(h, Move{i, e.index % w, e.index / w}, result))
                return true;
        }
        for (const int d : reach.destinations) {
            if (tryChild(h, Move{i, d % w, d / w}, result))
                return true;
        }
    }
    return false;
}

SearchResult Bfs::run(const GameState& start)
{
    SearchResult result;
    if (m_rules.isSolved(start)) {
        result.kind = SearchResult::Kind::moves;
        return result;
    }
    GameState root = start;
    std::vector<Move> rootMoves;
    if (m_drain)
        drain(root, rootMoves);
    if (!rootMoves.empty() && m_rules.isSolved(root)) {
        result.kind = SearchResult::Kind::moves;
        result.moves = rootMoves;
        return result;
    }
    m_pool = rootMoves;
    m_nodes.push_back(Node{root, -1, 0, static_cast<std::uint32_t>(rootMoves.size())});
    m_seen.insert(root);
    for (std::int32_t h = 0; static_cast<std::size_t>(h) < m_nodes.size(); ++h) {
        if (h >= m_maxNodes) {
            result.expanded = h;
            return result;
        }
        if (expand(h, result)) {
            result.expanded = h + 1;
            return result;
        }
    }
    result.expanded = static_cast<std::int64_t>(m_nodes.size());
    result.kind = m_rules.hasBars() ? SearchResult::Kind::unknown : SearchResult::Kind::noSolution;
    return result;
}

}  // namespace

SearchResult searchLevel(const Rules& rules, const GameState& start, std::int64_t maxNodes)
{
    Bfs bfs(rules, maxNodes);
    return bfs.run(start);
}

}  // namespace levelkit
