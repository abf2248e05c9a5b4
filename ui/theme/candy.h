// The look's glossy body for controls: jelly for children, glass for young,
// carved wood for seniors. Almost every button, pill and panel is drawn on it.
// The body goes behind the control's content; stroke and gloss go over it.
#pragma once

#include "ui/kit/shadow.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;

namespace theme {

struct Candy {
    QColor color;
    qreal radius = 16;   // corner radius asked for; each look scales it
    bool circle = false; // a circle inscribed in the rectangle; ignores radius

    // The fill colour after the look's darkening for contrast.
    QColor fillColor() const;
    qreal cornerRadius() const;
    QPainterPath bodyShape(const QRectF& rect) const;
    std::vector<kit::Shadow> shadows() const;

    // Shadows, body, then `content` (drawn in the same coordinates), then the
    // outer stroke and the inner detail.
    void paint(QPainter& painter, const QRectF& rect,
               const std::function<void(QPainter&)>& content = {}) const;
};

} // namespace theme
