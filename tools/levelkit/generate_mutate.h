// Small random changes to a level for the generator's hill climb: move a block, add or take away a
// block, or put in or knock out a wall. Every change keeps the level inside the engine's limits and
// keeps the mechanics it was built with (locked blocks stay in a door's lane, fountains and twins
// keep their blocks).
#pragma once

#include "engine/level.h"
#include "tools/levelkit/generate_rng.h"

namespace levelkit {

// Changes `level` in place; false when the drawn change did not fit (the level is then unchanged).
// With MECH_LOCK, an added block is locked `lockPercent` of the time.
bool mutateLevel(Level& level, unsigned mechanics, int lockPercent, GenRng& rng);

} // namespace levelkit
