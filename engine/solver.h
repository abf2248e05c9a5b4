// Solver: a breadth-first search from a position for a list of moves that empties the board.
// It serves the hint, the dead-end check and the bot's plan; one Solver lives for one search and
// runs on whatever thread its caller chooses, reading the shared Rules only.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Solver {
  public:
    using Clock = std::chrono::steady_clock;

    struct Outcome {
        enum class Kind {
            moves,      // `moves` solves the level from the start (empty when it is solved already)
            noSolution, // the search ran out of positions on a level without bars
            unknown,    // node cap, deadline or stop flag reached, or positions ran out on a level with bars
        };
        Kind kind = Kind::unknown;
        std::vector<Move> moves;

        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    // What the last search cost; for benchmarks and the level tool.
    struct Stats {
        std::int64_t expanded = 0; // nodes taken from the queue
        std::int64_t children = 0; // candidate moves applied
        std::int64_t stored = 0;   // positions kept in the node store
        std::int64_t bytes = 0;    // the most bytes the search's arrays held at once (see MAX_SEARCH_BYTES)
    };

    // The node cap counts expanded nodes, but an open board stores hundreds of positions per expansion,
    // and a position packs into more words the larger the board. So the memory is bounded in bytes:
    // the node store, the move pool, the visited table (with both halves of its last doubling) and the
    // scratch of one expansion never hold more than this. Their capacities are worked out from it once
    // the packed size of a position is known, and a search that fills them ends as `unknown`, as the
    // node cap ends it. That leaves room for 4.6M positions of one word or 3.3M of two, more than the 2.45M
    // the largest shipped level, daily or benchmark position stores to the 250000-node cap, and keeps a
    // search with the program around it under 256 MB resident on a board of any size a level may have.
    static constexpr std::int64_t MAX_SEARCH_BYTES = std::int64_t{192} << 20;

    // maxBytes replaces MAX_SEARCH_BYTES as the bound (tests use small ones).
    explicit Solver(std::shared_ptr<const Rules> rules, std::int64_t maxBytes = MAX_SEARCH_BYTES);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Searches from `start`. `maxNodes` caps the expanded nodes and the byte bound the stored ones;
    // `deadline` and `stop` (polled every 256 nodes) end the search early with `unknown`.
    Outcome solve(const GameState& start, std::int64_t maxNodes,
                  std::optional<Clock::time_point> deadline = std::nullopt,
                  const std::atomic<bool>* stop = nullptr);

    // Set when a cap ends a search: every solution needs at least this many searched moves
    // (door moves made greedily not counted). 0 until then.
    std::int64_t lowerBound() const { return m_lowerBound; }
    const Stats& stats() const { return m_stats; }

    // Whether the search makes door moves greedily on this level: only without fuses, twins, fountains
    // and blocks that start frozen (see solver.cpp).
    static bool drainsGreedily(const Rules& rules);

  private:
    template <int WORDS> class Search; // WORDS: board mask words, 1 where the board is too large for masks

    std::shared_ptr<const Rules> m_rules;
    std::int64_t m_maxBytes;
    std::int64_t m_lowerBound = 0;
    Stats m_stats;
};
