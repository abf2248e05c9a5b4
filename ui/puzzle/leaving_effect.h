// A block on its way out: it slides from where it left through its door by
// its own length and 1.4 cells more, shrinking a little and fading; a block a
// booster removed swells and fades where it stood (after the rocket's flight
// when the rocket hit it).
#pragma once

#include "session/game_session.h"
#include "ui/puzzle/board_geometry.h"

class QPainter;
struct BlockDef;

namespace puzzle {

class LeavingEffect {
  public:
    static constexpr double DURATION = 0.42;

    struct Frame {
        QPointF centre; // board coordinates
        qreal scale = 1;
        qreal opacity = 1;
    };

    static double delay(const GameSession::Leaving& item);
    static Frame frameAt(const BoardGeometry& geometry, const GameSession::Leaving& item, const BlockDef& def,
                         double elapsed);
    static void paint(QPainter& painter, const BoardGeometry& geometry, const GameSession::Leaving& item,
                      const BlockDef& def, bool symbols, double elapsed);
    static bool alive(const GameSession::Leaving& item, double elapsed)
    {
        return elapsed < delay(item) + DURATION;
    }
};

} // namespace puzzle
