// Text forms of levels: the board picture and the level file's layout.
#include "tools/levelkit/generate_text.h"

#include "engine/level_json.h"
#include "engine/rules.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace levelkit {
namespace {

// Writes levels in two text forms. The picture starts from the rules' initial state: cells go into
// a character grid with a one-cell frame, doors are marked on the frame, and a header, legend and
// the stored solution surround it. The file form puts one JSON object per line inside a
// hand-written outer object. Picture, legend and solution all letter a block by its index in the
// level, so they must keep the same numbering.
std::size_t at(std::int64_t i)
{
    return static_cast<std::size_t>(i);
}

// The frame around the board shows each door's first colour as a digit along its span.
void drawDoors(const Level& level, std::vector<std::string>& rows)
{
    for (const GateDef& g : level.gates) {
        // Only the last digit of a colour fits, so colour 12 shows as 2. A door for several
        // colours shows *, and the legend lists them.
        const char mark = g.colors.size() > 1 ? '*' : static_cast<char>('0' + g.colors.front() % 10);
        for (auto k = g.start; k < g.start + g.length; ++k) {
            // The + 1 steps over the frame's corner: on a board 5 wide, a right door with start 1
            // and length 2 marks column 6, rows 2 and 3.
            const auto x = g.side == Side::left ? 0 : (g.side == Side::right ? level.width + 1 : k + 1);
            const auto y = g.side == Side::top ? 0 : (g.side == Side::bottom ? level.height + 1 : k + 1);
            // A span that runs past the picture is cut off instead of writing outside the rows.
            if (x >= 0 && y >= 0 && y < static_cast<std::int64_t>(rows.size()) &&
                x < static_cast<std::int64_t>(rows[0].size()))
                rows[at(y)][at(x)] = mark;
        }
    }
}

std::string legend(const Level& level)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        const BlockDef& b = level.blocks[i];
        out << "  " << static_cast<char>('a' + i) << ": colour " << b.color;
        if (b.lock)
            out << (*b.lock == Axis::horizontal ? " <->" : " ^v");
        if (b.frozen)
            out << " frozen";
        if (b.fuse)
            out << " fuse " << *b.fuse;
        if (b.twin)
            out << " twin " << static_cast<char>('a' + *b.twin);
        if (b.queued)
            out << " queued";
        out << "\n";
    }
    for (const GateDef& g : level.gates) {
        if (g.colors.size() > 1) {
            out << "  *: door for";
            for (auto c : g.colors)
                out << " " << c;
            out << "\n";
        }
    }
    return out.str();
}

} // namespace

std::string boardPicture(const Level& level)
{
    const Rules rules(level);
    const GameState s = rules.initialState(true);
    const OccupancyGrid grid = rules.occupancy(s, true);
    // Two extra rows and columns hold the frame, so board cell (x, y) lands at row y + 1, column x
    // + 1.
    std::vector<std::string> rows(at(level.height + 2), std::string(at(level.width + 2), ' '));
    for (std::int64_t y = 0; y < level.height; ++y) {
        for (std::int64_t x = 0; x < level.width; ++x) {
            // After walls and bars are ruled out, a code of zero or more is a block index: block 2
            // shows as c, or as C while frozen.
            const int code = grid[at(y * level.width + x)];
            char c = '.';
            if (code == OCC_WALL)
                c = '#';
            else if (code == OCC_BAR)
                c = '=';
            else if (code >= 0)
                c = static_cast<char>((s.isFrozen(code) ? 'A' : 'a') + code);
            rows[at(y + 1)][at(x + 1)] = c;
        }
    }
    drawDoors(level, rows);
    std::ostringstream out;
    // The chapter is printed as stored, one less than the number in the pack report.
    out << "level " << level.id << "  chapter " << level.chapter << "  par " << level.par << "  "
        << level.width << "x" << level.height << (level.hard ? "  HARD" : "")
        << (level.tutorial ? "  " + *level.tutorial : "") << "\n";
    for (const auto& r : rows)
        out << "  " << r << "\n";
    out << legend(level);
    out << "  solution:";
    for (const MoveRecord& m : level.solution)
        out << " " << static_cast<char>('a' + m.block) << "(" << m.x << "," << m.y << ")";
    out << "\n";
    return out.str();
}

std::string levelLine(const Level& level)
{
    return toJson(level).dump();
}

std::string packText(const LevelPack& pack)
{
    // The commas are placed by hand: JSON allows none after the last entry, and an empty list
    // still gives valid brackets.
    std::string out = "{\"version\":" + std::to_string(pack.version) + ",\n\"levels\":[\n";
    for (std::size_t i = 0; i < pack.levels.size(); ++i)
        out += levelLine(pack.levels[i]) + (i + 1 < pack.levels.size() ? ",\n" : "\n");
    out += "],\n\"dailies\":[\n";
    for (std::size_t i = 0; i < pack.dailies.size(); ++i)
        out += levelLine(pack.dailies[i]) + (i + 1 < pack.dailies.size() ? ",\n" : "\n");
    out += "]}\n";
    return out;
}

} // namespace levelkit
