// The scenes lit by lanterns and fire: the home garden, Lantern Pairs,
// Burning Fuse and Night Market.
#include "tools/picturegen/props.h"
#include "tools/picturegen/scenery.h"
#include "tools/picturegen/scenes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace picturegen {
namespace {

// A string sagging from (x0, y0) to (x1, y0) by `sag`, and the height of the string at x.
struct Garland {
    qreal x0, x1, y0, sag;
    qreal at(qreal x) const
    {
        const qreal t = (x - x0) / (x1 - x0);
        return y0 + 4 * sag * t * (1 - t);
    }
    void draw(Canvas& c) const
    {
        QPainterPath path(c.at(x0, y0));
        path.quadTo(c.at((x0 + x1) / 2, y0 + 2 * sag), c.at(x1, y0));
        c.painter().strokePath(path, QPen(rgb(ink::WOOD_DARK), c.len(0.35)));
    }
};

// A lantern hung from the garland by a cord of `drop` units.
void hangLantern(Canvas& c, const Garland& g, qreal x, qreal drop, qreal u, unsigned color)
{
    const qreal top = g.at(x);
    c.painter().fillRect(c.box(x - 0.12, top, 0.24, drop), rgb(ink::WOOD_DARK));
    paperLantern(c, {x, top + drop + u}, u, color);
}

void stall(Canvas& c, qreal x, qreal width, unsigned stripe)
{
    QPainter& p = c.painter();
    for (const qreal post : {x + 1, x + width - 2})
        p.fillRect(c.box(post, 36, 1, 30), rgb(ink::WOOD));
    glow(c, {x + width / 2, 54}, width * 0.6, ink::WINDOW, 0.3);
    p.fillRect(c.box(x + 2, 46, width - 4, 12), rgb(0x3A2A2A));
    // The awning: stripes of two colours, scalloped along its foot.
    const int stripes = 6;
    const qreal sw = width / stripes;
    for (int i = 0; i < stripes; ++i) {
        const unsigned color = i % 2 ? 0xB8A488 : stripe;
        polygon(c,
                {{x + 1 + i * (sw - 2 / qreal(stripes)), 36},
                 {x + 1 + (i + 1) * (sw - 2 / qreal(stripes)), 36},
                 {x + (i + 1) * sw, 44},
                 {x + i * sw, 44}},
                rgb(color));
        QPainterPath scallop;
        scallop.addEllipse(c.box(x + i * sw, 42.5, sw, 3.4));
        p.fillPath(scallop, rgb(color));
    }
    // The counter with its goods.
    p.fillRect(c.box(x, 58, width, 8), rgb(ink::WOOD));
    p.fillRect(c.box(x, 58, width, 1.2), rgb(0x6A4A34));
    for (int i = 0; i < 5; ++i) {
        const qreal gx = x + 3 + i * (width - 6) / 4.0;
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(ink::BLOCKS[(int(x) + i) % 8]));
        p.drawEllipse(c.at(gx, 56.6), c.len(1.5), c.len(1.5));
    }
}

// A firework far off: a ring of sparks around a faint glow.
void burst(Canvas& c, QPointF at, qreal radius)
{
    glow(c, at, radius * 1.5, ink::LANTERN_AMBER, 0.25);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(ink::WINDOW, 0.7));
    for (int ray = 0; ray < 12; ++ray) {
        const qreal a = ray * std::numbers::pi / 6;
        p.drawEllipse(c.at(at.x() + radius * std::cos(a), at.y() + radius * std::sin(a)), c.len(0.5),
                      c.len(0.5));
    }
}

// The firework the fuse runs into: a red drum with gold bands, seen a little from above.
void fireworkCake(Canvas& c, const QRectF& r)
{
    QPainter& p = c.painter();
    const qreal lid = r.width() * 0.3;
    QLinearGradient side(r.topLeft(), r.topRight());
    side.setStops({{0, rgb(0x7A2218)}, {0.4, rgb(0xD04A32)}, {1, rgb(0x6A1C14)}});
    p.fillRect(r.adjusted(0, lid / 2, 0, 0), side);
    for (const qreal t : {0.3, 0.85})
        p.fillRect(QRectF(r.left(), r.top() + r.height() * t, r.width(), r.height() * 0.07), rgb(ink::GOLD));
    QPainterPath top;
    top.addEllipse(QRectF(r.left(), r.top(), r.width(), lid));
    p.fillPath(top, rgb(0xE86A4A));
    QPainterPath bottom;
    bottom.addEllipse(QRectF(r.left(), r.bottom() - lid / 2, r.width(), lid));
    p.fillPath(bottom, rgb(0x6A1C14));
}

} // namespace

