// How a tray piece of the block-placing game is drawn: its cells turned into the shared block art.
#pragma once

#include "engine/piece_library.h"
#include "ui/theme/block_art.h"

#include <QString>
#include <vector>

namespace blocks {

// Names the piece's shape (not its colour), for caches of drawings made from it.
QString shapeKey(const EndlessPiece& piece);
theme::BlockArt pieceArt(const EndlessPiece& piece, double cell, bool symbols);
// The faint piece the board shows where a dragged piece would land.
theme::BlockArt ghostArt(const std::vector<Cell>& cells, int color, double cell);

} // namespace blocks
