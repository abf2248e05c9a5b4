// The puzzle's move limit, stars and coins, as plain arithmetic.
#include "engine/level_score.h"

#include <algorithm>
#include <limits>

int puzzleMoveLimit(std::int64_t par, Skill skill)
{
    // Checked levels keep par small; the wide type keeps a limit from wrapping whatever the level says.
    const std::int64_t p = std::clamp<std::int64_t>(par, 0, std::numeric_limits<int>::max() / 2);
    std::int64_t limit = p + 1;
    switch (skill) {
    case Skill::gentle:
        limit = std::max(p + 5, 2 * p);
        break;
    case Skill::standard:
        limit = std::max(p + 3, (3 * p + 1) / 2);
        break;
    case Skill::expert:
        limit = p + 1;
        break;
    }
    return static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max()));
}

int puzzleWinStars(std::int64_t par, std::int64_t moves)
{
    if (moves <= par)
        return 3;
    const std::int64_t slack = par < 6 ? 2 : par / 3;
    return moves <= par + slack ? 2 : 1;
}

bool isSwiftFinish(std::int64_t timeLimit, double remaining)
{
    const double limit = static_cast<double>(timeLimit);
    return limit > 0 && remaining >= 0.5 * limit;
}

int puzzleWinCoins(const PuzzleWin& win)
{
    if (!win.newBest)
        return win.daily ? 0 : 5;
    return 10 * win.stars + (win.daily ? 50 : 15) + (win.swift ? 10 : 0);
}
