// The solver: known answers, the edges of its budget, and property tests against a plain reference
// search (move-for-move) and an exhaustive search without greedy door moves (same verdict).
#include "engine/planner.h"
#include "engine/solver.h"
#include "tests/engine/level_fixtures.h"
#include "tests/engine/random_levels.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unordered_set>

using fixtures::door;
using fixtures::levelFromPicture;
using fixtures::openBoard;
using fixtures::walledIn;
using Kind = Solver::Outcome::Kind;

void PrintTo(const Solver::Outcome& o, std::ostream* os)
{
    static const char* kinds[] = {"moves", "noSolution", "unknown"};
    *os << kinds[static_cast<int>(o.kind)];
    for (const Move& m : o.moves)
        *os << " (" << m.block << ":" << m.x << "," << m.y << ")";
}

namespace {

// The search written as plainly as possible over whole GameStates, to compare the solver with.
struct Reference {
    Solver::Outcome outcome;
    std::int64_t lowerBound = 0;
    std::int64_t stored = 0; // distinct positions kept, once the search ends without a solution
};

class ReferenceSearch {
  public:
    ReferenceSearch(const Rules& rules, bool drains) : m_rules(rules), m_drains(drains) {}

    Reference solve(const GameState& start, std::int64_t maxNodes)
    {
        if (m_rules.isSolved(start))
            return {{Kind::moves, {}}};
        Node root{start, -1, {}, 0};
        if (m_drains)
            drain(root.state, root.moves);
        if (!root.moves.empty() && m_rules.isSolved(root.state))
            return {{Kind::moves, root.moves}};
        std::vector<Node> nodes{root};
        std::unordered_set<GameState> visited{root.state};
        for (std::size_t h = 0; h < nodes.size(); ++h) {
            if (static_cast<std::int64_t>(h) >= maxNodes)
                return {{Kind::unknown, {}}, nodes[h].depth + 1, static_cast<std::int64_t>(nodes.size())};
            const Node node = nodes[h];
            if (m_rules.blownFuse(node.state))
                continue;
            const OccupancyGrid grid = m_rules.occupancy(node.state, true);
            for (int i = 0; i < m_rules.blockCount(); ++i) {
                if (node.state.px[static_cast<std::size_t>(i)] < 0)
                    continue;
                const Reach r = m_rules.reachable(node.state, grid, i);
                std::vector<int> cells;
                for (const auto& e : r.exits)
                    cells.push_back(e.index);
                cells.insert(cells.end(), r.destinations.begin(), r.destinations.end());
                for (int c : cells) {
                    Node child{node.state,
                               static_cast<int>(h),
                               {{i, c % m_rules.width(), c / m_rules.width()}},
                               node.depth + 1};
                    m_rules.apply(child.state, child.moves[0]);
                    if (m_rules.blownFuse(child.state))
                        continue;
                    if (m_drains)
                        drain(child.state, child.moves);
                    if (m_rules.blownFuse(child.state) || !visited.insert(child.state).second)
                        continue;
                    if (m_rules.isSolved(child.state))
                        return {{Kind::moves, path(nodes, static_cast<int>(h), child.moves)}};
                    nodes.push_back(child);
                }
            }
        }
        return {{m_rules.hasBars() ? Kind::unknown : Kind::noSolution, {}},
                0,
                static_cast<std::int64_t>(nodes.size())};
    }

  private:
    struct Node {
        GameState state;
        int parent;
        std::vector<Move> moves;
        std::int64_t depth;
    };

    void drain(GameState& s, std::vector<Move>& out) const
    {
        while (!m_rules.isSolved(s)) {
            const OccupancyGrid grid = m_rules.occupancy(s, true);
            bool moved = false;
            for (int i = 0; i < m_rules.blockCount() && !moved; ++i) {
                if (s.px[static_cast<std::size_t>(i)] < 0)
                    continue;
                const Reach r = m_rules.reachable(s, grid, i);
                if (r.exits.empty())
                    continue;
                const Move m{i, r.exits[0].index % m_rules.width(), r.exits[0].index / m_rules.width()};
                m_rules.apply(s, m);
                out.push_back(m);
                moved = true;
            }
            if (!moved || m_rules.blownFuse(s))
                return;
        }
    }

