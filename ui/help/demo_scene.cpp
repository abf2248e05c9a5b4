// Track sampling and the per-moment state of a scene's parts.
#include "ui/help/demo_scene.h"

#include <algorithm>
#include <cmath>

namespace help {

namespace {
// Answers what a scene's parts look like at a moment from their data and the time alone, keeping
// nothing between calls. Tracks are eased between keys, while steps jump; both must be in
// ascending time.
constexpr double FADE_SPAN = 0.35;
constexpr double MIN_SPAN = 0.0001; // two keys at one time must not divide by zero
} // namespace

KF KF::sample(const std::vector<KF>& track, double t)
{
    if (track.empty())
        return KF{t};
    if (t <= track.front().t)
        return track.front();
    if (t >= track.back().t)
        return track.back();
    // The returns above leave t inside the track, so the search stops before k + 1 passes the last
    // key.
    std::size_t k = 0;
    while (t > track[k + 1].t)
        ++k;
    const KF& p = track[k];
    const KF& q = track[k + 1];
    const double u = (t - p.t) / std::max(q.t - p.t, MIN_SPAN);
    // Smoothstep: a quarter of the way, 0.0625 * 2.5 gives about 0.16.
    const double e = u * u * (3 - 2 * u);
    const auto lerp = [e](double from, double to) { return from + (to - from) * e; };
    return KF{t, lerp(p.x, q.x), lerp(p.y, q.y), lerp(p.a, q.a), lerp(p.s, q.s), lerp(p.r, q.r)};
}

double loopTime(double now, double duration)
{
    if (duration <= 0)
        return 0;
    const double t = std::fmod(now, duration);
    // fmod keeps the sign: -1 in a loop of 4 gives -1, moved up to 3.
    return t < 0 ? t + duration : t;
}

double sceneFade(double t, double duration)
{
    // At 0.07 s the first factor is 0.2.
    const double f = std::min(t / FADE_SPAN, 1.0) * std::min((duration - t) / FADE_SPAN, 1.0);
    return std::max(f, 0.0);
}

int stepValue(const Steps& steps, double t)
{
    if (steps.empty())
        return 0;
    int value = steps.front().second;
    for (const auto& [from, v] : steps)
        if (from <= t)
            value = v;
    return value;
}

std::optional<int> fuseAt(const DemoBlock& block, double t)
{
    std::optional<int> shown;
    for (const auto& [from, v] : block.fuse)
        if (from <= t)
            shown = v;
    return shown;
}

bool frozenAt(const DemoBlock& block, double t)
{
    // Without frozenUntil this is 0 > t, false from the loop's start.
    return block.frozenUntil.value_or(0) > t;
}

bool badgeShown(const DemoBadge& badge, double t)
{
    return badge.from <= t && t <= badge.to;
}

} // namespace help
