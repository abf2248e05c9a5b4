// The scenes laid out on the ground: Arrow Lanes, Block Fountain and Garden Mix.
#include "tools/picturegen/props.h"
#include "tools/picturegen/scenery.h"
#include "tools/picturegen/scenes.h"

#include <QPainterPath>
#include <cmath>

namespace picturegen {
namespace {

// A point on the parabola from `from` to `to` that rises `lift` above the start at t.
QPointF onArc(QPointF from, QPointF to, qreal lift, qreal t)
{
    const qreal x = from.x() + (to.x() - from.x()) * t;
    const qreal y = from.y() + (to.y() - from.y()) * t - 4 * lift * t * (1 - t);
    return {x, y};
}

void waterArc(Canvas& c, QPointF from, QPointF to, qreal lift)
{
    QPainterPath path(c.at(from.x(), from.y()));
    for (int i = 1; i <= 24; ++i) {
        const QPointF pt = onArc(from, to, lift, i / 24.0);
        path.lineTo(c.at(pt.x(), pt.y()));
    }
    c.painter().strokePath(path, QPen(rgb(0x8EC8F0, 0.35), c.len(2.2), Qt::SolidLine, Qt::RoundCap));
    c.painter().strokePath(path, QPen(rgb(0xD8F0FF, 0.45), c.len(0.6), Qt::SolidLine, Qt::RoundCap));
}

void bush(Canvas& c, QPointF at, qreal size, unsigned color)
{
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(rgb(color).lighter(100 + i * 8));
        p.drawEllipse(c.at(at.x() + (i - 1) * size * 0.5, at.y() - size * (i == 1 ? 0.35 : 0.1)),
                      c.len(size * 0.6), c.len(size * 0.5));
    }
}

void flowers(Canvas& c, const QRectF& bed, int count)
{
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(c.uniform(bed.left(), bed.right()), c.uniform(bed.top(), bed.bottom()));
        p.setBrush(rgb(ink::BLOCKS[c.pick(8)]).lighter(115));
        p.drawEllipse(c.at(at.x(), at.y()), c.len(0.8), c.len(0.8));
    }
}

} // namespace

void paintArrowLanes(Canvas& c)
{
    // Seen from above: a courtyard of lanes between kerbs, grass at both edges.
    QPainter& p = c.painter();
    p.fillRect(c.whole(), rgb(0x142A2A));
    const int lanes = 5;
    const qreal top = 17, laneH = 13.2;
    for (int i = 0; i < lanes; ++i) {
        const qreal y = top + i * laneH;
        p.fillRect(c.box(0, y, UNITS_WIDE, laneH), rgb(i % 2 ? 0x1E2746 : 0x232C4E));
        p.fillRect(c.box(0, y - 0.5, UNITS_WIDE, 1), rgb(ink::STONE));
        const bool right = i % 2 == 0;
        const unsigned color = right ? ink::LANTERN_AMBER : 0x4FD1C0;
        for (int k = 0; k < 9; ++k)
            arrow(c, {8 + k * 23.0 + (right ? 0 : 11), y + laneH / 2}, 4.2, right ? 0 : 180, color, 0.85);
    }
    p.fillRect(c.box(0, top + lanes * laneH - 0.5, UNITS_WIDE, 1), rgb(ink::STONE));
    // A few blocks travelling down their lanes.
    block(c, QRectF(54, top + 2 * laneH + 2.6, 8, 8), ink::BLOCKS[0]);
    block(c, QRectF(132, top + 1 * laneH + 2.6, 8, 8), ink::BLOCKS[3]);
    block(c, QRectF(96, top + 3 * laneH + 2.6, 8, 8), ink::BLOCKS[2]);
    // Lanterns along both edges, seen from above as rings of light.
    for (int k = 0; k < 7; ++k) {
        for (const qreal y : {8.0, 92.0}) {
            glow(c, {14 + k * 29.0, y}, 7, ink::WINDOW, 0.35);
            p.setBrush(rgb(ink::WINDOW));
            p.drawEllipse(c.at(14 + k * 29.0, y), c.len(1.3), c.len(1.3));
        }
    }
}

