// Wall clock and the process-wide default clock.
#include "ui/kit/clock.h"

#include <chrono>

namespace kit {
namespace {

// Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
constexpr double REFERENCE_OFFSET = 978307200.0;

Clock* g_override = nullptr;

} // namespace

double WallClock::now() const
{
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return double(since) / 1e6 - REFERENCE_OFFSET;
}

Clock& defaultClock()
{
    static WallClock wall;
    return g_override ? *g_override : wall;
}

void setDefaultClock(Clock* clock)
{
    g_override = clock;
}

} // namespace kit
