// Strict JSON coding of the level file. Decoding is all or nothing: any wrong type, missing required key
// or number that does not fit its field fails the whole pack, and no exception leaves this file.
#include "engine/level_json.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using json = nlohmann::json;

// Every overload is declared before the list template so that it finds them all.
bool decodeValue(const json& j, std::int64_t& out);
bool decodeValue(const json& j, std::uint64_t& out);
bool decodeValue(const json& j, bool& out);
bool decodeValue(const json& j, std::string& out);
bool decodeValue(const json& j, Side& out);
bool decodeValue(const json& j, Axis& out);
bool decodeValue(const json& j, Cell& out);
bool decodeValue(const json& j, BlockDef& out);
bool decodeValue(const json& j, GateDef& out);
bool decodeValue(const json& j, BarDef& out);
bool decodeValue(const json& j, MoveRecord& out);
bool decodeValue(const json& j, Level& out);

// Nested lists work by recursion: for gens, the outer call decodes each item with this same
// template at the inner element type. One bad item fails the whole list.
template <class T> bool decodeValue(const json& j, std::vector<T>& out)
{
    if (!j.is_array())
        return false;
    out.clear();
    out.reserve(j.size());
    for (const json& item : j) {
        // A fresh value for each item keeps fields of the previous one from carrying over.
        T value{};
        if (!decodeValue(item, value))
            return false;
        out.push_back(std::move(value));
    }
    return true;
}

template <class T> bool required(const json& object, const char* key, T& out)
{
    // Looking up a key makes sense on an object alone, so the record decoders test is_object()
    // before they call this. A null under a required key fails, because no decodeValue overload
    // accepts null.
    const auto it = object.find(key);
    return it != object.end() && decodeValue(*it, out);
}

// An optional key that is missing or null leaves the field absent.
template <class T> bool optional(const json& object, const char* key, std::optional<T>& out)
{
    out.reset();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    // A key that is present with a wrong type fails the record instead of counting as absent.
    T value{};
    if (!decodeValue(*it, value))
        return false;
    out = std::move(value);
    return true;
}

// The parser keeps non-negative integers unsigned and turns integers beyond 64 bits and any
// fraction or exponent into floating point, which no field accepts.
bool decodeValue(const json& j, std::int64_t& out)
{
    // This test must come first, because is_number_integer() is also true for unsigned values.
    // Without the range check 9223372036854775808, one past the largest signed value, would wrap
    // to a negative number.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (!j.is_number_integer())
        return false;
    out = j.get<std::int64_t>();
    return true;
}

bool decodeValue(const json& j, std::uint64_t& out)
{
    // A seed may use all 64 bits, so values above the signed maximum are accepted here, unlike in
    // the signed overload.
    if (j.is_number_unsigned()) {
        out = j.get<std::uint64_t>();
        return true;
    }
    // JSON built in code from signed integers stores even 5 as signed, so a signed value is taken
    // as long as it is not negative.
    if (!j.is_number_integer() || j.get<std::int64_t>() < 0)
        return false;
    out = static_cast<std::uint64_t>(j.get<std::int64_t>());
    return true;
}

bool decodeValue(const json& j, bool& out)
{
    if (!j.is_boolean())
        return false;
    out = j.get<bool>();
    return true;
}

bool decodeValue(const json& j, std::string& out)
{
    if (!j.is_string())
        return false;
    out = j.get<std::string>();
    return true;
}

bool decodeValue(const json& j, Side& out)
{
    // Going through the integer overload rejects text and fractions, and sideFromInt() then
    // rejects numbers such as 4. On failure `out` keeps its old value.
    std::int64_t raw = 0;
    const auto side = decodeValue(j, raw) ? sideFromInt(raw) : std::nullopt;
    if (side)
        out = *side;
    return side.has_value();
}

bool decodeValue(const json& j, Axis& out)
{
    std::int64_t raw = 0;
    const auto axis = decodeValue(j, raw) ? axisFromInt(raw) : std::nullopt;
    if (axis)
        out = *axis;
    return axis.has_value();
}

bool decodeValue(const json& j, Cell& out)
{
    return j.is_object() && required(j, "x", out.x) && required(j, "y", out.y);
}

bool decodeValue(const json& j, BlockDef& out)
{
    // The chain stops at the first failure and can leave `out` partly filled, so callers must drop
    // the record when this returns false. Keys not named here are ignored.
    return j.is_object() && required(j, "cells", out.cells) && required(j, "color", out.color) &&
           required(j, "x", out.x) && required(j, "y", out.y) && optional(j, "lock", out.lock) &&
           required(j, "frozen", out.frozen) && optional(j, "fuse", out.fuse) &&
           optional(j, "twin", out.twin) && required(j, "queued", out.queued);
}

bool decodeValue(const json& j, GateDef& out)
{
    return j.is_object() && required(j, "side", out.side) && required(j, "start", out.start) &&
           required(j, "length", out.length) && required(j, "colors", out.colors);
}

bool decodeValue(const json& j, BarDef& out)
{
    return j.is_object() && required(j, "horizontal", out.horizontal) && required(j, "fixed", out.fixed) &&
           required(j, "length", out.length) && required(j, "pos", out.pos) && required(j, "lo", out.lo) &&
           required(j, "hi", out.hi) && required(j, "dir", out.dir);
}

bool decodeValue(const json& j, MoveRecord& out)
{
    return j.is_object() && required(j, "block", out.block) && required(j, "x", out.x) &&
           required(j, "y", out.y);
}

