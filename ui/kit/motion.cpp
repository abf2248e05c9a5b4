// Easing curves, springs, animations and key-frame tracks.
#include "ui/kit/motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kit {
namespace {

// Turns elapsed seconds into positions for animated drawing. Easing curves and springs give
// progress from 0 to 1; Animation adds delay and repetition, AnimatedValue maps that progress onto
// a range, and KeyframeTrack chains several moves, which TriggeredTrack restarts. Nothing here
// reads a clock: callers pass the time in, and it must come from the same clock as the start time
// they gave. The reduce-motion flag is kept apart, and the curves do not consult it.
struct Bezier {
    double x1, y1, x2, y2;

    // One coordinate of a cubic curve from 0 to 1: the start point's term is zero and drops out,
    // and the end point contributes t³.
    static double at(double a, double b, double t)
    {
        const double s = 1 - t;
        return 3 * s * s * t * a + 3 * s * t * t * b + t * t * t;
    }

    // y for x = u: solve the x polynomial by bisection (monotone in t).
    double solve(double u) const
    {
        double lo = 0, hi = 1, t = u;
        // Forty halvings narrow t to about 1e-12.
        for (int i = 0; i < 40; ++i) {
            t = (lo + hi) / 2;
            (at(x1, x2, t) < u ? lo : hi) = t;
        }
        return at(y1, y2, t);
    }
};

// The platform's standard timing curves.
constexpr Bezier EASE_IN{0.42, 0, 1, 1};
constexpr Bezier EASE_OUT{0, 0, 0.58, 1};
constexpr Bezier EASE_IN_OUT{0.42, 0, 0.58, 1};

// False until the preference is first read or set, so the environment is looked at no more than
// once.
bool g_reduceMotionSet = false;
bool g_reduceMotion = false;

} // namespace

double ease(Ease curve, double u)
{
    u = std::clamp(u, 0.0, 1.0);
    // Returns the ends exactly; bisection would only come very close to them.
    if (u == 0 || u == 1)
        return u;
    switch (curve) {
    case Ease::linear:
        return u;
    case Ease::easeIn:
        return EASE_IN.solve(u);
    case Ease::easeOut:
        return EASE_OUT.solve(u);
    case Ease::easeInOut:
        return EASE_IN_OUT.solve(u);
    }
    return u;
}

