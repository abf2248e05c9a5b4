// Demo scenes in motion: track sampling, the loop's fade, the per-moment state
// of fuses, ice, fountains and badges, the wall-clock phase, reduce motion,
// and what a drawn frame shows.
#include "support.h"
#include "ui/help/demo_renderer.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_topic.h"
#include "ui/help/stars_demo.h"
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

using namespace help;
using uitest::LookScope;

using uitest::ReduceMotionScope;

namespace {

// The defaults let a case name only the values that depart from 1, 1 and 0. The time t is not
// compared here; tests that care about it check it themselves.
void expectKey(const KF& k, double x, double y, double a = 1, double s = 1, double r = 0)
{
    EXPECT_NEAR(k.x, x, 1e-9);
    EXPECT_NEAR(k.y, y, 1e-9);
    EXPECT_NEAR(k.a, a, 1e-9);
    EXPECT_NEAR(k.s, s, 1e-9);
    EXPECT_NEAR(k.r, r, 1e-9);
}

TEST(KeyframeSampling, DragBlockMovesOnASmoothstep)
{
    const Track track = scene(HelpTopic::drag)->blocks[0].keys;
    expectKey(KF::sample(track, 1.45), 1.5, 1);
    expectKey(KF::sample(track, 2.3), 3.65, 1, 0.5, 0.9);
    // The sample carries the time asked for, not the time of a neighbouring key.
    EXPECT_DOUBLE_EQ(KF::sample(track, 2.3).t, 2.3);
}

TEST(KeyframeSampling, RestsAtTheEndsAndHitsKeysExactly)
{
    // Before the first key and after the last the end keys hold, so 0 gives the key at 1 and 99
    // the key at 3. The middle key leaves out its last three values and must come back with the
    // defaults 1, 1 and 0.
    const Track track = {{1, 2, 3, 0.5, 2, 10}, {2, 4, 3}, {3, 0, 0, 0, 1, -90}};
    expectKey(KF::sample(track, 0), 2, 3, 0.5, 2, 10);
    expectKey(KF::sample(track, 1), 2, 3, 0.5, 2, 10);
    expectKey(KF::sample(track, 2), 4, 3);
    expectKey(KF::sample(track, 3), 0, 0, 0, 1, -90);
    expectKey(KF::sample(track, 99), 0, 0, 0, 1, -90);
    // A single key has no span to blend over, so it holds at every time, here 3.5 s after its own.
    expectKey(KF::sample({{0.5, 7, 8, 0.3}}, 4), 7, 8, 0.3);
}

TEST(KeyframeSampling, EmptyTracksAndKeysAtOneTime)
{
    const KF empty = KF::sample({}, 1.25);
    EXPECT_DOUBLE_EQ(empty.t, 1.25);
    expectKey(empty, 0, 0);
    // Two keys at the same time: the span counts as 0.0001 s, so no division by zero.
    const Track jump = {{0, 0, 0}, {1, 1, 0}, {1, 5, 0}, {2, 5, 0}};
    const KF k = KF::sample(jump, 1);
    EXPECT_TRUE(std::isfinite(k.x));
    // At exactly 1 s the earlier of the two keys wins, x = 1. By 1.5 s both ends of the span say
    // 5, so the jump is complete.
    EXPECT_DOUBLE_EQ(k.x, 1);
    EXPECT_NEAR(KF::sample(jump, 1.5).x, 5, 1e-9);
}

TEST(SceneFade, RisesAndFallsOverThirtyFiveHundredths)
{
    // The fade is 0 at both ends, which hides the cut where the loop starts over. Half of 0.35 is
    // 0.175, so the fade is 0.5 there and again at 4.6 - 0.175 = 4.425.
    const double d = 4.6;
    const std::pair<double, double> cases[] = {{0, 0}, {0.175, 0.5},     {0.35, 1},
                                               {2, 1}, {d - 0.175, 0.5}, {d, 0}};
    for (const auto& [t, fade] : cases)
        EXPECT_NEAR(sceneFade(t, d), fade, 1e-9) << t;
}

TEST(LoopTime, EveryCopyOfASceneShowsTheSameMoment)
{
    // Ten whole loops of 4.6 s make 46, which leaves 0.1. A negative time wraps upwards, -0.5 + 5
    // = 4.5, where a plain fmod would return -0.5.
    EXPECT_NEAR(loopTime(46.1, 4.6), 0.1, 1e-9);
    EXPECT_NEAR(loopTime(-0.5, 5), 4.5, 1e-9);
    kit::ManualClock clock(800000000.3);
    uitest::ClockScope time(clock);
    DemoView a(*scene(HelpTopic::drag), 28), b(*scene(HelpTopic::drag), 40);
    EXPECT_DOUBLE_EQ(a.currentTime(), b.currentTime());
    // Near 800000000 neighbouring doubles are about 1.2e-7 apart, far more than the tolerance. The
    // expected value therefore goes through loopTime from the same reading instead of being
    // written out as 0.1-style decimals.
    EXPECT_NEAR(a.currentTime(), loopTime(800000000.3, 4.6), 1e-9);
    clock.advance(1.0);
    // No frame has run since the clock moved: currentTime() follows the clock when asked, not the
    // last repaint.
    EXPECT_NEAR(a.currentTime(), loopTime(800000001.3, 4.6), 1e-9);
}

TEST(SceneState, FusesIceFountainsAndBadgesChangeAtTheirTimes)
{
    const DemoScene fuse = *scene(HelpTopic::fuse);
    const DemoBlock& fused = fuse.blocks[0];
    // Each change is probed 0.01 s before and exactly at its time, which shows that a new count
    // holds from its own moment on. These times come from the scene's data, so retiming the scene
    // means changing them here too.
    const std::pair<double, int> counts[] = {{0, 3}, {1.69, 3}, {1.7, 2}, {3.19, 2}, {3.2, 1}, {6.3, 1}};
    for (const auto& [t, n] : counts)
        EXPECT_EQ(fuseAt(fused, t), n) << t;
    // A block without a fuse gives no value at all, which callers can tell apart from a count.
    EXPECT_FALSE(fuseAt(fuse.blocks[1], 1).has_value());

    const DemoScene ice = *scene(HelpTopic::ice);
    EXPECT_FALSE(frozenAt(ice.blocks[0], 0));
    EXPECT_TRUE(frozenAt(ice.blocks[1], 2.29));
    EXPECT_FALSE(frozenAt(ice.blocks[1], 2.3));

    const DemoScene gen = *scene(HelpTopic::gen);
    EXPECT_EQ(stepValue(gen.gens[0].count, 0), 2);
    EXPECT_EQ(stepValue(gen.gens[0].count, 2.69), 2);
    EXPECT_EQ(stepValue(gen.gens[0].count, 2.7), 1);
    EXPECT_EQ(stepValue({{1.0, 4}, {2.0, 3}}, 0.5), 4); // before the first entry: the first count

    // Both ends of the badge's span count as shown: 3.2 and 4.6 are in, 3.19 and 4.61 are out.
    const DemoBadge badge = scene(HelpTopic::chain)->badges[0];
    EXPECT_FALSE(badgeShown(badge, 3.19));
    EXPECT_TRUE(badgeShown(badge, 3.2));
    EXPECT_TRUE(badgeShown(badge, 4.6));
    EXPECT_FALSE(badgeShown(badge, 4.61));
}

TEST(ReduceMotion, DemosHoldTheirStillFrames)
{
    // With motion on, this clock would put the 4.6 s drag loop at 1234.5 - 268 * 4.6 = 1.7 s.
    // Getting 1.4 therefore proves that the still time is used and not the clock.
    kit::ManualClock clock(1234.5);
    uitest::ClockScope time(clock);
    ReduceMotionScope still(true);
    DemoView drag(*scene(HelpTopic::drag), 40);
    EXPECT_DOUBLE_EQ(drag.currentTime(), 1.4);
    StarsDemo stars(28);
    EXPECT_DOUBLE_EQ(stars.currentTime(), 3.0);
    // The stars' still time of 3.0 s falls exactly on the step where the sixth move and the first
    // star arrive together.
    const StarsFrame frame = starsFrame(stars.currentTime());
    EXPECT_EQ(frame.moves, 6);
    EXPECT_EQ(frame.lit, 1);
}

TEST(StarsDemo, CountsToSixThenLightsTheStarsInTurn)
{
    struct Case {
        double t;
        int moves, lit;
    };
    // Moves come every half second up to six: 2.99 / 0.5 = 5.98 counts as 5. The stars follow from
    // 3.0 s at steps of 0.35 s, at 3.35 and 3.7, and the third stays lit.
    const Case cases[] = {{0, 0, 0},    {0.49, 0, 0}, {0.5, 1, 0}, {2.99, 5, 0}, {3.0, 6, 1},
                          {3.34, 6, 1}, {3.35, 6, 2}, {3.7, 6, 3}, {4.99, 6, 3}};
    for (const Case& c : cases) {
        const StarsFrame f = starsFrame(c.t);
        EXPECT_EQ(f.moves, c.moves) << c.t;
        EXPECT_EQ(f.lit, c.lit) << c.t;
    }
}

TEST(DemoView, CardSizeFollowsTheCellAndKeepsRoomForItsShadow)
{
    // This card measures 5.1 by 4.1 cells: 5.1 * 28 = 142.8 here and 5.1 * 40 = 204 below.
    EXPECT_NEAR(demoCardSize(*scene(HelpTopic::drag), 28).width(), 142.8, 1e-9);
    EXPECT_NEAR(demoCardSize(*scene(HelpTopic::drag), 28).height(), 114.8, 1e-9);
    const DemoView walkthrough(*scene(HelpTopic::drag), 40);
    EXPECT_EQ(walkthrough.cardRect().size(), QSizeF(204, 164));
    EXPECT_GT(walkthrough.bleed(), 0);
    // The bleed is added on all four sides around the card, so the hint grows by twice the bleed
    // each way while the card keeps its size.
    EXPECT_EQ(walkthrough.sizeHint(), QSize(204 + 2 * walkthrough.bleed(), 164 + 2 * walkthrough.bleed()));
}

TEST(DemoView, RedrawsOnlyWhileShown)
{
    DemoView view(*scene(HelpTopic::drag), 28);
    // Building a view must not start its timeline; only showing it does.
    EXPECT_TRUE(view.timeline().paused());
    view.show();
    EXPECT_FALSE(view.timeline().paused());
    view.hide();
    EXPECT_TRUE(view.timeline().paused());
}

// Pixel probes on drawn frames, in card coordinates at 40 points per cell.
class DemoFrames : public ::testing::Test {
  protected:
    static constexpr qreal CELL = 40;

