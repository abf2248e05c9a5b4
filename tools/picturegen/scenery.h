// The night around every scene: sky, stars, moon, hills, ground and mist, and
// the soft glow that lights them. One set of these keeps the eleven pictures
// one family.
#pragma once

#include "tools/picturegen/canvas.h"

#include <initializer_list>

namespace picturegen {

// A radial glow of `color` at `alpha` fading out to nothing at `radius` units.
void glow(Canvas& c, QPointF centre, qreal radius, unsigned color, qreal alpha);

// The sky from the top down to `horizon` (units), from deep blue through
// violet to `dusk` at the horizon; the rest of the picture is left to the scene.
void sky(Canvas& c, qreal horizon, unsigned dusk = ink::SKY_DUSK);
// `count` small stars above `below` units, brighter and dimmer.
void stars(Canvas& c, int count, qreal below);
void moon(Canvas& c, QPointF centre, qreal radius);

// A rolling skyline of hills whose crest wanders around `crest` by `swell`,
// filled down to the picture's foot.
void hills(Canvas& c, qreal crest, qreal swell, unsigned top, unsigned foot);
// Flat ground from `top` down, darker toward the viewer.
void ground(Canvas& c, qreal top, unsigned far, unsigned near);
// A faint band of mist centred on `y`.
void mist(Canvas& c, qreal y, qreal height, qreal alpha);
// Soft dots drifting over the whole picture: snow, sparks or fireflies.
void specks(Canvas& c, int count, qreal radius, unsigned color, qreal alpha, qreal top, qreal bottom);

// A filled polygon through the points (units).
void polygon(Canvas& c, std::initializer_list<QPointF> points, const QBrush& brush);
// A vertical gradient over `r` (pixels), top colour first.
QBrush vertical(const QRectF& r, std::initializer_list<QColor> colors);

} // namespace picturegen
