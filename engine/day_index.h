// The day index: whole days from the game's day zero, 1 January 2026, to the local date of a moment.
// It keys the daily puzzle, the daily Endless run, the daily results and the streak.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, day 1..31).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day);

// Counted on local calendar dates, so the index changes at local midnight and a 23- or 25-hour day
// still counts as one. Negative before day zero; 0 if the moment has no local date.
std::int64_t dayIndex(std::time_t moment);
std::int64_t dayIndex(std::chrono::system_clock::time_point moment);
