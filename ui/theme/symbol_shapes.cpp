// Symbol outlines per colour index.
#include "ui/theme/symbol_shapes.h"

#include "ui/kit/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace theme {
namespace {

// Builds each symbol as a path from the centre of the rectangle and rho, half its shorter side, or
// from an inset of the rectangle itself. symbolPath picks the shape and then sets the fill rule,
// which decides whether overlapping pieces merge or cut a hole. The inset shapes stretch with a
// rectangle that is not square, while those based on rho keep their proportions.
QRectF insetBy(const QRectF& r, qreal fx, qreal fy)
{
    return r.adjusted(fx * r.width(), fy * r.height(), -fx * r.width(), -fy * r.height());
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath star(QPointF m, qreal rho)
{
    QPolygonF poly;
    for (int j = 0; j < 10; ++j) {
        // Y grows downward, so -90 degrees puts the first tip at the top; tips and inner corners
        // then alternate every 36 degrees.
        const qreal angle = (-90.0 + 36.0 * j) * std::numbers::pi / 180.0;
        const qreal r = j % 2 == 0 ? rho : 0.45 * rho;
        poly << QPointF(m.x() + r * std::cos(angle), m.y() + r * std::sin(angle));
    }
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

} // namespace

QPainterPath symbolPath(int index, const QRectF& rect)
{
    // The remainder of a negative number is negative in C++, hence the second step: -3 gives -3,
    // then 5, and 9 gives 1.
    const int k = ((index % 8) + 8) % 8;
    const QPointF m = rect.center();
    const qreal rho = std::min(rect.width(), rect.height()) / 2;
    QPainterPath p;
    switch (k) {
    case 0:
        p.addEllipse(insetBy(rect, 0.1, 0.1));
        break;
    case 1:
        p = polygon({{m.x(), m.y() - rho}, {m.x() + rho, m.y()}, {m.x(), m.y() + rho}, {m.x() - rho, m.y()}});
        break;
    case 2:
        p = polygon(
            {{m.x(), m.y() - rho}, {m.x() + rho, m.y() + 0.8 * rho}, {m.x() - rho, m.y() + 0.8 * rho}});
        break;
    case 3:
        p = kit::continuousRoundedRect(insetBy(rect, 0.12, 0.12), 0.2 * rho);
        break;
    case 4:
        p.addRect(QRectF(m.x() - 0.28 * rho, m.y() - rho, 0.56 * rho, 2 * rho));
        p.addRect(QRectF(m.x() - rho, m.y() - 0.28 * rho, 2 * rho, 0.56 * rho));
        break;
    case 5:
        // Dots 0.56 rho wide placed 0.72 rho apart leave gaps of 0.16 rho, and the third ends
        // exactly at m.x() + rho.
        for (int j = 0; j < 3; ++j)
            p.addEllipse(QRectF(m.x() - rho + 0.72 * rho * j, m.y() - 0.28 * rho, 0.56 * rho, 0.56 * rho));
        break;
    case 6:
        p = star(m, rho);
        break;
    case 7:
        p.addEllipse(insetBy(rect, 0.1, 0.1));
        p.addEllipse(insetBy(rect, 0.32, 0.32));
        p.setFillRule(Qt::OddEvenFill); // the inner ellipse is a hole
        // Returns early because the winding rule below would fill the hole, both ellipses running
        // the same way round.
        return p;
    }
    p.setFillRule(Qt::WindingFill); // overlapping pieces fill as one
    return p;
}

} // namespace theme
