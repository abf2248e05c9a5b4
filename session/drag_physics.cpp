// The sub-steps of a drag. Each pointer change walks at most MAX_SUB_STEPS sub-steps, so a pointer
// thrown far off the board costs a bounded amount of work.
#include "session/drag_physics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SUB_STEP = 0.12;  // largest change of x or y in one sub-step
constexpr int MAX_SUB_STEPS = 400; // per pointer change: at most 48 cells along each axis
constexpr double ARRIVED = 0.0001; // a remaining distance below this counts as reached
constexpr double DOMINANCE = 1.5;  // one axis dominates at 1.5 times the other's distance
constexpr double TURN_TOLERANCE = 0.35;
constexpr double WIDE_TURN_TOLERANCE = 0.46;
constexpr double SNAP = 1e-9; // closer than this to a whole cell is on it
constexpr double DOOR_REACH = 0.3;
constexpr double FIT = 1e-6; // a cell edge this close to a grid line stays out of the next cell
constexpr double TWIN_OVERLAP = 0.999999;

} // namespace

int DragPhysics::roundCell(double v)
{
    return static_cast<int>(std::round(v));
}

void DragPhysics::snapshot(const GameState& state)
{
    m_rules.occupancy(state, true, m_occupancy);
}

bool DragPhysics::fits(int block, int selfId, int twinId, double x, double y) const
{
    const auto& cells = m_rules.cells(block);
    const int w = m_rules.width();
    const int h = m_rules.height();
    if (m_occupancy.size() != static_cast<std::size_t>(m_rules.gridSize()))
        return cells.empty();
    for (const Cell& c : cells) {
        const double gx = static_cast<double>(c.x) + x;
        const double gy = static_cast<double>(c.y) + y;
        const int c0 = static_cast<int>(std::floor(gx + FIT));
        const int c1 = static_cast<int>(std::ceil(gx + 1 - FIT)) - 1;
        const int r0 = static_cast<int>(std::floor(gy + FIT));
        const int r1 = static_cast<int>(std::ceil(gy + 1 - FIT)) - 1;
        if (c0 < 0 || r0 < 0 || c1 >= w || r1 >= h)
            return false;
        for (int row = r0; row <= r1; ++row) {
            for (int col = c0; col <= c1; ++col) {
                const int code = m_occupancy[static_cast<std::size_t>(row * w + col)];
                if (code != selfId && code != twinId && code != OCC_FREE)
                    return false;
            }
        }
    }
    return true;
}

bool DragPhysics::canPlace(const PuzzleDrag& drag, double x, double y) const
{
    const int twinId = drag.twin ? *drag.twin : OCC_NONE;
    if (!fits(drag.block, drag.block, twinId, x, y))
        return false;
    if (!drag.twin)
        return true;
    // The twin mirrors the block's displacement across the columns and follows it along the rows.
    const double tx = static_cast<double>(drag.origin.x) - x + static_cast<double>(drag.twinOrigin.x);
    const double ty = y - static_cast<double>(drag.origin.y) + static_cast<double>(drag.twinOrigin.y);
    if (!fits(*drag.twin, drag.block, twinId, tx, ty))
        return false;
    for (const Cell& b : m_rules.cells(drag.block)) {
        for (const Cell& t : m_rules.cells(*drag.twin)) {
            const double ox = std::abs(static_cast<double>(b.x) + x - (static_cast<double>(t.x) + tx));
            const double oy = std::abs(static_cast<double>(b.y) + y - (static_cast<double>(t.y) + ty));
            if (ox < TWIN_OVERLAP && oy < TWIN_OVERLAP)
                return false;
        }
    }
    return true;
}

void DragPhysics::turnAssist(const PuzzleDrag& drag, double& X, double& Y, double& wx, double& wy,
                             bool wideAssist) const
{
    const double dx = wx - X;
    const double dy = wy - Y;
    const double tolerance = wideAssist ? WIDE_TURN_TOLERANCE : TURN_TOLERANCE;
    if (std::abs(dx) >= DOMINANCE * std::abs(dy)) {
        // Mostly sideways: take the row nearest to the pointer when it is close and free.
        const double r = roundCell(wy);
        if (std::abs(wy - r) < tolerance && canPlace(drag, X, r)) {
            Y = r;
            wy = r;
        }
    } else if (std::abs(dy) >= DOMINANCE * std::abs(dx)) {
        const double c = roundCell(wx);
        if (std::abs(wx - c) < tolerance && canPlace(drag, c, Y)) {
            X = c;
            wx = c;
        }
    }
}

bool DragPhysics::atDoor(const PuzzleDrag& drag, double X, double Y) const
{
    const int rx = roundCell(X);
    const int ry = roundCell(Y);
    if (std::abs(X - rx) >= DOOR_REACH || std::abs(Y - ry) >= DOOR_REACH)
        return false;
    if (rx == drag.origin.x && ry == drag.origin.y)
        return false;
    const bool inGrid = rx >= 0 && ry >= 0 && rx < m_rules.width() && ry < m_rules.height();
    const bool leaves = inGrid ? m_rules.exitGateAt(drag.block, ry * m_rules.width() + rx) >= 0
                               : m_rules.exitGate(drag.block, rx, ry).has_value();
    return leaves && canPlace(drag, rx, ry);
}

// One sub-step toward (wx, wy). Returns false when the walk stops here; `commit` is set when the block
// has reached a door it leaves through.
bool DragPhysics::stepToward(const PuzzleDrag& drag, double& X, double& Y, double& wx, double& wy,
                             bool wideAssist, bool& commit) const
{
    if (std::abs(wx - X) < ARRIVED && std::abs(wy - Y) < ARRIVED)
        return false;
    turnAssist(drag, X, Y, wx, wy, wideAssist);
    const double dx = wx - X;
    const double dy = wy - Y;
    bool sideways = false;
    bool vertical = std::abs(dy) >= ARRIVED;
    if (std::abs(dx) >= ARRIVED) {
        const double sx = std::clamp(dx, -SUB_STEP, SUB_STEP);
        if (canPlace(drag, X + sx, Y)) {
            X += sx;
            sideways = true;
        } else {
            // Blocked: move flush against the obstacle, onto the whole cell.
            const double e = sx > 0 ? std::ceil(X - SNAP) : std::floor(X + SNAP);
            if (std::abs(e - X) > SNAP && canPlace(drag, e, Y))
                X = e;
            if (!vertical)
                return false;
        }
    }
    if (vertical) {
        const double sy = std::clamp(dy, -SUB_STEP, SUB_STEP);
        if (canPlace(drag, X, Y + sy)) {
            Y += sy;
        } else {
            const double e = sy > 0 ? std::ceil(Y - SNAP) : std::floor(Y + SNAP);
            if (std::abs(e - Y) > SNAP && canPlace(drag, X, e))
                Y = e;
            if (!sideways)
                return false;
        }
    }
    commit = atDoor(drag, X, Y);
    return !commit;
}

DragPhysics::Walk DragPhysics::follow(const PuzzleDrag& drag, double wx, double wy, bool wideAssist) const
{
    if (const auto axis = m_rules.lockAxis(drag.block)) {
        if (*axis == Axis::vertical)
            wx = static_cast<double>(drag.origin.x);
        else
            wy = static_cast<double>(drag.origin.y);
    }
    Walk walk{drag.x, drag.y, false};
    for (int step = 0; step < MAX_SUB_STEPS; ++step) {
        if (!stepToward(drag, walk.x, walk.y, wx, wy, wideAssist, walk.commit))
            break;
    }
    return walk;
}
