// How one block looks: a raised body built from its cells with the look's
// surface (jelly, glass or carved wood), and the marks that tell the player
// about it — colour symbol, fuse count, lock arrows, frost and twin lantern.
// The board, its effects, the help demos and the Endless screen draw blocks
// through this one value.
#pragma once

#include "engine/cell.h"
#include "engine/level.h"
#include "ui/kit/shadow.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

namespace theme {

struct BlockArt {
    std::vector<Cell> cells; // own coordinates, (0, 0) the top-left of the bounding box; at least one
    int color = 0;           // colour index, taken modulo 8
    qreal cell = 40;         // side of one cell in points
    std::optional<Axis> lock;
    bool frozen = false;
    std::optional<int> fuseLeft;
    bool twin = false;
    bool symbols = false;
    bool ghost = false;

    // (largest x + 1) × cell by (largest y + 1) × cell.
    QSizeF canvasSize() const;
    // The block's shadow in the look in force (transparent for a ghost).
    kit::Shadow shadow() const;

    // Draws the canvas with its top-left corner at the painter's origin, without shadow.
    void draw(QPainter& painter) const;
    // Shadow, then the canvas, with the canvas's top-left at `topLeft`. The
    // canvas is rendered once per appearance and resolution and then blitted.
    void paint(QPainter& painter, QPointF topLeft) const;
    // The same, centred in `frame`.
    void paintCentred(QPainter& painter, const QRectF& frame) const;
};

// The outline of a block: a rounded square per cell plus the bridges that fill
// the seams between neighbours. Pieces overlap; they are filled as a union.
QPainterPath blockOutline(const std::vector<Cell>& cells, qreal cell, qreal radius, qreal inset);

// The cells that carry the marks.
struct MarkCells {
    Cell first;  // smallest y, then smallest x
    Cell last;   // largest y, then largest x
    Cell centre; // nearest the bounding box's centre; ties go to the earlier cell
    // The colour symbol's cell: `first`, unless another mark takes it; then the
    // first cell free of the lock arrows (centre), the fuse badge (first) and
    // the twin lantern (last), or the least crowded one.
    Cell symbol;
};
MarkCells markCells(const std::vector<Cell>& cells, bool locked = false, bool twin = false,
                    bool fused = false);

// How often paint() found its rendered block in the cache.
struct BlockCacheStats {
    int hits = 0;
    int misses = 0;
};
BlockCacheStats blockCacheStats();

} // namespace theme
