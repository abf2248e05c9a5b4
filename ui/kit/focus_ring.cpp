// Painting of the keyboard-focus ring.
#include "ui/kit/focus_ring.h"

#include "ui/kit/shapes.h"

#include <QPainter>

namespace kit {

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius)
{
    painter.save();
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeInside(painter, rect, radius, outlinePen(FOCUS_LIGHT, 2 * FOCUS_BAND));
    const QRectF inner = rect.adjusted(FOCUS_BAND, FOCUS_BAND, -FOCUS_BAND, -FOCUS_BAND);
    strokeInside(painter, inner, std::max<qreal>(0, radius - FOCUS_BAND), outlinePen(FOCUS_DARK, FOCUS_BAND));
    painter.restore();
}

bool ringShownFor(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::PopupFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false; // a press, or focus handed back as a window comes to the front
    }
}

} // namespace kit
