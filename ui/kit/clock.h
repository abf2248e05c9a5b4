// Time sources for everything that moves. Animations read time through a
// Clock so tests can hold and advance it; the wall clock is counted from
// 2001-01-01 00:00:00 UTC so looping drawings on screen share one phase.
#pragma once

namespace kit {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0; // seconds
};

// Seconds since 2001-01-01 00:00:00 UTC from the system clock.
class WallClock final : public Clock {
  public:
    double now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double start = 0) : m_now(start) {}
    double now() const override { return m_now; }
    void set(double t) { m_now = t; }
    void advance(double dt) { m_now += dt; }

  private:
    double m_now;
};

// The clock animations use unless given another; tests may replace it.
Clock& defaultClock();
void setDefaultClock(Clock* clock); // nullptr restores the wall clock

} // namespace kit
