// Continuous-corner rounded rectangles, capsules and the pen helpers.
#include "ui/kit/shapes.h"

#include <QPainter>
#include <algorithm>

namespace kit {
namespace {

// Why: a continuous corner starts bending 1.528 radii before the corner and
// meets the arc through two cubic pieces, so curvature never jumps. The
// coefficients are the usual reconstruction of that corner, expressed as
// multiples of the radius measured from the corner point.
constexpr qreal EXTENT = 1.52866483;

struct CornerFrame {
    QPointF corner; // the rectangle's corner point
    QPointF along;  // unit vector along the edge arriving at the corner
    QPointF next;   // unit vector along the edge leaving the corner
};

QPointF at(const CornerFrame& f, qreal a, qreal n, qreal r)
{
    // a: distance back along the arriving edge; n: distance along the leaving edge.
    return f.corner - f.along * (a * r) + f.next * (n * r);
}

void addCorner(QPainterPath& path, const CornerFrame& f, qreal r)
{
    path.lineTo(at(f, EXTENT, 0, r));
    path.cubicTo(at(f, 1.08849323, 0, r), at(f, 0.86840689, 0, r), at(f, 0.63149399, 0.07491100, r));
    path.cubicTo(at(f, 0.37282392, 0.16905899, r), at(f, 0.16906013, 0.37282401, r),
                 at(f, 0.07491100, 0.63149399, r));
    path.cubicTo(at(f, 0, 0.86840689, r), at(f, 0, 1.08849323, r), at(f, 0, EXTENT, r));
}

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    const qreal half = std::min(r.width(), r.height()) / 2;
    radius = std::clamp(radius, qreal(0), half);
    if (radius <= 0) {
        path.addRect(r);
        return path;
    }
    if (radius * EXTENT > half) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    const QPointF right(1, 0), down(0, 1), left(-1, 0), up(0, -1);
    path.moveTo(r.left() + radius * EXTENT, r.top());
    addCorner(path, {r.topRight(), right, down}, radius);
    addCorner(path, {r.bottomRight(), down, left}, radius);
    addCorner(path, {r.bottomLeft(), left, up}, radius);
    addCorner(path, {r.topLeft(), up, right}, radius);
    path.closeSubpath();
    return path;
}

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

void fillTag(QPainter& painter, const QRectF& textBox, qreal pad, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(capsule(textBox.adjusted(-pad, 0, pad, 0)));
}

void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen)
{
    const qreal h = pen.widthF() / 2;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(continuousRoundedRect(rect.adjusted(h, h, -h, -h), std::max(qreal(0), radius - h)));
    painter.restore();
}

void strokeInsideCapsule(QPainter& painter, const QRectF& rect, const QPen& pen)
{
    const qreal h = pen.widthF() / 2;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(capsule(rect.adjusted(h, h, -h, -h)));
    painter.restore();
}

QPen outlinePen(const QBrush& brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPen roundPen(const QBrush& brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen dashedPen(const QBrush& brush, qreal width, qreal dash, qreal gap, Qt::PenCapStyle cap)
{
    QPen pen(brush, width, Qt::CustomDashLine, cap, Qt::RoundJoin);
    const qreal w = width > 0 ? width : 1;
    pen.setDashPattern({dash / w, gap / w});
    return pen;
}

} // namespace kit
