// The drawing surface every scene paints on: a painter over a picture measured
// in units (200 across, 100 down, whatever the pixel size), the scene's own
// seeded random numbers and the shared night palette. Scenes only see this.
#pragma once

#include "engine/splitmix64.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace picturegen {

// Every picture is twice as wide as it is high.
inline constexpr qreal UNITS_WIDE = 200;
inline constexpr qreal UNITS_HIGH = 100;

QColor rgb(unsigned hex, qreal alpha = 1);

// The family's colours, named by what they paint.
namespace ink {
inline constexpr unsigned SKY_TOP = 0x111842;
inline constexpr unsigned SKY_MIDDLE = 0x262A63;
inline constexpr unsigned SKY_DUSK = 0x5A3C78;
inline constexpr unsigned HILL_NEAR = 0x141F3A;
inline constexpr unsigned HILL_FAR = 0x22305A;
inline constexpr unsigned STONE = 0x3B3A4A;
inline constexpr unsigned STONE_DARK = 0x262634;
inline constexpr unsigned WOOD = 0x4A3024;
inline constexpr unsigned WOOD_DARK = 0x2A1C16;
inline constexpr unsigned WINDOW = 0xFFC766;
inline constexpr unsigned LANTERN_CORAL = 0xFF8A5C;
inline constexpr unsigned LANTERN_RED = 0xF0584A;
inline constexpr unsigned LANTERN_AMBER = 0xFFAA5C;
inline constexpr unsigned GOLD = 0xD6B168;
inline constexpr unsigned MOON = 0xFFF6D8;
inline constexpr unsigned PINE = 0x13302A;
inline constexpr unsigned SNOW = 0xA9B9D6;
inline constexpr unsigned ICE = 0x5F86B4;
// The blocks of the puzzle, a little muted for the night.
inline constexpr unsigned BLOCKS[] = {0xD9483F, 0xE8A21A, 0x2DA455, 0x3B7AE6,
                                      0x8E58D6, 0x139CAA, 0xE0588F, 0xE8761F};
} // namespace ink

class Canvas {
  public:
    Canvas(QPainter& painter, qreal pixelsPerUnit, std::uint64_t seed);

    QPainter& painter() { return m_painter; }
    // A point or a length in units, in the painter's pixels.
    QPointF at(qreal x, qreal y) const { return {x * m_unit, y * m_unit}; }
    qreal len(qreal units) const { return units * m_unit; }
    QRectF box(qreal x, qreal y, qreal w, qreal h) const { return {at(x, y), QSizeF(len(w), len(h))}; }
    QRectF whole() const { return box(0, 0, UNITS_WIDE, UNITS_HIGH); }

    // A uniform number in [lo, hi) from the scene's seed.
    qreal uniform(qreal lo, qreal hi);
    int pick(int count) { return int(m_rng.below(std::uint64_t(count))); }

  private:
    QPainter& m_painter;
    qreal m_unit;
    SplitMix64 m_rng;
};

} // namespace picturegen
