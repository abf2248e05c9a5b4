// Lanterns, pines, doors, blocks, arrows, gates and snow.
#include "tools/picturegen/props.h"

#include "tools/picturegen/scenery.h"

#include <QPainterPath>
#include <cmath>

namespace picturegen {
namespace {

// Each channel moves linearly from `a` (t = 0) to `b` (t = 1) and is cut, not rounded, to a whole
// number: a channel of 201 mixed half way to black gives 100. Keep t within 0 to 1 so channels
// stay in range. The result is always opaque.
QColor mixed(unsigned a, unsigned b, qreal t)
{
    const QColor x = rgb(a), y = rgb(b);
    return QColor(int(x.red() + (y.red() - x.red()) * t), int(x.green() + (y.green() - x.green()) * t),
                  int(x.blue() + (y.blue() - x.blue()) * t));
}

// Works in pixels, so callers convert through box() and len() first.
QPainterPath roundedBox(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

// The glow goes down first so that the body covers its bright centre. The caps overlap the body
// slightly and reach about 1.15·u above and below the centre, a little past the 2·u body.
void paperLantern(Canvas& c, QPointF centre, qreal u, unsigned color)
{
    glow(c, centre, 3.2 * u, color, 0.42);
    QPainter& p = c.painter();
    const QRectF body = c.box(centre.x() - 0.85 * u, centre.y() - u, 1.7 * u, 2 * u);
    p.fillPath(roundedBox(body, c.len(0.75 * u)), vertical(body, {mixed(0xFFFFFF, color, 0.5), rgb(color)}));
    for (int rib = -1; rib <= 1; rib += 2)
        p.fillRect(c.box(centre.x() + rib * 0.4 * u - 0.05 * u, centre.y() - 0.9 * u, 0.1 * u, 1.8 * u),
                   rgb(color, 0.5));
    p.fillRect(c.box(centre.x() - 0.45 * u, centre.y() - 1.15 * u, 0.9 * u, 0.28 * u), rgb(ink::WOOD_DARK));
    p.fillRect(c.box(centre.x() - 0.45 * u, centre.y() + 0.88 * u, 0.9 * u, 0.28 * u), rgb(ink::WOOD_DARK));
}

// Every part is a fraction of the height, measured up from the foot, and neighbouring parts meet
// or overlap so no gap shows. The glow comes last so that it also tints the stone around the
// window.
void stoneLantern(Canvas& c, QPointF foot, qreal height)
{
    const qreal s = height, x = foot.x(), y = foot.y();
    QPainter& p = c.painter();
    p.fillRect(c.box(x - 0.22 * s, y - 0.12 * s, 0.44 * s, 0.12 * s), rgb(ink::STONE_DARK));
    p.fillRect(c.box(x - 0.07 * s, y - 0.45 * s, 0.14 * s, 0.34 * s), rgb(ink::STONE));
    p.fillRect(c.box(x - 0.2 * s, y - 0.75 * s, 0.4 * s, 0.3 * s), rgb(ink::STONE_DARK));
    p.fillRect(c.box(x - 0.12 * s, y - 0.68 * s, 0.24 * s, 0.17 * s), rgb(ink::WINDOW));
    polygon(c, {{x, y - s}, {x + 0.32 * s, y - 0.75 * s}, {x - 0.32 * s, y - 0.75 * s}}, rgb(ink::STONE));
    glow(c, {x, y - 0.6 * s}, 0.7 * s, ink::WINDOW, 0.3);
}

void pine(Canvas& c, QPointF foot, qreal height, unsigned color)
{
    const qreal s = height, x = foot.x(), y = foot.y();
    c.painter().fillRect(c.box(x - 0.03 * s, y - 0.2 * s, 0.06 * s, 0.2 * s), rgb(ink::WOOD_DARK));
    for (int i = 0; i < 3; ++i) {
        const qreal base = y - 0.16 * s - 0.27 * s * i;
        const qreal half = (0.34 - 0.07 * i) * s;
        polygon(c, {{x, base - 0.36 * s}, {x + half, base}, {x - half, base}},
                mixed(color, 0x2F5A4A, 0.12 * i));
    }
}

// The frame must be at least half as tall as it is wide, since the arch takes a half circle of
// that radius. A 10 by 10.2 frame has an arch 5 high on straight sides of 5.2.
void door(Canvas& c, const Door& d)
{
    const QRectF f = d.frame;
    QPainterPath opening;
    const qreal r = f.width() / 2;
    opening.moveTo(c.at(f.left(), f.bottom()));
    opening.lineTo(c.at(f.left(), f.top() + r));
    // Qt counts angles counter-clockwise, so 180 with a sweep of -180 runs from the left side over
    // the top to the right.
    opening.arcTo(c.box(f.left(), f.top(), f.width(), 2 * r), 180, -180);
    opening.lineTo(c.at(f.right(), f.bottom()));
    opening.closeSubpath();
    QPainter& p = c.painter();
    // The stone surround, a little proud of the opening.
    p.strokePath(opening, QPen(rgb(ink::STONE), c.len(1.4)));
    if (d.open) {
        p.fillPath(opening, vertical(c.box(f.left(), f.top(), f.width(), f.height()),
                                     {rgb(0xFFE3A0), rgb(ink::WINDOW), rgb(0xE89A4A)}));
        // The glow must precede the leaf, or it would wash out the dark panel.
        glow(c, {f.center().x(), f.bottom() - f.height() * 0.3}, f.height() * 0.9, ink::WINDOW, 0.35);
        // The leaf swung inward, seen edge-on as a narrow dark panel.
        p.fillRect(c.box(f.left(), f.top() + r * 0.6, f.width() * 0.22, f.height() - r * 0.6),
                   mixed(d.color, 0x000000, 0.45));
        return;
    }
    p.fillPath(opening, vertical(c.box(f.left(), f.top(), f.width(), f.height()),
                                 {mixed(d.color, 0xFFFFFF, 0.12), mixed(d.color, 0x000000, 0.35)}));
    // Planks and the iron handle.
    for (int k = 1; k < 3; ++k)
        p.fillRect(c.box(f.left() + f.width() * k / 3 - 0.12, f.top() + r * 0.4, 0.24, f.height() - r * 0.4),
                   rgb(0x000000, 0.22));
    // drawEllipse() outlines with the current pen, unlike the fill calls above, so the pen is
    // cleared first.
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(ink::GOLD));
    p.drawEllipse(c.at(f.right() - f.width() * 0.22, f.center().y() + f.height() * 0.1), c.len(0.55),
                  c.len(0.55));
}

// The dark base shows only as a strip at the foot, because the face stops 12% short of it. For a
// block 100 pixels square the face is 100 by 88 and the shine about 44 by 16, near the top left.
void block(Canvas& c, const QRectF& r, unsigned color)
{
    QPainter& p = c.painter();
    const QRectF px = c.box(r.x(), r.y(), r.width(), r.height());
    const qreal radius = px.width() * 0.22;
    p.fillPath(roundedBox(px, radius), mixed(color, 0x000000, 0.35));
    const QRectF face = px.adjusted(0, 0, 0, -px.height() * 0.12);
    p.fillPath(roundedBox(face, radius), vertical(face, {mixed(color, 0xFFFFFF, 0.3), rgb(color)}));
    const QRectF shine =
        face.adjusted(face.width() * 0.16, face.height() * 0.1, -face.width() * 0.4, -face.height() * 0.72);
    p.fillPath(roundedBox(shine, shine.height() / 2), rgb(0xFFFFFF, 0.35));
}

// The glow takes units and must come before the painter is moved. The chevron is then built in
// pixels around the origin; with y pointing down, a positive angle turns clockwise, so 90 points
// down and -90 up. save() and restore() keep the transform from later drawing.
void arrow(Canvas& c, QPointF centre, qreal size, qreal angle, unsigned color, qreal alpha)
{
    glow(c, centre, size * 1.6, color, alpha * 0.35);
    QPainter& p = c.painter();
    p.save();
    p.translate(c.at(centre.x(), centre.y()));
    p.rotate(angle);
    QPainterPath chevron(QPointF(c.len(-0.5 * size), c.len(-0.6 * size)));
    chevron.lineTo(c.len(0.3 * size), 0);
    chevron.lineTo(c.len(-0.5 * size), c.len(0.6 * size));
    p.strokePath(chevron,
                 QPen(rgb(color, alpha), c.len(0.32 * size), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
}

// `width` runs between the post centres, and the upper beam sits above `top`. With top 38 and
// width 44 the posts stand at 22 either side of the centre, the upper beam spans about 33.6 to 38
// and the lower one 41.6 to 43.9. paintWinterGate() places its snow and icicles by fixed numbers,
// so changing these proportions means moving those too.
void gate(Canvas& c, const Gate& g)
{
    QPainter& p = c.painter();
    const qreal post = g.width * 0.07;
    for (int side = -1; side <= 1; side += 2) {
        const qreal x = g.centre + side * g.width / 2;
        p.fillRect(c.box(x - post / 2, g.top, post, g.foot - g.top), rgb(g.posts));
        p.fillRect(c.box(x - post * 0.8, g.foot - post * 0.7, post * 1.6, post * 0.7), rgb(ink::STONE_DARK));
    }
    const qreal beam = g.width * 0.09;
    polygon(c,
            {{g.centre - g.width * 0.72, g.top - beam * 1.1},
             {g.centre + g.width * 0.72, g.top - beam * 1.1},
             {g.centre + g.width * 0.64, g.top},
             {g.centre - g.width * 0.64, g.top}},
            rgb(g.beam));
    p.fillRect(c.box(g.centre - g.width * 0.6, g.top + beam * 0.9, g.width * 1.2, beam * 0.6), rgb(g.posts));
}

void snowCap(Canvas& c, const QRectF& r, qreal depth)
{
    QPainterPath cap(c.at(r.left() - depth * 0.3, r.top() + depth * 0.2));
    cap.cubicTo(c.at(r.left(), r.top() - depth), c.at(r.right(), r.top() - depth),
                c.at(r.right() + depth * 0.3, r.top() + depth * 0.2));
    cap.closeSubpath();
    c.painter().fillPath(cap, rgb(ink::SNOW));
}

} // namespace picturegen
