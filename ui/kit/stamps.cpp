// Kept pictures of small drawings.
#include "ui/kit/stamps.h"

#include "ui/kit/images.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

QImage Stamps::picture(const QString& key, qreal scale, const std::function<QSizeF()>& size,
                       const std::function<void(QPainter&)>& draw)
{
    const QString full = key + QStringLiteral("|%1").arg(scale);
    if (const QImage* kept = m_pictures.object(full))
        return *kept;
    const QSizeF box = size();
    QImage image(QSize(int(std::ceil(box.width() * scale)), int(std::ceil(box.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    p.end();
    image = settled(image);
    image.setDevicePixelRatio(scale);
    m_pictures.insert(full, new QImage(image), std::max<int>(1, int(image.sizeInBytes() / 1024)));
    ++m_renders;
    return image;
}

void Stamps::layCentred(QPainter& painter, const QImage& picture, QPointF centre)
{
    const QPointF at = painter.deviceTransform().map(centre);
    const QPointF corner(std::round(at.x() - picture.width() / 2.0),
                         std::round(at.y() - picture.height() / 2.0));
    // With the painter's own transform gone, a point is the device's ratio of pixels.
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.resetTransform();
    painter.drawImage(QRectF(corner / ratio, QSizeF(picture.size()) / ratio), picture,
                      QRectF(picture.rect()));
    painter.restore();
}

} // namespace kit
