// The boosters' changes of position, built on the rules' own removal and settling so that thawing,
// doors and fountains behave as they do after a move.
#include "engine/booster_clearing.h"

#include <algorithm>

namespace {

// Turns a signed block index into an array index; a negative one must have been ruled out before.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

bool isBlock(const Rules& rules, int block)
{
    return block >= 0 && block < rules.blockCount() && block < MAX_BLOCKS;
}

} // namespace

// The booster functions below don't ask this themselves, so the caller has to. The block index
// isn't checked here.
bool boosterTakes(Booster booster, const GameState& state, int block)
{
    return booster == Booster::hammer || !state.isFrozen(block);
}

GameState hammerBlock(const Rules& rules, const GameState& state, int block)
{
    GameState next = state;
    if (!isBlock(rules, block))
        return next;
    rules.removeBlock(next, block);
    rules.settleFresh(next);
    return next;
}

GameState rocketColour(const Rules& rules, const GameState& state, int block)
{
    GameState next = state;
    if (!isBlock(rules, block))
        return next;
    const std::int64_t colour = rules.color(block);
    // Goes through every block of the colour, with no test for frozen ones. It reads `next`, so
    // blocks already gone by this point are skipped.
    for (int i = 0; i < rules.blockCount() && i < MAX_BLOCKS; ++i) {
        if (rules.color(i) != colour || next.px[at(i)] == LANE_LEFT)
            continue;
        if (next.px[at(i)] == LANE_QUEUED)
            next.px[at(i)] = LANE_LEFT; // still in its fountain: gone, thawing nothing
        else
            rules.removeBlock(next, i);
    }
    // Settling once, after the loop, lets doors and fountains act on a board from which the whole
    // colour has gone.
    rules.settleFresh(next);
    return next;
}

std::optional<GameState> ufoPutDown(const Rules& rules, const GameState& state, int block, int x, int y)
{
    if (!isBlock(rules, block))
        return std::nullopt;
    // On a board 6 wide, a block 2 wide aimed at x = 9 lands at 4; a negative x becomes 0.
    const int tx = std::max(0, std::min(x, rules.width() - rules.blockWidth(block)));
    const int ty = std::max(0, std::min(y, rules.height() - rules.blockHeight(block)));
    GameState next = state;
    if (!rules.lift(next, block, tx, ty))
        return std::nullopt;
    return next;
}

std::vector<int> blocksThatLeft(const Rules& rules, const GameState& before, const GameState& after)
{
    std::vector<int> left;
    for (int i = 0; i < rules.blockCount() && i < MAX_BLOCKS; ++i) {
        // Only a board position is zero or more, so a queued block the rocket discarded is not
        // reported.
        if (before.px[at(i)] >= 0 && after.px[at(i)] == LANE_LEFT)
            left.push_back(i);
    }
    return left;
}
