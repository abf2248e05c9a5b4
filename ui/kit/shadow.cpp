// Cached blurred-mask shadows.
#include "ui/kit/shadow.h"

#include "ui/kit/blur.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/layer.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"

#include <QPaintDevice>
#include <QPainter>
#include <array>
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
    // A size that is whole device pixels but for the rounding of its arithmetic takes no further pixel.
    const auto pixels = [scale](qreal units) { return int(std::ceil(units * scale - 1e-6)); };
    const QSize px(pixels(size.width()) + 2 * margin, pixels(size.height()) + 2 * margin);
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

// Each channel of a premultiplied colour scaled by a coverage, rounded as the raster engine rounds.
uint scaledChannel(uint channel, uint by)
{
    const uint t = channel * by;
    return (t + (t >> 8) + 0x80) >> 8;
}

// The mask's alpha in `color`: the pixels a fill of the colour composed SourceIn over the mask gives, made
// in one pass into a picture of its own, which no painter has worked on and no thread shares. The colour
// takes one of 256 values, looked up by the mask's alpha.
QImage tinted(const QImage& mask, const QColor& color)
{
    const QRgb c = qPremultiply(color.rgba64()).toArgb32();
    std::array<QRgb, 256> shades{};
    for (uint a = 1; a < 256; ++a)
        shades[a] = qRgba(int(scaledChannel(uint(qRed(c)), a)), int(scaledChannel(uint(qGreen(c)), a)),
                          int(scaledChannel(uint(qBlue(c)), a)), int(scaledChannel(uint(qAlpha(c)), a)));
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = shades[in[x] >> 24];
    }
    return out;
}

// How far a rounded corner's curve runs along each side, in radii: a continuous corner's runs 1.53 radii.
constexpr qreal CORNER_REACH = 1.55;

// Device pixels that can be cut from the middle of a rounded box's side of `length` device pixels, every
// line of its shadow there being the same: what the corners' curves (`corner` device pixels each, and a
// pixel of their edges' smoothing) and the blur's spread on either side of them leave, but one line. The
// blur's three box passes reach at most four pixels beyond the margin it keeps.
int stretchable(qreal length, qreal corner, int margin)
{
    const int reach = int(std::ceil(corner)) + 1 + margin + 5;
    return std::max(0, int(std::floor(length)) - 2 * reach - 1);
}

// Along one axis of a kept shadow `size` pixels long whose middle line stands for `cut` more: the pixels
// before it, the line itself and the pixels after it, each as it is kept and as it is laid down.
struct Span {
    int from, length, to, toLength;
};

std::array<Span, 3> spans(int size, int cut)
{
    const int mid = size / 2;
    const int after = size - mid - 1;
    return {{{0, mid, 0, mid}, {mid, 1, mid, cut + 1}, {mid + 1, after, mid + cut + 1, after}}};
}

// Lays `img`, kept for a box `cut` device pixels smaller than `box`, under `box`, its middle line and
// column stretched over the pixels cut.
void layShadow(QPainter& painter, const QRectF& box, const Shadow& shadow, const QImage& img, QSize cut)
{
    const qreal scale = img.devicePixelRatio();
    const qreal margin = blurMargin(shadow.radius * scale) / scale;
    const QPointF at = box.topLeft() + shadow.offset - QPointF(margin, margin);
    const QRectF bounds(at, img.deviceIndependentSize() + QSizeF(cut) / scale);
    if (cut.isNull())
        return paintShapeInBands(painter, bounds, [&painter, at, &img] { painter.drawImage(at, img); });
    paintShapeInBands(painter, bounds, [&] {
        for (const Span& x : spans(img.width(), cut.width())) {
            for (const Span& y : spans(img.height(), cut.height())) {
                if (x.length > 0 && y.length > 0)
                    painter.drawImage(
                        QRectF(at + QPointF(x.to, y.to) / scale, QSizeF(x.toLength, y.toLength) / scale), img,
                        QRectF(x.from, y.from, x.length, y.length));
            }
        }
    });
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
    QImage mask = tinted(renderMask(size, scale, shadow.radius, draw), shadow.color);
    // Kept with its ratio, the picture is laid on the device's pixels as it is; tagging a shared copy at
    // each draw would copy all its pixels first.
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
    layShadow(painter, box, shadow, ShadowCache::shared().image(shapeKey, box.size(), scale, shadow, draw),
              QSize(0, 0));
}

void paintRoundedRectShadow(QPainter& painter, const QRectF& box, qreal radius, const Shadow& shadow)
{
    if (shadow.color.alpha() == 0 || box.isEmpty())
        return;
    const qreal scale = deviceScale(painter);
    const int margin = blurMargin(shadow.radius * scale);
    const qreal corner = CORNER_REACH * radius * scale;
    const QSize cut(stretchable(box.width() * scale, corner, margin),
                    stretchable(box.height() * scale, corner, margin));
    const QSizeF kept = box.size() - QSizeF(cut) / scale;
    const QString key = QStringLiteral("rounded-rect|%1").arg(radius, 0, 'f', 3);
    const QImage img = ShadowCache::shared().image(key, kept, scale, shadow, [kept, radius](QPainter& p) {
        p.fillPath(continuousRoundedRect(QRectF(QPointF(), kept), radius), Qt::black);
    });
    layShadow(painter, box, shadow, img, cut);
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
