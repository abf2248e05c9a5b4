// Aspect-fill and aspect-fit picture drawing, and settled copies of painted pictures.
#include "ui/kit/images.h"

#include <QPainter>
#include <algorithm>

namespace kit {
namespace {

// Places a picture in a frame and draws it there. Filling and fitting share this centring step and
// differ in the scale they pass: the larger or the smaller of the two side ratios.
QRectF scaledAbout(QSizeF image, const QRectF& frame, qreal scale)
{
    const QSizeF size(image.width() * scale, image.height() * scale);
    return QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

QRectF aspectFillRect(QSizeF image, const QRectF& frame)
{
    // A zero width or height would divide by zero below.
    if (image.isEmpty())
        return frame;
    // A 200 × 100 picture in a 100 × 100 frame has ratios 0.5 and 1; taking 1 leaves 50 units
    // hanging over at the left and right.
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
    // Intersecting keeps a clip the caller has already set.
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

QImage settled(const QImage& painted)
{
    // Plain assignment would only share the painted image's data; copy() allocates anew.
    return painted.copy();
}

} // namespace kit
