// The player's data as one plain record, and its JSON form. Maps keyed by level
// or day number are JSON objects with decimal text keys. Decoding is strict:
// a missing required key, a wrong type, a key that is not a number or a number
// outside its range rejects the whole record. An optional field that is null
// reads as absent.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The ranges of the record's numbers. Counters stop at COUNT_LIMIT, the largest
// whole number every JSON reader keeps exactly and far beyond real play, so a
// sum or a "+ 1" on values read from disk cannot overflow. The game never
// writes a number outside these ranges, so it always reads back what it saved.
namespace progress_limits {
inline constexpr std::int64_t COUNT_LIMIT = (std::int64_t(1) << 53) - 1;
inline constexpr std::int64_t MAX_STARS = 3;
// Level numbers, day indices and lastDailyDay lie within plus or minus this.
inline constexpr std::int64_t KEY_LIMIT = COUNT_LIMIT;

// a + b for counters, held within 0..COUNT_LIMIT.
std::int64_t addCounts(std::int64_t a, std::int64_t b);
std::int64_t boundCount(std::int64_t n);
std::int64_t boundStars(std::int64_t n);
std::int64_t boundKey(std::int64_t n);
} // namespace progress_limits

struct ProgressData {
    using IntMap = std::map<std::int64_t, std::int64_t>;

    IntMap stars;                            // level number -> best stars 1..3
    IntMap bestMoves;                        // level number -> fewest moves
    std::map<std::int64_t, double> bestTime; // level number -> shortest seconds
    std::int64_t coins = 100;
    std::map<std::string, std::int64_t> boosters = {{"hammer", 2}, {"rocket", 2}, {"ufo", 2}};
    std::int64_t lastDailyDay = -1; // day index of the last daily win
    std::int64_t streak = 0;        // consecutive daily wins as of lastDailyDay
    IntMap dailyStars;              // day index -> stars
    std::int64_t played = 0;        // wins recorded on numbered levels
    std::vector<std::string> tutorialSeen;
    std::optional<std::int64_t> gardenClaimed;
    std::optional<std::int64_t> endlessBest;
    std::optional<std::int64_t> endlessPlayed;
    std::optional<std::int64_t> endlessBestCombo;
    std::optional<IntMap> endlessDailyBest; // day index -> best score
    std::optional<IntMap> adventureStars;   // Adventure level -> best stars

    friend bool operator==(const ProgressData&, const ProgressData&) = default;
};

// The record with every number moved into its range (keys that meet keep the
// later entry): what Progress applies after each change, so a record it saves
// always reads back.
ProgressData boundedRecord(ProgressData data);

// The record's JSON bytes, or nothing when it cannot be encoded.
std::optional<std::string> encodeProgress(const ProgressData& data);
// The record, or nothing when the bytes are not a valid record.
std::optional<ProgressData> decodeProgress(const std::string& bytes);