void paintLanternGarden(Canvas& c)
{
    sky(c, 64, 0x9C5E7E);
    stars(c, 60, 40);
    moon(c, {166, 16}, 6);
    hills(c, 54, 5, 0x2B4468, 0x172447);
    QPainter& p = c.painter();
    // The path up to the red gate.
    polygon(c, {{96, 62}, {104, 62}, {128, 100}, {72, 100}},
            vertical(c.box(0, 62, 1, 38), {rgb(0x3A3040), rgb(0x4E4250)}));
    gate(c, {100, 40, 64, 30, 0xB0402E, ink::WOOD_DARK});
    pine(c, {20, 86}, 58, ink::PINE);
    pine(c, {186, 80}, 44, ink::PINE);
    // A pagoda on the right hill, its windows lit.
    for (int tier = 0; tier < 3; ++tier) {
        const qreal y = 64 - tier * 8, half = 8 - tier * 1.6;
        p.fillRect(c.box(152 - half * 0.7, y - 5, half * 1.4, 5), rgb(0x4A2E24));
        p.fillRect(c.box(152 - half * 0.2, y - 4, half * 0.4, 2.5), rgb(ink::WINDOW));
        polygon(c, {{152 - half * 1.3, y - 4.6}, {152, y - 8.6}, {152 + half * 1.3, y - 4.6}}, rgb(0x2A1E2C));
    }
    // The pond and its bridge on the left.
    QPainterPath pond;
    pond.addEllipse(c.box(30, 80, 44, 12));
    p.fillPath(pond, vertical(c.box(30, 80, 44, 12), {rgb(0x1F4B6B), rgb(0x0E2236)}));
    QPainterPath bridge(c.at(32, 85));
    bridge.quadTo(c.at(52, 74), c.at(72, 85));
    p.strokePath(bridge, QPen(rgb(0xB0402E), c.len(1.6), Qt::SolidLine, Qt::RoundCap));
    stoneLantern(c, {84, 80}, 14);
    stoneLantern(c, {116, 80}, 14);
    const Garland string{0, 200, 22, 12};
    string.draw(c);
    for (int k = 1; k <= 9; ++k)
        hangLantern(c, string, k * 20, 1, 2.2, k % 2 ? ink::WINDOW : ink::LANTERN_CORAL);
    specks(c, 24, 0.4, 0xEFFF8A, 0.8, 58, 96);
}

void paintLanternPairs(Canvas& c)
{
    sky(c, 80);
    stars(c, 80, 60);
    hills(c, 72, 4, ink::HILL_FAR, ink::HILL_NEAR);
    for (const qreal x : {10.0, 190.0})
        pine(c, {x, 92}, 50, ink::PINE);
    const Garland string{-10, 210, 30, 8};
    string.draw(c);
    const unsigned colors[] = {ink::LANTERN_RED, ink::BLOCKS[5], ink::LANTERN_AMBER, ink::BLOCKS[4],
                               ink::BLOCKS[2]};
    for (int pair = 0; pair < 5; ++pair) {
        const qreal x = 22 + pair * 39;
        // The pair's two cords join in one knot, so the two belong together.
        for (const qreal dx : {-5.5, 5.5})
            hangLantern(c, string, x + dx, 10 + (pair % 2) * 3, 4, colors[pair]);
    }
    // Their reflections in the still water below.
    QPainter& p = c.painter();
    p.fillRect(c.box(0, 80, UNITS_WIDE, 20), vertical(c.box(0, 80, 1, 20), {rgb(0x1A2448), rgb(0x0C1228)}));
    for (int pair = 0; pair < 5; ++pair)
        for (const qreal dx : {-5.5, 5.5})
            glow(c, {22 + pair * 39 + dx, 88}, 4, colors[pair], 0.3);
}

