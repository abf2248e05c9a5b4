// Offscreen layers composited at an opacity or blurred.
#include "ui/kit/layer.h"

#include "ui/kit/blur.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

qreal deviceScale(const QPainter& painter)
{
    // The painter's transform already holds the device's pixel ratio.
    const QTransform t = painter.combinedTransform();
    const qreal s = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    // A swell of a few per cent (a board's pop, a lifted piece) keeps the pictures of the step below: drawing
    // them a twentieth larger cannot be told apart, while a step up draws every cached layer again, the
    // board's frame and its shadow included, twice for one short swell.
    constexpr qreal SWELL = 0.05;
    return std::max(0.25, std::ceil(s / (1 + SWELL) * 4) / 4);
}

void paintLayer(QPainter& painter, const QRectF& bounds, qreal opacity,
                const std::function<void(QPainter&)>& draw, qreal blurRadius)
{
    if (bounds.isEmpty() || opacity <= 0)
        return;
    const qreal scale = deviceScale(painter);
    const qreal margin = blurMargin(blurRadius * scale) / scale;
    const QRectF area = bounds.adjusted(-margin, -margin, margin, margin);
    QImage layer(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        draw(p);
    }
    blurImage(layer, blurRadius * scale);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area.topLeft(), QSizeF(layer.width() / scale, layer.height() / scale)), layer);
    painter.restore();
}

} // namespace kit
