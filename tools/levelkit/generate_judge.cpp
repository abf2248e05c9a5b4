// Judging a finished level by replaying its stored solution through the rules engine.
#include "tools/levelkit/generate_judge.h"

#include "engine/planner.h"
#include "engine/rules.h"
#include "tools/levelkit/generate_plan.h"
#include "tools/levelkit/generate_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <sstream>

namespace levelkit {
namespace {

// Replays a level's stored solution and turns what happens into facts, to be matched against the
// mechanics and tutorial tip the level carries. replayFacts first has planSteps accept the
// solution, then applies each move and lets noteMove compare the states on either side of it,
// while a SharedDoorLog gathers the colours leaving by each gate. matteringMechanics and
// tutorialHolds read the resulting SolutionFacts, so the replay has to come before them.
// barsMatter instead runs a search of its own.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Where each block stands just before the settling of a move: the moved block at its target, its
// active twin at the mirrored spot, queued blocks at their fountain's spot, the rest where they were.
std::array<Cell, MAX_BLOCKS> anchorsDuringMove(const Rules& rules, const GameState& before, const Move& m)
{
    std::array<Cell, MAX_BLOCKS> a{};
    const Level& level = rules.level();
    for (int i = 0; i < rules.blockCount(); ++i) {
        // For a queued block px holds the LANE_QUEUED marker instead of a coordinate, so its spot
        // has to come from the level.
        if (before.px[at(i)] == LANE_QUEUED)
            a[at(i)] = Cell{level.blocks[at(i)].x, level.blocks[at(i)].y};
        else
            a[at(i)] = Cell{before.px[at(i)], before.py[at(i)]};
    }
    // The twin mirrors the drag sideways but follows it vertically: dragging a block from x 1 to x
    // 3 takes a twin at x 6 to x 4.
    const auto twin = rules.activeTwin(m.block, before);
    const int dx = m.x - before.px[at(m.block)], dy = m.y - before.py[at(m.block)];
    if (twin)
        a[at(*twin)] = Cell{before.px[at(*twin)] - dx, before.py[at(*twin)] + dy};
    a[at(m.block)] = Cell{m.x, m.y};
    return a;
}

struct SharedDoorLog {
    std::vector<std::set<std::int64_t>> coloursOut; // per gate

    explicit SharedDoorLog(const Level& level) : coloursOut(level.gates.size()) {}

