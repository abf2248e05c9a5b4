// DragPhysics: how a dragged block follows the pointer on a puzzle board. The block never jumps to
// the pointer; it walks toward it in short sub-steps, each checked against the occupancy snapshot
// taken when the drag began, so it slides along free floor, stops flush at obstacles, turns into side
// openings the pointer asks for, and reports when it has come close to a door it can leave through.
// A twin follows mirror-wise and must fit too. It reads the rules and its snapshot, nothing else.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <optional>

// The drag in progress; x and y are the block's anchor in cells, fractional between cells.
struct PuzzleDrag {
    int block = 0;
    Cell origin;
    double x = 0;
    double y = 0;
    std::optional<int> twin; // the twin dragged mirror-wise, when on the board and not frozen
    Cell twinOrigin;         // (0, 0) without a twin
    bool byBot = false;

    friend bool operator==(const PuzzleDrag&, const PuzzleDrag&) = default;
};

class DragPhysics {
  public:
    // Where a walk toward the pointer ended; `commit` when the block reached a door it leaves through.
    struct Walk {
        double x = 0;
        double y = 0;
        bool commit = false;
    };

    explicit DragPhysics(const Rules& rules) : m_rules(rules) {}

    // Takes the board as it stands when a drag begins; every later test is against this snapshot.
    void snapshot(const GameState& state);

    bool canPlace(const PuzzleDrag& drag, double x, double y) const;
    // Walks the drag toward the pointer at (wx, wy); the wide assist turns into openings from further.
    Walk follow(const PuzzleDrag& drag, double wx, double wy, bool wideAssist) const;

    // Nearest whole cell, halves away from zero.
    static int roundCell(double v);

  private:
    bool fits(int block, int selfId, int twinId, double x, double y) const;
    bool stepToward(const PuzzleDrag& drag, double& X, double& Y, double& wx, double& wy, bool wideAssist,
                    bool& commit) const;
    void turnAssist(const PuzzleDrag& drag, double& X, double& Y, double& wx, double& wy,
                    bool wideAssist) const;
    bool atDoor(const PuzzleDrag& drag, double X, double Y) const;

    const Rules& m_rules;
    OccupancyGrid m_occupancy;
};
