// The three compositions, written against the arranger.
#pragma once

#include "tools/soundgen/arranger.h"

namespace soundgen {

void composeFloatingLanterns(Arranger& arranger);
void composeLanternHours(Arranger& arranger);
void composeMountainStillness(Arranger& arranger);

} // namespace soundgen
