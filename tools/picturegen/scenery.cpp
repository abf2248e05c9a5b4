// Sky, stars, moon, hills, ground, mist and glows.
#include "tools/picturegen/scenery.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace picturegen {
namespace {

// Three colours land at 0, 0.5 and 1. A single colour is put at 0, which avoids dividing by zero.
QGradientStops evenStops(std::initializer_list<QColor> colors)
{
    QGradientStops stops;
    const int n = int(colors.size());
    int i = 0;
    for (const QColor& color : colors)
        stops.append({n == 1 ? 0.0 : qreal(i++) / (n - 1), color});
    return stops;
}

} // namespace

// The gradient is tied to `r`, not to the shape filled with it; beyond the rectangle the end
// colours simply continue.
QBrush vertical(const QRectF& r, std::initializer_list<QColor> colors)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setStops(evenStops(colors));
    return g;
}

// Points are in units, but a gradient brush must already be in pixels. fillPath() ignores the pen,
// so no outline appears.
void polygon(Canvas& c, std::initializer_list<QPointF> points, const QBrush& brush)
{
    QPainterPath path;
    for (const QPointF& pt : points) {
        if (path.elementCount() == 0)
            path.moveTo(c.at(pt.x(), pt.y()));
        else
            path.lineTo(c.at(pt.x(), pt.y()));
    }
    path.closeSubpath();
    c.painter().fillPath(path, brush);
}

// Opacity falls to 45% of `alpha` at 0.4 of the radius, then fades slowly to the rim. The painter
// is left with no pen and this gradient as its brush, so callers must set their own brush
// afterwards.
void glow(Canvas& c, QPointF centre, qreal radius, unsigned color, qreal alpha)
{
    const QPointF at = c.at(centre.x(), centre.y());
    QRadialGradient g(at, c.len(radius));
    g.setColorAt(0, rgb(color, alpha));
    g.setColorAt(0.4, rgb(color, alpha * 0.45));
    g.setColorAt(1, rgb(color, 0));
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, c.len(radius), c.len(radius));
}

// The middle colour falls at half of `horizon`; nothing below that line is painted.
void sky(Canvas& c, qreal horizon, unsigned dusk)
{
    const QRectF r = c.box(0, 0, UNITS_WIDE, horizon);
    c.painter().fillRect(r, vertical(r, {rgb(ink::SKY_TOP), rgb(ink::SKY_MIDDLE), rgb(dusk)}));
}

void stars(Canvas& c, int count, qreal below)
{
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at = c.at(c.uniform(0, UNITS_WIDE), c.uniform(0, below));
        const qreal size = c.len(c.uniform(0.18, 0.42));
        p.setBrush(rgb(0xFFFFFF, c.uniform(0.35, 0.85)));
        p.drawEllipse(at, size, size);
    }
}

// The highlight sits up and to the left of the centre. For radius 12 it is 3.6 units off each way,
// and its gradient reaches 15.6, so the far lower right rim has the plain end colour.
void moon(Canvas& c, QPointF centre, qreal radius)
{
    glow(c, centre, radius * 3.2, ink::MOON, 0.16);
    QRadialGradient face(c.at(centre.x() - radius * 0.3, centre.y() - radius * 0.3), c.len(radius * 1.3));
    face.setColorAt(0, rgb(ink::MOON));
    face.setColorAt(1, rgb(0xE8D49C));
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(c.at(centre.x(), centre.y()), c.len(radius), c.len(radius));
}

// The wave weights add up to 1, so the skyline stays within `swell` of `crest`: 56 and 6 keep it
// between 50 and 62. That is why the gradient can start at crest - swell.
void hills(Canvas& c, qreal crest, qreal swell, unsigned top, unsigned foot)
{
    // Three slow waves of random phase make a skyline that never repeats in one picture.
    const qreal phase[3] = {c.uniform(0, 6.3), c.uniform(0, 6.3), c.uniform(0, 6.3)};
    QPainterPath path(c.at(0, UNITS_HIGH));
    for (int x = 0; x <= int(UNITS_WIDE); x += 2) {
        const qreal t = x / UNITS_WIDE * 2 * std::numbers::pi;
        const qreal y =
            crest + swell * (0.55 * std::sin(t * 1.3 + phase[0]) + 0.3 * std::sin(t * 2.7 + phase[1]) +
                             0.15 * std::sin(t * 5.9 + phase[2]));
        path.lineTo(c.at(x, y));
    }
    path.lineTo(c.at(UNITS_WIDE, UNITS_HIGH));
    path.closeSubpath();
    const QRectF r = c.box(0, crest - swell, UNITS_WIDE, UNITS_HIGH - crest + swell);
    c.painter().fillPath(path, vertical(r, {rgb(top), rgb(foot)}));
}

// Opaque, so it hides whatever was painted below `top`; call it after the hills and before
// anything standing on the ground.
void ground(Canvas& c, qreal top, unsigned far, unsigned near)
{
    const QRectF r = c.box(0, top, UNITS_WIDE, UNITS_HIGH - top);
    c.painter().fillRect(r, vertical(r, {rgb(far), rgb(near)}));
}

// Both edges have zero opacity, so the band shows no hard border; `alpha` is reached only at `y`.
void mist(Canvas& c, qreal y, qreal height, qreal alpha)
{
    const QRectF r = c.box(0, y - height / 2, UNITS_WIDE, height);
    c.painter().fillRect(r, vertical(r, {rgb(0xFFFFFF, 0), rgb(0xC8D2FF, alpha), rgb(0xFFFFFF, 0)}));
}

// Sizes vary from 0.5 to 1.2 times `radius`, so 0.45 gives dots of 0.225 to 0.54 units. glow()
// must come first: it clears the pen, and its brush has to be replaced before the dot is drawn.
void specks(Canvas& c, int count, qreal radius, unsigned color, qreal alpha, qreal top, qreal bottom)
{
    for (int i = 0; i < count; ++i) {
        const QPointF at(c.uniform(0, UNITS_WIDE), c.uniform(top, bottom));
        const qreal r = radius * c.uniform(0.5, 1.2);
        glow(c, at, r * 2.6, color, alpha * 0.5);
        QPainter& p = c.painter();
        p.setBrush(rgb(color, alpha));
        p.drawEllipse(c.at(at.x(), at.y()), c.len(r), c.len(r));
    }
}

} // namespace picturegen
