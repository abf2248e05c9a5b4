// The records of one puzzle level as the level file stores it, and the file's root record.
// They are plain values: read once, copied into Rules, never changed afterwards.
#pragma once

#include "engine/cell.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The edge of the board that holds a door. The raw values are the file's encoding.
enum class Side : std::int8_t { left = 0, right = 1, top = 2, bottom = 3 };

constexpr bool isHorizontal(Side s)
{
    return static_cast<int>(s) < 2;
}
// Outward step of a block leaving through a door on this side.
constexpr int sideDx(Side s)
{
    return s == Side::left ? -1 : (s == Side::right ? 1 : 0);
}
constexpr int sideDy(Side s)
{
    return s == Side::top ? -1 : (s == Side::bottom ? 1 : 0);
}
std::optional<Side> sideFromInt(std::int64_t raw);

// The axis a locked block may move along.
enum class Axis : std::int8_t { horizontal = 0, vertical = 1 };
std::optional<Axis> axisFromInt(std::int64_t raw);

struct BlockDef {
    std::vector<Cell> cells; // offsets from the anchor, each 0 or more
    std::int64_t color = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::optional<Axis> lock;
    bool frozen = false;
    std::optional<std::int64_t> fuse;
    std::optional<std::int64_t> twin;
    bool queued = false;

    std::int64_t width() const;  // largest x offset + 1, or 1 without cells
    std::int64_t height() const; // largest y offset + 1, or 1 without cells

    friend bool operator==(const BlockDef&, const BlockDef&) = default;
};

struct GateDef {
    Side side = Side::left;
    std::int64_t start = 0;  // row for left/right doors, column for top/bottom doors
    std::int64_t length = 0; // the span is [start, start + length)
    std::vector<std::int64_t> colors;

    friend bool operator==(const GateDef&, const GateDef&) = default;
};

struct BarDef {
    bool horizontal = false; // along a row (moves up and down) or along a column
    std::int64_t fixed = 0;  // first covered column (horizontal) or row (vertical)
    std::int64_t length = 0;
    std::int64_t pos = 0;
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    std::int64_t dir = 0;

    friend bool operator==(const BarDef&, const BarDef&) = default;
};

struct MoveRecord {
    std::int64_t block = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

struct Level {
    std::int64_t id = 0;
    std::int64_t chapter = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<Cell> walls;
    std::vector<BlockDef> blocks;
    std::vector<GateDef> gates;
    std::vector<BarDef> bars;
    std::vector<std::vector<std::int64_t>> gens; // fountains: queues of block indexes
    std::int64_t par = 0;
    std::int64_t timeLimit = 0;
    bool hard = false;
    std::optional<std::string> tutorial;
    std::uint64_t seed = 0;
    std::vector<MoveRecord> solution;

    friend bool operator==(const Level&, const Level&) = default;
};

struct LevelPack {
    std::int64_t version = 0;
    std::vector<Level> levels;
    std::vector<Level> dailies;

    friend bool operator==(const LevelPack&, const LevelPack&) = default;
};
