// The generator's report on a level pack: per chapter (and for the dailies) the par range and median,
// the board sizes, the shuffling and how many levels have each mechanic.
#pragma once

#include "engine/level.h"

#include <string>

namespace levelkit {

std::string packReport(const LevelPack& pack);

} // namespace levelkit
