// Two small levels the boosters are tried on, shared by the engine's and the session's tests.
#pragma once

#include "tests/engine/level_fixtures.h"

namespace fixtures {

// A is free to move; B stands frozen at its door next to A, so removing A frees it; C keeps the game on.
inline Level frozenAtDoor()
{
    Level level = levelFromPicture({"C...", "..AB"}, {door(Side::right, 1, 1, {1})});
    level.blocks[1].frozen = true;
    return level;
}

// A fountain whose first block (colour 0) stands on the board; a colour-0 and a colour-1 block wait in
// its queue.
inline Level fountainLevel()
{
    Level level = levelFromPicture({"A...", "....", "...B"});
    for (std::int64_t colour : {0, 0, 1}) {
        BlockDef queued = block({{0, 0}}, colour, 2, 0);
        queued.queued = true;
        level.blocks.push_back(queued);
    }
    level.gens = {{2, 3, 4}};
    return level;
}

} // namespace fixtures