    static std::vector<Move> path(const std::vector<Node>& nodes, int k, const std::vector<Move>& tail)
    {
        std::vector<Move> out = tail;
        for (; k >= 0; k = nodes[static_cast<std::size_t>(k)].parent)
            out.insert(out.begin(), nodes[static_cast<std::size_t>(k)].moves.begin(),
                       nodes[static_cast<std::size_t>(k)].moves.end());
        return out;
    }

    const Rules& m_rules;
    bool m_drains;
};

std::shared_ptr<const Rules> rulesOf(const Level& level)
{
    return std::make_shared<const Rules>(level);
}

Solver::Outcome solve(const Level& level, std::int64_t maxNodes = 100000)
{
    const auto rules = rulesOf(level);
    return Solver(rules).solve(rules->initialState(), maxNodes);
}

bool replaysToWin(const Rules& rules, GameState s, const std::vector<Move>& moves)
{
    if (!planSteps(rules, s, moves))
        return false;
    for (const Move& m : moves)
        rules.apply(s, m);
    return rules.isSolved(s);
}

} // namespace

TEST(Solver, SolvedStartNeedsNoMoves)
{
    const Rules rules(levelFromPicture({"..", ".."}));
    EXPECT_EQ(Solver(rulesOf(rules.level())).solve(rules.initialState(), 0),
              (Solver::Outcome{Kind::moves, {}}));
}

TEST(Solver, StraightDoorMovesAreMadeGreedilyInBlockOrder)
{
    const Level level = levelFromPicture({".....", ".A.B.", "....."},
                                         {door(Side::left, 1, 1, {0}), door(Side::right, 1, 1, {1})});
    EXPECT_EQ(solve(level), (Solver::Outcome{Kind::moves, {{0, 0, 1}, {1, 4, 1}}}));
}

TEST(Solver, GoldenOptimalMoveCounts)
{
    struct Case {
        const char* name;
        Level level;
        std::size_t moves;
    };
    Level lockedOut =
        levelFromPicture({"B..", "A..", "..."}, {door(Side::left, 0, 1, {0}), door(Side::bottom, 0, 3, {1})});
    lockedOut.blocks[0].lock = Axis::vertical; // A must wait for B to clear the way up
    const Case cases[] = {
        // B blocks A's way to the right door: B steps aside (1), A leaves (1), B leaves (1).
        {"blocker",
         levelFromPicture({"A.B", "...", "..."},
                          {door(Side::right, 0, 1, {0}), door(Side::bottom, 0, 3, {1})}),
         2},
        {"locked", lockedOut, 2},
        {"one slide", levelFromPicture({"A..", "...", "..."}, {door(Side::right, 2, 1, {0})}), 1},
    };
    for (const Case& c : cases) {
        const auto outcome = solve(c.level);
        ASSERT_EQ(outcome.kind, Kind::moves) << c.name;
        EXPECT_EQ(outcome.moves.size(), c.moves) << c.name;
        const Rules rules(c.level);
        EXPECT_TRUE(replaysToWin(rules, rules.initialState(), outcome.moves)) << c.name;
    }
}

TEST(Solver, BudgetEdges)
{
    // Colour 0 has no door: nothing ever solves it, so only the budget ends the search.
    Level level = levelFromPicture({"A..", "...", "..."});
    const auto rules = rulesOf(level);
    Solver capped(rules);
    EXPECT_EQ(capped.solve(rules->initialState(), 0).kind, Kind::unknown);
    EXPECT_EQ(capped.lowerBound(), 1);

    Solver late(rules);
    EXPECT_EQ(late.solve(rules->initialState(), 100000, Solver::Clock::now() - std::chrono::seconds(1)).kind,
              Kind::unknown);
    EXPECT_EQ(late.stats().expanded, 0);

    std::atomic<bool> stop{true};
    Solver stopped(rules);
    EXPECT_EQ(stopped.solve(rules->initialState(), 100000, std::nullopt, &stop).kind, Kind::unknown);
    EXPECT_EQ(stopped.stats().expanded, 0);

    EXPECT_EQ(Solver(rules).solve(rules->initialState(), std::numeric_limits<std::int64_t>::max()).kind,
              Kind::noSolution);
    level.bars.push_back(BarDef{true, 0, 1, 2, 2, 2, 1});
    EXPECT_EQ(solve(level).kind, Kind::unknown); // with bars running out proves nothing
}

