// The spoken names of the block colours: what a screen reader says of a block, a door or a piece in
// either game.
#pragma once

#include <QString>

#include <cstdint>

namespace theme {

// The name of block colour c (any integer, taken modulo the eight colours).
QString colorName(std::int64_t c);

} // namespace theme
