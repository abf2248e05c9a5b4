// Where the board sits in the space it is offered and how big its cells are:
// computed once per resize and handed to every painter. The one pair of
// mapping functions between widget points and cell positions lives here.
#pragma once

#include "engine/cell.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace puzzle {

struct BoardGeometry {
    static constexpr qreal MARGIN = 0.56; // width of the frame around the cells, in cells
    static constexpr qreal MIN_CELL = 8;  // below this the board overflows its area

    int w = 1;       // cells across
    int h = 1;       // cells down
    qreal cell = 40; // side of a cell in points
    qreal m = 22.4;  // the frame's margin in points
    QPointF origin;  // top-left corner of the board (frame included) in widget points

    // Sizes and centres a w × h board in `offered`.
    static BoardGeometry fit(QSizeF offered, int w, int h);

    qreal boardWidth() const { return w * cell + 2 * m; }
    qreal boardHeight() const { return h * cell + 2 * m; }
    QSizeF boardSize() const { return {boardWidth(), boardHeight()}; }
    // The board rectangle in widget points.
    QRectF boardRect() const { return {origin, boardSize()}; }

    // Widget point → position in cells (fractional).
    QPointF toCells(QPointF widgetPoint) const;
    // Position in cells → board coordinates (origin at the board's top-left, frame included).
    QPointF toBoard(QPointF cells) const { return {m + cells.x() * cell, m + cells.y() * cell}; }

    // The whole cell under a widget point (may lie outside the board).
    Cell cellAt(QPointF widgetPoint) const;
};

} // namespace puzzle
