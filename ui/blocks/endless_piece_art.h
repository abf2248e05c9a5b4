// How a tray piece of the block-placing game is drawn: its cells turned into the shared block art.
#pragma once

#include "engine/piece_library.h"
#include "ui/theme/block_art.h"

#include <QString>

namespace blocks {

// Names the piece's shape (not its colour), for caches of drawings made from it.
QString shapeKey(const EndlessPiece& piece);
theme::BlockArt pieceArt(const EndlessPiece& piece, double cell, bool symbols, bool ghost = false);

} // namespace blocks
