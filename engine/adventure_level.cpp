// Generating the Adventure levels from their numbers, and a level's JSON form for reviewing them. Every draw
// of the generator happens in a fixed order, so each level is the same for every player and on every build.
#include "engine/adventure_level.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A fraction of the way from level 1 (0) to level 30 (1), scaled and truncated toward zero.
std::int64_t scaled(double factor, double t)
{
    // For level 15, t is 14/29, so a factor of 5 gives 2.41 and returns 2; the full factor is
    // reached only at level 30.
    return static_cast<std::int64_t>(factor * t);
}

bool columnFull(const EndlessGrid& grid, int x)
{
    for (int y = 0; y < BOARD_SIDE; ++y) {
        if (grid[static_cast<std::size_t>(cellIndex(x, y))] == EMPTY_CELL)
            return false;
    }
    return true;
}

// Fills whole rows but for one gap each; returns the rows in the order drawn.
std::vector<int> fillGappedRows(EndlessGrid& grid, SplitMix64& rng, std::int64_t n, std::int64_t count)
{
    // Rows are taken out of the pool as they are drawn, so no row comes up twice. The count must
    // stay within the eight rows here.
    std::vector<int> pool{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> rows;
    // Widest gap by goal: n % 3 is 1 on gem levels, 2 on line levels and 0 on score levels, giving
    // gaps of up to 2, 3 and 1 cells.
    const auto widest = static_cast<std::uint64_t>(n % 3 + 1);
    for (std::int64_t r = 0; r < count; ++r) {
        const auto at = static_cast<std::ptrdiff_t>(rng.below(pool.size()));
        const int y = pool[static_cast<std::size_t>(at)];
        pool.erase(pool.begin() + at);
        // v is the gap's width less one and w its first column. With v = 2, w is drawn from 0 to
        // 5, so the gap w..w + v ends at column 7 at the latest.
        const auto v = static_cast<std::int64_t>(rng.below(widest));
        const auto w = static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(8 - v)));
        for (std::int64_t x = 0; x < BOARD_SIDE; ++x) {
            // Only filled cells draw a colour, so the gap's width also decides how far the
            // generator moves on.
            if (x < w || x > w + v)
                grid[static_cast<std::size_t>(cellIndex(x, y))] =
                    static_cast<std::int8_t>(rng.below(COLOR_COUNT));
        }
        rows.push_back(y);
    }
    return rows;
}

// Drops single cells outside the gapped rows, never completing a column.
void scatterCells(EndlessGrid& grid, SplitMix64& rng, const std::vector<int>& gappedRows, std::int64_t want)
{
    std::int64_t placed = 0;
    // The limit on attempts guarantees an end when free cells run short; the level then simply
    // gets fewer cells than wanted.
    for (int attempt = 0; attempt < 500 && placed < want; ++attempt) {
        // The low six bits give a cell index from 0 to 63, one for each cell of the board.
        const auto cell = static_cast<std::size_t>(rng.next() & 63);
        const int row = static_cast<int>(cell) / BOARD_SIDE;
        if (grid[cell] != EMPTY_CELL ||
            std::find(gappedRows.begin(), gappedRows.end(), row) != gappedRows.end())
            continue;
        grid[cell] = static_cast<std::int8_t>(rng.below(COLOR_COUNT));
        // A completing cell is taken back, but its two draws stay spent and the attempt still
        // counts. Later draws depend on that.
        if (columnFull(grid, static_cast<int>(cell) % BOARD_SIDE))
            grid[cell] = EMPTY_CELL;
        else
            ++placed;
    }
}

// Gems sit only on filled cells of the gapped rows, so filling a row's gap collects the gems in
// it. Each pick leaves the candidate list, so no cell gets two gems.
std::vector<int> pickGems(const EndlessGrid& grid, SplitMix64& rng, const std::vector<int>& gappedRows,
                          std::int64_t wanted)
{
    std::vector<int> candidates;
    for (int y : gappedRows) {
        for (int x = 0; x < BOARD_SIDE; ++x) {
            if (grid[static_cast<std::size_t>(cellIndex(x, y))] != EMPTY_CELL)
                candidates.push_back(cellIndex(x, y));
        }
    }
    // Gem levels have at least three gapped rows of six or more filled cells, so 18 candidates
    // stand against at most 7 wanted; the minimum keeps other inputs from drawing on an empty
    // list.
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(wanted), candidates.size());
    std::vector<int> gems;
    for (std::size_t i = 0; i < k; ++i) {
        const auto at = static_cast<std::ptrdiff_t>(rng.below(candidates.size()));
        gems.push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    // The picks come in random order, while the level promises its gems ascending.
    std::sort(gems.begin(), gems.end());
    return gems;
}

