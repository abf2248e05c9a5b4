// The colour-blind symbols: one simple shape per block colour (circle,
// diamond, triangle, rounded square, plus, three dots, star, ring), drawn on
// blocks and doors so colours can be told apart without seeing them.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace theme {

// The outline of the symbol of colour `index` (taken modulo 8) inside `rect`.
QPainterPath symbolPath(int index, const QRectF& rect);

} // namespace theme
