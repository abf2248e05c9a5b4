#include "engine/day_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Sets the process time zone for one test and puts the previous one back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    std::optional<std::string> m_old;
};

std::time_t localMoment(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day; // mktime normalises days beyond the month's end
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

const char* const ZONES[] = {"UTC", "Europe/Berlin", "America/New_York"};

bool zoneInstalled(const std::string& zone)
{
    return zone == "UTC" || std::filesystem::exists("/usr/share/zoneinfo/" + zone);
}

TEST(DayIndex, CountsCalendarDaysFromTheFirstOf2026)
{
    struct Case {
        int year, month, day, hour, minute;
        std::int64_t index;
    };
    const Case cases[] = {
        {2026, 1, 1, 0, 0, 0},      {2026, 1, 1, 23, 59, 0}, {2026, 1, 2, 0, 0, 1},
        {2025, 12, 31, 23, 59, -1}, {2026, 3, 8, 12, 0, 66}, {2026, 3, 29, 0, 0, 87},
        {2026, 3, 30, 0, 0, 88},    {2026, 4, 1, 0, 0, 90},  {2026, 10, 25, 23, 59, 297},
        {2026, 11, 1, 0, 0, 304},   {2027, 1, 1, 0, 0, 365}, {2024, 2, 29, 6, 0, -672},
    };
    for (const char* zone : ZONES) {
        if (!zoneInstalled(zone))
            GTEST_SKIP() << "time zone data missing: " << zone;
        const TimeZone tz(zone);
        for (const Case& c : cases) {
            EXPECT_EQ(dayIndex(localMoment(c.year, c.month, c.day, c.hour, c.minute)), c.index)
                << zone << " " << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                << c.minute;
        }
    }
}

// Every day around both changes of 2026 (the last Sundays of March and October in Berlin, the second
// Sunday of March and the first of November in New York) is exactly one more than the day before,
// from its first minute to its last.
TEST(DayIndex, DaylightSavingChangesNeverSkipOrRepeatADay)
{
    for (const char* zone : ZONES) {
        if (!zoneInstalled(zone))
            GTEST_SKIP() << "time zone data missing: " << zone;
        const TimeZone tz(zone);
        for (const int month : {3, 10}) {
            for (int day = 1; day <= 40; ++day) {
                const auto start = std::chrono::system_clock::from_time_t(localMoment(2026, month, day));
                const std::int64_t index = dayIndex(start);
                EXPECT_EQ(dayIndex(localMoment(2026, month, day, 23, 59)), index)
                    << zone << " " << month << "/" << day;
                EXPECT_EQ(dayIndex(localMoment(2026, month, day + 1)), index + 1)
                    << zone << " " << month << "/" << day;
            }
        }
    }
}

TEST(DayIndex, CivilDaysMatchKnownDates)
{
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(daysFromCivil(2026, 1, 1), 20454);
    EXPECT_EQ(daysFromCivil(2000, 3, 1) - daysFromCivil(2000, 2, 28), 2); // 2000 is a leap year
    EXPECT_EQ(daysFromCivil(1900, 3, 1) - daysFromCivil(1900, 2, 28), 1); // 1900 is not
    EXPECT_EQ(daysFromCivil(1969, 12, 31), -1);
}

} // namespace
