// Delayed calls and repeating ticks: the virtual clock used by every timed
// test, and the QTimer scheduler on a real event loop.
#include "session/qt_scheduler.h"
#include "session/virtual_scheduler.h"
#include "session_test_support.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(VirtualScheduler, RunsDueCallsInTimeOrderAtTheirTime)
{
    VirtualScheduler clock;
    std::vector<std::pair<int, std::int64_t>> ran;
    clock.callLater(nullptr, 50, [&] { ran.push_back({2, clock.now()}); });
    clock.callLater(nullptr, 10, [&] { ran.push_back({1, clock.now()}); });
    clock.callLater(nullptr, 50, [&] { ran.push_back({3, clock.now()}); });
    clock.advance(49);
    EXPECT_EQ(ran.size(), 1u);
    clock.advance(1);
    const std::vector<std::pair<int, std::int64_t>> expected = {{1, 10}, {2, 50}, {3, 50}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(VirtualScheduler, CallsScheduledByACallRunWithinTheSameAdvance)
{
    VirtualScheduler clock;
    std::vector<std::int64_t> times;
    clock.callLater(nullptr, 10, [&] {
        times.push_back(clock.now());
        clock.callLater(nullptr, 5, [&] { times.push_back(clock.now()); });
    });
    clock.advance(100);
    EXPECT_EQ(times, (std::vector<std::int64_t>{10, 15}));
}

TEST(VirtualScheduler, RepeatTicksUntilCancelledEvenFromItsOwnTick)
{
    VirtualScheduler clock;
    std::vector<std::int64_t> ticks;
    TaskHandle handle;
    handle = clock.repeat(nullptr, 100, [&] {
        ticks.push_back(clock.now());
        if (ticks.size() == 3)
            handle.cancel();
    });
    EXPECT_TRUE(handle.isActive());
    clock.advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_FALSE(handle.isActive());
}

TEST(VirtualScheduler, ACallDiesWithItsOwner)
{
    VirtualScheduler clock;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    const TaskHandle once = clock.callLater(owner.get(), 10, [&] { ++calls; });
    const TaskHandle ticks = clock.repeat(owner.get(), 10, [&] { ++calls; });
    owner.reset();
    EXPECT_FALSE(once.isActive());
    EXPECT_FALSE(ticks.isActive());
    clock.advance(100);
    EXPECT_EQ(calls, 0);
}

// A delay long enough that a call made at once could not pass for it; a coarse timer may
// fire up to 5% early.
constexpr int DELAY_MS = 40;
constexpr int EARLIEST_MS = DELAY_MS * 95 / 100;

TEST(QtScheduler, DelayedCallRunsOnTheEventLoopNotBeforeItsTimeUnlessItsOwnerIsGone)
{
    session_test::app();
    QtScheduler scheduler;
    QObject keeper;
    auto doomed = std::make_unique<QObject>();
    bool killed = false;
    qint64 keptAfterMs = -1;
    QElapsedTimer since;
    since.start();
    // The doomed call is due first, so it would have run by the time the kept one runs.
    scheduler.callLater(doomed.get(), DELAY_MS, [&] { killed = true; });
    scheduler.callLater(&keeper, DELAY_MS, [&] { keptAfterMs = since.elapsed(); });
    doomed.reset();
    ASSERT_TRUE(session_test::waitUntil([&] { return keptAfterMs >= 0; }));
    EXPECT_GE(keptAfterMs, EARLIEST_MS);
    EXPECT_FALSE(killed);
}

TEST(QtScheduler, RepeatTicksUntilCancelledFromItsOwnTick)
{
    session_test::app();
    QtScheduler scheduler;
    QObject owner;
    int ticks = 0;
    TaskHandle handle;
    handle = scheduler.repeat(&owner, 1, [&] {
        if (++ticks == 3)
            handle.cancel();
    });
    ASSERT_TRUE(session_test::waitUntil([&] { return ticks >= 3; }));
    EXPECT_FALSE(handle.isActive());
    // A tick still pending would be due long before this call, so it would have run first.
    bool later = false;
    scheduler.callLater(&owner, 20, [&] { later = true; });
    ASSERT_TRUE(session_test::waitUntil([&] { return later; }));
    EXPECT_EQ(ticks, 3);
}
