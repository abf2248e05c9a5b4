// JSON coding of ProgressData with nlohmann_json, strict on the way in.
#include "session/progress_data.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

using Json = nlohmann::ordered_json;

namespace {

// A failed read anywhere rejects the whole record.
struct Reject {};

std::int64_t readInt(const Json& j)
{
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throw Reject{};
        return std::int64_t(j.get<std::uint64_t>());
    }
    if (!j.is_number_integer())
        throw Reject{};
    return j.get<std::int64_t>();
}

double readDouble(const Json& j)
{
    if (!j.is_number())
        throw Reject{};
    return j.get<double>();
}

std::int64_t readKey(const std::string& text)
{
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw Reject{};
    return n;
}

template <typename Value, typename Read> std::map<std::int64_t, Value> readNumberMap(const Json& j, Read read)
{
    if (!j.is_object())
        throw Reject{};
    std::map<std::int64_t, Value> out;
    for (const auto& [k, v] : j.items())
        out[readKey(k)] = read(v);
    return out;
}

const Json& required(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        throw Reject{};
    return *it;
}

std::optional<std::int64_t> optionalInt(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return readInt(*it);
}

std::optional<ProgressData::IntMap> optionalMap(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return readNumberMap<std::int64_t>(*it, readInt);
}

template <typename Map> Json numberMap(const Map& map)
{
    Json out = Json::object();
    for (const auto& [k, v] : map)
        out[std::to_string(k)] = v;
    return out;
}

ProgressData readRecord(const Json& j)
{
    if (!j.is_object())
        throw Reject{};
    ProgressData d;
    d.stars = readNumberMap<std::int64_t>(required(j, "stars"), readInt);
    d.bestMoves = readNumberMap<std::int64_t>(required(j, "bestMoves"), readInt);
    d.bestTime = readNumberMap<double>(required(j, "bestTime"), readDouble);
    d.coins = readInt(required(j, "coins"));
    const Json& boosters = required(j, "boosters");
    if (!boosters.is_object())
        throw Reject{};
    d.boosters.clear();
    for (const auto& [k, v] : boosters.items())
        d.boosters[k] = readInt(v);
    d.lastDailyDay = readInt(required(j, "lastDailyDay"));
    d.streak = readInt(required(j, "streak"));
    d.dailyStars = readNumberMap<std::int64_t>(required(j, "dailyStars"), readInt);
    d.played = readInt(required(j, "played"));
    const Json& seen = required(j, "tutorialSeen");
    if (!seen.is_array())
        throw Reject{};
    for (const auto& s : seen) {
        if (!s.is_string())
            throw Reject{};
        d.tutorialSeen.push_back(s.get<std::string>());
    }
    d.gardenClaimed = optionalInt(j, "gardenClaimed");
    d.endlessBest = optionalInt(j, "endlessBest");
    d.endlessPlayed = optionalInt(j, "endlessPlayed");
    d.endlessBestCombo = optionalInt(j, "endlessBestCombo");
    d.endlessDailyBest = optionalMap(j, "endlessDailyBest");
    d.adventureStars = optionalMap(j, "adventureStars");
    return d;
}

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

} // namespace

std::optional<std::string> encodeProgress(const ProgressData& data)
{
    // JSON has no infinity or NaN; such a time would not read back.
    for (const auto& [level, seconds] : data.bestTime) {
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
    const Json j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    try {
        return readRecord(j);
    } catch (const Reject&) {
        return std::nullopt;
    }
}
