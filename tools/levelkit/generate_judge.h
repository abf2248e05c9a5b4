// What the generator and the pack test ask of a finished level: which mechanics it has, whether each
// of them matters to its stored solution, how much of that solution is shuffling rather than leaving,
// whether its tutorial tip is true of it, and a signature that finds near-copies.
#pragma once

#include "engine/level.h"

#include <cstdint>
#include <string>

namespace levelkit {

// Facts gathered by replaying a level's stored solution from its settled start.
struct SolutionFacts {
    bool legal = false; // every move was reachable when it was made
    bool wins = false;  // the replay empties the board
    int roomMoves = 0;  // moves whose block stays on the board (making room, not leaving)
    bool movedLocked = false;
    bool thawed = false;           // a block frozen at the start thaws
    bool released = false;         // a block queued at the start comes out of its fountain
    bool sharedTwoColours = false; // one door with several colours lets two colours out
    bool movedTwin = false;        // a move drags a block together with its twin
    int fuseSlack = -1;            // largest fuse minus leaving move over the fuse blocks (-1: no fuse)
};

unsigned mechanicsOf(const Level& level);
SolutionFacts replayFacts(const Level& level);
// Whether the bars change what is possible: held still, the level is unsolvable or its par differs.
bool barsMatter(const Level& level, std::int64_t budget);
// The mechanics of the level that matter to its solution (bars need a search, so they are judged
// by barsMatter and passed in).
unsigned matteringMechanics(const Level& level, const SolutionFacts& facts, bool barsDoMatter);

// The settled start is neither solved nor stuck.
bool startIsPlayable(const Level& level);
// Some block is wider than a door of its colour, so that door is not its way out.
bool hasTooNarrowDoor(const Level& level);
// Whether the level's tutorial tip (if any) is true of it.
bool tutorialHolds(const Level& level, const SolutionFacts& facts);

// The board up to moving everything by a whole offset: equal signatures mean near-copies.
std::string boardSignature(const Level& level);

constexpr int MAX_FUSE_SLACK = 2;
// The search budget of the still-bars comparison: a level whose bars held still cannot be solved
// within it counts as needing the bars.
constexpr std::int64_t BAR_CHECK_BUDGET = 5000;

} // namespace levelkit