void paintBurningFuse(Canvas& c)
{
    sky(c, 70, 0x4A2E5A);
    stars(c, 50, 34);
    for (const QPointF at : {QPointF(40, 14), QPointF(150, 10), QPointF(104, 20)})
        burst(c, at, 6);
    hills(c, 62, 3, ink::HILL_FAR, ink::HILL_NEAR);
    ground(c, 66, 0x241E30, 0x0E0C18);
    // The fuse: fresh twisted cord ahead of the spark, burnt to ash behind it.
    QPainterPath fuse(c.at(-2, 60));
    fuse.cubicTo(c.at(30, 40), c.at(60, 68), c.at(96, 52));
    fuse.cubicTo(c.at(118, 42), c.at(134, 44), c.at(150, 42));
    QPainter& p = c.painter();
    p.save();
    p.setClipRect(c.box(96, 0, UNITS_WIDE, UNITS_HIGH));
    p.strokePath(fuse, QPen(rgb(0x9A7A52), c.len(2), Qt::SolidLine, Qt::RoundCap));
    p.strokePath(fuse, QPen(rgb(0x5A4430), c.len(2), Qt::DashLine, Qt::FlatCap));
    p.restore();
    p.save();
    p.setClipRect(c.box(0, 0, 96, UNITS_HIGH));
    p.strokePath(fuse, QPen(rgb(0x2E2A2E), c.len(1.2), Qt::SolidLine, Qt::RoundCap));
    p.restore();
    for (const QPointF ember : {QPointF(84, 56), QPointF(70, 60), QPointF(88, 54.6)})
        glow(c, ember, 1.6, ink::LANTERN_CORAL, 0.7);
    fireworkCake(c, c.box(146, 40, 22, 26));
    // Smoke curling up from the spark, then the spark itself.
    for (int i = 0; i < 4; ++i)
        glow(c, {93.0 - i * 3, 44.0 - i * 6}, 4 + i * 1.5, 0x9A9AB0, 0.16);
    glow(c, {96, 52}, 14, ink::WINDOW, 0.5);
    for (int ray = 0; ray < 14; ++ray) {
        const qreal a = ray * std::numbers::pi / 7 + c.uniform(0, 0.2), r = c.uniform(4, 7);
        QPainterPath line(c.at(96 + 1.5 * std::cos(a), 52 + 1.5 * std::sin(a)));
        line.lineTo(c.at(96 + r * std::cos(a), 52 + r * std::sin(a)));
        p.strokePath(line, QPen(rgb(0xFFE08A, 0.9), c.len(0.35), Qt::SolidLine, Qt::RoundCap));
    }
    glow(c, {96, 52}, 3, 0xFFFFFF, 0.95);
}

void paintNightMarket(Canvas& c)
{
    sky(c, 60);
    stars(c, 60, 24);
    QPainter& p = c.painter();
    // Roofs of the town behind the stalls.
    for (int i = 0; i < 9; ++i) {
        const qreal x = i * 24 - 4, top = 26 + (i % 3) * 4;
        p.fillRect(c.box(x, top, 20, 40), rgb(0x1C2240));
        polygon(c, {{x - 2, top}, {x + 10, top - 6}, {x + 22, top}}, rgb(0x161A34));
        p.fillRect(c.box(x + 8, top + 6, 3, 3), rgb(ink::WINDOW, 0.6));
    }
    ground(c, 66, 0x2A2436, 0x120F1C);
    const unsigned stripes[] = {0xB8402E, 0x1E8A7A, 0xC88A1E, 0x6A4AB0};
    for (int i = 0; i < 4; ++i)
        stall(c, 6 + i * 48, 42, stripes[i]);
    for (int row = 0; row < 2; ++row) {
        const Garland string{-5, 205, 10.0 + row * 8, 6};
        string.draw(c);
        for (int k = 0; k < 10; ++k)
            hangLantern(c, string, 6 + k * 20 + row * 10, 0.6, 1.8, row ? ink::LANTERN_CORAL : ink::WINDOW);
    }
}

} // namespace picturegen
