// What the block game pays: the stars of a won Adventure level, the coins those stars earn, and the
// coins of a finished Endless run.
#pragma once

#include <cstdint>

// The most coins one Endless run pays.
inline constexpr std::int64_t ENDLESS_COIN_CAP = 80;

// Three stars for a goal reached within 55% of the move limit, two within 78%, else one.
int adventureWinStars(std::int64_t moves, std::int64_t limit);

// The coins a win of `won` stars pays on a level that held `held` stars before (both 0..3): the first
// win pays for its stars and a bonus, a later one only for the stars it adds.
std::int64_t adventureWinCoins(std::int64_t held, std::int64_t won);

// One coin per hundred points, at most ENDLESS_COIN_CAP.
std::int64_t endlessRunCoins(std::int64_t score);
