// The still parts of the board: the raised frame with its rim, groove and
// well (layer 1), the floor and wall cells (layer 2) and the doors (layer 5,
// which nothing on layers 3 and 4 ever overlaps). They depend only on the
// level, the cell size, the look and the symbols setting, so they are
// rendered once into an image and blitted on every frame after that. The frame
// alone is kept per board size as well, for the next level of that size.
#pragma once

#include "ui/kit/face_cache.h"
#include "ui/puzzle/board_geometry.h"

class QPainter;
class Rules;

namespace puzzle {

class BoardBasePainter {
  public:
    // Draws both layers in board coordinates (origin at the board's top-left).
    static void paintFrame(QPainter& painter, const BoardGeometry& geometry);
    static void paintFloor(QPainter& painter, const BoardGeometry& geometry, const Rules& rules);

    // What the still layers cover, the frame's shadow included, in board coordinates.
    static QRectF extent(const BoardGeometry& geometry);

    // The still layers from the cache; re-rendered when the look, the size, the
    // level, the symbols setting or the device scale changes.
    void paint(QPainter& painter, const BoardGeometry& geometry, const Rules& rules, bool symbols);
    int renders() const { return m_cache.renders(); }

  private:
    kit::FaceCache m_cache;
};

} // namespace puzzle
