// Draws one frame of a help scene: the miniature board in the look in force
// (slab, face, rim, floor, doors), then fountains, bars, blocks, symbols,
// pointer fingers and badges where their tracks put them at that moment.
// A frame is a pure function of the scene, the cell size, the look, the
// colour-symbol setting and the time, so any moment can be drawn on demand.
#pragma once

#include "ui/help/demo_scene.h"

#include <QSizeF>

class QPainter;

namespace help {

// The card: the grid plus a margin of 0.55 cell on every side.
QSizeF demoCardSize(const DemoScene& scene, qreal cell);
// The margin between the card's edge and the grid.
inline qreal demoInset(qreal cell)
{
    return 0.55 * cell;
}

// Paints the frame at scene time t with the card's top-left corner at the
// painter's origin. The card's shadow and parts on their way out reach a
// little beyond the card.
void paintDemoScene(QPainter& painter, const DemoScene& scene, qreal cell, double t, bool symbols);
// How many still boards (shadow, slab, floor and doors) have been drawn rather than found kept.
int demoBoardsDrawn();

} // namespace help
