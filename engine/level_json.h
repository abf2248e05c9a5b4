// The level file's JSON form: decoding (all or nothing), encoding, and the limits a level must keep
// for the rules engine to hold it.
#pragma once

#include "engine/level.h"
#include "engine/level_limits.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything wrong with one level against the engine's limits (LevelLimits), one short phrase per
// problem such as "block 3 overlaps block 1 at (2,4)"; empty when the level holds.
std::vector<std::string> levelProblems(const Level& level);

enum class LevelCheck {
    enforceLimits, // a level outside the limits fails the whole file (what the game uses)
    formatOnly,    // only the JSON format is checked (tools that report per level)
};

std::optional<LevelPack> decodeLevelPack(std::string_view bytes,
                                         LevelCheck check = LevelCheck::enforceLimits);
std::string encodeLevelPack(const LevelPack& pack);

nlohmann::json toJson(const Level& level);
std::optional<Level> levelFromJson(const nlohmann::json& j); // format only
