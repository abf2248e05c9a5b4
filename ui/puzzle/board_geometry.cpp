// Board sizing and the pixel ↔ cell mapping.
#include "ui/puzzle/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace puzzle {

BoardGeometry BoardGeometry::fit(QSizeF offered, int w, int h)
{
    BoardGeometry g;
    g.w = std::max(1, w);
    g.h = std::max(1, h);
    // The tighter direction sets the cell, with 1.12 cells of frame counted in each: 5 × 6 cells
    // in 400 × 600 give min(65.4, 84.3), so 65.4.
    g.cell = std::max(MIN_CELL,
                      std::min(offered.width() / (g.w + 2 * MARGIN), offered.height() / (g.h + 2 * MARGIN)));
    g.m = MARGIN * g.cell;
    // When MIN_CELL makes the board larger than the space, this turns negative and the overflow is
    // split evenly.
    g.origin = QPointF((offered.width() - g.boardWidth()) / 2, (offered.height() - g.boardHeight()) / 2);
    return g;
}

QPointF BoardGeometry::toCells(QPointF widgetPoint) const
{
    const QPointF q = widgetPoint - origin;
    return {(q.x() - m) / cell, (q.y() - m) / cell};
}

Cell BoardGeometry::cellAt(QPointF widgetPoint) const
{
    const QPointF c = toCells(widgetPoint);
    // Floor, not truncation: -0.3 must become -1, or a point on the frame would count as cell 0.
    return Cell{static_cast<std::int64_t>(std::floor(c.x())), static_cast<std::int64_t>(std::floor(c.y()))};
}

} // namespace puzzle