// Needs the kind already set and the gapped rows filled. Only the gems goal draws from the
// generator; the other two are plain arithmetic on t.
void setGoal(AdventureLevel& level, const EndlessGrid& grid, SplitMix64& rng,
             const std::vector<int>& gappedRows, double t)
{
    switch (level.kind) {
    case AdventureGoal::gems:
        level.gems = pickGems(grid, rng, gappedRows, scaled(5, t) + 3);
        // Taken from the gems really placed, so the target can't exceed what is on the board.
        level.target = static_cast<std::int64_t>(level.gems.size());
        level.moves = scaled(8, t) + 10;
        break;
    case AdventureGoal::lines:
        level.target = scaled(9, t) + 4;
        level.moves = 2 * level.target + 7;
        break;
    // Level 15, for example, asks for 183 + 120 = 303 points in 7 + 16 = 23 moves.
    case AdventureGoal::score:
        level.target = scaled(380, t) + 120;
        level.moves = scaled(16, t) + 16;
        break;
    }
}

} // namespace

std::string_view goalName(AdventureGoal goal)
{
    switch (goal) {
    case AdventureGoal::gems:
        return "gems";
    case AdventureGoal::lines:
        return "lines";
    case AdventureGoal::score:
        return "score";
    }
    return "gems";
}

std::optional<AdventureGoal> goalFromName(std::string_view name)
{
    // Compares against goalName, so the spellings live in one place. A new goal must be added to
    // this list as well as to the switch.
    for (AdventureGoal g : {AdventureGoal::gems, AdventureGoal::lines, AdventureGoal::score}) {
        if (goalName(g) == name)
            return g;
    }
    return std::nullopt;
}

AdventureGoal adventureGoalOf(std::int64_t level)
{
    static constexpr std::array<AdventureGoal, 3> CYCLE{AdventureGoal::gems, AdventureGoal::lines,
                                                        AdventureGoal::score};
    // Numbers outside the range take the nearest level's goal: 45 counts as 30, and (30 - 1) % 3 =
    // 2 is score.
    const std::int64_t n = std::clamp<std::int64_t>(level, 1, ADVENTURE_LEVELS);
    return CYCLE[static_cast<std::size_t>((n - 1) % 3)];
}

AdventureLevel AdventureLevel::generate(std::int64_t n)
{
    AdventureLevel level;
    level.number = std::clamp<std::int64_t>(n, 1, ADVENTURE_LEVELS);
    level.kind = adventureGoalOf(level.number);
    const double t = static_cast<double>(level.number - 1) / 29.0;
    // Unsigned arithmetic wraps by definition, so the start value is the same on every platform.
    SplitMix64 rng{BLOCKS_BASE_SEED + static_cast<std::uint64_t>(level.number + 1) * SplitMix64::GAMMA};

    EndlessGrid grid = emptyGrid();
    // The scaled part becomes 1 from level 16 and 2 only at level 30. Gem levels thus have 3 or 4
    // gapped rows, the others 1 to 3.
    const std::int64_t gappedCount = scaled(2, t) + (level.kind == AdventureGoal::gems ? 3 : 1);
    const std::vector<int> gappedRows = fillGappedRows(grid, rng, level.number, gappedCount);
    scatterCells(grid, rng, gappedRows, scaled(12, t) + 3);
    setGoal(level, grid, rng, gappedRows, t);
    level.grid = grid;
    // Drawn last, so a change in the number of draws above changes the dealt pieces too. Setting
    // the low bit keeps the seed odd.
    level.seed = rng.next() | 1u;
    return level;
}

nlohmann::json toJson(const AdventureLevel& level)
{
    return nlohmann::json{{"number", level.number}, {"kind", goalName(level.kind)}, {"target", level.target},
                          {"moves", level.moves},   {"grid", level.grid},           {"gems", level.gems},
                          {"seed", level.seed}};
}