    bool twoColoursThroughOneDoor(const Level& level) const
    {
        for (std::size_t g = 0; g < level.gates.size(); ++g)
            if (level.gates[g].colors.size() > 1 && coloursOut[g].size() > 1)
                return true;
        return false;
    }
};

void noteMove(const Rules& rules, const GameState& before, const GameState& after, const Move& m,
              int moveNumber, SolutionFacts& f, SharedDoorLog& doors)
{
    const auto anchors = anchorsDuringMove(rules, before, m);
    if (rules.lockAxis(m.block))
        f.movedLocked = true;
    if (rules.activeTwin(m.block, before))
        f.movedTwin = true;
    // Tested on the state after the move, so a move that ends with its block leaving is not
    // counted.
    if (after.onBoard(m.block))
        ++f.roomMoves;
    for (int i = 0; i < rules.blockCount(); ++i) {
        if (before.isFrozen(i) && !after.isFrozen(i))
            f.thawed = true;
        if (before.px[at(i)] == LANE_QUEUED && after.px[at(i)] != LANE_QUEUED)
            f.released = true;
        if (before.px[at(i)] == LANE_LEFT || after.px[at(i)] != LANE_LEFT)
            continue;
        // Once a block has left, px holds LANE_LEFT and no position, so its gate is looked up from
        // the anchors during the move.
        if (const auto g = rules.exitGate(i, anchors[at(i)].x, anchors[at(i)].y))
            doors.coloursOut[at(*g)].insert(rules.color(i));
        // Keeps the loosest fuse: fuse 7 leaving on move 5 gives 2, then fuse 9 leaving on move 6
        // raises it to 3.
        if (rules.fuse(i) > 0)
            f.fuseSlack = std::max(f.fuseSlack, static_cast<int>(rules.fuse(i)) - moveNumber);
    }
}

std::string cellText(std::int64_t x, std::int64_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

unsigned mechanicsOf(const Level& level)
{
    unsigned m = 0;
    for (const BlockDef& b : level.blocks) {
        m |= b.lock ? MECH_LOCK : 0u;
        m |= b.frozen ? MECH_ICE : 0u;
        m |= b.fuse ? MECH_FUSE : 0u;
        // Tests that a twin is present, not its value, so a twin with index 0 still counts.
        m |= b.twin ? MECH_TWIN : 0u;
    }
    for (const GateDef& g : level.gates)
        m |= g.colors.size() > 1 ? MECH_SHARED : 0u;
    m |= level.bars.empty() ? 0u : MECH_BAR;
    m |= level.gens.empty() ? 0u : MECH_GEN;
    return m;
}

SolutionFacts replayFacts(const Level& level)
{
    SolutionFacts f;
    const Rules rules(level);
    GameState s = rules.initialState(true);
    // A rejected solution returns the defaults: not legal, no win, no room moves, fuseSlack -1.
    if (!planSteps(rules, s, level.solution))
        return f;
    f.legal = true;
    SharedDoorLog doors(level);
    int moveNumber = 0;
    for (const MoveRecord& r : level.solution) {
        const Move m{static_cast<std::int32_t>(r.block), static_cast<std::int32_t>(r.x),
                     static_cast<std::int32_t>(r.y)};
        const GameState before = s;
        rules.apply(s, m);
        noteMove(rules, before, s, m, ++moveNumber, f, doors);
    }
    // A fuse block that never left has no slack at all.
    for (int i = 0; i < rules.blockCount(); ++i)
        if (rules.fuse(i) > 0 && s.px[at(i)] != LANE_LEFT)
            f.fuseSlack = std::numeric_limits<int>::max();
    f.wins = rules.isSolved(s);
    f.sharedTwoColours = doors.twoColoursThroughOneDoor(level);
    return f;
}

bool barsMatter(const Level& level, std::int64_t budget)
{
    if (level.bars.empty())
        return false;
    Level still = level;
    // Leaves each bar a single position: one at 2 with range 0 to 4 gets range 2 to 2.
    for (BarDef& b : still.bars)
        b.lo = b.hi = b.pos;
    const Rules rules(still);
    const SearchResult r = searchLevel(rules, rules.initialState(true), budget);
    // Running out of budget counts as mattering, and so does a solution shorter or longer than
    // level.par, which must be set before this call.
    return !r.solved() || static_cast<std::int64_t>(r.moves.size()) != level.par;
}

unsigned matteringMechanics(const Level& level, const SolutionFacts& f, bool barsDoMatter)
{
    unsigned m = 0;
    m |= f.movedLocked ? MECH_LOCK : 0u;
    m |= f.thawed ? MECH_ICE : 0u;
    m |= f.sharedTwoColours ? MECH_SHARED : 0u;
    m |= barsDoMatter ? MECH_BAR : 0u;
    m |= f.released ? MECH_GEN : 0u;
    // The lower bound shuts out -1 for no fuse; the upper one also shuts out the int maximum
    // replayFacts gives when a fuse block never left.
    m |= f.fuseSlack >= 0 && f.fuseSlack <= MAX_FUSE_SLACK ? MECH_FUSE : 0u;
    m |= f.movedTwin ? MECH_TWIN : 0u;
    return m & mechanicsOf(level);
}

bool startIsPlayable(const Level& level)
{
    const Rules rules(level);
    const GameState s = rules.initialState(true);
    return !rules.isSolved(s) && rules.canMove(s) && !rules.blownFuse(s);
}

bool hasTooNarrowDoor(const Level& level)
{
    for (const BlockDef& b : level.blocks) {
        for (const GateDef& g : level.gates) {
            if (std::find(g.colors.begin(), g.colors.end(), b.color) == g.colors.end())
                continue;
            // Left and right doors are crossed sideways, so there the height must pass. A block 3
            // high with a left door of length 2 gives true, even if another door fits it.
            const auto extent = isHorizontal(g.side) ? b.height() : b.width();
            if (extent > g.length)
                return true;
        }
    }
    return false;
}

bool tutorialHolds(const Level& level, const SolutionFacts& f)
{
    if (!level.tutorial)
        return true;
    const std::string& t = *level.tutorial;
    if (t == "tut2")
        return hasTooNarrowDoor(level);
    if (t == "tut3")
        return f.roomMoves > 0;
    static const std::pair<const char*, unsigned> byMechanic[] = {
        {"tutLock", MECH_LOCK}, {"tutIce", MECH_ICE},   {"tutShared", MECH_SHARED}, {"tutBar", MECH_BAR},
        {"tutGen", MECH_GEN},   {"tutFuse", MECH_FUSE}, {"tutTwin", MECH_TWIN}};
    for (const auto& [key, mech] : byMechanic)
        if (t == key)
            return (mechanicsOf(level) & mech) != 0;
    // These three tips are accepted without a check; an unknown key fails.
    return t == "tut1" || t == "tut4" || t == "tut5";
}

std::string boardSignature(const Level& level)
{
    // The smallest x and y over walls and block anchors become the origin: a wall at 3,2 and a
    // block at 1,4 are written as 2,0 and 0,2.
    std::int64_t minX = std::numeric_limits<std::int64_t>::max(), minY = minX;
    auto widen = [&](std::int64_t x, std::int64_t y) { minX = std::min(minX, x), minY = std::min(minY, y); };
    for (const Cell& w : level.walls)
        widen(w.x, w.y);
    for (const BlockDef& b : level.blocks)
        widen(b.x, b.y);
    // With no walls or blocks there is no minimum, and zero leaves the gate offsets unshifted.
    if (minX == std::numeric_limits<std::int64_t>::max())
        minX = minY = 0;
    std::ostringstream out;
    std::vector<std::string> walls;
    for (const Cell& w : level.walls)
        walls.push_back(cellText(w.x - minX, w.y - minY));
    // Makes the signature independent of the order in which the walls are listed.
    std::sort(walls.begin(), walls.end());
    for (const auto& w : walls)
        out << "w" << w << ";";
    for (const BlockDef& b : level.blocks) {
        out << "b" << b.color << "@" << cellText(b.x - minX, b.y - minY) << ":";
        for (const Cell& c : b.cells)
            out << cellText(c.x, c.y) << " ";
        out << (b.lock ? static_cast<int>(*b.lock) : -1) << b.frozen << b.queued << ";";
    }
    for (const GateDef& g : level.gates) {
        out << "g" << static_cast<int>(g.side) << "," << g.start - (isHorizontal(g.side) ? minY : minX) << ","
            << g.length << ":";
        for (auto c : g.colors)
            out << c << " ";
    }
    return out.str();
}

} // namespace levelkit
