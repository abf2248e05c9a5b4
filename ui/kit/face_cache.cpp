// Cached widget faces.
#include "ui/kit/face_cache.h"

#include "ui/kit/image_buffers.h"
#include "ui/kit/images.h"
#include "ui/kit/layer.h"
#include "ui/kit/style_source.h"
#include "ui/kit/text_observed.h"

#include <QCache>
#include <QPainter>
#include <cmath>

namespace kit {
namespace {

bool caching = true;

} // namespace

void FaceCache::setCaching(bool on)
{
    caching = on;
}

bool FaceCache::fitsPixels(const QPainter& painter)
{
    // A widget drawn inside a scaled scene keeps its own coordinates; only the device transform tells.
    const QTransform device = painter.deviceTransform();
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    return painter.worldTransform().type() == QTransform::TxNone && device.type() <= QTransform::TxScale &&
           device.m11() == device.m22() && device.m11() == kit::deviceScale(painter) && whole(device.dx()) &&
           whole(device.dy());
}

namespace {

// A face drawn at another scale of the style or in another language (whose face backs the rounded font's
// glyphs) gives other pixels.
QString fullKey(const QString& key, const QRectF& rect, qreal scale)
{
    const std::string_view language = styleSource().language();
    return QStringLiteral("%1|%2%3%4|%5x%6|%7")
        .arg(key)
        .arg(styleSource().key())
        .arg(styleSource().scale())
        .arg(QLatin1String(language.data(), qsizetype(language.size())))
        .arg(rect.width())
        .arg(rect.height())
        .arg(scale);
}

// So does a face drawn at another fraction of a pixel: a face shared between widgets is taken only at the
// fraction it was drawn at. A widget's own face that moves (a ring following a finger) keeps its picture
// and is laid on whole pixels.
QString sharedKey(const QString& shared, const QRectF& rect, qreal scale)
{
    const QPointF at = rect.topLeft() * scale;
    return fullKey(shared, rect, scale) +
           QStringLiteral("|%1,%2").arg(at.x() - std::floor(at.x())).arg(at.y() - std::floor(at.y()));
}

// The shared faces, the least lately used going first beyond the budget. Home's faces on both sides of its
// switch, with a chapter's grid open, and the Adventure map's come to about 12 MB at ratio 1 (48 MB at
// ratio 2, where home's chapter headers alone take 11 MB): a smaller budget lets the faces drawn ahead for
// one part push out those of another, each drawn again in the frame that shows it.
QCache<QString, QImage>& sharedFaces()
{
    static QCache<QString, QImage> faces;
    faces.setMaxCost(pictureBudget(16 * 1024 * 1024));
    return faces;
}

} // namespace

void FaceCache::paint(QPainter& painter, const QRectF& rect, const QString& key,
                      const std::function<void(QPainter&)>& draw, const QString& shared)
{
    if (!caching) {
        m_image = QImage();
        draw(painter);
        return;
    }
    prepare(rect, kit::deviceScale(painter), key, draw, shared);
    painter.drawImage(rect.topLeft(), m_image);
}

void FaceCache::prepare(const QRectF& rect, qreal scale, const QString& key,
                        const std::function<void(QPainter&)>& draw, const QString& shared)
{
    const QString full = fullKey(key, rect, scale);
    if (full == m_key && !m_image.isNull())
        return;
    const QString sharedFull = shared.isEmpty() ? QString() : sharedKey(shared, rect, scale);
    if (const QImage* kept = sharedFull.isEmpty() ? nullptr : sharedFaces().object(sharedFull)) {
        m_image = *kept;
    } else {
        render(rect, scale, draw);
        if (!sharedFull.isEmpty())
            sharedFaces().insert(sharedFull, new QImage(m_image), int(m_image.sizeInBytes()));
    }
    m_key = full;
}

namespace {

// A face at rest is drawn again when what it shows or its opacity changes.
QString atOpacity(const QString& shows, qreal opacity)
{
    return shows + QChar(0x1f) + QString::number(opacity);
}

std::function<void(QPainter&)> faded(const std::function<void(QPainter&)>& draw, qreal opacity)
{
    return [&draw, opacity](QPainter& p) {
        p.setOpacity(opacity);
        draw(p);
    };
}

// The scale a painter on a device of this pixel ratio draws faces at.
qreal scaleOnDevice(qreal deviceRatio)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(deviceRatio);
    const QPainter p(&device);
    return kit::deviceScale(p);
}

} // namespace

