// The scenes built around doors and gates: First Doors, Winter Gate, Shared
// Doors and Elevators, The Master's Gate.
#include "tools/picturegen/props.h"
#include "tools/picturegen/scenery.h"
#include "tools/picturegen/scenes.h"

#include <QPainterPath>

namespace picturegen {
namespace {

// Courses of bricks over `r` (units), every other course shifted half a brick.
void brickWall(Canvas& c, const QRectF& r, unsigned face, unsigned joint)
{
    QPainter& p = c.painter();
    p.fillRect(c.box(r.x(), r.y(), r.width(), r.height()), rgb(joint));
    const qreal course = 4, brick = 9;
    for (int row = 0; r.y() + row * course < r.bottom(); ++row) {
        const qreal shift = row % 2 ? brick / 2 : 0;
        for (qreal x = r.x() - shift; x < r.right(); x += brick) {
            const qreal shade = c.uniform(-0.06, 0.06);
            p.fillRect(c.box(x + 0.25, r.y() + row * course + 0.25, brick - 0.5, course - 0.5),
                       rgb(face).lighter(int(100 + shade * 100)));
        }
    }
}

void wallLamp(Canvas& c, QPointF at)
{
    c.painter().fillRect(c.box(at.x() - 0.3, at.y() - 3, 0.6, 3), rgb(ink::WOOD_DARK));
    paperLantern(c, at, 1.6, ink::WINDOW);
}

} // namespace

void paintFirstDoors(Canvas& c)
{
    sky(c, 40);
    stars(c, 70, 32);
    moon(c, {176, 12}, 5);
    hills(c, 31, 3, ink::HILL_FAR, ink::HILL_NEAR);
    brickWall(c, QRectF(0, 33, UNITS_WIDE, 40), 0x3A3550, 0x23213A);
    c.painter().fillRect(c.box(0, 31.5, UNITS_WIDE, 2.5), rgb(ink::STONE));
    ground(c, 73, 0x1E2238, 0x0E1122);
    const qreal centres[] = {28, 64, 100, 136, 172};
    for (int i = 0; i < 5; ++i) {
        const qreal x = centres[i];
        door(c, {QRectF(x - 8, 39, 16, 34), ink::BLOCKS[(i * 3) % 8], i == 2});
        if (i < 4)
            wallLamp(c, {x + 18, 42});
    }
    // The light of the open door falls on the path before it.
    polygon(c, {{92, 73}, {108, 73}, {120, 100}, {80, 100}}, rgb(ink::WINDOW, 0.18));
}

void paintWinterGate(Canvas& c)
{
    sky(c, 62, 0x3C4C86);
    stars(c, 60, 40);
    moon(c, {40, 16}, 6);
    hills(c, 54, 5, 0x4A5A84, 0x2C385C);
    for (const qreal x : {18.0, 34.0, 166.0, 184.0}) {
        pine(c, {x, 70}, 30 + (int(x) % 3) * 3, ink::PINE);
        snowCap(c, QRectF(x - 4, 46, 8, 2), 1.6);
        snowCap(c, QRectF(x - 6, 55, 12, 2), 1.8);
    }
    ground(c, 68, 0x3A4A74, 0x202B4C);
    // The frozen pond: pale ice with a few cracks.
    const QRectF pond = c.box(50, 76, 100, 18);
    QPainterPath ice;
    ice.addEllipse(pond);
    c.painter().fillPath(ice, vertical(pond, {rgb(ink::ICE), rgb(0x34507A)}));
    // Cracks wander across the ice from a few points where it gave.
    const QPen crack(rgb(0xD8E6FF, 0.45), c.len(0.3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < 5; ++i) {
        QPointF at(62 + i * 19 + c.uniform(0, 6), 79 + c.uniform(0, 10));
        QPainterPath line(c.at(at.x(), at.y()));
        for (int step = 0; step < 4; ++step) {
            at += QPointF(c.uniform(-3, 5), c.uniform(-2, 2.5));
            line.lineTo(c.at(at.x(), at.y()));
        }
        c.painter().strokePath(line, crack);
    }
    gate(c, {100, 38, 72, 44, 0x8E2E2A, ink::WOOD_DARK});
    snowCap(c, QRectF(68, 34, 64, 2), 2.2);
    snowCap(c, QRectF(74, 42, 52, 1), 1.2);
    // Icicles under the tie beam.
    for (int i = 0; i < 12; ++i) {
        const qreal x = 76 + i * 4.3, length = 2 + c.uniform(0, 4);
        polygon(c, {{x - 0.8, 44.6}, {x + 0.8, 44.6}, {x, 44.6 + length}}, rgb(0xC8D8F2, 0.85));
    }
    specks(c, 140, 0.45, 0xE6EEFF, 0.7, 0, UNITS_HIGH);
}

void paintSharedDoors(Canvas& c)
{
    sky(c, 24);
    stars(c, 30, 18);
    QPainter& p = c.painter();
    p.fillRect(c.box(0, 18, UNITS_WIDE, 82), rgb(0x272A46));
    const qreal floors[] = {20, 34, 48, 62, 76, 90};
    for (const qreal y : floors)
        p.fillRect(c.box(0, y - 0.8, UNITS_WIDE, 1.6), rgb(ink::STONE));
    // Three lift shafts with their cabins at different floors.
    const qreal shafts[] = {36, 100, 164};
    const qreal cabins[] = {35, 45, 49};
    for (int i = 0; i < 3; ++i) {
        const qreal x = shafts[i];
        p.fillRect(c.box(x - 10, 18, 20, 82), rgb(0x18213C));
        p.fillRect(c.box(x - 0.2, 18, 0.4, cabins[i] - 18), rgb(0x8A94B8, 0.7));
        const QRectF cabin(x - 8, cabins[i], 16, 13);
        p.fillRect(c.box(cabin.x(), cabin.y(), cabin.width(), cabin.height()),
                   vertical(c.box(cabin.x(), cabin.y(), cabin.width(), cabin.height()),
                            {rgb(0xFFE0A0), rgb(0xE8A050)}));
        p.fillRect(c.box(x - 0.4, cabin.y(), 0.8, cabin.height()), rgb(0x6B4A2A));
        glow(c, cabin.center(), 12, ink::WINDOW, 0.25);
        // Which way each cabin travels, over its shaft and on the cabin's own panel.
        arrow(c, {x, 24}, 2.2, i == 1 ? 90 : -90, ink::WINDOW, 0.9);
        arrow(c, {x + 4, cabin.center().y()}, 2, i == 1 ? 90 : -90, 0x6B4A2A, 0.8);
        arrow(c, {x - 4, cabin.center().y()}, 2, i == 1 ? 90 : -90, 0x6B4A2A, 0.8);
    }
    // Between the shafts, doors shared by two colours on every floor.
    for (int gap = 0; gap < 4; ++gap) {
        const qreal x = gap == 0 ? 12 : gap == 3 ? 188 : 68 + (gap - 1) * 64;
        for (int f = 0; f < 5; ++f) {
            const QRectF frame(x - 5, floors[f] + 3, 10, 10.2);
            const unsigned left = ink::BLOCKS[(gap * 2 + f) % 8], right = ink::BLOCKS[(gap * 2 + f + 3) % 8];
            door(c, {frame, left, false});
            c.painter().save();
            c.painter().setClipRect(c.box(x, frame.y(), 5.5, frame.height()));
            door(c, {frame, right, false});
            c.painter().restore();
        }
    }
}

void paintMastersGate(Canvas& c)
{
    sky(c, 60, 0x6A4470);
    stars(c, 70, 40);
    moon(c, {100, 22}, 12);
    glow(c, {100, 50}, 60, ink::GOLD, 0.28);
    hills(c, 56, 6, 0x2A2F5A, ink::HILL_NEAR);
    // The stair, widening toward the viewer.
    for (int step = 0; step < 7; ++step) {
        const qreal y = 70 + step * 4.3, half = 22 + step * 6;
        c.painter().fillRect(c.box(100 - half, y, 2 * half, 4.3),
                             rgb(step % 2 ? ink::STONE_DARK : ink::STONE));
    }
    QPainter& p = c.painter();
    p.fillRect(c.box(70, 40, 60, 30), rgb(0x5A1E1E));
    for (const qreal x : {72.0, 124.0})
        p.fillRect(c.box(x, 40, 4, 30), rgb(0x9A3A2A));
    // The two leaves of the great door, studded with gold, a seam of light between.
    for (int leaf = 0; leaf < 2; ++leaf) {
        const QRectF r = c.box(80 + leaf * 20.4, 46, 19.6, 24);
        p.fillRect(r, vertical(r, {rgb(0xA8742E), rgb(0x6E4418)}));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                glow(c, {83.5 + leaf * 20.4 + col * 6.3, 49.5 + row * 5.8}, 0.9, ink::WINDOW, 0.9);
    }
    p.fillRect(c.box(99.6, 46, 0.8, 24), rgb(0xFFE8A8));
    // Two roofs with upturned eaves, trimmed in gold.
    for (int tier = 0; tier < 2; ++tier) {
        const qreal y = 40 - tier * 11, half = 44 - tier * 12;
        polygon(c,
                {{100 - half - 4, y - 3},
                 {100 - half + 6, y - 8},
                 {100 + half - 6, y - 8},
                 {100 + half + 4, y - 3},
                 {100 + half - 4, y},
                 {100 - half + 4, y}},
                rgb(0x2A1E30));
        p.fillRect(c.box(100 - half + 4, y - 0.8, 2 * half - 8, 1.4), rgb(ink::GOLD));
        if (tier == 0)
            p.fillRect(c.box(82, y - 11, 36, 3), rgb(0x5A1E1E));
    }
    p.fillRect(c.box(92, 33, 16, 4), rgb(ink::GOLD));
    stoneLantern(c, {58, 76}, 20);
    stoneLantern(c, {142, 76}, 20);
}

} // namespace picturegen
