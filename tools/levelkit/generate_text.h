// Levels as text: a picture of the board for reading levels as a player would, and the level file's
// layout (one level per line, so a change to one level is a one-line change).
#pragma once

#include "engine/level.h"

#include <string>

namespace levelkit {

// The board with its doors around the frame, one line per row, and a legend of the blocks.
std::string boardPicture(const Level& level);

// The level file: the pack as JSON, one level per line.
std::string packText(const LevelPack& pack);
// One level's line in packText.
std::string levelLine(const Level& level);

} // namespace levelkit
