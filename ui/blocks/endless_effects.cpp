// The board shake and the still-effects rule.
#include "ui/blocks/endless_effects.h"

#include <cmath>
#include <numbers>

namespace blocks {

bool effectsStill(bool calm)
{
    return calm || kit::reduceMotion();
}

double Shake::offset(double amount)
{
    const double frac = std::fmod(amount, 1.0);
    // sin(6πa) equals sin(6π·frac(a)); the remainder keeps whole amounts exactly at rest.
    return std::sin(6 * std::numbers::pi * frac) * AMPLITUDE * (1 - frac);
}

void Shake::follow(int counter, bool calm, double now)
{
    const double target = counter;
    if (!m_seen || effectsStill(calm) || target < m_amount.target()) {
        // The first reading, a still screen and a counter that went back all settle without a shake.
        m_seen = true;
        m_amount.set(target);
        return;
    }
    if (target != m_amount.target())
        m_amount.animateTo(target, now, kit::Animation::timing(kit::Ease::easeOut, SECONDS));
}

double Shake::amount(double now) const
{
    return m_amount.value(now);
}

bool Shake::running(double now) const
{
    return m_amount.animating(now);
}

} // namespace blocks
