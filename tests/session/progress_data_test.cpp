// The JSON form of the player's data: a full round trip, the strict reading
// that rejects a whole record, and what cannot be encoded.
#include "session/progress_data.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Fills the optional fields too, so a field lost in either direction makes the comparison in the
// round trip fail.
ProgressData everyFieldSet()
{
    ProgressData d;
    d.stars = {{1, 3}, {12, 2}, {300, 1}};
    d.bestMoves = {{1, 7}, {12, 19}};
    // Both fractions are exact in binary, so the times can be compared with plain equality.
    d.bestTime = {{1, 12.25}, {12, 61.5}};
    d.coins = 1234;
    d.boosters = {{"hammer", 0}, {"rocket", 5}, {"ufo", 1}};
    d.lastDailyDay = 301;
    d.streak = 4;
    // Days may be negative, unlike coins or best moves, so one key carries a minus sign through
    // the text form.
    d.dailyStars = {{-3, 1}, {301, 3}};
    d.played = 42;
    d.tutorialSeen = {"first_drag", "ice"};
    d.gardenClaimed = 2;
    d.endlessBest = 8100;
    d.endlessPlayed = 9;
    d.endlessBestCombo = 6;
    d.endlessDailyBest = ProgressData::IntMap{{301, 5000}};
    d.adventureStars = ProgressData::IntMap{{1, 3}, {2, 1}};
    return d;
}

// A valid record to start from, so that a test can change one field and know that this change
// alone caused the result. The encoded value is used unchecked, which requires that a default
// record can be encoded.
nlohmann::json defaultJson()
{
    return nlohmann::json::parse(*encodeProgress(ProgressData{}));
}

} // namespace

TEST(ProgressData, RoundTripsEveryField)
{
    const ProgressData d = everyFieldSet();
    const auto bytes = encodeProgress(d);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeProgress(*bytes), d);
    const auto j = nlohmann::json::parse(*bytes);
    // JSON object keys are text, so level 12 is stored under "12" and day -3 under "-3".
    EXPECT_EQ(j["stars"]["12"], 2);
    EXPECT_EQ(j["dailyStars"]["-3"], 1);
    EXPECT_EQ(j["bestTime"]["1"], 12.25);
}

TEST(ProgressData, DefaultRecordLeavesOptionalFieldsOut)
{
    const auto j = defaultJson();
    // These are the ten required fields, the same ten that are removed one at a time in the next
    // test. The six optional ones are left out while they have no value, not written as null.
    EXPECT_EQ(j.size(), 10u);
    EXPECT_EQ(j["coins"], 100);
    EXPECT_EQ(j["lastDailyDay"], -1);
    EXPECT_EQ(j["boosters"], (nlohmann::json{{"hammer", 2}, {"rocket", 2}, {"ufo", 2}}));
    EXPECT_EQ(decodeProgress(j.dump()), ProgressData{});
}

TEST(ProgressData, AnyFaultRejectsTheWholeRecord)
{
    // Each entry spoils a fresh default record in one way. The case beyond 64 bits uses 2^63, one
    // more than the largest signed value, which must be refused and not wrapped round to a
    // negative number.
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
    } cases[] = {
        {"stars missing", [](auto& j) { j.erase("stars"); }},
        {"bestMoves missing", [](auto& j) { j.erase("bestMoves"); }},
        {"bestTime missing", [](auto& j) { j.erase("bestTime"); }},
        {"coins missing", [](auto& j) { j.erase("coins"); }},
        {"boosters missing", [](auto& j) { j.erase("boosters"); }},
        {"lastDailyDay missing", [](auto& j) { j.erase("lastDailyDay"); }},
        {"streak missing", [](auto& j) { j.erase("streak"); }},
        {"dailyStars missing", [](auto& j) { j.erase("dailyStars"); }},
        {"played missing", [](auto& j) { j.erase("played"); }},
        {"tutorialSeen missing", [](auto& j) { j.erase("tutorialSeen"); }},
        {"coins as text", [](auto& j) { j["coins"] = "100"; }},
        {"coins with a fraction", [](auto& j) { j["coins"] = 100.5; }},
        {"coins beyond 64 bits", [](auto& j) { j["coins"] = std::uint64_t(1) << 63; }},
        {"level key not a number", [](auto& j) { j["stars"]["one"] = 3; }},
        {"level key with blanks", [](auto& j) { j["stars"][" 1"] = 3; }},
        {"stars value as text", [](auto& j) { j["stars"]["1"] = "3"; }},
        {"bestTime as text", [](auto& j) { j["bestTime"]["1"] = "fast"; }},
        {"tutorialSeen with a number", [](auto& j) { j["tutorialSeen"] = {1}; }},
        {"optional field of the wrong type", [](auto& j) { j["endlessBest"] = "lots"; }},
        {"optional map with a bad key",
         [](auto& j) {
             // The double braces make an object with the key "x". The field is optional and absent
             // from the default record, but once present it is checked as strictly as the required
             // maps.
             j["adventureStars"] = {{"x", 1}};
         }},
        {"not an object", [](auto& j) { j = nlohmann::json::array(); }},
        {"required field null", [](auto& j) { j["coins"] = nullptr; }},
    };
    for (const auto& c : cases) {
        auto j = defaultJson();
        c.spoil(j);
        EXPECT_FALSE(decodeProgress(j.dump())) << c.name;
    }
    // Cut-off or missing JSON must end in an empty result like the other faults, not in an
    // exception from the parser.
    EXPECT_FALSE(decodeProgress("{\"coins\": 1"));
    EXPECT_FALSE(decodeProgress(""));
}

