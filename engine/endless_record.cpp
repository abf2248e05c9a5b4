// The saved record of a block-placing game as JSON: writing it, and reading it back all or nothing.
// The record lives in the per-user store, where a crash or a curious player can damage it, so reading
// checks everything the rules rely on and refuses the rest as "no saved game".
#include "engine/endless_game.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

namespace {

using nlohmann::json;

// A JSON integer within lo..hi; floating-point numbers are the wrong type.
std::optional<std::int64_t> intIn(const json& v, std::int64_t lo, std::int64_t hi)
{
    if (!v.is_number_integer())
        return std::nullopt;
    // The parser stores non-negative integers as unsigned, and one above the signed maximum would
    // turn negative in the signed read below. Comparing it while still unsigned refuses it first.
    // The cast expects hi to be zero or more.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        return std::nullopt;
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi)
        return std::nullopt;
    return n;
}

// A missing key gives the same empty result as a value of the wrong type or out of range, so
// callers need only one test per field.
std::optional<std::int64_t> intAt(const json& j, const char* key, std::int64_t lo, std::int64_t hi)
{
    const auto it = j.find(key);
    return it == j.end() ? std::nullopt : intIn(*it, lo, hi);
}

std::optional<bool> boolAt(const json& j, const char* key)
{
    const auto it = j.find(key);
    // The numbers 0 and 1 are not taken as booleans.
    if (it == j.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

// An optional key: absent or null reads as absent; the outer optional fails on a wrong type.
template <typename T, typename Read>
std::optional<std::optional<T>> optionalAt(const json& j, const char* key, Read read)
{
    const auto it = j.find(key);
    // Success with nothing stored: the outer optional is set and the inner one is empty, while the
    // plain nullopt further down means failure.
    if (it == j.end() || it->is_null())
        return std::optional<T>{};
    auto value = read(*it);
    if (!value)
        return std::nullopt;
    return std::optional<T>{std::move(*value)};
}

// Cells must be strictly ascending, which rules out duplicates without a set: [3, 9] is read, [9,
// 3] and [3, 3] are refused.
std::optional<std::vector<int>> readGems(const json& j)
{
    const auto it = j.find("gems");
    if (it == j.end() || !it->is_array())
        return std::nullopt;
    std::vector<int> gems;
    for (const json& g : *it) {
        const auto cell = intIn(g, 0, BOARD_CELLS - 1);
        if (!cell || (!gems.empty() && *cell <= gems.back()))
            return std::nullopt;
        gems.push_back(static_cast<int>(*cell));
    }
    return gems;
}

// Every board cell needs an entry, either EMPTY_CELL or a colour index. The range is checked
// before the narrowing to 8 bits, so 300 is refused instead of wrapping into another value.
std::optional<EndlessGrid> readGrid(const json& j)
{
    const auto it = j.find("grid");
    if (it == j.end() || !it->is_array() || it->size() != BOARD_CELLS)
        return std::nullopt;
    EndlessGrid grid{};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const auto v = intIn((*it)[i], EMPTY_CELL, COLOR_COUNT - 1);
        if (!v)
            return std::nullopt;
        grid[i] = static_cast<std::int8_t>(*v);
    }
    return grid;
}

std::optional<EndlessTray> readTray(const json& j)
{
    const auto it = j.find("tray");
    if (it == j.end() || !it->is_array() || it->size() != TRAY_SLOTS)
        return std::nullopt;
    EndlessTray tray;
    for (std::size_t i = 0; i < tray.size(); ++i) {
        const json& slot = (*it)[i];
        // A null entry is a slot with no piece; it stays empty and the later pieces keep their
        // slot numbers.
        if (slot.is_null())
            continue;
        tray[i] = endlessPieceFromJson(slot);
        // Without this test a damaged piece would look like an empty slot, and the record would
        // load with a piece missing.
        if (!tray[i])
            return std::nullopt;
    }
    return tray;
}

// Each coordinate runs from 0 to MAX_PIECE_SPAN - 1, so in a 5x5 box 4 is the last one accepted.
std::optional<Cell> readPieceCell(const json& c)
{
    if (!c.is_object())
        return std::nullopt;
    const auto x = intAt(c, "x", 0, MAX_PIECE_SPAN - 1);
    const auto y = intAt(c, "y", 0, MAX_PIECE_SPAN - 1);
    if (!x || !y)
        return std::nullopt;
    return Cell{*x, *y};
}

// The counters of a game, in record order.
struct Counters {
    std::int64_t score, moves, lines, combo, dry, bestCombo;
};

std::optional<Counters> readCounters(const json& j)
{
    const auto score = intAt(j, "score", 0, MAX_STORED_COUNT);
    const auto moves = intAt(j, "moves", 0, MAX_STORED_COUNT);
    const auto lines = intAt(j, "lines", 0, MAX_STORED_COUNT);
    const auto combo = intAt(j, "combo", 0, MAX_STORED_COUNT);
    const auto dry = intAt(j, "dry", 0, MAX_STORED_COUNT);
    const auto bestCombo = intAt(j, "bestCombo", 0, MAX_STORED_COUNT);
    if (!score || !moves || !lines || !combo || !dry || !bestCombo)
        return std::nullopt;
    // The braces fill the fields by position and all share one type, so reordering either list
    // alone would swap counters without a compile error.
    return Counters{*score, *moves, *lines, *combo, *dry, *bestCombo};
}

// The generator state may use all 64 bits, so it can't go through intIn, which stops at the signed
// maximum.
std::optional<std::uint64_t> readRng(const json& j)
{
    const auto it = j.find("rng");
    if (it == j.end() || !it->is_number_integer())
        return std::nullopt;
    // A signed value is accepted when it is not negative; a negative one would wrap to a huge
    // state in the unsigned read.
    if (!it->is_number_unsigned() && it->get<std::int64_t>() < 0)
        return std::nullopt;
    return it->get<std::uint64_t>();
}

} // namespace

