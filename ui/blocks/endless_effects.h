// What the Endless board's small effects share: whether they may move at all
// (calm effects and the reduce-motion preference both keep them still), and
// the board's shake, a sideways paint offset that follows the screen's shake
// counter. The shake only translates the painter: the board's layout, and so
// the frame it reports for snapping, never moves.
#pragma once

#include "ui/kit/motion.h"

namespace blocks {

// Calm effects or reduce motion: no pulsing, no sparks, no shake.
bool effectsStill(bool calm);

class Shake {
  public:
    static constexpr double SECONDS = 0.4;
    static constexpr double AMPLITUDE = 5;

    // The sideways offset for an amount a: three oscillations per whole step,
    // fading linearly from 5 points to 0; 0 at every whole value.
    static double offset(double amount);

    // The screen's counter as it is now. Each increase animates the amount
    // from the old value to the new one (ease-out, 0.4 s); while still, the
    // amount jumps and nothing shakes.
    void follow(int counter, bool calm, double now);
    double amount(double now) const;
    double offsetAt(double now) const { return offset(amount(now)); }
    bool running(double now) const;

  private:
    kit::AnimatedValue m_amount;
    bool m_seen = false;
};

} // namespace blocks