    // Paints one moment straight onto a black canvas, larger than the 204 by 164 card, with no
    // view or clock involved, so a probe depends only on the topic, the time and the current look.
    static QImage frame(HelpTopic topic, double t)
    {
        QImage img = uitest::canvas(260, 220, Qt::black);
        QPainter p(&img);
        paintDemoScene(p, *scene(topic), CELL, t, false);
        return img;
    }
    // The centre of grid cell (x, y).
    static QPoint cellCentre(double x, double y)
    {
        // Coordinates count from the first cell's corner inside the inset: (0, 1) at 40 points
        // lies 20 right of and 60 below it.
        return QPointF(demoInset(CELL) + (x + 0.5) * CELL, demoInset(CELL) + (y + 0.5) * CELL).toPoint();
    }
};

TEST_F(DemoFrames, BlocksFadeAtTheLoopEndsButTheBoardAndDoorsDoNot)
{
    LookScope look(Look::young);
    const QImage start = frame(HelpTopic::drag, 0);
    const QImage resting = frame(HelpTopic::drag, 0.6);
    // (0, 1) and (2, 1) are tiles of the same shade; only the block tells them apart.
    EXPECT_EQ(start.pixel(cellCentre(0, 1)), start.pixel(cellCentre(2, 1)));
    // At 0.6 s the fade-in of 0.35 s is over, so the block covers its tile fully. Comparing two
    // cells of one picture spares the test from knowing the block's colour.
    EXPECT_NE(resting.pixel(cellCentre(0, 1)), resting.pixel(cellCentre(2, 1)));
    // The red door on the right of row 1 shows at the start of the loop.
    const QColor door = start.pixelColor(
        QPointF(demoInset(CELL) + 4 * CELL + 0.5 * demoInset(CELL) - 5, demoInset(CELL) + 1.5 * CELL - 8)
            .toPoint());
    // The fade is 0 at this moment, so a door that faded with the blocks would be missing. A
    // margin of red over blue leaves room for shading.
    EXPECT_GT(door.red(), door.blue() + 60);
}

TEST_F(DemoFrames, TheFloorFollowsTheLookAtTheNextFrame)
{
    QRgb tiles[3];
    for (int i = 0; i < 3; ++i) {
        LookScope look(looks::ALL[i]);
        const QImage img = frame(HelpTopic::hammer, 0);
        tiles[i] = img.pixel(cellCentre(3, 1));
        const QColor tile = theme::fromRgb(looks::boardTile(looks::ALL[i]));
        // Cell (3, 1) has an even sum and shows the plain tile; (3, 2) has an odd sum and shows
        // the lighter one. At 0 s the blocks are fully faded out and can't cover either.
        EXPECT_EQ(QColor(tiles[i]), tile) << i;
        // Odd tiles are the same colour moved 5 % toward white.
        EXPECT_EQ(QColor(img.pixel(cellCentre(3, 2))).rgb(), theme::color::mix(Qt::white, tile, 0.05).rgb())
            << i;
    }
    // If neighbouring looks shared a tile colour, the loop above could pass without the floor
    // following the look.
    EXPECT_NE(tiles[0], tiles[1]);
    EXPECT_NE(tiles[1], tiles[2]);
}

TEST_F(DemoFrames, TheFingerShowsWithoutFadeAndTheIceBlockThaws)
{
    LookScope look(Look::young);
    // At 1.2 s the ice finger presses on (3.5, 1.2) over a moving block; at 0 s nothing is there.
    const QImage pressing = frame(HelpTopic::ice, 1.0);
    const QImage empty = frame(HelpTopic::ice, 0);
    EXPECT_NE(pressing.pixel(cellCentre(3, 1)), empty.pixel(cellCentre(3, 1)));
    // The frozen block looks different before and after it thaws (same place, same fade).
    const QImage frozen = frame(HelpTopic::ice, 2.2);
    const QImage thawed = frame(HelpTopic::ice, 2.45);
    // The two moments lie either side of 2.3 s, when frozenAt turns false for this scene's second
    // block.
    EXPECT_NE(frozen.pixel(cellCentre(2, 0)), thawed.pixel(cellCentre(2, 0)));
}

} // namespace
