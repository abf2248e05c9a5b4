// Easing, springs, animations and key-frame tracks evaluated at set times.
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kit;

namespace {

TEST(Easing, CurvesStartAtZeroEndAtOneAndBendTheRightWay)
{
    for (Ease e : {Ease::linear, Ease::easeIn, Ease::easeOut, Ease::easeInOut}) {
        EXPECT_DOUBLE_EQ(ease(e, 0), 0);
        EXPECT_DOUBLE_EQ(ease(e, 1), 1);
        EXPECT_DOUBLE_EQ(ease(e, 2), 1); // clamped
    }
    // The halfway value tells the curves apart: easing in lags behind linear, easing out runs
    // ahead, and easing both ways crosses the middle.
    EXPECT_LT(ease(Ease::easeIn, 0.5), 0.5);
    EXPECT_GT(ease(Ease::easeOut, 0.5), 0.5);
    EXPECT_NEAR(ease(Ease::easeInOut, 0.5), 0.5, 1e-6);
}

TEST(Spring, CriticallyDampedNeverOvershootsAndSettles)
{
    // A damping of 1 is the critical case: the spring reaches its target without passing it, so
    // the peak may exceed 1 by rounding only.
    const Spring s(0.5, 1.0);
    double peak = 0;
    for (double t = 0; t < 3; t += 0.01)
        peak = std::max(peak, s.value(t));
    EXPECT_LE(peak, 1.0 + 1e-9);
    EXPECT_NEAR(s.value(s.settlingTime()), 1.0, 0.0011);
}

TEST(Spring, BouncySpringOvershootsThenRestsWithinItsSettlingTime)
{
    const Spring s(0.25, 0.55); // the combo badge's spring
    double peak = 0;
    for (double t = 0; t < 2; t += 0.001)
        peak = std::max(peak, s.value(t));
    EXPECT_GT(peak, 1.05);
    const double settle = s.settlingTime(0.001);
    // One sample at the settling time could fall on a crossing of the target while the spring
    // still swings, so two further seconds are sampled too.
    for (double t = settle; t < settle + 2; t += 0.01)
        EXPECT_NEAR(s.value(t), 1.0, 0.001);
}

TEST(Spring, DurationAndBounceMapToResponseAndDamping)
{
    // The bounce is what the damping lacks to 1: 0.3 gives 0.7, and no bounce gives the critically
    // damped 1.0. The duration is taken over as the response.
    const Spring s = Spring::fromDuration(0.5, 0.3);
    EXPECT_DOUBLE_EQ(s.response(), 0.5);
    EXPECT_DOUBLE_EQ(s.damping(), 0.7);
    EXPECT_DOUBLE_EQ(Spring::fromDuration(0.5, 0).damping(), 1.0);
}

TEST(Animation, RepeatingAutoreverseSwingsBackAndForth)
{
    // One leg lasts 0.9 s, so out and back take 1.8 s. The checks at 1.8 and 2.7 sit just before
    // the turn, where the leg that is ending still decides the value.
    const Animation pulse = Animation::timing(Ease::easeInOut, 0.9).repeating(true);
    EXPECT_NEAR(pulse.progress(0.9), 1.0, 1e-9);
    EXPECT_NEAR(pulse.progress(1.8 - 1e-9), 0.0, 1e-6);
    EXPECT_NEAR(pulse.progress(2.7 - 1e-9), 1.0, 1e-6);
    EXPECT_NEAR(pulse.progress(0.45), 0.5, 1e-6);
}

TEST(AnimatedValue, DelaysThenMovesAndRetargetsFromWhereItIs)
{
    AnimatedValue v(0);
    // Starting at 10.0 with a delay of 0.4, the value moves from 10.4 to 11.4: still 0 at 10.3,
    // halfway at 10.9 and at rest by 12.
    v.animateTo(1, 10.0, Animation::timing(Ease::linear, 1.0, 0.4));
    EXPECT_DOUBLE_EQ(v.value(10.3), 0);
    EXPECT_NEAR(v.value(10.9), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(v.value(12), 1);
    // Takes over at 10.9, where the first run stands at 0.5, although 12 was read just before: the
    // value depends on the time asked for, not on earlier reads. From 0.5 to 0 in one second gives
    // 0.25 at 11.4 and the end at 11.9.
    v.animateTo(0, 10.9, Animation::timing(Ease::linear, 1.0));
    EXPECT_NEAR(v.value(10.9), 0.5, 1e-9);
    EXPECT_NEAR(v.value(11.4), 0.25, 1e-9);
    EXPECT_FALSE(v.animating(12));
}

// The board's shake: 0 in 0.01 s, 9 in 0.05, −9 in 0.08, 6 in 0.07, 0 in 0.05.
KeyframeTrack shake()
{
    return KeyframeTrack(0).linear(0, 0.01).linear(9, 0.05).linear(-9, 0.08).linear(6, 0.07).linear(0, 0.05);
}

TEST(KeyframeTrack, LinearKeysInterpolateBetweenTargets)
{
    const KeyframeTrack t = shake();
    // The keys end at 0.01, 0.06, 0.14, 0.21 and 0.26 s. The other times lie halfway through a
    // key: 0.035 is midway from 0 to 9, 0.10 midway from 9 to -9, and 0.235 midway from 6 to 0.
    // Past the end the last target holds.
    struct {
        double time, value;
    } cases[] = {
        {0, 0},     {0.01, 0}, {0.035, 4.5}, {0.06, 9}, {0.10, 0},
        {0.14, -9}, {0.21, 6}, {0.235, 3},   {0.26, 0}, {5, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(t.value(c.time), c.value, 1e-9) << "at " << c.time;
    EXPECT_NEAR(t.length(), 0.26, 1e-12);
}

TEST(KeyframeTrack, SpringKeysContinueFromWhereThePreviousKeyLeftOff)
{
    // The board's pop.
    const KeyframeTrack pop = KeyframeTrack(1.0)
                                  .linear(1.0, 0.01)
                                  .spring(1.035, 0.12, Spring::fromDuration(0.5, 0))
                                  .spring(1.0, 0.3, Spring::fromDuration(0.5, 0.3));
    // The first two keys last 0.01 and 0.12 s, so the handover is at 0.13. The spring has not
    // reached 1.035 by then, and the next one must start from the value it did reach.
    const double atHandover = pop.value(0.13 - 1e-9);
    EXPECT_GT(atHandover, 1.0);
    EXPECT_LT(atHandover, 1.035);
    EXPECT_NEAR(pop.value(0.13), atHandover, 1e-6); // no jump between keys
    EXPECT_GT(pop.length(), 0.43);                  // the last spring keeps settling
    EXPECT_DOUBLE_EQ(pop.value(pop.length() + 0.01), 1.0);
}

TEST(TriggeredTrack, RestartsOnEveryChangeOfItsTrigger)
{
    TriggeredTrack t(shake());
    EXPECT_DOUBLE_EQ(t.value(100), 0);
    t.setTrigger(1, 100);
    EXPECT_NEAR(t.value(100.06), 9, 1e-9);
    // A restart here would be only 0.04 s into the shake at 100.14 and give 5.4; the -9 belongs to
    // the start at 100.
    t.setTrigger(1, 100.1); // unchanged: keeps running
    EXPECT_NEAR(t.value(100.14), -9, 1e-9);
    // Counted from the new start, 100.21 is 0.06 s in and gives 9; the old run would give 6 there.
    // The new run ends at 100.41, well before 101.
    t.setTrigger(2, 100.15);
    EXPECT_NEAR(t.value(100.21), 9, 1e-9);
    EXPECT_FALSE(t.running(101));
}

TEST(ManualClock, DrivesTheDefaultClockInTests)
{
    // Kept so that it can be put back at the end: the default clock is shared by the whole
    // program, and later tests rely on the held one. The local clock must also be out of use
    // before it goes out of scope.
    Clock* const held = &defaultClock();
    ManualClock clock(5);
    setDefaultClock(&clock);
    clock.advance(1.5);
    EXPECT_DOUBLE_EQ(defaultClock().now(), 6.5);
    // A null clock brings back the real one, whose reading is far beyond the 6.5 of the manual
    // clock.
    setDefaultClock(nullptr);
    EXPECT_GT(defaultClock().now(), 7e8); // seconds since 2001
    setDefaultClock(held);
}

} // namespace
