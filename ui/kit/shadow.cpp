// Cached blurred-mask shadows.
#include "ui/kit/shadow.h"

#include "ui/kit/blur.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/layer.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit {
namespace {

// Room for the shadows a screen draws again and again (the largest, a board frame or a card, about
// 1.5 MB each). Shadows drawn once, such as those of a score that has moved on, pass through, and what
// earlier screens left is dropped first; a larger room would only keep those.
constexpr int CACHE_KILOBYTES = 8 * 1024;

// A blur this wide (device pixels) is soft enough to be made at half the resolution and doubled: its
// Gaussian spreads over two pixels or more of the halved picture, where a doubling's straight lines between
// samples stray from it by under 1 % of the shadow's strength (h² / 8 × the curve's bend, A × 0.24 / σ²), and
// the mask's edge, drawn on half as many pixels, is smoothed away by the blur; the halved picture's boxes,
// whole pixels wide, stand for the Gaussian a little differently, which moves its soft edge by under a third
// of a device pixel. Drawing and blurring a quarter of the pixels is what a new board's shadows on a dense
// screen cost most.
constexpr qreal HALVED_BLUR_PIXELS = 8;

// The layout of a kept shadow in device pixels: its size and the margin around the shape.
struct MaskLayout {
    QSize pixels;
    int margin = 0;
};

MaskLayout layoutOf(QSizeF size, qreal scale, qreal radius)
{
    const int margin = blurMargin(radius * scale);
    // A size that is whole device pixels but for the rounding of its arithmetic takes no further pixel.
    const auto pixels = [scale](qreal units) { return int(std::ceil(units * scale - 1e-6)); };
    return {QSize(pixels(size.width()) + 2 * margin, pixels(size.height()) + 2 * margin), margin};
}

// The shape drawn at `scale` with its origin `offset` pixels in from the top left of a picture of `pixels`,
// and its alpha blurred by `blur` pixels.
QImage blurredMask(QSize pixels, qreal offset, qreal scale, qreal blur, const ShapeDrawer& draw)
{
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(offset, offset);
    p.scale(scale, scale);
    draw(p);
    p.end();
    blurAlpha(mask, blur);
    return mask;
}

// The alpha of a picture made at half the resolution, doubled onto `pixels`: each pixel's centre falls a
// quarter of a halved pixel from the nearest one's, and takes it three to one with the next on each axis.
std::vector<uchar> doubledAlpha(const QImage& half, QSize pixels)
{
    const int w = pixels.width(), h = pixels.height();
    const int hw = half.width(), hh = half.height();
    // The halved pixels each device column or row takes, three to one, at the edges the edge's own.
    const auto neighbours = [](int count, int limit) {
        std::vector<std::pair<int, int>> pairs(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int near = std::min(i / 2, limit - 1);
            pairs[std::size_t(i)] = {near, std::clamp(i % 2 == 0 ? near - 1 : near + 1, 0, limit - 1)};
        }
        return pairs;
    };
    const auto columns = neighbours(w, hw);
    const auto lines = neighbours(h, hh);
    // Along the rows first, in quarters, then down the columns, in sixteenths, rounded once.
    std::vector<int> rows(std::size_t(w) * std::size_t(hh));
    std::vector<int> alphas(static_cast<std::size_t>(hw));
    for (int y = 0; y < hh; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(half.constScanLine(y));
        for (int x = 0; x < hw; ++x)
            alphas[std::size_t(x)] = int(in[x] >> 24);
        int* out = rows.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const auto [near, far] = columns[std::size_t(x)];
            out[x] = 3 * alphas[std::size_t(near)] + alphas[std::size_t(far)];
        }
    }
    std::vector<uchar> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto [near, far] = lines[std::size_t(y)];
        const int* a = rows.data() + std::size_t(near) * std::size_t(w);
        const int* b = rows.data() + std::size_t(far) * std::size_t(w);
        uchar* out = alpha.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = uchar((3 * a[x] + b[x] + 8) / 16);
    }
    return alpha;
}

// Each channel of a premultiplied colour scaled by a coverage, rounded as the raster engine rounds.
uint scaledChannel(uint channel, uint by)
{
    const uint t = channel * by;
    return (t + (t >> 8) + 0x80) >> 8;
}

// The colour at each of 256 coverages: the pixels a fill of it composed SourceIn over a mask gives.
std::array<QRgb, 256> shadesOf(const QColor& color)
{
    const QRgb c = qPremultiply(color.rgba64()).toArgb32();
    std::array<QRgb, 256> shades{};
    for (uint a = 1; a < 256; ++a)
        shades[a] = qRgba(int(scaledChannel(uint(qRed(c)), a)), int(scaledChannel(uint(qGreen(c)), a)),
                          int(scaledChannel(uint(qBlue(c)), a)), int(scaledChannel(uint(qAlpha(c)), a)));
    return shades;
}

// `alpha` (a byte a pixel, row after row) in `color`, made in one pass into a picture of its own, which no
// painter has worked on and no thread shares.
QImage tinted(QSize pixels, const QColor& color, const uchar* alpha)
{
    const std::array<QRgb, 256> shades = shadesOf(color);
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* in = alpha + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            line[x] = shades[in[x]];
    }
    return out;
}

// The alpha of each pixel of `mask`, a byte a pixel.
std::vector<uchar> alphaOf(const QImage& mask)
{
    const int w = mask.width();
    std::vector<uchar> alpha(std::size_t(w) * std::size_t(mask.height()));
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        uchar* out = alpha.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = uchar(in[x] >> 24);
    }
    return alpha;
}

// The tinted, blurred mask of the shape laid out for `size` at `scale`.
QImage shadowPicture(QSizeF size, qreal scale, const Shadow& shadow, const ShapeDrawer& draw)
{
    const MaskLayout layout = layoutOf(size, scale, shadow.radius);
    const QSize px = layout.pixels;
    if (scale < 2 || shadow.radius * scale < HALVED_BLUR_PIXELS) {
        const QImage mask = blurredMask(px, layout.margin, scale, shadow.radius * scale, draw);
        return tinted(px, shadow.color, alphaOf(mask).data());
    }
    // Halved pixel i covers the device's 2i and 2i + 1.
    const QSize halved((px.width() + 1) / 2 + 1, (px.height() + 1) / 2 + 1);
    const QImage half = blurredMask(halved, layout.margin / 2.0, scale / 2, shadow.radius * scale / 2, draw);
    return tinted(px, shadow.color, doubledAlpha(half, px).data());
}

// How far a rounded corner's curve runs along each side, in radii: a continuous corner's runs 1.53 radii.
constexpr qreal CORNER_REACH = 1.55;

// Device pixels that can be cut from the middle of a rounded box's side of `length` device pixels, every
// line of its shadow there being the same: what the corners' curves (`corner` device pixels each, and a
// pixel of their edges' smoothing) and the blur's spread on either side of them leave, but one line. The
// blur's three box passes reach at most four pixels beyond the margin it keeps, eight on a halved picture,
// and its doubling one more. An even cut keeps a halved picture's pixels on the whole one's.
int stretchable(qreal length, qreal corner, int margin)
{
    const int reach = int(std::ceil(corner)) + 1 + margin + 10;
    const int cut = std::max(0, int(std::floor(length)) - 2 * reach - 1);
    return cut - cut % 2;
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
    QImage mask = shadowPicture(size, scale, shadow, draw);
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
