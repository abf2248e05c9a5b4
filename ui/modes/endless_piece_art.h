// How a tray piece of the block-placing game is drawn: its cells turned into the shared block art.
#pragma once

#include "engine/piece_library.h"
#include "ui/theme/block_art.h"

namespace endless {

theme::BlockArt pieceArt(const EndlessPiece& piece, double cell, bool symbols, bool ghost = false);

}  // namespace endless
