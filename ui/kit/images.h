// Drawing a picture into a frame the two usual ways: scaled to fill the frame
// (aspect kept, the overflow clipped) or scaled to fit inside it; and settling
// a freshly painted picture before a cache keeps it.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace kit {

QRectF aspectFillRect(QSizeF image, const QRectF& frame);
QRectF aspectFitRect(QSizeF image, const QRectF& frame);

// Fills `frame` with the picture, centred, keeping its aspect ratio, clipped to the frame.
void drawAspectFill(QPainter& painter, const QImage& image, const QRectF& frame);
void drawAspectFit(QPainter& painter, const QImage& image, const QRectF& frame);

// The same pixels (and device pixel ratio) in an image of their own. An image that was painted on keeps
// its painter's working buffers (outlines, strokes, spans: kilobytes each) for as long as it lives; a
// cache of hundreds of pictures keeps what it draws and not those.
QImage settled(const QImage& painted);

} // namespace kit
