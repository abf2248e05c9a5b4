// Checks one level against the bounds of the rules engine and names each problem in a short phrase.
// The engine trusts its level completely (fixed lanes, grids indexed by coordinates), so every level is
// checked here before anything plays it.
#include "engine/level_json.h"

#include <string>
#include <vector>

namespace {

using L = LevelLimits;

std::string num(std::int64_t v)
{
    return std::to_string(v);
}

std::string at(std::int64_t x, std::int64_t y)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + std::string.
    std::string text = "(";
    text += num(x);
    text += ",";
    text += num(y);
    text += ")";
    return text;
}

bool fitsCoord(std::int64_t v)
{
    return v >= L::MIN_COORD && v <= L::MAX_COORD;
}

bool isColor(std::int64_t v)
{
    return v >= 0 && v <= L::MAX_COLOR;
}

// Collects the problems of one level in m_problems as the checks run, so a single pass reports
// them all instead of stopping at the first. It holds a reference, so the level must outlive the
// checker.
class LevelChecker {
  public:
    explicit LevelChecker(const Level& level)
        : m_level(level), m_blockCount(static_cast<std::int64_t>(level.blocks.size()))
    {
    }

    std::vector<std::string> run()
    {
        const bool boardOk = checkBoard();
        checkCounts();
        // Records which blocks lie wholly on the board. checkStartPlacement() relies on it to
        // index its grid without further range tests.
        std::vector<bool> fits(m_level.blocks.size(), false);
        for (std::size_t i = 0; i < m_level.blocks.size(); ++i)
            fits[i] = checkBlock(static_cast<std::int64_t>(i), boardOk);
        // Placement needs a grid of the board's size, so it is skipped when that size is out of
        // range. The checks after it never use the board's size and run regardless.
        if (boardOk)
            checkStartPlacement(fits);
        checkGates();
        checkBars();
        checkFountains();
        // A member is not moved implicitly on return, hence the explicit move. It empties the
        // list, so a checker is good for one run.
        return std::move(m_problems);
    }

  private:
    void problem(std::string text) { m_problems.push_back(std::move(text)); }

    void coord(const std::string& what, std::int64_t v)
    {
        if (!fitsCoord(v))
            problem(what + " " + num(v) + " is outside -128..127");
    }

    bool checkBoard()
    {
        bool ok = true;
        for (const auto& [name, size] :
             {std::pair{"width", m_level.width}, std::pair{"height", m_level.height}}) {
            // The upper bound keeps every cell coordinate within 0..126 and the placement grid at
            // no more than 127 * 127 = 16129 entries.
            if (size < 1 || size > L::MAX_COORD) {
                problem(std::string("board ") + name + " " + num(size) + " is outside 1..127");
                ok = false;
            }
        }
        return ok;
    }

    void checkCounts()
    {
        const auto limit = [this](const char* what, std::size_t count, std::int64_t most) {
            if (static_cast<std::int64_t>(count) > most)
                problem(num(static_cast<std::int64_t>(count)) + " " + what + ", at most " + num(most));
        };
        // Excess counts are reported without ending the check: the later steps size their lists
        // from the level itself, not from these limits.
        limit("blocks", m_level.blocks.size(), L::MAX_BLOCKS);
        limit("bars", m_level.bars.size(), L::MAX_BARS);
        limit("fountains", m_level.gens.size(), L::MAX_FOUNTAINS);
        limit("doors", m_level.gates.size(), L::MAX_DOORS);
        if (m_level.par < 0 || m_level.par > L::MAX_PAR)
            problem("par " + num(m_level.par) + " is outside 0.." + num(L::MAX_PAR));
    }

    // True when the block's shape and anchor lie wholly on the board, so its cells can be placed.
    bool checkBlock(std::int64_t i, bool boardOk)
    {
        const BlockDef& b = m_level.blocks[static_cast<std::size_t>(i)];
        const std::string name = "block " + num(i);
        if (!isColor(b.color))
            problem(name + " colour " + num(b.color) + " is outside 0..65535");
        // The self test comes first so that a block gets one twin message at most. Block indexes
        // start at 0, so among 3 blocks twin 3 is already out of range.
        if (b.twin && *b.twin == i)
            problem(name + " names itself as its twin");
        else if (b.twin && *b.twin >= m_blockCount)
            problem(name + " names twin " + num(*b.twin) + ", which is not a block");
        bool shapeOk = true;
        for (const Cell& c : b.cells) {
            // Offsets are bounded before width() and height() are used below: adding 1 to the
            // largest 64-bit offset would overflow.
            if (c.x < 0 || c.y < 0 || c.x > L::MAX_COORD || c.y > L::MAX_COORD) {
                problem(name + " cell offset " + at(c.x, c.y) + " is outside 0..127");
                shapeOk = false;
            }
        }
        if (!boardOk || !shapeOk)
            return false;
        // The anchor is compared with the room left over instead of being added to the size, so a
        // huge x cannot overflow. On a board 6 wide, a block 2 wide fits up to x = 4. Queued
        // blocks are held to this too, at the place where they are released.
        const bool inside =
            b.x >= 0 && b.y >= 0 && b.x <= m_level.width - b.width() && b.y <= m_level.height - b.height();
        if (!inside)
            problem(name + (b.queued ? " released at " : " at ") + at(b.x, b.y) +
                    " does not fit on the board");
        return inside;
    }

