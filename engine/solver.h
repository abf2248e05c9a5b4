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
        std::int64_t bytes = 0;    // bytes held by the node store, move pool and visited table
    };

    // The node cap counts expanded nodes, but an open board stores hundreds of positions per expansion:
    // this bounds the positions held (about 170 MB), ending the search as `unknown` as the cap does.
    // The most any shipped level, daily or benchmark position stores to the 250000-node cap is 2.45M.
    static constexpr std::int64_t MAX_STORED_POSITIONS = std::int64_t{1} << 22;

    explicit Solver(std::shared_ptr<const Rules> rules);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Searches from `start`. `maxNodes` caps the expanded nodes and MAX_STORED_POSITIONS the stored
    // ones; `deadline` and `stop` (polled every 256 nodes) end the search early with `unknown`.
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
    class Search;

    std::shared_ptr<const Rules> m_rules;
    std::int64_t m_lowerBound = 0;
    Stats m_stats;
};
