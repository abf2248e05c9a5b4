// The rocket booster's rocket: it rises from one cell below the board to the
// centre of the block it hit, a fading trail behind it, and both fade out on
// the way; the block's own exit and sparks follow 0.4 s later.
#pragma once

#include "session/game_session.h"
#include "ui/puzzle/board_geometry.h"

class QPainter;
struct BlockDef;

namespace puzzle {

class RocketFly {
  public:
    static constexpr double DURATION = 0.42;

    static void paint(QPainter& painter, const BoardGeometry& geometry, const GameSession::Leaving& item,
                      const BlockDef& def, double elapsed);
    // The rocket's outline in a w × h canvas.
    static void paintRocket(QPainter& painter, qreal w, qreal h);
    static bool alive(double elapsed) { return elapsed < DURATION; }
};

} // namespace puzzle
