// SolverReach: where blocks can slide, worked out on 64-bit board masks for the solver's inner loop.
// It gives the same answers, in the same order, as Rules::reachable for a block without an active
// twin on a board of at most 64 cells; the solver asks Rules for everything else. Internal to it.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <array>
#include <cstdint>
#include <vector>

// Why masks: the solver asks where every block of every expanded position can slide, and after every
// candidate move whether some block can reach a door. With one bit per cell (bit y*W + x), the anchors
// at which a block fits are an AND of the free-cell mask shifted by each of its cell offsets, a door
// check is one AND with the block's door anchors, and a flood fill is a few shifts per step, with no
// occupancy grid or parent table to fill per block.
class SolverReach {
public:
    static constexpr int MAX_CELLS = 64;

    struct List {
        std::array<std::uint8_t, MAX_CELLS> destinations{};
        std::array<std::uint8_t, MAX_CELLS> exits{};  // anchor indexes; the door is Rules::exitGateAt
        int destinationCount = 0;
        int exitCount = 0;
    };

    explicit SolverReach(const Rules& rules);

    // Whether the board is small enough for masks at all.
    bool usable() const { return m_usable; }
    // Takes in a position; the queries below answer for it.
    void load(const GameState& s);
    // Whether block i (on the board, thawed, without an active twin) can slide to some door cell.
    bool reachesDoor(int i) const;
    // Block i's exits and destinations in the order Rules::reachable finds them (same conditions).
    void reach(int i, List& out) const;

private:
    std::uint64_t fits(int i) const;

    const Rules& m_rules;
    bool m_usable = false;
    int m_w = 0;
    int m_n = 0;
    std::uint64_t m_board = 0;
    std::uint64_t m_walls = 0;
    std::uint64_t m_notFirstColumn = 0;
    std::uint64_t m_notLastColumn = 0;
    std::array<std::uint64_t, MAX_BLOCKS> m_shape{};      // cells with the anchor at index 0
    std::array<std::uint64_t, MAX_BLOCKS> m_bounds{};     // anchors that keep the block on the board
    std::array<std::uint64_t, MAX_BLOCKS> m_doors{};      // anchors at which the block leaves
    std::array<std::uint8_t, MAX_BLOCKS> m_lockMoves{};   // bit 0: may move along x, bit 1: along y
    std::vector<std::vector<std::uint8_t>> m_offsets;     // per block, y*W + x of each cell
    // The loaded position.
    const GameState* m_state = nullptr;
    std::uint64_t m_free = 0;
    std::array<std::uint64_t, MAX_BLOCKS> m_shown{};  // cells the grid would show as the block's own
};
