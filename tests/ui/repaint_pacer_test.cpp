// Window repaints on display frames: requests that come faster than the display are painted once a frame,
// a held repaint does arrive, and nothing repaints while nothing changes. The frames run on a virtual clock.
#include "ui/kit/frame_ticker.h"
#include "ui/kit/repaint_pacer.h"
#include "ui/kit/timeline.h"
#include "virtual_frames.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

class PaintTimes : public QWidget {
  public:
    struct Paint {
        double at;
        long long frame;
    };
    std::vector<Paint> paints;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        const kit::FrameTicker& ticker = kit::FrameTicker::shared();
        paints.push_back({ticker.elapsed(), ticker.frame()});
    }
};

class RepaintPacing : public ::testing::Test {
  protected:
    void SetUp() override
    {
        window.resize(120, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        runFor(60);
        qApp->installEventFilter(&pacer);
        window.paints.clear();
    }

    void runFor(int ms) { frames.advance(ms / 1000.0); }

    // Asks for a repaint every 2 ms, far more often than the display shows, for `ms`.
    void askOftenFor(int ms)
    {
        for (int t = 0; t < ms; t += 2) {
            window.update();
            runFor(2);
        }
    }

    uitest::VirtualFrames frames; // before the pacer, which takes its wake-ups from the frame clock's time
    PaintTimes window;
    kit::RepaintPacer pacer{kit::FrameTicker::shared()};
};

TEST_F(RepaintPacing, RequestsWithinAFramePaintOnceAndTheHeldOneArrives)
{
    window.update();
    runFor(5);
    ASSERT_EQ(window.paints.size(), 1u);
    window.update(); // within the frame of the first paint: held
    runFor(5);
    EXPECT_EQ(window.paints.size(), 1u);
    runFor(40);
    ASSERT_EQ(window.paints.size(), 2u);
    EXPECT_GE(window.paints[1].at - window.paints[0].at, kit::FrameTicker::frameSeconds() - 0.001);
    runFor(150);
    EXPECT_EQ(window.paints.size(), 2u) << "nothing changed, nothing repaints";
}

TEST_F(RepaintPacing, ConstantRequestsWithNothingAnimatingPaintAFrameApart)
{
    askOftenFor(300);
    ASSERT_GE(window.paints.size(), 5u);
    for (std::size_t k = 1; k < window.paints.size(); ++k)
        EXPECT_GE(window.paints[k].at - window.paints[k - 1].at, kit::FrameTicker::frameSeconds() - 0.001)
            << k;
}

TEST_F(RepaintPacing, WhileSomethingAnimatesEachTickerFramePaintsOnce)
{
    kit::Timeline timeline(&window);
    askOftenFor(1100);
    timeline.setPaused(true);
    ASSERT_GE(window.paints.size(), 5u);
    for (std::size_t k = 1; k < window.paints.size(); ++k)
        EXPECT_GT(window.paints[k].frame, window.paints[k - 1].frame) << k;
    // However the frames jitter, no second holds more repaints than the display shows.
    for (std::size_t k = 60; k < window.paints.size(); ++k)
        EXPECT_GE(window.paints[k].at - window.paints[k - 60].at, 1.0) << k;
    const std::size_t before = window.paints.size();
    runFor(150);
    EXPECT_LE(window.paints.size(), before + 1) << "a held repaint arrives, then nothing repaints";
}

// A window painted just before a display frame begins is not painted again in that frame when an
// animation starts right then: the first tick's repaint waits for the next frame.
TEST_F(RepaintPacing, AnAnimationStartingJustAfterARepaintDoesNotPaintTwiceInAFrame)
{
    const kit::FrameTicker& ticker = kit::FrameTicker::shared();
    const double frame = kit::FrameTicker::frameSeconds();
    const double nextFrame = std::ceil(ticker.elapsed() / frame + 1) * frame;
    runFor(int(std::lround((nextFrame - 0.002 - ticker.elapsed()) * 1000)));
    window.update();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.paints.size(), 1u);
    kit::Timeline timeline(&window);
    runFor(120);
    timeline.setPaused(true);
    ASSERT_GE(window.paints.size(), 3u);
    EXPECT_GE(window.paints[1].at - window.paints[0].at, frame / 4);
}

} // namespace