    // Blocks on the board at the start may stand neither on a wall nor on one another.
    void checkStartPlacement(const std::vector<bool>& fits)
    {
        const std::int64_t w = m_level.width;
        // One entry per cell, row by row: -1 is free, WALL is a wall, and 0 or more is the index
        // of the block standing there.
        std::vector<std::int64_t> owner(static_cast<std::size_t>(w * m_level.height), -1);
        constexpr std::int64_t WALL = -3;
        for (const Cell& c : m_level.walls) {
            // Without this test a wall cell outside the board would write to another row's entry
            // or past the grid.
            if (c.x >= 0 && c.y >= 0 && c.x < w && c.y < m_level.height)
                owner[static_cast<std::size_t>(c.y * w + c.x)] = WALL;
        }
        for (std::size_t i = 0; i < m_level.blocks.size(); ++i) {
            const BlockDef& b = m_level.blocks[i];
            // Queued blocks are not on the board yet and may share cells with others. A block that
            // does not fit would index outside the grid and has had its message already.
            if (b.queued || !fits[i])
                continue;
            for (const Cell& c : b.cells) {
                const std::int64_t x = b.x + c.x;
                const std::int64_t y = b.y + c.y;
                // On a board 6 wide, cell (2,4) is entry 4 * 6 + 2 = 26.
                std::int64_t& cell = owner[static_cast<std::size_t>(y * w + x)];
                // The first block to claim a cell keeps it, so later ones are all reported against
                // that block. A block that lists the same cell twice is reported as overlapping
                // itself.
                if (cell == WALL)
                    problem("block " + num(static_cast<std::int64_t>(i)) + " stands on a wall at " +
                            at(x, y));
                else if (cell >= 0)
                    problem("block " + num(static_cast<std::int64_t>(i)) + " overlaps block " + num(cell) +
                            " at " + at(x, y));
                else
                    cell = static_cast<std::int64_t>(i);
            }
        }
    }

    void checkGates()
    {
        for (std::size_t g = 0; g < m_level.gates.size(); ++g) {
            const GateDef& gate = m_level.gates[g];
            const std::string name = "door " + num(static_cast<std::int64_t>(g));
            for (const std::int64_t colour : gate.colors) {
                if (!isColor(colour))
                    problem(name + " colour " + num(colour) + " is outside 0..65535");
            }
            coord(name + " start", gate.start);
            // The last cell, start + length - 1, may be 127 at most: from start 120 a length of
            // 127 - 120 + 1 = 8 still fits. The start is tested first so that the subtraction
            // cannot overflow; one out of range was reported by coord().
            if (gate.length < 0)
                problem(name + " length " + num(gate.length) + " is negative");
            else if (fitsCoord(gate.start) && gate.length > L::MAX_COORD - gate.start + 1)
                problem(name + " length " + num(gate.length) + " reaches beyond 127");
        }
    }

    void checkBars()
    {
        for (std::size_t k = 0; k < m_level.bars.size(); ++k) {
            const BarDef& bar = m_level.bars[k];
            const std::string name = "bar " + num(static_cast<std::int64_t>(k));
            // Each of these values is checked by itself; how they relate to one another is not
            // looked at here.
            coord(name + " fixed", bar.fixed);
            coord(name + " pos", bar.pos);
            coord(name + " lo", bar.lo);
            coord(name + " hi", bar.hi);
            // A bar turns by negating its step, and -128 has no negation in 8 bits.
            if (bar.dir < -L::MAX_COORD || bar.dir > L::MAX_COORD)
                problem(name + " dir " + num(bar.dir) + " is outside -127..127");
            if (bar.length < 0)
                problem(name + " length " + num(bar.length) + " is negative");
            else if (fitsCoord(bar.fixed) && bar.length > L::MAX_COORD - bar.fixed + 1)
                problem(name + " length " + num(bar.length) + " reaches beyond 127");
        }
    }

    // Fountain entries release queued blocks; each queued block waits in one place only.
    void checkFountains()
    {
        // Shared by all fountains, so a block listed twice is caught whether the repeat is in the
        // same queue or in another.
        std::vector<bool> listed(m_level.blocks.size(), false);
        for (std::size_t g = 0; g < m_level.gens.size(); ++g) {
            const std::string name = "fountain " + num(static_cast<std::int64_t>(g));
            for (const std::int64_t entry : m_level.gens[g]) {
                // Must come before the entry is used as an index into the blocks and into
                // `listed`.
                if (entry < 0 || entry >= m_blockCount) {
                    problem(name + " lists " + num(entry) + ", which is not a block");
                    continue;
                }
                const auto index = static_cast<std::size_t>(entry);
                if (!m_level.blocks[index].queued)
                    problem(name + " lists block " + num(entry) + ", which is not queued");
                else if (listed[index])
                    problem(name + " lists block " + num(entry) + ", which waits elsewhere already");
                listed[index] = true;
            }
        }
    }

    const Level& m_level;
    // Kept signed so that entries from the file compare directly; against an unsigned size, -1
    // would turn into a huge number.
    std::int64_t m_blockCount;
    std::vector<std::string> m_problems;
};

} // namespace

std::vector<std::string> levelProblems(const Level& level)
{
    return LevelChecker(level).run();
}
