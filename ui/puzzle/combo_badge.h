// The chain count shown over the board when blocks leave in a row: it springs
// up to full size, then rises and fades out.
#pragma once

#include "session/game_session.h"

#include <QPointF>

class QPainter;

namespace puzzle {

class ComboBadge {
  public:
    struct Frame {
        qreal scale = 0.4;
        qreal rise = 6; // vertical offset in points
        qreal opacity = 1;
    };
    static Frame frameAt(double elapsed);
    static void paint(QPainter& painter, QPointF centre, const GameSession::Combo& combo, double elapsed);
    static bool alive(double elapsed) { return elapsed < 1.2; }
};

} // namespace puzzle
