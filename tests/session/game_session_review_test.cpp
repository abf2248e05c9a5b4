// Publishing and lifetime details that cut across the session's parts: fields announced on every set
// even when a step changes nothing visible, and the bot's scheduled waits, which must not keep a
// finished or stopped bot run alive.
#include "game_session_test_fixture.h"

#include <QSignalSpy>

#include <thread>

using namespace gs_test;

namespace {

using Animation = GameSession::Animation;

// Hands every task to the virtual clock and counts the callbacks that something still holds.
class CountingScheduler : public Scheduler {
  public:
    explicit CountingScheduler(Scheduler& inner) : m_inner(inner) {}

    TaskHandle callLater(QObject* owner, int ms, std::function<void()> fn) override
    {
        return m_inner.callLater(owner, ms, counted(std::move(fn)));
    }
    TaskHandle repeat(QObject* owner, int ms, std::function<void()> fn) override
    {
        return m_inner.repeat(owner, ms, counted(std::move(fn)));
    }
    int alive() const { return *m_alive; }

  private:
    struct Token {
        explicit Token(std::shared_ptr<int> alive) : count(std::move(alive)) { ++*count; }
        ~Token() { --*count; }
        std::shared_ptr<int> count;
    };
    std::function<void()> counted(std::function<void()> fn)
    {
        return [token = std::make_shared<Token>(m_alive), fn = std::move(fn)] { fn(); };
    }

    Scheduler& m_inner;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class GameSessionReview : public SessionTest {
  protected:
    ~GameSessionReview() override
    {
        *open = true;
        pool.waitForDone();
    }

    // Every search waits until the test opens the gate (or the search is told to stop).
    void gateSearches()
    {
        solve = [open = open](const std::shared_ptr<const Rules>& rules, const GameState& start,
                              std::int64_t maxNodes, std::optional<Solver::Clock::time_point> deadline,
                              const std::atomic<bool>* stop) {
            while (!open->load() && !stop->load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return solveByNodes(rules, start, maxNodes, deadline, stop);
        };
    }

    std::unique_ptr<GameSession> makeOn(Scheduler& scheduler, const Level& level)
    {
        GameSession::Services wired{settings, bot, progress, *sound, scheduler, pool, solve};
        return std::make_unique<GameSession>(level, 1, false, std::move(wired));
    }

    std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(false);
};

// Two blocks, each with its door at the end of its row, and the stored two-move solution.
Level twoRows()
{
    Level level = levelFromPicture({"A...", "B..."}, {door(Side::right, 0, 2, {0, 1})});
    level.par = 2;
    level.solution = {{0, 3, 0}, {1, 3, 1}};
    return level;
}

} // namespace

TEST_F(GameSessionReview, AMoveThatFreesNoBlockStillAnnouncesLeavingInsideItsSpring)
{
    auto s = make(openField(3));
    QSignalSpy leavingSpy(s.get(), &GameSession::leavingChanged);
    s->commitMove(0, 1, 1, 1, 1);
    ASSERT_EQ(leavingSpy.count(), 1);
    EXPECT_EQ(leavingSpy.at(0).at(0).value<Animation>(), Animation::move);
    EXPECT_TRUE(s->leaving().empty());
}

TEST_F(GameSessionReview, ThinkingIsAnnouncedWheneverAHintOrABotPlanStartsOrEnds)
{
    gateSearches();
    auto s = make(openField(3));
    wander(*s, 1); // away from the start, so the bot's plan is a real search
    QSignalSpy thinkingSpy(s.get(), &GameSession::thinkingChanged);
    s->requestHint();
    s->startBot();
    clock.advance(0); // the bot starts planning while the hint is still searching
    EXPECT_EQ(thinkingSpy.count(), 2);
    EXPECT_TRUE(s->thinking());

    *open = true;
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    EXPECT_EQ(thinkingSpy.count(), 4); // one for each answer
    s->stopBot();
}

TEST_F(GameSessionReview, NoBotRunOutlivesItsSessionsWaits)
{
    const std::function<void(GameSession&)> endings[] = {
        [&](GameSession& s) { // won, stopped, released
            ASSERT_TRUE(runUntil(
                s, [&] { return s.phase() == Phase::won(); }, 20000));
            s.stop();
        },
        [&](GameSession& s) { // stopped in the middle of a drag
            ASSERT_TRUE(runUntil(
                s, [&] { return s.drag().has_value(); }, 20000));
            s.stopBot();
        },
        [&](GameSession&) {}, // released while its first wait is pending
    };
    for (const auto& end : endings) {
        CountingScheduler counting(clock);
        auto s = makeOn(counting, twoRows());
        s->startBot();
        end(*s);
        s.reset();
        clock.advance(5000);
        EXPECT_EQ(counting.alive(), 0);
    }
}
