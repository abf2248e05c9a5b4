// The block game's stars and coins, as plain arithmetic. Moves, limits and scores are stored counters
// below 2^53, so the percentages are taken in integers without overflow.
#include "engine/endless_score.h"

#include <algorithm>

int adventureWinStars(std::int64_t moves, std::int64_t limit)
{
    if (moves * 100 <= limit * 55)
        return 3;
    return moves * 100 <= limit * 78 ? 2 : 1;
}

std::int64_t adventureWinCoins(std::int64_t held, std::int64_t won)
{
    if (held == 0)
        return won * 10 + 40;
    return std::max<std::int64_t>(won - held, 0) * 10;
}

std::int64_t endlessRunCoins(std::int64_t score)
{
    return std::clamp<std::int64_t>(score / 100, 0, ENDLESS_COIN_CAP);
}