json toJson(const EndlessPiece& piece)
{
    json cells = json::array();
    for (const Cell& c : piece.cells())
        cells.push_back(json{{"x", c.x}, {"y", c.y}});
    return json{{"cells", std::move(cells)}, {"color", piece.color}};
}

// Cells stay within the 5x5 box a piece may span and appear once each, so the piece is at most 25
// cells; an empty piece never comes from the library.
std::optional<EndlessPiece> endlessPieceFromJson(const json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto color = intAt(j, "color", 0, COLOR_COUNT - 1);
    const auto cells = j.find("cells");
    // The size limit is tested before the loop, so an oversized list is refused without reading
    // its cells.
    if (!color || cells == j.end() || !cells->is_array() || cells->empty() || cells->size() > MAX_PIECE_CELLS)
        return std::nullopt;
    EndlessPiece piece;
    piece.color = *color;
    std::set<Cell> seen;
    for (const json& c : *cells) {
        const auto cell = readPieceCell(c);
        // The insert reports false for a cell already seen, so a list holding (1, 0) twice is
        // refused.
        if (!cell || !seen.insert(*cell).second)
            return std::nullopt;
        piece.addCell(*cell);
    }
    return piece;
}

// The reader requires each of these keys, so renaming one here alone would make every saved
// Adventure game unreadable. The kind is stored by name and must be one that goalFromName maps
// back.
json toJson(const AdventureState& state)
{
    return json{{"level", state.level}, {"kind", goalName(state.kind)}, {"target", state.target},
                {"limit", state.limit}, {"gems", state.gems},           {"totalGems", state.totalGems},
                {"won", state.won}};
}

