// The spoked activity indicator.
#include "ui/kit/spinner.h"

#include "ui/kit/shapes.h"

#include <QPainter>
#include <cmath>

namespace kit {

void paintSpinner(QPainter& painter, QPointF centre, qreal diameter, double t, const QColor& color)
{
    constexpr int SPOKES = 12;
    // Wrapped into 0…SPOKES-1 also for a time before the clock's origin, where
    // % would give a negative spoke and a fade above full opacity.
    const int lead = ((int(std::floor(t * SPOKES)) % SPOKES) + SPOKES) % SPOKES;
    const qreal outer = diameter / 2, inner = diameter * 0.22;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    for (int i = 0; i < SPOKES; ++i) {
        // The leading spoke is brightest; the ones behind it fade out.
        const int behind = (lead - i + SPOKES) % SPOKES;
        QColor c = color;
        c.setAlphaF(float(color.alphaF() * (1.0 - 0.8 * behind / double(SPOKES - 1))));
        painter.setPen(roundPen(c, diameter * 0.09));
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + diameter * 0.05));
        painter.rotate(360.0 / SPOKES);
    }
    painter.restore();
}

} // namespace kit