TEST(Solver, AnOpenBoardEndsAtTheByteBoundBeforeTheNodeCap)
{
    struct Case {
        std::int64_t side;
        std::int64_t blocks;
        std::int64_t maxBytes;
        std::int64_t leastStored; // what the bound leaves room for
    };
    const Case cases[] = {
        {8, 10, Solver::MAX_SEARCH_BYTES, 3000000}, // positions of two words
        {16, 16, std::int64_t{24} << 20, 100000},
        {127, 16, std::int64_t{48} << 20, 100000}, // a single expansion makes 258000 children
        {127, 16, std::int64_t{1} << 20, 0},       // too small for even one expansion's scratch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << "x" << c.side << ", " << c.maxBytes << " bytes");
        const auto rules = rulesOf(openBoard(c.side, c.blocks));
        Solver solver(rules, c.maxBytes);
        EXPECT_EQ(solver.solve(rules->initialState(), 250000).kind, Kind::unknown);
        EXPECT_LT(solver.stats().expanded, 250000);
        EXPECT_LE(solver.stats().bytes, c.maxBytes);
        EXPECT_GE(solver.stats().stored, c.leastStored);
        EXPECT_EQ(solver.lowerBound() > 0, c.leastStored > 0);
    }
}

TEST(Solver, BlownFuseAtTheStartHasNoSolution)
{
    Level level = levelFromPicture({"A..", "...", "..."}, {door(Side::right, 2, 1, {0})});
    level.blocks[0].fuse = 1;
    const auto rules = rulesOf(level);
    GameState start = rules->initialState();
    start.clock = 1;
    EXPECT_EQ(Solver(rules).solve(start, 1000).kind, Kind::noSolution);
}

// A block moved again from the position its own last move made repeats a move of the parent only
// when that move changed nothing else: here it also turns the fuse clock, so each move is new.
TEST(Solver, MovingABlockAgainAfterItTurnedTheClockMakesNewPositions)
{
    Level level = levelFromPicture({"A..", "...", "..."});
    level.blocks[0].fuse = 3; // no door: the clock ends every line after two moves
    const auto rules = rulesOf(level);
    Solver solver(rules);
    EXPECT_EQ(solver.solve(rules->initialState(), 1000).kind, Kind::noSolution);
    // The start, A on any other anchor at clock 1, and A on any anchor at clock 2.
    EXPECT_EQ(solver.stats().stored, 1 + 8 + 9);
}

// Nor does moving it back to where it stood make the parent again: A's first move to (1,0) blocks the
// bar, which turns round twice and stays as it was, and A's move back lets the bar step.
TEST(Solver, MovingABlockBackCanStepABarItBlocked)
{
    Level level = levelFromPicture({"...", "..A", "B.."});
    level.blocks[1].frozen = true;                   // a frozen block keeps door moves ordinary candidates
    level.bars = {BarDef{false, 0, 1, 0, 0, 1, -1}}; // the cell of column 0 or 1 in row 0
    const auto rules = rulesOf(level);
    for (std::int64_t cap = 1; cap <= 30; ++cap) {
        Solver solver(rules);
        EXPECT_EQ(solver.solve(rules->initialState(), cap).kind, Kind::unknown);
        EXPECT_EQ(solver.stats().stored,
                  ReferenceSearch(*rules, false).solve(rules->initialState(), cap).stored)
            << "cap " << cap;
    }
}

