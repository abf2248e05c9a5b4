// The board's fixtures over the floor: wooden bars (layer 3), fountains with
// the ghost of their next block and how many still wait (layer 4), and the
// coloured doors on the frame with their arrows, symbols and glow (layer 5).
// Everything is drawn from the rules and the position handed in.
#pragma once

#include "ui/puzzle/board_geometry.h"

#include <QRectF>
#include <optional>
#include <vector>

class QPainter;
class Rules;
struct GameState;
struct BarDef;
struct GateDef;

namespace puzzle {

struct FountainShow {
    int head = 0;  // the block shown waiting
    int count = 0; // blocks of the queue not yet gone, the head included
};

class FixturePainter {
  public:
    static void paintBars(QPainter& painter, const BoardGeometry& geometry, const Rules& rules,
                          const GameState& state);
    static void paintFountains(QPainter& painter, const BoardGeometry& geometry, const Rules& rules,
                               const GameState& state, bool symbols);
    static void paintDoors(QPainter& painter, const BoardGeometry& geometry, const Rules& rules,
                           bool symbols);
    // The light over the doors blocks are leaving through: one opacity (0..0.85) per door.
    static void paintDoorGlows(QPainter& painter, const BoardGeometry& geometry, const Rules& rules,
                               const std::vector<qreal>& glow);

    // What fountain g shows in a position, if anything.
    static std::optional<FountainShow> fountainShow(const Rules& rules, const GameState& state, int g);
    // The cells a bar covers at position `pos`, in board coordinates.
    static QRectF barStrip(const BoardGeometry& geometry, const BarDef& bar, int pos);
    // The strip a door is drawn in, in board coordinates.
    static QRectF doorStrip(const BoardGeometry& geometry, const GateDef& gate);
    // The door's spoken label: "Door" and the names of its colours.
    static QString doorLabel(const GateDef& gate);
};

} // namespace puzzle
