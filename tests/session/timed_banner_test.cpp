// A value shown for a while unless replaced: a newer value keeps its full time, and a time that runs
// out on a value already replaced or cleared changes nothing and announces nothing.
#include "session/timed_banner.h"
#include "session/virtual_scheduler.h"

#include <gtest/gtest.h>

namespace {

class TimedBannerTest : public ::testing::Test {
  protected:
    VirtualScheduler clock;
    QObject owner;
    int announced = 0;
    TimedBanner<int> banner{clock, owner, [this] { ++announced; }};
};

} // namespace

TEST_F(TimedBannerTest, ShownTwiceItKeepsOnlyTheLaterOnesTimeout)
{
    banner.show(1, 1000);
    clock.advance(600);
    banner.show(2, 1000);
    clock.advance(400); // the first value's time is up
    EXPECT_EQ(banner.value(), 2);
    clock.advance(599);
    EXPECT_EQ(banner.value(), 2);
    clock.advance(1);
    EXPECT_FALSE(banner.value());
    EXPECT_EQ(announced, 3); // two shows and one take-down
}

TEST_F(TimedBannerTest, AClearedValuesTimeAnnouncesNothing)
{
    banner.show(1, 1000);
    banner.clear();
    clock.advance(1000);
    EXPECT_FALSE(banner.value());
    EXPECT_EQ(announced, 2);
}

TEST_F(TimedBannerTest, ItsTimeoutsDieWithTheOwner)
{
    auto shortLived = std::make_unique<QObject>();
    TimedBanner<int> owned{clock, *shortLived, [this] { ++announced; }};
    owned.show(1, 100);
    shortLived.reset();
    EXPECT_EQ(clock.pendingCount(), 0);
}
