// Sparks thrown where a block leaves: a fan out of its door (or a full circle
// for a block removed in place) and, for a real door, a gold ring. The sparks
// are derived from the leaving item's id alone, so every frame of one burst
// draws the same sparks.
#pragma once

#include "session/game_session.h"
#include "ui/puzzle/board_geometry.h"

#include <cstdint>
#include <vector>

class QPainter;
struct BlockDef;

namespace puzzle {

class SparkBurst {
  public:
    struct Spark {
        double angle = 0; // radians, y downward
        double speed = 0; // cells
        double size = 0;  // cells
        bool gold = false;
        double life = 0; // seconds
    };

    // The 64-bit seed of an item's sparks; fixed for the life of the process.
    static std::uint64_t seedOf(const QUuid& id);
    static std::vector<Spark> sparks(const GameSession::Leaving& item);
    // How long after the item appears the burst starts (the rocket's flight).
    static double delay(const GameSession::Leaving& item);
    // Draws the burst `elapsed` seconds after the item appeared, in board coordinates.
    static void paint(QPainter& painter, const BoardGeometry& geometry, const GameSession::Leaving& item,
                      const BlockDef& def, double elapsed);
    // How many spark sprites have been drawn since the program started (the rest are copied from the cache).
    static int spritesDrawn();
    // Whether anything is still drawn at `elapsed`.
    static bool alive(const GameSession::Leaving& item, double elapsed);
};

} // namespace puzzle
