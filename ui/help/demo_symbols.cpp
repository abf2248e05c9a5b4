// Drawn stand-ins for the symbols the icon font lacks or draws in another shape.
#include "ui/help/demo_symbols.h"

#include "ui/kit/symbols.h"

#include <QTransform>
#include <cmath>
#include <numbers>

namespace help {

namespace {

// A symbol's visible extent is about this share of its font size, as for the icon font's glyphs.
constexpr qreal VISIBLE = 0.83;

// A four-pointed star whose sides curve inward, reaching `radius` from its centre.
QPainterPath fourPointStar(QPointF c, qreal radius)
{
    const qreal k = 0.16 * radius; // how close the curves pass to the centre
    QPainterPath path;
    path.moveTo(c + QPointF(0, -radius));
    path.quadTo(c + QPointF(k, -k), c + QPointF(radius, 0));
    path.quadTo(c + QPointF(k, k), c + QPointF(0, radius));
    path.quadTo(c + QPointF(-k, k), c + QPointF(-radius, 0));
    path.quadTo(c + QPointF(-k, -k), c + QPointF(0, -radius));
    path.closeSubpath();
    return path;
}

// A large sparkle with two smaller ones beside it.
QPainterPath sparkleCluster(QPointF c, qreal extent)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPath(fourPointStar(c + QPointF(-0.14, 0.1) * extent, 0.36 * extent));
    path.addPath(fourPointStar(c + QPointF(0.27, -0.26) * extent, 0.2 * extent));
    path.addPath(fourPointStar(c + QPointF(0.3, 0.3) * extent, 0.12 * extent));
    return path;
}

// A jagged starburst of twelve points.
QPainterPath starburst(QPointF c, qreal extent)
{
    constexpr int POINTS = 12;
    const qreal outer = 0.5 * extent, inner = 0.34 * extent;
    QPainterPath path;
    for (int i = 0; i < 2 * POINTS; ++i) {
        const qreal angle = std::numbers::pi * i / POINTS - std::numbers::pi / 2;
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF p = c + QPointF(std::cos(angle), std::sin(angle)) * r;
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A hammer lying diagonally: the head at the top left across the handle,
// which runs down to the bottom right. Turning it anticlockwise swings the
// head's face down onto what lies below it.
QPainterPath hammer(QPointF c, qreal extent)
{
    const qreal e = extent;
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-0.09 * e, -0.05 * e, 0.18 * e, 0.8 * e), 0.09 * e, 0.09 * e);
    QPainterPath head;
    head.addRoundedRect(QRectF(-0.4 * e, -0.16 * e, 0.8 * e, 0.32 * e), 0.08 * e, 0.08 * e);
    QTransform turn;
    turn.translate(c.x() - 0.17 * e, c.y() - 0.17 * e);
    turn.rotate(-45);
    QPainterPath path = turn.map(handle);
    path.setFillRule(Qt::WindingFill);
    path.addPath(turn.map(head));
    return path.simplified();
}

} // namespace

QPainterPath demoSymbolOutline(std::string_view name, QPointF centre, qreal points)
{
    const qreal extent = VISIBLE * points;
    if (name == "sparkle")
        return fourPointStar(centre, extent / 2);
    if (name == "sparkles")
        return sparkleCluster(centre, extent);
    if (name == "burst.fill")
        return starburst(centre, extent);
    if (name == "hammer.fill")
        return hammer(centre, extent);
    return kit::symbolOutline(name, centre, points);
}

} // namespace help
