// Transparency layers: content drawn offscreen first and then composited as
// one image, at an opacity and optionally blurred as a whole — so overlapping
// parts of a faded drawing do not show through each other.
#pragma once

#include <QRectF>
#include <functional>

class QPainter;

namespace kit {

// Device pixels per painter unit of the painter's target, in quarter steps (so slowly scaling content
// reuses the same resolution); up to a twentieth over a step counts as that step.
qreal deviceScale(const QPainter& painter);

// Draws `draw` (in the painter's coordinates) into a layer covering `bounds`,
// blurs it by `blurRadius` (painter units; the blur spreads beyond bounds) and
// composites it at `opacity`.
void paintLayer(QPainter& painter, const QRectF& bounds, qreal opacity,
                const std::function<void(QPainter&)>& draw, qreal blurRadius = 0);

} // namespace kit
