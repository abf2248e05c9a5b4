// The frame clock: every running timeline ticks on the same frames, at most one a display frame, a
// slower one on a share of those frames, nothing while all rest; a tick redraws only the part asked for.
// The frames run on a virtual clock.
#include "ui/kit/frame_ticker.h"
#include "ui/kit/timeline.h"
#include "virtual_frames.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

class FrameClock : public ::testing::Test {
  protected:
    void runFor(int milliseconds) { display.advance(milliseconds / 1000.0); }

    uitest::VirtualFrames display;
};

struct Ticks {
    std::vector<double> at; // the ticker's time of each tick
    void listen(kit::Timeline& timeline)
    {
        QObject::connect(&timeline, &kit::Timeline::tick,
                         [this] { at.push_back(kit::FrameTicker::shared().elapsed()); });
    }
};

TEST_F(FrameClock, TimelinesTickTogetherOncePerFrameAndStopWhenAllRest)
{
    QWidget a, b, c;
    kit::Timeline fast(&a), other(&b), slow(&c, 0.1);
    Ticks fastTicks, otherTicks, slowTicks;
    fastTicks.listen(fast);
    otherTicks.listen(other);
    slowTicks.listen(slow);
    runFor(500);
    ASSERT_GE(fastTicks.at.size(), 10u);
    // One frame's ticks are one pass: the second timeline's tick follows the first's within the pass.
    EXPECT_EQ(fastTicks.at.size(), otherTicks.at.size());
    for (std::size_t k = 0; k < std::min(fastTicks.at.size(), otherTicks.at.size()); ++k)
        EXPECT_NEAR(fastTicks.at[k], otherTicks.at[k], 0.002) << k;
    // Never more ticks than display frames in the time they took (a late frame is not made up twice).
    const double span = fastTicks.at.back() - fastTicks.at.front();
    EXPECT_LE(double(fastTicks.at.size() - 1), span / kit::FrameTicker::frameSeconds() + 2);
    EXPECT_LE(slowTicks.at.size(), 6u);
    EXPECT_GE(slowTicks.at.size(), 3u);
    fast.setPaused(true);
    other.setPaused(true);
    slow.setPaused(true);
    EXPECT_FALSE(kit::FrameTicker::shared().running());
    const std::size_t before = fastTicks.at.size();
    runFor(100);
    EXPECT_EQ(fastTicks.at.size(), before);
}

// A screen where only something slow moves (a breathing hint, a clock) must not wake the process at the
// display's rate for frames on which nothing is due.
TEST_F(FrameClock, WithOnlySlowTimelinesTheTickerWakesOnTheirFramesOnly)
{
    QWidget a, b;
    kit::Timeline third(&a, 1.0 / 20), tenth(&b, 0.1);
    Ticks thirdTicks;
    thirdTicks.listen(third);
    int frames = 0;
    kit::FrameTicker::shared().setAfterFrame([&frames] { ++frames; });
    runFor(500);
    kit::FrameTicker::shared().setAfterFrame({});
    third.setPaused(true);
    tenth.setPaused(true);
    ASSERT_GE(thirdTicks.at.size(), 6u);
    // Every frame the ticker woke for carried a tick of one of them.
    EXPECT_LE(frames, int(thirdTicks.at.size()) + 6);
    EXPECT_LE(thirdTicks.at.size(), 12u);
}

class PaintLog : public QWidget {
  public:
    std::vector<QRegion> regions;

  protected:
    void paintEvent(QPaintEvent* event) override { regions.push_back(event->region()); }
};

TEST_F(FrameClock, ATickRedrawsOnlyTheRegionItIsGiven)
{
    PaintLog widget;
    widget.resize(200, 200);
    widget.show();
    runFor(50);
    kit::Timeline timeline(&widget);
    timeline.setDirtyRegion([] { return QRegion(10, 20, 30, 40); });
    widget.regions.clear();
    runFor(100);
    timeline.setPaused(true);
    ASSERT_FALSE(widget.regions.empty());
    for (const QRegion& region : widget.regions)
        EXPECT_EQ(region, QRegion(10, 20, 30, 40));
}

} // namespace
