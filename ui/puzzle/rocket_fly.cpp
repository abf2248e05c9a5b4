// The rocket's flight and its drawing.
#include "ui/puzzle/rocket_fly.h"

#include "engine/level.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"

#include <QPainter>
#include <algorithm>

namespace puzzle {

// Paints the rocket in flight from the elapsed time alone. paint eases the time into one progress
// value, which sets the height, the trail's length and the shared fade, then calls paintRocket,
// which lays out body, fins, window and flame as fractions of a canvas with its top left corner at
// the origin.
void RocketFly::paintRocket(QPainter& p, qreal w, qreal h)
{
    const qreal c = w / 2;
    QPainterPath body;
    body.moveTo(c, 0);
    body.quadTo(c + 0.34 * w, 0.15 * h, c + 0.3 * w, 0.5 * h);
    body.lineTo(c + 0.3 * w, 0.78 * h);
    body.lineTo(c - 0.3 * w, 0.78 * h);
    body.lineTo(c - 0.3 * w, 0.5 * h);
    body.quadTo(c - 0.34 * w, 0.15 * h, c, 0);
    p.fillPath(body, kit::linearGradient({0, 0}, {w, 0}, {QColor(255, 241, 214), QColor(226, 182, 122)}));
    QPainterPath fins;
    fins.addPolygon(QPolygonF({{c - 0.3 * w, 0.55 * h}, {c - 0.55 * w, 0.85 * h}, {c - 0.3 * w, 0.78 * h}}));
    fins.addPolygon(QPolygonF({{c + 0.3 * w, 0.55 * h}, {c + 0.55 * w, 0.85 * h}, {c + 0.3 * w, 0.78 * h}}));
    p.fillPath(fins, QColor(196, 65, 47));
    QPainterPath window;
    window.addEllipse(QRectF(c - 0.14 * w, 0.28 * h, 0.28 * w, 0.28 * w));
    p.fillPath(window, QColor(63, 114, 200));
    QPainterPath flame;
    flame.addPolygon(QPolygonF({{c - 0.2 * w, 0.78 * h}, {c, h}, {c + 0.2 * w, 0.78 * h}}));
    p.fillPath(flame, QColor(255, 154, 60));
}

void RocketFly::paint(QPainter& p, const BoardGeometry& g, const GameSession::Leaving& item,
                      const BlockDef& def, double elapsed)
{
    const double u = kit::ease(kit::Ease::easeIn, std::clamp(elapsed / DURATION, 0.0, 1.0));
    // At full progress the opacity would be 0, so there is nothing to draw.
    if (u >= 1)
        return;
    const qreal cell = g.cell;
    const QPointF target = g.toBoard(QPointF(item.x + def.width() / 2.0, item.y + def.height() / 2.0));
    const qreal startY = g.boardHeight() + cell;
    // y grows downward: from 450 to a target at 100, half progress gives 275.
    const qreal y = startY + (target.y() - startY) * u;
    const qreal x = target.x();
    p.save();
    p.setOpacity(p.opacity() * (1 - u));
    // At the start the trail would have no height; the minimum of 1 keeps its shape from being
    // empty.
    const qreal trailH = std::max<qreal>(1, startY - y);
    // The trail runs from half a cell below the rocket's centre to half a cell below startY, so it
    // meets the rocket's lower end, 0.55 cell down.
    const QRectF trail(x - 0.17 * cell, (y + startY) / 2 + 0.5 * cell - trailH / 2, 0.34 * cell, trailH);
    const qreal w = 0.62 * cell, h = 1.1 * cell;
    // The fins reach a twentieth of the rocket's width past its sides.
    const QRectF rocket(x - 0.6 * w, y - h / 2, 1.2 * w, h);
    kit::paintShapeInBands(p, trail.united(rocket).adjusted(-1, -1, 1, 1), [&] {
        p.fillPath(kit::capsule(trail),
                   kit::linearGradient(trail.bottomLeft(), trail.topLeft(),
                                       {kit::withAlpha(Qt::white, 0), kit::withAlpha(Qt::white, 0.55)}));
        p.save();
        // paintRocket draws from its own corner, so this puts the middle of its canvas at x, y.
        p.translate(x - w / 2, y - h / 2);
        paintRocket(p, w, h);
        p.restore();
    });
    p.restore();
}

} // namespace puzzle