void paintBlockFountain(Canvas& c)
{
    sky(c, 60);
    stars(c, 60, 36);
    moon(c, {30, 14}, 5);
    hills(c, 56, 4, ink::HILL_FAR, ink::HILL_NEAR);
    for (const qreal x : {16.0, 184.0})
        pine(c, {x, 80}, 44, ink::PINE);
    ground(c, 70, 0x1C2A3A, 0x0E1422);
    QPainter& p = c.painter();
    // The basin and the column the blocks leap from.
    const QRectF basin = c.box(64, 60, 72, 14);
    QPainterPath bowl;
    bowl.addEllipse(basin);
    p.fillPath(bowl, rgb(ink::STONE));
    QPainterPath water;
    water.addEllipse(c.box(68, 61, 64, 8));
    p.fillPath(water, vertical(c.box(68, 61, 64, 8), {rgb(0x3A78A8), rgb(0x1C3E62)}));
    p.fillRect(c.box(97, 46, 6, 18), rgb(ink::STONE_DARK));
    p.fillRect(c.box(94, 44, 12, 2.5), rgb(ink::STONE));
    const QPointF spout(100, 43);
    const QPointF leftFoot(74, 63), rightFoot(126, 63);
    waterArc(c, spout, leftFoot, 9);
    waterArc(c, spout, rightFoot, 9);
    // Blocks riding the two arcs and springing up over the spout.
    for (int i = 0; i < 4; ++i) {
        const QPointF left = onArc(spout, leftFoot, 9, 0.2 + i * 0.22);
        const QPointF right = onArc(spout, rightFoot, 9, 0.3 + i * 0.2);
        block(c, QRectF(left.x() - 2.8, left.y() - 2.8, 5.6, 5.6), ink::BLOCKS[i]);
        block(c, QRectF(right.x() - 2.8, right.y() - 2.8, 5.6, 5.6), ink::BLOCKS[i + 4]);
    }
    block(c, QRectF(97.2, 33, 5.6, 5.6), ink::BLOCKS[1]);
    block(c, QRectF(97.8, 25, 4.4, 4.4), ink::BLOCKS[5]);
    glow(c, {100, 44}, 10, 0xBFE6FF, 0.25);
    stoneLantern(c, {50, 74}, 16);
    stoneLantern(c, {150, 74}, 16);
}

void paintGardenMix(Canvas& c)
{
    sky(c, 46);
    stars(c, 50, 30);
    moon(c, {178, 12}, 5);
    hills(c, 38, 4, ink::HILL_FAR, ink::HILL_NEAR);
    ground(c, 44, 0x183224, 0x0C1A14);
    // Hedges behind, then a row of block planters full of flowers, then a bed of mixed flowers.
    for (int i = 0; i < 10; ++i)
        bush(c, {10 + i * 20.0, 46}, 9, 0x1F4A34);
    for (int i = 0; i < 7; ++i) {
        const qreal x = 14 + i * 28;
        block(c, QRectF(x - 6, 50, 12, 11), ink::BLOCKS[(i * 5) % 8]);
        bush(c, {x, 50.5}, 5, 0x2A6A44);
        flowers(c, QRectF(x - 5, 46, 10, 4), 6);
    }
    for (int i = 0; i < 6; ++i)
        stoneLantern(c, {28 + i * 28.0, 72}, 9);
    // Stepping stones winding to the front.
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(ink::STONE));
    for (int i = 0; i < 8; ++i)
        p.drawEllipse(c.at(30 + i * 20 + (i % 2) * 4, 84 + (i % 2) * 5), c.len(5), c.len(2));
    flowers(c, QRectF(0, 74, UNITS_WIDE, 24), 90);
    specks(c, 20, 0.4, 0xEFFF8A, 0.8, 30, 80);
}

} // namespace picturegen
