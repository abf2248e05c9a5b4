// Shape paths the screens are drawn from: rounded rectangles with continuous
// (curvature-smooth) corners, capsules, inside strokes and dashed pens.
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;

namespace kit {

// A rounded rectangle whose corners ease into the straight edges instead of
// meeting them with a circular arc. When the corner is too large for the smooth
// shape to fit, it falls back to a circular arc of the largest radius that fits.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

// A rectangle with fully round ends (radius = half the shorter side).
QPainterPath capsule(const QRectF& rect);

QPainterPath ellipse(const QRectF& rect);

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
