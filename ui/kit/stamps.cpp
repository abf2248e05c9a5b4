// Kept pictures of small drawings.
#include "ui/kit/stamps.h"

#include "ui/kit/images.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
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
    const QTransform device = painter.deviceTransform();
    const QPointF at = device.map(centre);
    const QRect target(QPoint(int(std::round(at.x() - picture.width() / 2.0)),
                              int(std::round(at.y() - picture.height() / 2.0))),
                       picture.size());
    // Under a clip of several rectangles a picture is filled line by line like any shape, so it is laid
    // one rectangle of the repainted part at a time.
    QRegion part(target);
    if (const QPaintEngine* engine = painter.paintEngine(); engine && !engine->systemClip().isEmpty())
        part &= engine->systemClip();
    // Device pixels are taken back through the painter's own transform, which also holds the widget's place
    // in its window; with the transform reset, that place would be added a second time.
    const QTransform back = device.inverted();
    const auto logical = [&back](const QRect& r) { return back.mapRect(QRectF(r)); };
    for (const QRect& rect : part) {
        if (part.rectCount() > 1) {
            painter.save();
            painter.setClipRect(logical(rect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        painter.drawImage(logical(target), picture, QRectF(picture.rect()));
        if (part.rectCount() > 1)
            painter.restore();
    }
}

} // namespace kit
