// The player's data as one plain record, and its JSON form. Maps keyed by level
// or day number are JSON objects with decimal text keys. Decoding is strict:
// a missing required key, a wrong type or a key that is not a number rejects
// the whole record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The record's JSON bytes, or nothing when it cannot be encoded.
std::optional<std::string> encodeProgress(const ProgressData& data);
// The record, or nothing when the bytes are not a valid record.
std::optional<ProgressData> decodeProgress(const std::string& bytes);
