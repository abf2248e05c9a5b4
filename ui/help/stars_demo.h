// The demonstration of the move limit: a move counter that counts up to 6 of
// 8 and three stars that light one after another, looping every 5 seconds
// in step with the wall clock, held on one still frame while motion is reduced.
#pragma once

#include "ui/help/looping_demo.h"

class QPainter;

namespace help {

struct StarsFrame {
    int moves = 0; // of STARS_DEMO_LIMIT
    int lit = 0;   // 0..3
};

inline constexpr int STARS_DEMO_LIMIT = 8;
inline constexpr double STARS_DEMO_LOOP = 5.0;
inline constexpr double STARS_DEMO_REST = 3.0;

// The counter counts at half-second steps up to 6; the stars light at 3.0, 3.35 and 3.7 s.
StarsFrame starsFrame(double t);

// The drawing's frame: 5 cells wide, 3.5 high.
QSizeF starsDemoSize(qreal cell);
// Paints the frame at loop time t with the frame's top-left at the painter's origin.
void paintStarsDemo(QPainter& painter, qreal cell, double t);

class StarsDemo : public LoopingDemo {
    Q_OBJECT

  public:
    static constexpr double FRAME_INTERVAL = 0.05;

    explicit StarsDemo(qreal cell, QWidget* parent = nullptr);

    qreal cell() const { return m_cell; }
    void paintAt(QPainter& painter, double t) const override;

    QSize sizeHint() const override;

  private:
    qreal m_cell;
};

} // namespace help
