// The highlight over a row or column that the dragged piece would complete: a
// warm rounded bar with a golden glow that breathes between full and 0.7
// opacity. With calm effects or reduce motion it stays at full opacity. The
// board paints one per completed line; each starts its own pulse when it
// first appears.
#pragma once

#include <QRectF>

class QPainter;

namespace blocks {

class LineGlow {
  public:
    static constexpr double PULSE_SECONDS = 0.45;
    static constexpr double DIM_OPACITY = 0.7;

    // `born`: when this glow first came on screen, on the clock the board paints with.
    LineGlow(double cell, bool calm, double born);

    // The whole glow's opacity at `now`.
    double opacity(double now) const;
    bool still() const { return m_still; }
    // Paints the glow filling `frame` (one row or column of the board).
    void paint(QPainter& painter, const QRectF& frame, double now) const;

  private:
    double m_cell;
    bool m_still;
    double m_born;
};

} // namespace blocks
