// Drawing a picture into a frame the two usual ways: scaled to fill the frame
// (aspect kept, the overflow clipped) or scaled to fit inside it.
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

} // namespace kit