bool decodeValue(const json& j, Level& out)
{
    // Lists are required even when they are empty: a level without bars must still carry "bars":
    // []. Of all the keys, tutorial alone may be missing or null.
    return j.is_object() && required(j, "id", out.id) && required(j, "chapter", out.chapter) &&
           required(j, "width", out.width) && required(j, "height", out.height) &&
           required(j, "walls", out.walls) && required(j, "blocks", out.blocks) &&
           required(j, "gates", out.gates) && required(j, "bars", out.bars) &&
           required(j, "gens", out.gens) && required(j, "par", out.par) &&
           required(j, "timeLimit", out.timeLimit) && required(j, "hard", out.hard) &&
           optional(j, "tutorial", out.tutorial) && required(j, "seed", out.seed) &&
           required(j, "solution", out.solution);
}

bool decodePack(const json& j, LevelPack& out)
{
    return j.is_object() && required(j, "version", out.version) && required(j, "levels", out.levels) &&
           required(j, "dailies", out.dailies);
}

bool allWithinLimits(const std::vector<Level>& levels)
{
    // The first level with a problem settles the answer; which level it was is not passed on. A
    // tool that wants the details decodes with formatOnly and calls levelProblems() itself.
    for (const Level& level : levels) {
        if (!levelProblems(level).empty())
            return false;
    }
    return true;
}

json encode(const Cell& c)
{
    // Each inner pair begins with a string, which makes the library build an object from the
    // braces rather than an array of arrays.
    return {{"x", c.x}, {"y", c.y}};
}

json encode(const BlockDef& b)
{
    json j = {{"color", b.color}, {"x", b.x}, {"y", b.y}, {"frozen", b.frozen}, {"queued", b.queued}};
    // Set to an array explicitly, since a block without cells would otherwise be written as null
    // or lack the key, and the decoder refuses both.
    j["cells"] = json::array();
    for (const Cell& c : b.cells)
        j["cells"].push_back(encode(c));
    // Absent options are left out, which optional() reads back as absent. The enum is written as
    // its raw number, the form axisFromInt() takes.
    if (b.lock)
        j["lock"] = static_cast<int>(*b.lock);
    if (b.fuse)
        j["fuse"] = *b.fuse;
    if (b.twin)
        j["twin"] = *b.twin;
    return j;
}

json encode(const GateDef& g)
{
    return {
        {"side", static_cast<int>(g.side)}, {"start", g.start}, {"length", g.length}, {"colors", g.colors}};
}

json encode(const BarDef& b)
{
    return {{"horizontal", b.horizontal},
            {"fixed", b.fixed},
            {"length", b.length},
            {"pos", b.pos},
            {"lo", b.lo},
            {"hi", b.hi},
            {"dir", b.dir}};
}

json encode(const MoveRecord& m)
{
    return {{"block", m.block}, {"x", m.x}, {"y", m.y}};
}

template <class T> json encodeList(const std::vector<T>& items)
{
    // Starting from an array makes an empty list come out as [] and not as null, which decoding
    // would refuse.
    json list = json::array();
    for (const T& item : items)
        list.push_back(encode(item));
    return list;
}

// Levels go through toJson() so that a level inside a pack and one encoded alone have the same
// form.
json encodeLevels(const std::vector<Level>& levels)
{
    json list = json::array();
    for (const Level& level : levels)
        list.push_back(toJson(level));
    return list;
}

} // namespace

json toJson(const Level& level)
{
    // Lists of plain numbers, such as gens, are converted by the library itself; lists of records
    // need encodeList() below. A key added here needs its counterpart in the Level decoder, or it
    // is lost on reading.
    json j = {{"id", level.id},
              {"chapter", level.chapter},
              {"width", level.width},
              {"height", level.height},
              {"gens", level.gens},
              {"par", level.par},
              {"timeLimit", level.timeLimit},
              {"hard", level.hard},
              {"seed", level.seed}};
    j["walls"] = encodeList(level.walls);
    j["blocks"] = encodeList(level.blocks);
    j["gates"] = encodeList(level.gates);
    j["bars"] = encodeList(level.bars);
    j["solution"] = encodeList(level.solution);
    if (level.tutorial)
        j["tutorial"] = *level.tutorial;
    return j;
}

std::optional<Level> levelFromJson(const json& j)
{
    Level level;
    // Limits are not checked here; a caller that means to play the level has to ask
    // levelProblems() first.
    if (!decodeValue(j, level))
        return std::nullopt;
    return level;
}

std::optional<LevelPack> decodeLevelPack(std::string_view bytes, LevelCheck check)
{
    try {
        // The last argument turns parser exceptions off, so malformed text comes back as a
        // discarded value. The surrounding catch still covers other failures, such as running out
        // of memory.
        const json root = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        LevelPack pack;
        if (root.is_discarded() || !decodePack(root, pack))
            return std::nullopt;
        // Levels are numbered by position, so one bad level fails the file rather than shifting the rest.
        if (check == LevelCheck::enforceLimits &&
            !(allWithinLimits(pack.levels) && allWithinLimits(pack.dailies)))
            return std::nullopt;
        // Under formatOnly the pack gets here with its limits unchecked.
        return pack;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string encodeLevelPack(const LevelPack& pack)
{
    // Every list is written even when empty, because decodePack() requires all three keys.
    const json root = {{"version", pack.version},
                       {"levels", encodeLevels(pack.levels)},
                       {"dailies", encodeLevels(pack.dailies)}};
    // Text that is not UTF-8 cannot come from a decoded file; replacing it keeps encoding exception-free.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}