// A move that frees a fountain's cell releases its block, however plain the move looks otherwise.
TEST(Solver, AMoveOffAFountainsCellReleasesItsBlock)
{
    Level level = levelFromPicture({"A..", "...", "..#"});
    BlockDef queued = fixtures::block({{0, 0}}, 1, 0, 0);
    queued.queued = true;
    level.blocks.push_back(queued);
    level.gens = {{1}};
    const auto rules = rulesOf(level);
    Solver solver(rules);
    EXPECT_EQ(solver.solve(rules->initialState(), 1000).kind, Kind::noSolution);
    // The start, then the two blocks on any two of the 8 floor cells.
    EXPECT_EQ(solver.stats().stored, 1 + 8 * 7);
}

// The solver steps the bars of a plain move itself: each bar stops at the other bar, at the blocks
// and at the walls, and turns round there and at the ends of its track, as the rules step it.
TEST(Solver, BarsStepAsTheRulesStepThem)
{
    Level level = levelFromPicture({"....", ".A..", "....", "B#.."});
    level.bars = {BarDef{true, 0, 3, 0, 0, 3, 1}, BarDef{false, 2, 2, 3, 0, 3, -1}};
    const auto rules = rulesOf(level);
    for (std::int64_t cap : {1, 2, 3, 5, 8, 13, 21, 34, 1000}) {
        Solver solver(rules);
        solver.solve(rules->initialState(), cap);
        EXPECT_EQ(solver.stats().stored,
                  ReferenceSearch(*rules, true).solve(rules->initialState(), cap).stored)
            << "cap " << cap;
    }
}

TEST(Solver, EqualPositionsAreExpandedOnce)
{
    // A single block on an open 3x3 board without a door: 9 anchors, so 9 positions in all.
    const auto rules = rulesOf(levelFromPicture({"A..", "...", "..."}));
    Solver solver(rules);
    EXPECT_EQ(solver.solve(rules->initialState(), 1000).kind, Kind::noSolution);
    EXPECT_EQ(solver.stats().expanded, 9);
    EXPECT_EQ(solver.stats().stored, 9);
}

// The visited table starts small and doubles many times in these searches, with positions of one
// word kept whole and positions of two words kept as node indexes: no doubling may lose a position.
TEST(Solver, EveryPositionIsStoredOnceWhileTheVisitedTableGrows)
{
    // Three single-cell blocks on an open 5x5 board reach every arrangement: 25 * 24 * 23 of them.
    const auto small = rulesOf(openBoard(5, 3));
    Solver all(small);
    EXPECT_EQ(all.solve(small->initialState(), 20000).kind, Kind::noSolution);
    EXPECT_EQ(all.stats().stored, 25 * 24 * 23);
    EXPECT_EQ(all.stats().expanded, 25 * 24 * 23);
    // Nine blocks on 12x12 pack into two words; a few expansions store thousands of positions.
    const auto large = rulesOf(openBoard(12, 9));
    for (std::int64_t cap : {4, 12}) {
        Solver solver(large);
        EXPECT_EQ(solver.solve(large->initialState(), cap).kind, Kind::unknown);
        EXPECT_EQ(solver.stats().stored,
                  ReferenceSearch(*large, false).solve(large->initialState(), cap).stored);
    }
}

// Where a greedy door move could throw the only winning line away, the door move is searched like any
// other: the first door cell found would spend the fuse's one move, or would thaw nothing.
TEST(Solver, DoorMovesAreOrdinaryCandidatesWhereLeavingCanHurt)
{
    Level fused = levelFromPicture({"A.B", "...", "..."}, {door(Side::bottom, 0, 3, {0, 1})});
    fused.blocks[1].fuse = 1; // B must be gone by the end of the first move, before A's door move
    Level frozen = levelFromPicture({"AA.", "...", "...", "B.."},
                                    {door(Side::left, 0, 1, {0}), door(Side::left, 1, 2, {1})});
    frozen.blocks[0].frozen = true; // only B leaving from row 1 thaws A, which then leaves at once
    for (const Level& level : {fused, frozen}) {
        EXPECT_FALSE(Solver::drainsGreedily(Rules(level)));
        const auto outcome = solve(level);
        ASSERT_EQ(outcome.kind, Kind::moves);
        const Rules rules(level);
        EXPECT_TRUE(replaysToWin(rules, rules.initialState(), outcome.moves));
    }
    EXPECT_TRUE(Solver::drainsGreedily(Rules(levelFromPicture({"A."}))));
}

