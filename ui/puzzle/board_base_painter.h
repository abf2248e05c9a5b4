// The still parts of the board: the raised frame with its rim, groove and
// well (layer 1), the floor and wall cells (layer 2) and the doors (layer 5,
// which nothing on layers 3 and 4 ever overlaps). They depend only on the
// level, the cell size, the look and the symbols setting, so they are
// rendered once into an image and blitted on every frame after that. The frame
// alone is kept per board size as well, for the next level of that size, and
// the whole base of a board not shown yet can be drawn ahead, in steps that fit
// between frames, for the painter that shows that level at that size.
#pragma once

#include "ui/puzzle/board_geometry.h"

#include <QImage>
#include <QString>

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
    int renders() const { return m_renders; }
    // Bases drawn by the painters in the frames that showed them, none having been drawn ahead.
    static int drawnInFrames();

    // Step `step` (0 to PREPARE_STEPS - 1) of drawing ahead the base of `rules`' level: the frame's shadow,
    // the frame, then the base (its frame, its floor, its doors) at the scale of `scratch` (a painter on a
    // picture at the board's pixel ratio, which nothing is drawn into). The base is kept until a painter
    // takes it or the next one is drawn ahead. The fresh pictures the frame and the base are drawn into
    // are made on a worker thread: a step that finds its picture not made yet does nothing and returns
    // false, to be run again later; it never waits for it.
    static constexpr int PREPARE_STEPS = 5;
    static bool prepare(QPainter& scratch, const BoardGeometry& geometry, const Rules& rules, bool symbols,
                        int step);

  private:
    QImage m_image;
    QString m_key;
    int m_renders = 0;
};

} // namespace puzzle
