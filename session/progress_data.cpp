// JSON coding of ProgressData with nlohmann_json, strict on the way in.
#include "session/progress_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using Json = nlohmann::ordered_json;
using namespace progress_limits;

std::int64_t progress_limits::boundCount(std::int64_t n)
{
    return std::clamp<std::int64_t>(n, 0, COUNT_LIMIT);
}

std::int64_t progress_limits::boundStars(std::int64_t n)
{
    return std::clamp<std::int64_t>(n, 0, MAX_STARS);
}

// Keys may be negative, unlike counters: lastDailyDay starts at -1.
std::int64_t progress_limits::boundKey(std::int64_t n)
{
    return std::clamp<std::int64_t>(n, -KEY_LIMIT, KEY_LIMIT);
}

// A negative operand counts as 0, so -5 and 3 give 3, and COUNT_LIMIT plus 1 stays COUNT_LIMIT.
std::int64_t progress_limits::addCounts(std::int64_t a, std::int64_t b)
{
    // Both bounded first, so the sum itself cannot overflow.
    return boundCount(boundCount(a) + boundCount(b));
}

namespace {

// A failed read anywhere rejects the whole record.
struct Reject {};

std::int64_t readAnyInt(const Json& j)
{
    if (j.is_number_unsigned()) {
        // The parser keeps non-negative whole numbers as unsigned 64-bit. One above the signed
        // maximum would turn negative in the cast, so it is rejected first.
        if (j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throw Reject{};
        return std::int64_t(j.get<std::uint64_t>());
    }
    // A number written with a fraction or exponent is a float to the parser, so even 3.0 is
    // rejected here.
    if (!j.is_number_integer())
        throw Reject{};
    return j.get<std::int64_t>();
}

std::int64_t readInRange(const Json& j, std::int64_t low, std::int64_t high)
{
    const std::int64_t n = readAnyInt(j);
    if (n < low || n > high)
        throw Reject{};
    return n;
}

std::int64_t readCount(const Json& j)
{
    return readInRange(j, 0, COUNT_LIMIT);
}

std::int64_t readStars(const Json& j)
{
    return readInRange(j, 0, MAX_STARS);
}

std::int64_t readDay(const Json& j)
{
    return readInRange(j, -KEY_LIMIT, KEY_LIMIT);
}

double readDouble(const Json& j)
{
    // Whole numbers pass too, so 12 and 12.5 are both valid times.
    if (!j.is_number())
        throw Reject{};
    return j.get<double>();
}

std::int64_t readKey(const std::string& text)
{
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // from_chars stops at the first character it cannot use, so ptr must have reached the end:
    // "12a" is rejected. A leading space or plus sign fails as well, and a number too large for 64
    // bits sets ec.
    if (text.empty() || ec != std::errc() || ptr != end || n < -KEY_LIMIT || n > KEY_LIMIT)
        throw Reject{};
    return n;
}

template <typename Value, typename Read> std::map<std::int64_t, Value> readNumberMap(const Json& j, Read read)
{
    if (!j.is_object())
        throw Reject{};
    std::map<std::int64_t, Value> out;
    // Two key texts can mean the same number, such as "7" and "07"; the later one in the record
    // then wins.
    for (const auto& [k, v] : j.items())
        out[readKey(k)] = read(v);
    return out;
}

// The returned reference points into j and is valid only as long as j is. A required field that is
// null gets through here, and the reader it is passed to rejects it.
const Json& required(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        throw Reject{};
    return *it;
}

// A missing optional field and one that is null both read as absent.
const Json* optional(const Json& j, const char* key)
{
    const auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Only absence or null gives nullopt. A value that is present but wrong still rejects the whole
// record.
std::optional<std::int64_t> optionalCount(const Json& j, const char* key)
{
    const Json* v = optional(j, key);
    return v ? std::optional(readCount(*v)) : std::nullopt;
}

template <typename Read>
std::optional<ProgressData::IntMap> optionalMap(const Json& j, const char* key, Read read)
{
    const Json* v = optional(j, key);
    return v ? std::optional(readNumberMap<std::int64_t>(*v, read)) : std::nullopt;
}

// to_string writes plain decimal text with a minus sign where needed, which is the form readKey
// accepts, so -1 goes out as "-1" and comes back as -1.
template <typename Map> Json numberMap(const Map& map)
{
    Json out = Json::object();
    for (const auto& [k, v] : map)
        out[std::to_string(k)] = v;
    return out;
}

// Fills a local record, so a Reject halfway through leaves the caller with nothing half read. Keys
// it does not ask for are ignored.
ProgressData readRecord(const Json& j)
{
    if (!j.is_object())
        throw Reject{};
    ProgressData d;
    d.stars = readNumberMap<std::int64_t>(required(j, "stars"), readStars);
    d.bestMoves = readNumberMap<std::int64_t>(required(j, "bestMoves"), readCount);
    d.bestTime = readNumberMap<double>(required(j, "bestTime"), readDouble);
    d.coins = readCount(required(j, "coins"));
    const Json& boosters = required(j, "boosters");
    if (!boosters.is_object())
        throw Reject{};
    // A new ProgressData already holds two of each starting booster. Without this clear, a booster
    // missing from the stored record would come back with a stock of 2.
    d.boosters.clear();
    for (const auto& [k, v] : boosters.items())
        d.boosters[k] = readCount(v);
    d.lastDailyDay = readDay(required(j, "lastDailyDay"));
    d.streak = readCount(required(j, "streak"));
    d.dailyStars = readNumberMap<std::int64_t>(required(j, "dailyStars"), readStars);
    d.played = readCount(required(j, "played"));
    const Json& seen = required(j, "tutorialSeen");
    if (!seen.is_array())
        throw Reject{};
    for (const auto& s : seen) {
        if (!s.is_string())
            throw Reject{};
        d.tutorialSeen.push_back(s.get<std::string>());
    }
    d.gardenClaimed = optionalCount(j, "gardenClaimed");
    d.endlessBest = optionalCount(j, "endlessBest");
    d.endlessPlayed = optionalCount(j, "endlessPlayed");
    d.endlessBestCombo = optionalCount(j, "endlessBestCombo");
    d.endlessDailyBest = optionalMap(j, "endlessDailyBest", readCount);
    d.adventureStars = optionalMap(j, "adventureStars", readStars);
    return d;
}

// Unset optional fields are left out, and readRecord reads them as absent again. The JSON type
// keeps insertion order, so the order of these lines is the order of the fields in the text.
Json writeRecord(const ProgressData& d)
{
    Json j = Json::object();
    j["stars"] = numberMap(d.stars);
    j["bestMoves"] = numberMap(d.bestMoves);
    j["bestTime"] = numberMap(d.bestTime);
    j["coins"] = d.coins;
    j["boosters"] = d.boosters;
    j["lastDailyDay"] = d.lastDailyDay;
    j["streak"] = d.streak;
    j["dailyStars"] = numberMap(d.dailyStars);
    j["played"] = d.played;
    j["tutorialSeen"] = d.tutorialSeen;
    if (d.gardenClaimed)
        j["gardenClaimed"] = *d.gardenClaimed;
    if (d.endlessBest)
        j["endlessBest"] = *d.endlessBest;
    if (d.endlessPlayed)
        j["endlessPlayed"] = *d.endlessPlayed;
    if (d.endlessBestCombo)
        j["endlessBestCombo"] = *d.endlessBestCombo;
    if (d.endlessDailyBest)
        j["endlessDailyBest"] = numberMap(*d.endlessDailyBest);
    if (d.adventureStars)
        j["adventureStars"] = numberMap(*d.adventureStars);
    return j;
}

template <typename Value, typename Bound>
std::map<std::int64_t, Value> boundMap(const std::map<std::int64_t, Value>& map, Bound bound)
{
    std::map<std::int64_t, Value> out;
    // Entries come in ascending key order, so when several keys beyond the limit are moved onto
    // the same bound, the one with the highest original key remains.
    for (const auto& [k, v] : map)
        out[boundKey(k)] = bound(v);
    return out;
}

// Unset stays unset instead of becoming 0, so bounding does not add fields to the saved record.
std::optional<std::int64_t> boundOptional(const std::optional<std::int64_t>& n)
{
    return n ? std::optional(boundCount(*n)) : std::nullopt;
}

} // namespace

ProgressData boundedRecord(ProgressData d)
{
    d.stars = boundMap(d.stars, boundStars);
    d.bestMoves = boundMap(d.bestMoves, boundCount);
    // Only the level keys are bounded here; the times pass unchanged, and encodeProgress refuses
    // one that is not finite.
    d.bestTime = boundMap(d.bestTime, [](double t) { return t; });
    d.coins = boundCount(d.coins);
    for (auto& [name, stock] : d.boosters)
        stock = boundCount(stock);
    d.lastDailyDay = boundKey(d.lastDailyDay);
    d.streak = boundCount(d.streak);
    d.dailyStars = boundMap(d.dailyStars, boundStars);
    d.played = boundCount(d.played);
    d.gardenClaimed = boundOptional(d.gardenClaimed);
    d.endlessBest = boundOptional(d.endlessBest);
    d.endlessPlayed = boundOptional(d.endlessPlayed);
    d.endlessBestCombo = boundOptional(d.endlessBestCombo);
    if (d.endlessDailyBest)
        d.endlessDailyBest = boundMap(*d.endlessDailyBest, boundCount);
    if (d.adventureStars)
        d.adventureStars = boundMap(*d.adventureStars, boundStars);
    return d;
}

std::optional<std::string> encodeProgress(const ProgressData& data)
{
    // JSON has no infinity or NaN; such a time would not read back.
    for (const auto& [level, seconds] : data.bestTime) {
        // The library would write such a value as null, which readDouble rejects, and with it the
        // whole record on the next load.
        if (!std::isfinite(seconds))
            return std::nullopt;
    }
    try {
        return writeRecord(data).dump();
    } catch (const Json::exception&) {
        return std::nullopt; // text that is not valid UTF-8
    }
}

std::optional<ProgressData> decodeProgress(const std::string& bytes)
{
    // The last argument turns off parse exceptions: malformed text gives a discarded value, which
    // is tested next.
    const Json j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    // Reject is the only exception to handle here, because the readers check a value's type before
    // converting it.
    try {
        return readRecord(j);
    } catch (const Reject&) {
        return std::nullopt;
    }
}
