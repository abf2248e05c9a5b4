// Cached blurred-mask shadows.
#include "ui/kit/shadow.h"

#include "ui/kit/blur.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/images.h"
#include "ui/kit/layer.h"
#include "ui/kit/paint_bands.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace kit {
namespace {

// Room for the shadows a screen draws again and again (the largest, a board frame or a card, about
// 1.5 MB each). Shadows drawn once, such as those of a score that has moved on, pass through, and what
// earlier screens left is dropped first; a larger room would only keep those.
constexpr int CACHE_KILOBYTES = 8 * 1024;

QImage renderMask(QSizeF size, qreal scale, qreal radius, const ShapeDrawer& draw)
{
    const int margin = blurMargin(radius * scale);
    const QSize px(int(std::ceil(size.width() * scale)) + 2 * margin,
                   int(std::ceil(size.height() * scale)) + 2 * margin);
    QImage mask(px, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(margin, margin);
    p.scale(scale, scale);
    draw(p);
    p.end();
    blurAlpha(mask, radius * scale);
    return mask;
}

void tint(QImage& mask, const QColor& color)
{
    QPainter p(&mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), color);
}

} // namespace

ShadowCache::ShadowCache()
{
    m_images.setMaxCost(CACHE_KILOBYTES);
}

ShadowCache& ShadowCache::shared()
{
    static ShadowCache cache;
    return cache;
}

QImage ShadowCache::image(const QString& shapeKey, QSizeF size, qreal scale, const Shadow& shadow,
                          const ShapeDrawer& draw)
{
    const QString key = QStringLiteral("%1|%2x%3|s%4|r%5|c%6")
                            .arg(shapeKey)
                            .arg(size.width(), 0, 'f', 2)
                            .arg(size.height(), 0, 'f', 2)
                            .arg(scale)
                            .arg(shadow.radius, 0, 'f', 2)
                            .arg(shadow.color.rgba(), 0, 16);
    if (const QImage* cached = m_images.object(key)) {
        ++m_hits;
        return *cached;
    }
    ++m_misses;
    QImage mask = renderMask(size, scale, shadow.radius, draw);
    tint(mask, shadow.color);
    mask = settled(mask);
    // Kept tagged with its scale: tagging a copy handed out would copy every pixel of it on each paint.
    mask.setDevicePixelRatio(scale);
    const int cost = std::max<int>(1, int(mask.sizeInBytes() / 1024));
    m_images.setMaxCost(pictureBudget(CACHE_KILOBYTES));
    m_images.insert(key, new QImage(mask), cost);
    return mask;
}

void ShadowCache::clear()
{
    m_images.clear();
    m_hits = 0;
    m_misses = 0;
}

void paintShadow(QPainter& painter, const QRectF& box, const Shadow& shadow, const QString& shapeKey,
                 const ShapeDrawer& draw)
{
    if (shadow.color.alpha() == 0 || box.isEmpty())
        return;
    const qreal scale = deviceScale(painter);
    // Tagged with its scale, the mask is copied onto the device's pixels as they are; drawn into a rectangle
    // of its logical size on a denser device, it would be resampled, line by line, on every frame.
    const QImage img = ShadowCache::shared().image(shapeKey, box.size(), scale, shadow, draw);
    const qreal margin = blurMargin(shadow.radius * scale) / scale;
    const QPointF at = box.topLeft() + shadow.offset - QPointF(margin, margin);
    paintShapeInBands(painter, QRectF(at, img.deviceIndependentSize()),
                      [&painter, at, &img] { painter.drawImage(at, img); });
}

void paintWithShadows(QPainter& painter, const QRectF& box, std::initializer_list<Shadow> shadows,
                      const QString& shapeKey, const ShapeDrawer& draw)
{
    for (const Shadow& s : shadows)
        paintShadow(painter, box, s, shapeKey, draw);
    painter.save();
    painter.translate(box.topLeft());
    draw(painter);
    painter.restore();
}

} // namespace kit
