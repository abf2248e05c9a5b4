// Timing curves of the interface: easing curves, springs given by response
// and damping fraction (or by duration and bounce), animations that delay and
// repeat, animated values, and key-frame tracks. All are plain values
// evaluated at an explicit time, so a frame can be drawn for any moment.
#pragma once

#include <utility>
#include <vector>

namespace kit {

enum class Ease { linear, easeIn, easeOut, easeInOut };

// Progress 0..1 of an easing curve at fraction u (0..1, clamped).
double ease(Ease curve, double u);
double smoothstep(double u);

// A damped spring moving from 0 to 1. `response` is the period of the
// undamped oscillation in seconds; `damping` is the fraction of critical
// damping (1 = no overshoot, below 1 = bouncy).
class Spring {
  public:
    Spring(double response, double damping);
    // From a perceived duration and bounce (0 = none, 0.3 = a little).
    static Spring fromDuration(double duration, double bounce);

    double value(double t) const;                      // position at time t (0 at t ≤ 0)
    double settlingTime(double epsilon = 0.001) const; // |value − 1| stays below epsilon
    double response() const { return m_response; }
    double damping() const { return m_damping; }

  private:
    double m_response;
    double m_damping;
};

// How a change is animated: a timing curve or a spring, a delay, and whether
// it repeats forever (optionally reversing each time).
struct Animation {
    enum class Kind { curve, spring };
    Kind kind = Kind::curve;
    Ease curve = Ease::easeInOut;
    double duration = 0.35;
    Spring spring{0.55, 1.0};
    double delay = 0;
    bool repeatForever = false;
    bool autoreverse = false;

    static Animation timing(Ease curve, double duration, double delay = 0);
    static Animation springy(double response, double damping, double delay = 0);
    Animation repeating(bool reverses) const;

    // Progress at `elapsed` seconds since the change (may overshoot 1 for springs).
    double progress(double elapsed) const;
    // Time after which progress stays at its end (infinite when repeating).
    double length() const;
};

// One value that moves from where it is to a target when told to.
class AnimatedValue {
  public:
    explicit AnimatedValue(double value = 0) : m_from(value), m_to(value) {}
    void set(double value); // jump, no animation
    void animateTo(double target, double now, const Animation& animation);
    double value(double now) const;
    double target() const { return m_to; }
    bool animating(double now) const;

  private:
    double m_from;
    double m_to;
    double m_start = 0;
    Animation m_animation;
    bool m_animated = false;
};

// A value running through key frames: each key moves from the previous value
// to its target over its duration, linearly, along an easing curve, or on a
// spring (which keeps settling after the last key until it rests).
class KeyframeTrack {
  public:
    struct Key {
        double target;
        double duration;
        enum class Kind { linear, ease, spring } kind = Kind::linear;
        Ease curve = Ease::linear;
        Spring spring{0.5, 1.0};
    };

    explicit KeyframeTrack(double initial) : m_initial(initial) {}
    KeyframeTrack& linear(double target, double duration);
    KeyframeTrack& eased(double target, double duration, Ease curve);
    KeyframeTrack& spring(double target, double duration, const Spring& spring);

    double value(double elapsed) const; // elapsed since the track started
    double length() const;              // after this the value rests at its last target

  private:
    double m_initial;
    std::vector<Key> m_keys;
};

// A track that restarts from the beginning each time its trigger changes
// (a shake on every rejected tap, a pop on every big clear).
class TriggeredTrack {
  public:
    explicit TriggeredTrack(KeyframeTrack track) : m_track(std::move(track)) {}
    void setTrigger(long long trigger, double now);
    double value(double now) const;
    bool running(double now) const;

  private:
    KeyframeTrack m_track;
    long long m_trigger = 0;
    double m_started = -1e18;
    bool m_fired = false;
};

// The platform's reduce-motion preference. Starts from the environment
// (CORVANDELLE_REDUCE_MOTION=1); the desktop's own setting is applied once
// read (DesktopSettings) unless the environment overrides it, and tests may
// set it.
bool reduceMotion();
void setReduceMotion(bool on);

} // namespace kit
