// GameState, the compact fixed-size position of a sliding-block level, and Move, one drag of a block.
// Both are plain values: copied, compared and hashed by the rules, the solver, undo and saving.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

// Limits of a position: lanes per kind, fixed whatever the level holds.
constexpr int MAX_BLOCKS = 16;
constexpr int MAX_BARS = 4;
constexpr int MAX_GENS = 4;

// Lane values of a block's px lane.
constexpr std::int8_t LANE_LEFT = -2;    // the block has left the board (py keeps its last row)
constexpr std::int8_t LANE_QUEUED = -1;  // the block waits in a fountain (py is -1 too)

struct GameState {
    std::array<std::int8_t, MAX_BLOCKS> px{};  // anchor column, or LANE_LEFT / LANE_QUEUED
    std::array<std::int8_t, MAX_BLOCKS> py{};  // anchor row
    std::uint16_t frozen = 0;                  // bit i: block i is frozen
    std::array<std::int8_t, MAX_BARS> bpos{};  // bar positions (row of a horizontal bar, column of a vertical one)
    std::array<std::int8_t, MAX_BARS> bdir{};  // amount each bar adds at its next step; sign = direction
    std::array<std::uint8_t, MAX_GENS> genNext{};  // next queue entry of each fountain
    std::int16_t clock = 0;                    // fuse clock: moves applied, only on levels with fuses
    std::int64_t moves = 0;                    // moves applied; not part of equality or hashing

    bool isFrozen(int i) const { return i >= 0 && i < MAX_BLOCKS && ((frozen >> i) & 1u) != 0; }
    bool onBoard(int i) const { return px[static_cast<std::size_t>(i)] >= 0; }

    // Equality and hashing cover the first POSITION_BYTES bytes: every lane except `moves`.
    friend bool operator==(const GameState& a, const GameState& b)
    {
        return std::memcmp(&a, &b, POSITION_BYTES) == 0;
    }
    std::uint64_t hashValue() const;

    static constexpr std::size_t POSITION_BYTES = 48;
};

// The position lanes are laid out without padding so that the first 48 bytes are exactly the position.
static_assert(offsetof(GameState, frozen) == 32);
static_assert(offsetof(GameState, clock) == 46);
static_assert(offsetof(GameState, moves) == GameState::POSITION_BYTES);
static_assert(sizeof(GameState) == 56);

template <>
struct std::hash<GameState> {
    std::size_t operator()(const GameState& s) const noexcept { return static_cast<std::size_t>(s.hashValue()); }
};

// One move: drag block `block` so that its anchor ends at (x, y).
struct Move {
    std::int32_t block = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Move&, const Move&) = default;
};
static_assert(std::is_trivially_copyable_v<Move>);

template <>
struct std::hash<Move> {
    std::size_t operator()(const Move& m) const noexcept
    {
        const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.block)) << 40) ^
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.x)) << 20) ^
                            static_cast<std::uint32_t>(m.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};

// JSON form {"block": b, "x": x, "y": y}; reading is strict (missing keys or wrong types give no move).
nlohmann::json toJson(const Move& move);
std::optional<Move> moveFromJson(const nlohmann::json& j);
