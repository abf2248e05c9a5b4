// Builds one candidate level at random: board and walls, blocks of mixed shapes, a door per colour,
// and the mechanics a slot asks for (locked lanes, ice, shared doors, bars, fountains, twins). The
// candidate is only a proposal; the slot generator solves it and keeps it or throws it away.
#pragma once

#include "engine/level.h"
#include "tools/levelkit/generate_rng.h"

#include <optional>

namespace levelkit {

struct BuildParams {
    int width = 5;
    int height = 5;
    int blocks = 2; // blocks on the board at the start
    int colours = 1;
    int wallPercent = 0;      // interior walls, as a share of the cells
    int lockPercent = 0;      // share of blocks locked to an axis (with MECH_LOCK)
    unsigned mechanics = 0;   // MECH_* bits to build in (the fuse is added later, after solving)
    bool narrowDoor = false;  // give some block a door of its colour that is too narrow for it
    int bars = 1;             // with MECH_BAR
    int frozen = 1;           // with MECH_ICE
    int wideDoorPercent = 25; // share of doors a cell wider than their blocks need
};

// A candidate within the engine's limits whose settled start still has every placed block on the
// board; absent when the random choices did not fit together.
std::optional<Level> buildCandidate(const BuildParams& params, GenRng& rng);

} // namespace levelkit