double smoothstep(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// ---- Spring ---------------------------------------------------------------

Spring::Spring(double response, double damping)
    : m_response(std::max(response, 1e-3)), m_damping(std::max(damping, 0.0))
{
}

Spring Spring::fromDuration(double duration, double bounce)
{
    // A bounce of 0.3 gives damping 0.7; a negative one overdamps, so -0.5 gives 2.
    const double damping = bounce >= 0 ? 1 - bounce : 1 / (1 + bounce);
    return Spring(duration, damping);
}

double Spring::value(double t) const
{
    if (t <= 0)
        return 0;
    const double w0 = 2 * std::numbers::pi / m_response;
    const double z = m_damping;
    // Underdamped: the sine term's factor makes the speed zero at t = 0, so the spring starts from
    // rest.
    if (z < 1) {
        const double wd = w0 * std::sqrt(1 - z * z);
        return 1 - std::exp(-z * w0 * t) * (std::cos(wd * t) + (z * w0 / wd) * std::sin(wd * t));
    }
    // Critical damping needs its own formula: with z = 1 both roots below coincide and r2 - r1
    // would be zero.
    if (z == 1)
        return 1 - std::exp(-w0 * t) * (1 + w0 * t);
    const double root = std::sqrt(z * z - 1);
    const double r1 = -w0 * (z - root), r2 = -w0 * (z + root);
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

double Spring::settlingTime(double epsilon) const
{
    const double w0 = 2 * std::numbers::pi / m_response;
    const double z = m_damping;
    if (z < 1) {
        // The oscillation stays inside its exponential envelope.
        const double wd = w0 * std::sqrt(1 - z * z);
        // The peak of the cosine and sine together. Response 0.5 and damping 0.5 give about 1.155,
        // and the envelope falls to 0.001 after about 1.12 s.
        const double amplitude = std::hypot(1.0, z * w0 / wd);
        // An undamped spring never settles, so a huge finite time stands for that.
        return z == 0 ? 1e9 : std::log(amplitude / epsilon) / (z * w0);
    }
    // Without overshoot the approach is monotone: bisect for 1 − value = epsilon.
    double lo = 0, hi = m_response;
    // Doubles until hi is settled; the bisection keeps it so, which is why hi is returned and not
    // the midpoint.
    while (1 - value(hi) > epsilon)
        hi *= 2;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (1 - value(mid) > epsilon ? lo : hi) = mid;
    }
    return hi;
}

// ---- Animation ------------------------------------------------------------

Animation Animation::timing(Ease curve, double duration, double delay)
{
    Animation a;
    a.kind = Kind::curve;
    a.curve = curve;
    a.duration = duration;
    a.delay = delay;
    return a;
}

Animation Animation::springy(double response, double damping, double delay)
{
    Animation a;
    a.kind = Kind::spring;
    a.spring = Spring(response, damping);
    // The response is a period, not a length, so the duration is the time the spring needs to
    // settle.
    a.duration = a.spring.settlingTime();
    a.delay = delay;
    return a;
}

Animation Animation::repeating(bool reverses) const
{
    Animation a = *this;
    a.repeatForever = true;
    a.autoreverse = reverses;
    return a;
}

double Animation::progress(double elapsed) const
{
    // The delay is taken off once, before cycles are counted, so repeats follow each other without
    // a pause.
    const double e = elapsed - delay;
    if (e <= 0)
        return 0;
    // A spring snaps to exactly 1 at its duration, dropping the last remainder. A curve of
    // duration 0 divides to infinity, which ease() clamps to 1.
    if (!repeatForever)
        return kind == Kind::spring ? (e >= duration ? 1.0 : spring.value(e)) : ease(curve, e / duration);
    const double d = std::max(duration, 1e-6);
    const double cycles = std::floor(e / d);
    double u = e / d - cycles;
    // Odd cycles run backwards: with a duration of 1 s, e = 1.25 is cycle 1 at u = 0.25, which
    // becomes 0.75.
    if (autoreverse && std::fmod(cycles, 2.0) == 1.0)
        u = 1 - u;
    return kind == Kind::spring ? spring.value(u * d) : ease(curve, u);
}

double Animation::length() const
{
    return repeatForever ? 1e18 : delay + duration;
}

// ---- AnimatedValue ----------------------------------------------------------

void AnimatedValue::set(double value)
{
    m_from = m_to = value;
    m_animated = false;
}

void AnimatedValue::animateTo(double target, double now, const Animation& animation)
{
    // Must come before the other fields change, as value() reads them. A move interrupted halfway
    // goes on from where it is, though its speed is not carried over.
    m_from = value(now);
    m_to = target;
    m_start = now;
    m_animation = animation;
    m_animated = true;
}

double AnimatedValue::value(double now) const
{
    if (!m_animated)
        return m_to;
    const double elapsed = now - m_start;
    if (elapsed >= m_animation.length())
        return m_to;
    return m_from + (m_to - m_from) * m_animation.progress(elapsed);
}

bool AnimatedValue::animating(double now) const
{
    return m_animated && now - m_start < m_animation.length();
}

// ---- KeyframeTrack ----------------------------------------------------------

KeyframeTrack& KeyframeTrack::linear(double target, double duration)
{
    // The spring here is a filler; keyProgress() reads it for spring keys only.
    m_keys.push_back({target, duration, Key::Kind::linear, Ease::linear, Spring(0.5, 1)});
    return *this;
}

KeyframeTrack& KeyframeTrack::eased(double target, double duration, Ease curve)
{
    m_keys.push_back({target, duration, Key::Kind::ease, curve, Spring(0.5, 1)});
    return *this;
}

KeyframeTrack& KeyframeTrack::spring(double target, double duration, const Spring& s)
{
    m_keys.push_back({target, duration, Key::Kind::spring, Ease::linear, s});
    return *this;
}

namespace {

double keyProgress(const KeyframeTrack::Key& key, double local)
{
    switch (key.kind) {
    case KeyframeTrack::Key::Kind::linear:
        return key.duration <= 0 ? 1.0 : std::clamp(local / key.duration, 0.0, 1.0);
    case KeyframeTrack::Key::Kind::ease:
        return key.duration <= 0 ? 1.0 : ease(key.curve, local / key.duration);
    case KeyframeTrack::Key::Kind::spring:
        // Springs take seconds, not a fraction: the key's duration decides when the next key takes
        // over, not how fast the spring moves.
        return key.spring.value(local);
    }
    return 1.0;
}

} // namespace

// Walks the keys, carrying each one's end value into the next. From 0, with linear keys to 10 and
// back to 0 of 1 s each, elapsed 1.5 passes the first key and is halfway through the second,
// giving 5.
double KeyframeTrack::value(double elapsed) const
{
    double start = m_initial;
    double t0 = 0;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const Key& key = m_keys[i];
        const bool last = i + 1 == m_keys.size();
        const double local = elapsed - t0;
        // With no key to follow, a final spring may run past its duration until it settles.
        const bool springTail = last && key.kind == Key::Kind::spring;
        if (local < key.duration || (springTail && local < key.spring.settlingTime()))
            return local <= 0 ? start : start + (key.target - start) * keyProgress(key, local);
        // The next key starts where this one was when its time ran out.
        start = last ? key.target : start + (key.target - start) * keyProgress(key, key.duration);
        t0 += key.duration;
    }
    return start;
}

double KeyframeTrack::length() const
{
    double t = 0;
    for (const Key& key : m_keys)
        t += key.duration;
    // Adds only the part of the settling beyond the key's own duration: 0.3 s with a settling time
    // of 0.8 s adds 0.5 s.
    if (!m_keys.empty() && m_keys.back().kind == Key::Kind::spring)
        t += std::max(0.0, m_keys.back().spring.settlingTime() - m_keys.back().duration);
    return t;
}

// ---- TriggeredTrack ---------------------------------------------------------

void TriggeredTrack::setTrigger(long long trigger, double now)
{
    // An unchanged trigger does not restart the track, so this can be called on each frame. The
    // stored trigger begins at 0, so a first call with 0 starts nothing.
    if (trigger == m_trigger)
        return;
    m_trigger = trigger;
    m_started = now;
    m_fired = true;
}

double TriggeredTrack::value(double now) const
{
    // Until fired, the track holds its value at time 0; the initial m_started would put it far
    // past its end.
    return m_fired ? m_track.value(now - m_started) : m_track.value(0);
}

bool TriggeredTrack::running(double now) const
{
    return m_fired && now - m_started < m_track.length();
}

// ---- reduce motion ----------------------------------------------------------

bool reduceMotion()
{
    if (!g_reduceMotionSet) {
        const char* env = std::getenv("CORVANDELLE_REDUCE_MOTION");
        // Only the first character counts: "1" turns it on, while "true" does not.
        g_reduceMotion = env && env[0] == '1';
        g_reduceMotionSet = true;
    }
    return g_reduceMotion;
}

void setReduceMotion(bool on)
{
    g_reduceMotion = on;
    // Without this the next reduceMotion() would overwrite the value from the environment.
    g_reduceMotionSet = true;
}

} // namespace kit
