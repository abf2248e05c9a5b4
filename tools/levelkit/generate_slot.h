// Generating one slot of the plan: propose candidates, solve each from its settled start, and keep the
// first that fits the slot (par in its band, enough shuffling, every mechanic mattering, tip true),
// or the closest valid one when none fits within the attempts.
#pragma once

#include "engine/level.h"
#include "tools/levelkit/generate_plan.h"

#include <cstdint>
#include <optional>

namespace levelkit {

struct SlotResult {
    std::optional<Level> level; // absent: no valid candidate at all
    bool inBand = false;        // the level meets every target of its slot
    int attempts = 0;
    std::int64_t expanded = 0; // solver nodes of the kept level's search
};

// The node budget of one search while generating a slot: well inside the hint's, so every kept level
// solves quickly, and larger for deeper targets. Levels searched without greedy door moves (`exact`)
// get twice as much, since they need it to reach the same depth.
std::int64_t generationBudget(const SlotPlan& plan, bool exact);

// Deterministic: the result depends on `plan` alone. `skip` skips that many accepted candidates
// (used to step past a near-copy).
SlotResult generateSlot(const SlotPlan& plan, int skip = 0);

// The time on a level's clock for its par: generous, in whole ten seconds.
std::int64_t timeLimitFor(std::int64_t par);

} // namespace levelkit