std::optional<AdventureState> adventureStateFromJson(const json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto level = intAt(j, "level", 1, ADVENTURE_LEVELS);
    const auto target = intAt(j, "target", 0, MAX_STORED_COUNT);
    const auto limit = intAt(j, "limit", 0, MAX_STORED_COUNT);
    const auto totalGems = intAt(j, "totalGems", 0, BOARD_CELLS);
    const auto gems = readGems(j);
    const auto won = boolAt(j, "won");
    const auto kindIt = j.find("kind");
    if (!level || !target || !limit || !totalGems || !gems || !won || kindIt == j.end() ||
        !kindIt->is_string())
        return std::nullopt;
    // The type was tested above because get<std::string> throws on anything but a string.
    const auto kind = goalFromName(kindIt->get<std::string>());
    if (!kind)
        return std::nullopt;
    AdventureState s{*level, *kind, *target, *limit, *gems, *totalGems, *won};
    // The kind follows from the level number; only gem levels have gems; collected gems leave the list.
    const bool consistent = s.kind == adventureGoalOf(s.level) &&
                            static_cast<std::int64_t>(s.gems.size()) <= s.totalGems &&
                            (s.kind == AdventureGoal::gems || s.totalGems == 0);
    // With totalGems 5 a gem level may have 0 to 5 gems left, and 6 fail. Other kinds need
    // totalGems 0, so the size test also forces their list to be empty.
    if (!consistent)
        return std::nullopt;
    return s;
}

json toJson(const EndlessGame& game)
{
    json tray = json::array();
    // Empty slots are written as null, since readTray insists on exactly TRAY_SLOTS entries.
    for (const auto& slot : game.tray)
        tray.push_back(slot ? toJson(*slot) : json(nullptr));
    json j{{"grid", game.grid},   {"tray", std::move(tray)},
           {"score", game.score}, {"moves", game.moves},
           {"lines", game.lines}, {"combo", game.combo},
           {"dry", game.dry},     {"bestCombo", game.bestCombo},
           {"over", game.over},   {"revived", game.revived},
           {"rng", game.rng}};
    // Without a value the key is left out, which optionalAt reads back as none.
    if (game.daily)
        j["daily"] = *game.daily;
    if (game.adv)
        j["adv"] = toJson(*game.adv);
    return j;
}

std::optional<EndlessGame> endlessGameFromJson(const json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto grid = readGrid(j);
    const auto tray = readTray(j);
    const auto counters = readCounters(j);
    const auto over = boolAt(j, "over");
    const auto revived = boolAt(j, "revived");
    const auto rng = readRng(j);
    const auto daily = optionalAt<std::int64_t>(j, "daily", [](const json& v) {
        // Any signed 64-bit day index passes, negative ones included; only the type and the
        // unsigned overflow are refused.
        return intIn(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    });
    const auto adv = optionalAt<AdventureState>(j, "adv", adventureStateFromJson);
    if (!grid || !tray || !counters || !over || !revived || !rng || !daily || !adv)
        return std::nullopt;
    // The game is built only once every part has been read, so a failure never leaves a
    // half-filled one.
    EndlessGame g;
    g.grid = *grid;
    g.tray = *tray;
    g.score = counters->score;
    g.moves = counters->moves;
    g.lines = counters->lines;
    g.combo = counters->combo;
    g.dry = counters->dry;
    g.bestCombo = counters->bestCombo;
    g.over = *over;
    g.revived = *revived;
    // Dereferencing removes only the outer optional; the day itself may still be absent.
    g.daily = *daily;
    g.rng = *rng;
    g.adv = *adv;
    // A won level has ended; play only ever sets both together.
    if (g.adv && g.adv->won && !g.over)
        return std::nullopt;
    return g;
}

std::string encodeEndlessGame(const EndlessGame& game)
{
    return toJson(game).dump();
}

std::optional<EndlessGame> decodeEndlessGame(std::string_view bytes)
{
    // The false argument turns off exceptions: malformed or empty text gives a discarded value,
    // which is tested next.
    const json j = json::parse(bytes, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return endlessGameFromJson(j);
}

// Only cleared cells are written, keyed by cell index as text: colour 3 at index 10 becomes "10":
// 3. Starting from an object makes a placement that clears nothing give {} and not null.
json toJson(const EndlessGame::PlaceResult& result)
{
    json cleared = json::object();
    for (std::size_t i = 0; i < result.cleared.size(); ++i) {
        if (result.cleared[i] != EMPTY_CELL)
            cleared[std::to_string(i)] = result.cleared[i];
    }
    return json{{"rows", result.rows()},   {"cols", result.cols()}, {"cleared", std::move(cleared)},
                {"points", result.points}, {"combo", result.combo}, {"perfect", result.perfect}};
}
