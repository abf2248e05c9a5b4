// The three boosters a player can own, buy and use, and their prices in coins; what each does to a
// position is the engine's.
#pragma once

#include "engine/booster_clearing.h"

#include <array>
#include <optional>
#include <string_view>

namespace boosters {

inline constexpr std::array<Booster, 3> ALL = {Booster::hammer, Booster::rocket, Booster::ufo};

// The raw value is the case name; it keys the stock in the player's data.
std::string_view rawValue(Booster booster);
std::optional<Booster> fromRaw(std::string_view raw); // exact match only
int price(Booster booster);

} // namespace boosters
