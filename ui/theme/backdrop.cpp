// The backdrop layers of each look and the screen background widget.
#include "ui/theme/backdrop.h"

#include "session/look.h"
#include "ui/kit/blur.h"
#include "ui/kit/gradient.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/images.h"
#include "ui/kit/layer.h"
#include "ui/kit/paint_bands.h"
#include "ui/theme/painted_pictures.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QCache>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace theme {
namespace {

using kit::withAlpha;

// The aurora's glow is blurred at a quarter of the size: at a radius of 90 the
// lost detail cannot be seen, and it is 16 times less work.
constexpr qreal AURORA_DOWNSCALE = 4;
constexpr qreal AURORA_BLUR = 90;

// Room for the window's backdrop in two or three sizes (a full window is a few megabytes): screens of
// one window share theirs, and a resize or a smaller box of its own leaves an older one to drop.
constexpr int BACKDROPS_KILOBYTES = 8 * 1024;

void fillPaletteGradient(QPainter& p, const QRectF& rect)
{
    const auto stops = backdropPalette();
    p.fillRect(rect, kit::verticalGradient(rect, {fromRgb(stops[0]), fromRgb(stops[1]), fromRgb(stops[2])}));
}

QImage auroraGlow(QSizeF size)
{
    const qreal w = size.width() / AURORA_DOWNSCALE, h = size.height() / AURORA_DOWNSCALE;
    QImage circles(std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h))),
                   QImage::Format_ARGB32_Premultiplied);
    circles.fill(Qt::transparent);
    QPainter p(&circles);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    struct Circle {
        unsigned rgb;
        qreal opacity, frame, dx, dy;
    };
    const Circle table[] = {{0x6A4DFF, 0.34, 0.9, -0.35, -0.32},
                            {0x14C8E0, 0.22, 0.8, 0.42, -0.05},
                            {0xFF4F9A, 0.22, 0.85, -0.1, 0.42}};
    for (const Circle& c : table) {
        // The frame fixes the width only; the circle is inscribed in frame × H.
        const qreal d = std::min(c.frame * w, h);
        const QPointF centre(w / 2 + c.dx * w, h / 2 + c.dy * h);
        p.setBrush(fromRgb(c.rgb, c.opacity));
        p.drawEllipse(centre, d / 2, d / 2);
    }
    p.end();
    return kit::blurredLayer(circles, AURORA_BLUR / AURORA_DOWNSCALE);
}

struct BackdropKey {
    static QString of(const QSizeF& size, int extra = 0)
    {
        return QStringLiteral("%1|%2x%3|%4")
            .arg(int(currentLook()))
            .arg(size.width())
            .arg(size.height())
            .arg(extra);
    }
};

} // namespace

bool paintWoodGrain(QPainter& painter, const QRectF& rect, const QString& name)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const auto wood = woodTile(QStringLiteral("wood_") + name, dpr);
    if (!wood)
        return false;
    const QSizeF tile = wood->deviceIndependentSize();
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    for (qreal y = rect.top(); y < rect.bottom(); y += tile.height())
        for (qreal x = rect.left(); x < rect.right(); x += tile.width())
            painter.drawImage(QPointF(x, y), *wood);
    painter.restore();
    return true;
}

void paintWoodOver(QPainter& painter, const QPainterPath& shape, const QString& name, qreal opacity)
{
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * opacity);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    paintWoodGrain(painter, shape.boundingRect(), name);
    painter.restore();
}

void paintBubbleSky(QPainter& painter, const QRectF& rect)
{
    fillPaletteGradient(painter, rect);
    const auto sky = pictureOrPainted(QStringLiteral("bubble_bg"), QStringLiteral("jpg"));
    if (!sky)
        return;
    kit::drawAspectFill(painter, *sky, rect);
    painter.fillRect(rect, kit::verticalGradient(rect, {fromRgb(0x14589E, 0.84), fromRgb(0x1B6BC0, 0.78),
                                                        fromRgb(0x1D78C8, 0.55)}));
}

void paintModernAurora(QPainter& painter, const QRectF& rect)
{
    fillPaletteGradient(painter, rect);
    const QImage glow = auroraGlow(rect.size());
    const qreal margin = kit::blurMargin(AURORA_BLUR / AURORA_DOWNSCALE) * AURORA_DOWNSCALE;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect.left() - margin, rect.top() - margin, glow.width() * AURORA_DOWNSCALE,
                             glow.height() * AURORA_DOWNSCALE),
                      glow);
    painter.restore();
}

void paintLookBackdrop(QPainter& painter, const QRectF& rect)
{
    fillPaletteGradient(painter, rect);
    switch (currentLook()) {
    case Look::children:
        paintBubbleSky(painter, rect);
        break;
    case Look::young:
        paintModernAurora(painter, rect);
        break;
    case Look::seniors:
        paintWoodGrain(painter, rect, QStringLiteral("bg"));
        painter.fillRect(rect,
                         kit::verticalGradient(rect, {withAlpha(Qt::black, 0.42), withAlpha(Qt::black, 0.28),
                                                      withAlpha(Qt::black, 0.5)}));
        break;
    }
}

