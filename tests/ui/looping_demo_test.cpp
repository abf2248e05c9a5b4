// The behaviour both help demos share through LoopingDemo: redraws on the
// timeline while shown, no ticks while hidden, and no redraws once the still
// frame of reduce motion is on screen, until motion comes back.
#include "session/virtual_scheduler.h"
#include "support.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_topic.h"
#include "ui/help/stars_demo.h"

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace help;
using uitest::ReduceMotionScope;

namespace {

class PaintCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct DemoCase {
    const char* name;
    std::function<std::unique_ptr<LoopingDemo>()> make;
};

// The paints that `ms` of timeline ticks bring about.
int paintsOver(VirtualScheduler& scheduler, PaintCounter& paints, int ms)
{
    QApplication::processEvents();
    const int before = paints.count;
    scheduler.advance(ms);
    QApplication::processEvents();
    return paints.count - before;
}

TEST(LoopingDemo, RedrawsWhileShownAndHoldsTheStillFrameWithoutRedraws)
{
    const DemoCase cases[] = {
        {"scene", [] { return std::make_unique<DemoView>(*scene(HelpTopic::drag), 28); }},
        {"stars", [] { return std::make_unique<StarsDemo>(28); }},
    };
    for (const DemoCase& c : cases) {
        VirtualScheduler scheduler;
        uitest::SchedulerTicks ticksOf(scheduler);
        PaintCounter paints;
        const std::unique_ptr<LoopingDemo> demo = c.make();
        demo->timeline().setTickSource(&ticksOf);
        demo->installEventFilter(&paints);
        EXPECT_EQ(paintsOver(scheduler, paints, 500), 0) << c.name << ": not shown yet";
        demo->show();
        EXPECT_GT(paintsOver(scheduler, paints, 500), 0) << c.name;
        demo->hide();
        const QSignalSpy ticks(&demo->timeline(), &kit::Timeline::tick);
        EXPECT_EQ(paintsOver(scheduler, paints, 500), 0) << c.name << ": hidden";
        EXPECT_EQ(ticks.count(), 0) << c.name << ": the timeline rests while hidden";
        demo->show();
        {
            ReduceMotionScope still(true);
            paintsOver(scheduler, paints, 100); // the still frame reaches the screen
            EXPECT_EQ(paintsOver(scheduler, paints, 500), 0) << c.name << ": still frame";
        }
        EXPECT_GT(paintsOver(scheduler, paints, 500), 0) << c.name << ": motion is back";
    }
}

} // namespace
