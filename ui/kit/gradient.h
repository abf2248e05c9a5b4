// Linear gradients with evenly spaced stops, the way the screens specify them:
// a list of colours between two points, or top to bottom over a rectangle.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>
#include <initializer_list>
#include <span>
#include <utility>

namespace kit {

QLinearGradient linearGradient(QPointF from, QPointF to, std::span<const QColor> colors);
QLinearGradient linearGradient(QPointF from, QPointF to, std::initializer_list<QColor> colors);

// Top edge to bottom edge of rect.
QLinearGradient verticalGradient(const QRectF& rect, std::span<const QColor> colors);
QLinearGradient verticalGradient(const QRectF& rect, std::initializer_list<QColor> colors);

// Explicit stops (position 0..1, colour).
QLinearGradient stopsGradient(QPointF from, QPointF to,
                              std::initializer_list<std::pair<qreal, QColor>> stops);

// A colour at an opacity (0..1), keeping its RGB.
QColor withAlpha(QColor color, qreal opacity);

} // namespace kit