TEST(ProgressData, NumbersOutsideTheirRangeRejectTheRecord)
{
    // Static so that the lambdas below can use the constants without a capture, even where
    // assigning to a JSON value binds a reference to them.
    static constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t LIMIT = progress_limits::COUNT_LIMIT;
    // Unlike the faults above, these values have the right type and fit in 64 bits, so only the
    // range check can refuse them. Map keys are held to a range too, not just the values beside
    // them.
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
    } cases[] = {
        {"coins at the 64-bit limit", [](auto& j) { j["coins"] = MAX; }},
        {"coins past the count limit", [](auto& j) { j["coins"] = LIMIT + 1; }},
        {"negative coins", [](auto& j) { j["coins"] = -1; }},
        {"played at the 64-bit limit", [](auto& j) { j["played"] = MAX; }},
        {"streak at the 64-bit limit", [](auto& j) { j["streak"] = MAX; }},
        {"lastDailyDay at the 64-bit limit", [](auto& j) { j["lastDailyDay"] = MAX; }},
        {"booster stock at the 64-bit limit", [](auto& j) { j["boosters"]["ufo"] = MAX; }},
        {"four stars", [](auto& j) { j["stars"]["1"] = 4; }},
        {"a level number at the 64-bit limit", [](auto& j) { j["stars"][std::to_string(MAX)] = 1; }},
        {"a day at the 64-bit limit", [](auto& j) { j["dailyStars"][std::to_string(MAX)] = 1; }},
        {"negative best moves", [](auto& j) { j["bestMoves"]["1"] = -5; }},
        {"gardenClaimed negative",
         [](auto& j) { j["gardenClaimed"] = std::numeric_limits<std::int64_t>::min(); }},
        {"endlessPlayed at the 64-bit limit", [](auto& j) { j["endlessPlayed"] = MAX; }},
        {"adventure level at the 64-bit limit",
         [](auto& j) {
             j["adventureStars"] = {{std::to_string(MAX), 1}};
         }},
    };
    for (const auto& c : cases) {
        auto j = defaultJson();
        c.spoil(j);
        EXPECT_FALSE(decodeProgress(j.dump())) << c.name;
    }
    // The limits themselves are allowed: coins may equal the limit, where one more is refused
    // above. The last daily day may go down to minus the limit, while coins may not go below zero.
    auto atLimits = defaultJson();
    atLimits["coins"] = LIMIT;
    atLimits["lastDailyDay"] = -LIMIT;
    atLimits["stars"][std::to_string(LIMIT)] = 3;
    EXPECT_TRUE(decodeProgress(atLimits.dump()));
}

// Null means absent only for the six optional fields. In a required one, such as coins, it rejects
// the record.
TEST(ProgressData, NullInAnOptionalFieldReadsAsAbsent)
{
    const struct {
        const char* field;
        void (*clear)(ProgressData&);
    } cases[] = {
        {"gardenClaimed", [](ProgressData& d) { d.gardenClaimed.reset(); }},
        {"endlessBest", [](ProgressData& d) { d.endlessBest.reset(); }},
        {"endlessPlayed", [](ProgressData& d) { d.endlessPlayed.reset(); }},
        {"endlessBestCombo", [](ProgressData& d) { d.endlessBestCombo.reset(); }},
        {"endlessDailyBest", [](ProgressData& d) { d.endlessDailyBest.reset(); }},
        {"adventureStars", [](ProgressData& d) { d.adventureStars.reset(); }},
    };
    for (const auto& c : cases) {
        auto j = nlohmann::json::parse(*encodeProgress(everyFieldSet()));
        j[c.field] = nullptr;
        // The expected record is the full one with just this field cleared, so the comparison also
        // shows that the null did not disturb the other fields.
        ProgressData expected = everyFieldSet();
        c.clear(expected);
        EXPECT_EQ(decodeProgress(j.dump()), expected) << c.field;
    }
}

TEST(ProgressData, ReadsLenientlyWhereTheFormAllowsIt)
{
    auto j = defaultJson();
    // An unknown field is skipped instead of rejecting the record, so data with additional fields
    // still loads.
    j["futureField"] = {{"anything", true}};
    j["bestTime"]["3"] = 5; // a whole number is a time too
    // Booster names are not limited to the three in the default record: an unfamiliar one is kept
    // with its count.
    j["boosters"]["laser"] = 1;
    const auto d = decodeProgress(j.dump());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bestTime.at(3), 5.0);
    EXPECT_EQ(d->boosters.at("laser"), 1);
}

TEST(ProgressData, RecordsThatJsonCannotHoldAreNotEncoded)
{
    ProgressData d;
    // JSON has no way to write NaN, and the library would put null in its place, so the time would
    // be lost without notice. Encoding has to give no value instead.
    d.bestTime[1] = std::nan("");
    EXPECT_FALSE(encodeProgress(d));
    ProgressData badText;
    // The bytes 0xff and 0xfe never occur in valid UTF-8, which JSON text must be. The library
    // throws on them by default when writing, and encodeProgress must turn that into an empty
    // result.
    badText.tutorialSeen = {std::string("\xff\xfe")};
    EXPECT_FALSE(encodeProgress(badText));
}
