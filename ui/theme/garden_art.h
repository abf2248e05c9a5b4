// The lantern garden's picture: a night scene painted entirely in code that
// grows one element for every ten puzzle levels with stars, up to thirty
// stages. The element of the stage in progress shows faintly and grows more
// opaque level by level, and ten small lanterns along the foot count toward the
// next stage. The picture only reads how many levels are lit.
#pragma once

#include "session/progress.h"

#include <QRectF>

class QPainter;

namespace garden {

inline constexpr int STAGES = Progress::GARDEN_STAGES;

struct Growth {
    int stage = 0;     // completed stages, 0..30
    bool full = false; // all thirty complete
    int lanterns = 0;  // lit lanterns of the foot row when not full
    double growth = 0; // 0..0.9: how far the stage in progress has come
};
Growth growthOf(int lit);

// Opacity of the growing element: 0.16 right after a stage, 0.61 one level before the next.
double growingFade(double growth);

// The whole scene into a w × h canvas with its top-left at the painter's origin.
void paintGarden(QPainter& painter, int lit, qreal w, qreal h);
// One element, 0..29 (any index above 28 draws the golden gate), at an opacity.
void paintElement(QPainter& painter, int index, qreal w, qreal h, qreal fade);
// The scene at `aspect`, centred in `area`, clipped to rounded corners and framed in gold.
void paintFramed(QPainter& painter, const QRectF& area, int lit, qreal aspect);

} // namespace garden
