// The run token of a timed loop: a wait made for a run that has ended never acts, whether it was left
// pending or scheduled late with a stale ticket, while the current run's waits do.
#include "session/run_token.h"
#include "session/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <functional>

// Checks that a wait acts only while the run it was made for is current. Starting a run gives a
// ticket, which is passed along with each wait, and starting another run or ending the current one
// makes that ticket stale. The virtual clock then runs past all the delays, so a wait that should
// not act would be seen acting.
TEST(RunToken, OnlyTheCurrentRunsWaitsAct)
{
    struct Case {
        const char* name;
        std::function<void(RunToken&, VirtualScheduler&, QObject&, std::function<void()>)> schedule;
        int acted;
    };
    const Case cases[] = {
        {"the current run's wait",
         [](RunToken& token, VirtualScheduler& clock, QObject& owner, std::function<void()> act) {
             token.later(clock, &owner, token.start(), 100, std::move(act));
         },
         1},
        {"an earlier wait of the run, no longer the pending one, when the run ends",
         [](RunToken& token, VirtualScheduler& clock, QObject& owner, std::function<void()> act) {
             const auto run = token.start();
             token.later(clock, &owner, run, 100, act);
             // This second wait becomes the pending one, so the first must be stopped too when the
             // run ends.
             token.later(clock, &owner, run, 200, act);
             token.end();
         },
         0},
        {"a wait scheduled with the ticket of a run that was replaced",
         [](RunToken& token, VirtualScheduler& clock, QObject& owner, std::function<void()> act) {
             const auto stale = token.start();
             // Starting again replaces the run, so the wait below carries an outdated ticket even
             // though a run is active.
             token.start();
             token.later(clock, &owner, stale, 100, std::move(act));
         },
         0},
    };
    for (const Case& c : cases) {
        VirtualScheduler clock;
        QObject owner;
        RunToken token;
        int acted = 0;
        c.schedule(token, clock, owner, [&] { ++acted; });
        // Well past the longest delay of 200, so a count of 0 means the wait was dropped, not
        // merely late.
        clock.advance(1000);
        EXPECT_EQ(acted, c.acted) << c.name;
    }
}

TEST(RunToken, EndingARunCancelsItsPendingWait)
{
    VirtualScheduler clock;
    QObject owner;
    RunToken token;
    const auto run = token.start();
    token.later(clock, &owner, run, 100, [] {});
    EXPECT_TRUE(token.running());
    EXPECT_TRUE(token.waiting());
    token.end();
    EXPECT_FALSE(token.running());
    EXPECT_FALSE(token.waiting());
    EXPECT_FALSE(token.isCurrent(run));
    // Nothing is left in the clock: the wait is cancelled, not just ignored once it comes due.
    EXPECT_EQ(clock.pendingCount(), 0);
}
