// Aspect-fill and aspect-fit picture drawing, banded drawing, and settled copies of painted pictures.
#include "ui/kit/images.h"

#include <QPainter>
#include <algorithm>

namespace kit {
namespace {

QRectF scaledAbout(QSizeF image, const QRectF& frame, qreal scale)
{
    const QSizeF size(image.width() * scale, image.height() * scale);
    return QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

QRectF aspectFillRect(QSizeF image, const QRectF& frame)
{
    if (image.isEmpty())
        return frame;
    return scaledAbout(image, frame,
                       std::max(frame.width() / image.width(), frame.height() / image.height()));
}

QRectF aspectFitRect(QSizeF image, const QRectF& frame)
{
    if (image.isEmpty())
        return frame;
    return scaledAbout(image, frame,
                       std::min(frame.width() / image.width(), frame.height() / image.height()));
}

void drawAspectFill(QPainter& painter, const QImage& image, const QRectF& frame)
{
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(aspectFillRect(image.size(), frame), image);
    painter.restore();
}

void drawAspectFit(QPainter& painter, const QImage& image, const QRectF& frame)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(aspectFitRect(image.size(), frame), image);
    painter.restore();
}

void paintInBands(QPainter& painter, const QRectF& bounds, const std::function<void()>& draw)
{
    // 31 lines of up to three spans each stay under the raster engine's 96.
    constexpr int BAND_LINES = 31;
    const QTransform& t = painter.deviceTransform();
    QRect lines = t.mapRect(bounds).toAlignedRect();
    // Only the lines a clip in force leaves (such as a band of the caller's own).
    if (painter.hasClipping())
        lines &= t.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (t.type() > QTransform::TxScale || lines.height() <= BAND_LINES) {
        draw();
        return;
    }
    // Each band maps back onto whole device lines, as a clip rectangle does.
    const QTransform back = t.inverted();
    for (int top = lines.top(); top <= lines.bottom(); top += BAND_LINES) {
        painter.save();
        painter.setClipRect(back.mapRect(QRectF(lines.left(), top, lines.width(), BAND_LINES)),
                            Qt::IntersectClip);
        draw();
        painter.restore();
    }
}

QImage settled(const QImage& painted)
{
    return painted.copy();
}

} // namespace kit
