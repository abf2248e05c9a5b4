// The day index from the local calendar date. Dates are compared as civil dates, never as spans of
// seconds, because a day across a daylight-saving change is not 86400 seconds long.
#include "engine/day_index.h"

namespace {

constexpr std::int64_t DAY_ZERO_YEAR = 2026;

} // namespace

// Howard Hinnant's days_from_civil: counts in 400-year eras starting on 1 March, so that the leap day
// falls at the end of each year.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(y - era * 400);                              // 0..399
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1; // 0..365
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // 0..146096
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

std::int64_t dayIndex(std::time_t moment)
{
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return 0;
    const std::int64_t date =
        daysFromCivil(std::int64_t{local.tm_year} + 1900, static_cast<unsigned>(local.tm_mon + 1),
                      static_cast<unsigned>(local.tm_mday));
    return date - daysFromCivil(DAY_ZERO_YEAR, 1, 1);
}

std::int64_t dayIndex(std::chrono::system_clock::time_point moment)
{
    return dayIndex(std::chrono::system_clock::to_time_t(moment));
}
