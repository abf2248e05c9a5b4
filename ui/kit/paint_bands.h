// Drawing in short horizontal bands, or one rectangle of a repainted region at a time. The raster engine
// shares out among its worker threads any fill of more than 95 spans (an antialiased edge takes up to
// three spans a line), and waking them costs the painting thread far more than the fill itself; a short
// band keeps a fill on this thread. Drawings skip what lies outside the band by its box (`outsideBand`).
#pragma once

#include <QRectF>
#include <QRegion>
#include <functional>

class QPainter;
class QPixmap;

namespace kit {

// Device lines per band: enough for pictures and straight-edged fills. A rounded corner's arc adds a span
// for each pixel it crosses, so fills of many small rounded shapes take the shorter band.
inline constexpr int PAINT_BAND = 31;
inline constexpr int ROUNDED_PAINT_BAND = 16;

// Calls `draw` once for each band of every rectangle of `area` (in the painter's coordinates, a plain
// translation of the device's), with the painter clipped to that band as well.
void paintInBands(QPainter& painter, const QRegion& area, const std::function<void()>& draw,
                  int deviceLines = PAINT_BAND);

// Calls `draw` once for each band of PAINT_BAND device lines across `bounds` (in the painter's units, under
// any scale), clipped to it as well, which gives the pixels of one run. One run where the painter turns or
// shears, or where the bounds are short enough already.
void paintShapeInBands(QPainter& painter, const QRectF& bounds, const std::function<void()>& draw);

// Lays `picture` with its top left at `at`, a band at a time: a faded picture laid at once would be shared
// out among the raster engine's workers.
void drawPixmapInBands(QPainter& painter, const QPointF& at, const QPixmap& picture);

// Calls `draw` once for each rectangle of `area`, with the painter clipped to it as well: a picture laid
// without a transform under a clip of one rectangle is copied straight, under a clip of several it is
// filled line by line like any fill.
void paintByRect(QPainter& painter, const QRegion& area, const std::function<void()>& draw);

// Whether `box` (in the painter's coordinates) lies wholly outside the painter's clip.
bool outsideBand(const QPainter& painter, const QRectF& box);

} // namespace kit
