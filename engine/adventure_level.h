// The Adventure: 30 levels of the block-placing game, each generated from its number alone (a starting
// board, a goal, a move limit and the seed its pieces are dealt from), and the goal progress an
// Adventure game carries.
#pragma once

#include "engine/adventure_levels.h"
#include "engine/piece_library.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Stored counters above this are damage: it is the largest integer every JSON reader holds exactly,
// and a game could not reach it in any lifetime, so arithmetic on counters can never overflow.
inline constexpr std::int64_t MAX_STORED_COUNT = (std::int64_t{1} << 53) - 1;

enum class AdventureGoal { gems, lines, score };

std::string_view goalName(AdventureGoal goal);
std::optional<AdventureGoal> goalFromName(std::string_view name);

struct AdventureLevel {
    std::int64_t number = 1;
    AdventureGoal kind = AdventureGoal::gems;
    std::int64_t target = 0; // gems, lines or points, by kind
    std::int64_t moves = 0;  // how many pieces may be placed
    EndlessGrid grid = emptyGrid();
    std::vector<int> gems;  // board indices holding a gem, ascending
    std::uint64_t seed = 1; // the dealing generator's start; always odd

    // Level n, with n clamped to 1..30.
    static AdventureLevel generate(std::int64_t n);

    friend bool operator==(const AdventureLevel&, const AdventureLevel&) = default;
};

// The goal kind of a level number in 1..30.
AdventureGoal adventureGoalOf(std::int64_t level);

struct AdventureState {
    std::int64_t level = 1;
    AdventureGoal kind = AdventureGoal::gems;
    std::int64_t target = 0;
    std::int64_t limit = 0;
    std::vector<int> gems; // gems not yet collected, ascending
    std::int64_t totalGems = 0;
    bool won = false;

    friend bool operator==(const AdventureState&, const AdventureState&) = default;
};

// A level as JSON, for reviewing the generated content; levels are never stored.
nlohmann::json toJson(const AdventureLevel& level);