namespace {

// The look's backdrop for a box of `size` on a device of `scale` pixels to one, with `veil` laid over it,
// from the cache or drawn and filed there. A veiled backdrop is the plain one with the veil blended in
// once, so a frame copies one picture rather than blending the veil over the whole box again.
QImage keptBackdrop(QSizeF size, qreal scale, const QColor& veil)
{
    static QCache<QString, QImage> cache(BACKDROPS_KILOBYTES);
    const bool veiled = veil.alpha() > 0;
    const QString key = BackdropKey::of(size) + QStringLiteral("|s%1").arg(scale) +
                        (veiled ? QStringLiteral("|v%1").arg(veil.rgba(), 8, 16) : QString());
    if (const QImage* kept = cache.object(key))
        return *kept;
    QImage img;
    if (veiled) {
        img = keptBackdrop(size, scale, Qt::transparent).copy();
        img.setDevicePixelRatio(scale);
        QPainter p(&img);
        p.fillRect(QRectF(QPointF(0, 0), size), veil);
    } else {
        img = QImage((size * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        img.setDevicePixelRatio(scale);
        QPainter p(&img);
        paintLookBackdrop(p, QRectF(QPointF(0, 0), size));
    }
    img = kit::settled(img);
    // A window larger than the room still keeps its own backdrop, and only that one.
    const int cost = std::max<int>(1, int(img.sizeInBytes() / 1024));
    cache.setMaxCost(std::max(kit::pictureBudget(BACKDROPS_KILOBYTES), cost));
    cache.insert(key, new QImage(img), cost);
    return img;
}

} // namespace

void paintLookBackdropCached(QPainter& painter, const QRectF& rect, const QColor& veil)
{
    // Kept on the device's pixels: a picture of the logical size would be drawn again, pixel by pixel,
    // on every frame of a denser screen, and show coarser.
    painter.drawImage(rect.topLeft(), keptBackdrop(rect.size(), kit::deviceScale(painter), veil));
}

// ---- ArtBackdrop ------------------------------------------------------------

namespace {

constexpr int BLURRED_PICTURES_KILOBYTES = 16 * 1024;

// The picture filling `size`, blurred. Screens opened one after another show the same picture at the
// same size, so the costly blur is shared through a small cache bounded by bytes.
QImage blurredPicture(const QImage& image, QSize size, qreal blur)
{
    static QCache<QString, QImage> pictures(BLURRED_PICTURES_KILOBYTES);
    const QString key =
        QStringLiteral("%1|%2x%3|%4").arg(image.cacheKey()).arg(size.width()).arg(size.height()).arg(blur);
    if (const QImage* kept = pictures.object(key))
        return *kept;
    QImage layer(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    kit::drawAspectFill(p, image, QRectF(layer.rect()));
    p.end();
    kit::blurImage(layer, blur);
    layer = kit::settled(layer);
    pictures.insert(key, new QImage(layer), std::max<int>(1, int(layer.sizeInBytes() / 1024)));
    return layer;
}

} // namespace

ArtBackdrop::ArtBackdrop(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ArtBackdrop::~ArtBackdrop()
{
    releaseUnusedScreenArt();
}

void ArtBackdrop::setImage(std::optional<QImage> image)
{
    m_image = std::move(image);
    m_imageName.clear();
    m_blurredFor = {};
    update();
}

void ArtBackdrop::setImageName(const QString& name)
{
    m_image.reset();
    m_imageName = name;
    m_blurredFor = {};
    update();
}

const std::optional<QImage>& ArtBackdrop::image()
{
    if (!m_imageName.isEmpty()) {
        m_image = backgroundImage(m_imageName);
        m_imageName.clear();
    }
    return m_image;
}

void ArtBackdrop::setBlur(qreal blur)
{
    m_blur = blur;
    m_blurredFor = {};
    update();
}

void ArtBackdrop::setDim(qreal dim)
{
    m_dim = dim;
    update();
}

void ArtBackdrop::setPictureShown(bool shown)
{
    m_pictureShown = shown;
    update();
}

void ArtBackdrop::setTextVeil(bool veil)
{
    m_textVeil = veil;
    update();
}

void ArtBackdrop::paintBackdrop(QPainter& painter, const QRectF& rect)
{
    paintLookBackdropCached(painter, rect, m_textVeil ? textBackdropVeil() : QColor(Qt::transparent));
    if (!m_pictureShown || !image())
        return;
    const QSize size = rect.size().toSize();
    if (m_blurredFor != size) {
        m_blurred = blurredPicture(*m_image, size, m_blur);
        m_blurredFor = size;
    }
    painter.drawImage(rect.topLeft(), m_blurred);
    painter.fillRect(rect, kit::verticalGradient(rect, {fromRgb(0x1A2260, 0.7 * m_dim),
                                                        fromRgb(0x0C1030, std::min(1.0, m_dim + 0.15))}));
}

void ArtBackdrop::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    kit::paintByRect(painter, event->region(), [&] { paintBackdrop(painter, QRectF(rect())); });
}

} // namespace theme
