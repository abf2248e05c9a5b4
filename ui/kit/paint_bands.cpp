// Banded drawing.
#include "ui/kit/paint_bands.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace kit {

void paintInBands(QPainter& p, const QRegion& area, const std::function<void()>& draw)
{
    const qreal scale = p.device() ? p.device()->devicePixelRatioF() : 1;
    const int band = std::max(1, int(PAINT_BAND / scale));
    const Qt::ClipOperation op = p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    for (const QRect& rect : area) {
        for (int top = rect.top(); top <= rect.bottom(); top += band) {
            p.save();
            p.setClipRect(QRect(rect.left(), top, rect.width(), std::min(band, rect.bottom() - top + 1)), op);
            draw();
            p.restore();
        }
    }
}

bool outsideBand(const QPainter& p, const QRectF& box)
{
    // A pixel's worth of room for antialiased edges.
    return p.hasClipping() && !p.clipBoundingRect().adjusted(-1, -1, 1, 1).intersects(box);
}

} // namespace kit