TEST(Solver, MatchesThePlainReferenceSearchMoveForMove)
{
    using fixtures::LevelKind;
    for (LevelKind kind : {LevelKind::plain, LevelKind::frozen, LevelKind::locks, LevelKind::bars,
                           LevelKind::fuses, LevelKind::twins, LevelKind::fountains}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message() << fixtures::kindName(kind) << " seed " << seed);
            Level level = fixtures::RandomLevel(kind, seed).make();
            // Boards of two and four mask words, and one too large for masks.
            if (seed % 4 == 0)
                level = walledIn(level, 9, 8);
            else if (seed % 8 == 2)
                level = walledIn(level, 12, 12);
            else if (seed % 8 == 6)
                level = walledIn(level, 17, 16);
            const auto rules = rulesOf(level);
            const GameState start = rules->initialState();
            // A cap of 2 ends the search just before the first node a child of the start would be.
            for (std::int64_t cap : {std::int64_t{2}, std::int64_t{5}, std::int64_t{200000}}) {
                Solver solver(rules);
                const auto outcome = solver.solve(start, cap);
                const Reference ref =
                    ReferenceSearch(*rules, Solver::drainsGreedily(*rules)).solve(start, cap);
                EXPECT_EQ(outcome, ref.outcome) << "cap " << cap;
                EXPECT_EQ(solver.lowerBound(), ref.lowerBound) << "cap " << cap;
                // Candidates the solver knows to be stored without looking them up must be so.
                if (outcome.kind != Kind::moves) {
                    EXPECT_EQ(solver.stats().stored, ref.stored) << "cap " << cap;
                }
                if (outcome.kind == Kind::moves) {
                    EXPECT_TRUE(replaysToWin(*rules, start, outcome.moves));
                }
            }
        }
    }
}

TEST(Solver, VerdictAgreesWithAnExhaustiveSearchWithoutGreedyDoorMoves)
{
    using fixtures::LevelKind;
    int solvable = 0, unsolvable = 0;
    for (LevelKind kind : {LevelKind::plain, LevelKind::frozen, LevelKind::locks, LevelKind::fuses,
                           LevelKind::twins, LevelKind::fountains}) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(testing::Message() << fixtures::kindName(kind) << " seed " << seed);
            const Level level = fixtures::RandomLevel(kind, seed).make();
            const auto rules = rulesOf(level);
            const GameState start = rules->initialState();
            const auto exhaustive = ReferenceSearch(*rules, false).solve(start, 1000000).outcome.kind;
            ASSERT_NE(exhaustive, Kind::unknown);
            EXPECT_EQ(Solver(rules).solve(start, 1000000).kind, exhaustive);
            (exhaustive == Kind::moves ? solvable : unsolvable) += 1;
        }
    }
    // The generated set must hold both verdicts to mean anything.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(unsolvable, 100);
}

// The solver settles its candidates knowing which blocks of the expanded position stand on a door
// anchor; that must change no move, from unsettled starts too, on every kind of level.
TEST(Solver, KnowingTheBlocksAtDoorsChangesNoMove)
{
    using fixtures::LevelKind;
    for (LevelKind kind : {LevelKind::plain, LevelKind::frozen, LevelKind::locks, LevelKind::bars,
                           LevelKind::fuses, LevelKind::twins, LevelKind::fountains}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << fixtures::kindName(kind) << " seed " << seed);
            const Rules rules(fixtures::RandomLevel(kind, seed).make());
            GameState s = rules.initialState(false);
            std::mt19937_64 rng(seed);
            for (int step = 0; step < 8 && !rules.isSolved(s); ++step) {
                const std::vector<Move> moves = allMoves(rules, s);
                if (moves.empty())
                    break;
                for (const Move& m : moves) {
                    GameState plain = s, knowing = s;
                    rules.apply(plain, m);
                    rules.apply(knowing, m, rules.blocksAtDoors(s));
                    EXPECT_TRUE(plain == knowing) << "step " << step << " block " << m.block;
                }
                rules.apply(s, moves[rng() % moves.size()]);
            }
        }
    }
}
