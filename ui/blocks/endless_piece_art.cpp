// Tray pieces as block art.
#include "ui/blocks/endless_piece_art.h"

namespace blocks {

// Turns a piece or a list of cells into the plain data that block art is drawn from, along with a
// text key built from the cells alone. Cells (0,0) and (1,0) give "0.0,1.0,", so their order
// counts.
QString shapeKey(const EndlessPiece& piece)
{
    QString key;
    for (const Cell& c : piece.cells())
        key += QStringLiteral("%1.%2,").arg(c.x).arg(c.y);
    return key;
}

theme::BlockArt pieceArt(const EndlessPiece& piece, double cell, bool symbols)
{
    theme::BlockArt art;
    art.cells.assign(piece.cells().begin(), piece.cells().end());
    // A piece without cells still yields one at the origin, so the art's list is not empty.
    if (art.cells.empty())
        art.cells.push_back({0, 0});
    art.color = int(piece.color);
    art.cell = cell;
    art.symbols = symbols;
    return art;
}

theme::BlockArt ghostArt(const std::vector<Cell>& cells, int color, double cell)
{
    theme::BlockArt art;
    art.cells = cells;
    art.color = color;
    art.cell = cell;
    art.ghost = true;
    return art;
}

} // namespace blocks
