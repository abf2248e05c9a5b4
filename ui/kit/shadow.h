// Drop shadows and glows cast by a shape: the shape's alpha mask is drawn once,
// blurred and tinted, and the result is kept in a process-wide cache keyed by
// the caller's description of the shape, so a redraw only blits an image.
#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace kit {

// A shadow as the screens describe one: colour (with its opacity), blur radius
// and offset in the painter's units. A glow is a shadow without offset.
struct Shadow {
    QColor color;
    qreal radius = 0;
    QPointF offset;
};

using ShapeDrawer = std::function<void(QPainter&)>;

class ShadowCache {
  public:
    static ShadowCache& shared();

    // The tinted, blurred mask of whatever `draw` paints into a box of `size`
    // (painter units), rendered at `scale` device pixels per unit and tagged
    // with that ratio. The image carries a margin of blurMargin(radius × scale)
    // pixels on every side.
    QImage image(const QString& shapeKey, QSizeF size, qreal scale, const Shadow& shadow,
                 const ShapeDrawer& draw);

    int hits() const { return m_hits; }
    int misses() const { return m_misses; }
    // What the kept pictures hold.
    int keptKilobytes() const { return int(m_images.totalCost()); }
    void clear();

  private:
    ShadowCache();
    QCache<QString, QImage> m_images;
    int m_hits = 0;
    int m_misses = 0;
};

// Paints the shadow of the shape that `draw` paints into `box` (its own
// coordinates start at box's top-left). `shapeKey` must change whenever the
// drawing would: it names the shape, not the shadow.
void paintShadow(QPainter& painter, const QRectF& box, const Shadow& shadow, const QString& shapeKey,
                 const ShapeDrawer& draw);

// Paints the shadow of kit::continuousRoundedRect(box, radius) (`box` in the painter's units). Along the
// straight middle of each side the blur leaves every line of such a shadow the same, so only a picture of
// the corners with one line of each side between them is blurred and kept, and that line is stretched
// over the middle as the shadow is laid down: a board-sized shadow on a dense screen blurs and keeps a
// small part of its pixels, and lays down the very pixels the whole one would.
void paintRoundedRectShadow(QPainter& painter, const QRectF& box, qreal radius, const Shadow& shadow);

// Paints the shadows in order and then the shape itself.
void paintWithShadows(QPainter& painter, const QRectF& box, std::initializer_list<Shadow> shadows,
                      const QString& shapeKey, const ShapeDrawer& draw);

} // namespace kit
