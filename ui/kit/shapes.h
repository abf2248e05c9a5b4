// Shape paths the screens are drawn from: rounded rectangles with continuous
// (curvature-smooth) corners, capsules, text tags, inside strokes and dashed pens.
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QColor;
class QPainter;

namespace kit {

// A rounded rectangle whose corners ease into the straight edges instead of
// meeting them with a circular arc. When the corner is too large for the smooth
// shape to fit, it falls back to a circular arc of the largest radius that fits.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

// A rectangle with fully round ends (radius = half the shorter side).
QPainterPath capsule(const QRectF& rect);

QPainterPath ellipse(const QRectF& rect);

// A short text set on a tag: a capsule filled with `fill` that reaches `pad` past the text's box on its
// left and right. TAG_PAD is the usual room, in points before a look's sizing.
constexpr qreal TAG_PAD = 7;
void fillTag(QPainter& painter, const QRectF& textBox, qreal pad, const QColor& fill);

// Strokes the outline of a rounded rectangle so the whole line lies inside it:
// the rectangle is inset by half the line width first.
void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen);
void strokeInsideCapsule(QPainter& painter, const QRectF& rect, const QPen& pen);

// A pen with butt caps and miter joins, the default for shape outlines.
QPen outlinePen(const QBrush& brush, qreal width);
// A pen with round caps and joins.
QPen roundPen(const QBrush& brush, qreal width);
// A dashed pen whose dash and gap are lengths in the painter's units
// (QPen counts them in line widths).
QPen dashedPen(const QBrush& brush, qreal width, qreal dash, qreal gap, Qt::PenCapStyle cap = Qt::FlatCap);

} // namespace kit
