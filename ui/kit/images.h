// Drawing a picture into a frame the two usual ways: scaled to fill the frame
// (aspect kept, the overflow clipped) or scaled to fit inside it; drawing a
// tall picture band by band; and settling a freshly painted picture before a
// cache keeps it.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace kit {

QRectF aspectFillRect(QSizeF image, const QRectF& frame);
QRectF aspectFitRect(QSizeF image, const QRectF& frame);

// Fills `frame` with the picture, centred, keeping its aspect ratio, clipped to the frame.
void drawAspectFill(QPainter& painter, const QImage& image, const QRectF& frame);
void drawAspectFit(QPainter& painter, const QImage& image, const QRectF& frame);

// Runs `draw` once for each band of a few device lines across `bounds` (painter units), clipped to it,
// which gives the pixels of one run. The raster engine shares out among its threads any fill of more than
// 95 spans, and a stretched picture or an antialiased edge takes up to three spans a line: on a busy
// machine the wait for those threads is longer than the fill. One run where the painter turns or shears.
void paintInBands(QPainter& painter, const QRectF& bounds, const std::function<void()>& draw);

// The same pixels (and device pixel ratio) in an image of their own. An image that was painted on keeps
// its painter's working buffers (outlines, strokes, spans: kilobytes each) for as long as it lives; a
// cache of hundreds of pictures keeps what it draws and not those.
QImage settled(const QImage& painted);

} // namespace kit
