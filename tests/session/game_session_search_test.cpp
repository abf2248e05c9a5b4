// The hint and the dead-end check: answers from the pool for the position in play, answers that come
// too late and are dropped, and searches told to stop once nobody can use their answer. A gated search
// holds each search until the test lets it go, so the order of events is the test's, not the pool's.
#include "game_session_test_fixture.h"

#include <QSignalSpy>

#include <thread>

using namespace gs_test;

namespace {

// Wraps the real search: each call waits at the gate until it is opened or the search is told to stop.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> calls{0};
    std::atomic<int> stopped{0};
};

SolveFunction gated(std::shared_ptr<Gate> gate)
{
    return [gate](const std::shared_ptr<const Rules>& rules, const GameState& start, std::int64_t maxNodes,
                  std::optional<Solver::Clock::time_point> deadline, const std::atomic<bool>* stop) {
        ++gate->calls;
        // The session raises the stop flag without a wake-up, so the gate looks at both flags in turn.
        while (!gate->open.load() && !stop->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (stop->load()) {
            ++gate->stopped;
            return Solver::Outcome{};
        }
        return solveByNodes(rules, start, maxNodes, deadline, stop);
    };
}

class GameSessionSearch : public SessionTest {
  protected:
    ~GameSessionSearch() override
    {
        gate->open = true;
        pool.waitForDone();
    }
    void useGate() { solve = gated(gate); }
    // Every search has answered and every answer has reached the main thread.
    void settle()
    {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

// A search that answers at once with the given kind and no moves, as one that ran out of nodes or time.
SolveFunction answering(Solver::Outcome::Kind kind)
{
    return [kind](const std::shared_ptr<const Rules>&, const GameState&, std::int64_t,
                  std::optional<Solver::Clock::time_point>, const std::atomic<bool>*) {
        return Solver::Outcome{kind, {}};
    };
}

// A leaves through its right door next to the frozen B, which thaws and leaves too. Sent down and out
// through the left door instead, A leaves B frozen for ever: a dead end, while C can still move.
Level deadEndLevel()
{
    Level level =
        levelFromPicture({"A...", "...B", ".C.."}, {door(Side::right, 0, 2, {0, 1}),
                                                    door(Side::left, 2, 1, {0}), door(Side::top, 0, 4, {2})});
    level.blocks[1].frozen = true;
    level.par = 2;
    return level;
}

} // namespace

TEST_F(GameSessionSearch, AHintShowsTheNextMoveOfASolution)
{
    auto s = make(openField(3));
    s->requestHint();
    EXPECT_TRUE(s->thinking());
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    ASSERT_TRUE(s->hint());
    EXPECT_EQ(s->hint()->move, (Move{0, 3, 0}));
    EXPECT_EQ(s->hint()->path.front(), (Cell{0, 0}));
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_hint")});
}

TEST_F(GameSessionSearch, OneHintSearchAtATimeAndItDisarmsTheBooster)
{
    useGate();
    auto s = make(openField(3));
    s->toggleBooster(Booster::ufo);
    s->tapCell(0, 0);
    s->requestHint();
    s->requestHint();
    EXPECT_FALSE(s->armed());
    EXPECT_EQ(s->ufoPick(), 0); // a pick is kept
    gate->open = true;
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    EXPECT_EQ(gate->calls.load(), 1);
    EXPECT_TRUE(s->hint());
}

TEST_F(GameSessionSearch, AHintForAPositionNoLongerInPlayIsDroppedAndItsSearchStopped)
{
    useGate();
    auto s = make(openField(3));
    s->requestHint();
    wander(*s, 1);
    ASSERT_TRUE(waitFor([&] { return !s->thinking() && gate->stopped.load() == 1; }));
    EXPECT_EQ(gate->stopped.load(), 1);
    EXPECT_FALSE(s->hint());
    EXPECT_FALSE(sounds().contains(QStringLiteral("sfx_hint")));
    s->requestHint(); // a new request works as before
    gate->open = true;
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    EXPECT_TRUE(s->hint());
}

TEST_F(GameSessionSearch, AHintForTheSamePositionIsStoredEvenAfterTheGameEnded)
{
    useGate();
    Level level = openField(3);
    level.timeLimit = 1;
    auto s = make(level);
    s->requestHint();
    s->tick(1.0);
    ASSERT_EQ(s->phase(), Phase::lost(LoseReason::time));
    gate->open = true;
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    EXPECT_TRUE(s->hint());
    EXPECT_TRUE(sounds().contains(QStringLiteral("sfx_hint")));
}

TEST_F(GameSessionSearch, AHintRequestOutOfPlayDoesNothing)
{
    auto s = make(openField(3));
    s->pause();
    s->requestHint();
    EXPECT_FALSE(s->thinking());
    settle();
    EXPECT_FALSE(s->hint());
}

TEST_F(GameSessionSearch, ADeadEndShowsTheBannerAndUndoClearsIt)
{
    auto s = make(deadEndLevel());
    s->commitMove(0, 0, 2, 0, 2);
    ASSERT_EQ(s->state().px[0], LANE_LEFT);
    ASSERT_EQ(s->phase(), Phase::playing());
    ASSERT_TRUE(waitFor([&] { return s->banner().has_value(); }));
    EXPECT_EQ(*s->banner(), QStringLiteral("deadEnd"));
    s->undo();
    EXPECT_FALSE(s->banner());
    settle();
    EXPECT_FALSE(s->banner());
}

TEST_F(GameSessionSearch, ASolvablePositionGetsNoBanner)
{
    auto s = make(deadEndLevel());
    s->commitMove(2, 2, 2, 2, 2);
    settle();
    EXPECT_FALSE(s->banner());
}

TEST_F(GameSessionSearch, ANewerMoveSupersedesTheRunningCheck)
{
    useGate();
    auto s = make(deadEndLevel());
    s->commitMove(0, 0, 2, 0, 2); // into the dead end
    s->commitMove(2, 2, 2, 2, 2); // still a dead end; the first check is no longer wanted
    ASSERT_TRUE(waitFor([&] { return gate->stopped.load() == 1; }));
    EXPECT_FALSE(s->banner());
    gate->open = true;
    ASSERT_TRUE(waitFor([&] { return s->banner().has_value(); }));
    EXPECT_EQ(gate->calls.load(), 2);
}

TEST_F(GameSessionSearch, RestartDropsACheckOfTheOldGame)
{
    useGate();
    auto s = make(deadEndLevel());
    s->commitMove(0, 0, 2, 0, 2);
    s->restart();
    ASSERT_TRUE(waitFor([&] { return gate->stopped.load() == 1; }));
    gate->open = true;
    settle();
    EXPECT_FALSE(s->banner());
    EXPECT_EQ(s->phase(), Phase::playing());
}

TEST_F(GameSessionSearch, ASessionGoneWhileSearchingStopsItsSearchesAndDropsTheAnswers)
{
    useGate();
    auto s = make(deadEndLevel());
    s->requestHint();
    s->commitMove(0, 0, 2, 0, 2);
    s.reset();
    ASSERT_TRUE(waitFor([&] { return gate->stopped.load() == 2; }));
    settle();
}

TEST_F(GameSessionSearch, AHintAskedRightAfterAMoveIsNotSwallowedByTheStoppedOne)
{
    auto s = make(openField(3));
    s->requestHint();
    wander(*s, 1);    // the first search now serves a position that is gone
    s->requestHint(); // asked before the stopped search has wound down
    ASSERT_TRUE(waitFor([&] { return s->hint().has_value(); }));
    EXPECT_EQ(s->hint()->path.front(), (Cell{s->state().px[0], s->state().py[0]}));
}

// Without a solution from the search the player still gets a sensible move: the one the planner's
// fallback picks for the position, never an empty answer.
TEST_F(GameSessionSearch, AHintFallsBackToAPlannedMoveWhenTheSearchHasNoSolution)
{
    for (const auto kind : {Solver::Outcome::Kind::unknown, Solver::Outcome::Kind::noSolution}) {
        SCOPED_TRACE(int(kind));
        solve = answering(kind);
        clearSounds();
        auto s = make(openField(3));
        const auto expected = fallbackStep(s->rules(), s->state());
        ASSERT_TRUE(expected);
        s->requestHint();
        ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
        ASSERT_TRUE(s->hint());
        EXPECT_EQ(s->hint()->move, expected->move);
        EXPECT_EQ(s->hint()->path, expected->path);
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_hint")});
    }
}

// Only a search that proved there is no way out may call the position a dead end; one that gave up
// says nothing about it.
TEST_F(GameSessionSearch, AnInconclusiveCheckShowsNoDeadEndBanner)
{
    solve = answering(Solver::Outcome::Kind::unknown);
    auto s = make(deadEndLevel());
    s->commitMove(0, 0, 2, 0, 2); // a true dead end, which the search fails to prove
    ASSERT_EQ(s->phase(), Phase::playing());
    settle();
    EXPECT_FALSE(s->banner());
    EXPECT_EQ(s->phase(), Phase::playing());
}
