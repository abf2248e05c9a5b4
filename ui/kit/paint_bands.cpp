// Banded drawing.
#include "ui/kit/paint_bands.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <limits>

namespace kit {

// Runs the caller's drawing once per strip, each time under a narrower clip, so the strips
// together make up the picture. One routine cuts a region's rectangles in painter coordinates,
// another cuts device lines and maps each strip back through the painter's transform; the picture
// and per-rectangle forms call these. Because the drawing may run many times, it must draw the
// same thing each time.
void paintInBands(QPainter& p, const QRegion& area, const std::function<void()>& draw, int deviceLines)
{
    const qreal scale = p.device() ? p.device()->devicePixelRatioF() : 1;
    // At pixel ratio 2, 31 device lines give int(15.5) = 15 painter lines. The minimum of 1 keeps
    // the loop below advancing.
    const int band = std::max(1, int(deviceLines / scale));
    const Qt::ClipOperation op = p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    for (const QRect& rect : area) {
        for (int top = rect.top(), lines = 0; top <= rect.bottom(); top += lines) {
            // QRect's bottom is inclusive, hence the + 1: a 40-line rectangle in bands of 31 runs
            // as 31, then 9.
            lines = std::min(band, rect.bottom() - top + 1);
            p.save();
            p.setClipRect(QRect(rect.left(), top, rect.width(), lines), op);
            draw();
            p.restore();
        }
    }
}

void paintShapeInBands(QPainter& painter, const QRectF& bounds, const std::function<void()>& draw)
{
    const QTransform& t = painter.deviceTransform();
    QRect lines = t.mapRect(bounds).toAlignedRect();
    // Only the lines a clip in force leaves (such as a band of the caller's own).
    if (painter.hasClipping())
        lines &= t.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (t.type() > QTransform::TxScale || lines.height() <= PAINT_BAND) {
        draw();
        return;
    }
    // Each band maps back onto whole device lines, as a clip rectangle does.
    const QTransform back = t.inverted();
    // Seventy device lines from 0 take three runs, starting at 0, 31 and 62.
    for (int top = lines.top(); top <= lines.bottom(); top += PAINT_BAND) {
        painter.save();
        painter.setClipRect(back.mapRect(QRectF(lines.left(), top, lines.width(), PAINT_BAND)),
                            Qt::IntersectClip);
        draw();
        painter.restore();
    }
}

void drawPixmapInBands(QPainter& painter, const QPointF& at, const QPixmap& picture)
{
    paintShapeInBands(painter, QRectF(at, picture.deviceIndependentSize()),
                      [&painter, &at, &picture] { painter.drawPixmap(at, picture); });
}

void paintByRect(QPainter& p, const QRegion& area, const std::function<void()>& draw)
{
    paintInBands(p, area, draw, std::numeric_limits<int>::max());
}

// Without a clip nothing counts as outside; under one, a box of zero width or height does, since
// QRectF never intersects it.
bool outsideBand(const QPainter& p, const QRectF& box)
{
    // A pixel's worth of room for antialiased edges.
    return p.hasClipping() && !p.clipBoundingRect().adjusted(-1, -1, 1, 1).intersects(box);
}

} // namespace kit
