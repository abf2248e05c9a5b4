// The lantern garden's picture: a night scene painted entirely in code that
// grows one element for every ten puzzle levels with stars, up to thirty
// stages. The element of the stage in progress shows faintly and grows more
// opaque level by level, and ten small lanterns along the foot count toward the
// next stage. The picture only reads how many levels are lit.
#pragma once

#include "engine/garden_growth.h"

#include <QRectF>

class QPainter;

namespace garden {

inline constexpr int STAGES = GARDEN_STAGES;

// Opacity of the growing element: 0.16 right after a stage, 0.61 one level before the next.
double growingFade(double growth);

// The whole scene into a w × h canvas with its top-left at the painter's origin.
void paintGarden(QPainter& painter, int lit, qreal w, qreal h);
// One element, 0..29 (any index above 28 draws the golden gate), at an opacity.
void paintElement(QPainter& painter, int index, qreal w, qreal h, qreal fade);
// The scene at `aspect`, centred in `area`, clipped to rounded corners and framed in gold.
void paintFramed(QPainter& painter, const QRectF& area, int lit, qreal aspect);

} // namespace garden