void FaceCache::paintAtRest(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw,
                            const QString& shared)
{
    if (textsObserved() || !fitsPixels(painter)) {
        draw(painter);
        return;
    }
    const qreal opacity = painter.opacity();
    painter.save();
    painter.setOpacity(1);
    const QString key = atOpacity(shared, opacity);
    paint(painter, rect, key, faded(draw, opacity), shared.isEmpty() ? QString() : key);
    painter.restore();
}

void FaceCache::drawAtRestAhead(qreal deviceRatio, qreal opacity, const QRectF& rect,
                                const std::function<void(QPainter&)>& draw, const QString& shared)
{
    if (!caching)
        return;
    const QString key = atOpacity(shared, opacity);
    prepare(rect, scaleOnDevice(deviceRatio), key, faded(draw, opacity), shared.isEmpty() ? QString() : key);
}

void FaceCache::paintChanging(QPainter& painter, const QRectF& rect, const QString& key,
                              const QString& content, const std::function<QRegion(const QString&)>& changed,
                              const std::function<void(QPainter&)>& draw)
{
    if (!caching || m_image.isNull() || fullKey(key, rect, kit::deviceScale(painter)) != m_key) {
        m_content = content;
        return paint(painter, rect, key, draw);
    }
    if (content != m_content) {
        renderPart(rect, changed(m_content), draw);
        m_content = content;
    }
    painter.drawImage(rect.topLeft(), m_image);
}

// Clears the part, on whole device pixels, and draws the face there again: inside the part every pixel
// is the one a drawing of the whole face gives.
void FaceCache::renderPart(const QRectF& rect, const QRegion& part,
                           const std::function<void(QPainter&)>& draw)
{
    const qreal scale = m_image.devicePixelRatio();
    QRegion pixels;
    for (const QRect& r : part)
        pixels +=
            QRectF(QPointF(r.topLeft() - rect.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
    pixels &= m_image.rect();
    if (pixels.isEmpty())
        return;
    // Painted at a ratio of one, the clip lies on the image's own pixels, whatever the scale.
    m_image.setDevicePixelRatio(1);
    QPainter p(&m_image);
    p.setClipRegion(pixels);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(pixels.boundingRect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(-rect.topLeft());
    draw(p);
    p.end();
    m_image.setDevicePixelRatio(scale);
    ++m_partRenders;
}

namespace {

void drawInto(QImage& image, const QRectF& rect, const std::function<void(QPainter&)>& draw)
{
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-rect.topLeft());
    draw(p);
}

QSize pixelSize(const QRectF& rect, qreal scale)
{
    return {int(std::ceil(rect.width() * scale)), int(std::ceil(rect.height() * scale))};
}

} // namespace

void FaceCache::render(const QRectF& rect, qreal scale, const std::function<void(QPainter&)>& draw)
{
    const QSize size = pixelSize(rect, scale);
    // A face drawn again at the same size reuses its image and the painter's buffers that image keeps;
    // a new one keeps only its pixels, so a face drawn once costs no more than them.
    const bool again = m_image.size() == size && m_image.devicePixelRatio() == scale;
    if (!again) {
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(scale);
    }
    drawInto(m_image, rect, draw);
    if (!again)
        m_image = settled(m_image);
    ++m_renders;
}

bool FaceCache::sharedDrawn(qreal deviceRatio, const QRectF& rect, const QString& shared)
{
    return !caching || sharedFaces().contains(sharedKey(shared, rect, scaleOnDevice(deviceRatio)));
}

void FaceCache::drawShared(qreal deviceRatio, const QRectF& rect, const QString& shared,
                           const std::function<void(QPainter&)>& draw)
{
    const qreal scale = scaleOnDevice(deviceRatio);
    const QString key = sharedKey(shared, rect, scale);
    if (!caching || sharedFaces().contains(key))
        return;
    QImage image(pixelSize(rect, scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    drawInto(image, rect, draw);
    image = settled(image);
    sharedFaces().insert(key, new QImage(image), int(image.sizeInBytes()));
}

} // namespace kit
