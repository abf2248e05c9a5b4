// The things the scenes are built from, each drawn in the family's flat,
// softly lit manner: lanterns, pines, doors, blocks, arrows and gates. All
// places and sizes are in units.
#pragma once

#include "tools/picturegen/canvas.h"

namespace picturegen {

// A round paper lantern of height 2·u with its glow and its two caps.
void paperLantern(Canvas& c, QPointF centre, qreal u, unsigned color);
// A stone lantern standing on `foot`, `height` tall, its window lit.
void stoneLantern(Canvas& c, QPointF foot, qreal height);
// A three-tiered pine standing on `foot`.
void pine(Canvas& c, QPointF foot, qreal height, unsigned color);

// An arched door of the puzzle, its panel in `color`, ajar (lit from within) or shut.
struct Door {
    QRectF frame; // units: the opening, the arch included
    unsigned color;
    bool open = false;
};
void door(Canvas& c, const Door& d);

// A puzzle block: a rounded square with its lit top and shaded foot.
void block(Canvas& c, const QRectF& r, unsigned color);
// A glowing chevron arrow pointing along `angle` degrees (0 = right).
void arrow(Canvas& c, QPointF centre, qreal size, qreal angle, unsigned color, qreal alpha);

// A gate of two posts and two beams: posts from `top` to `foot`, `width` apart.
struct Gate {
    qreal centre, top, foot, width;
    unsigned posts, beam;
};
void gate(Canvas& c, const Gate& g);

// A heap of snow lying on the top edge of `r` (units).
void snowCap(Canvas& c, const QRectF& r, qreal depth);

} // namespace picturegen
