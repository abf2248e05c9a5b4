// Tray pieces as block art.
#include "ui/modes/endless_piece_art.h"

namespace endless {

// Copies a tray piece's cells, colour and drawing flags into block art; a piece without cells
// becomes a single cell at the origin.
theme::BlockArt pieceArt(const EndlessPiece& piece, double cell, bool symbols, bool ghost)
{
    theme::BlockArt art;
    art.cells.assign(piece.cells().begin(), piece.cells().end());
    if (art.cells.empty())
        art.cells.push_back({0, 0});
    art.color = int(piece.color);
    art.cell = cell;
    art.symbols = symbols;
    art.ghost = ghost;
    return art;
}

}  // namespace endless
