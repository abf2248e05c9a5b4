// Bot play on the virtual clock: planning from the level's own solution, animated drags at each speed,
// winning and asking for the next level, pausing, stopping mid-drag, restarting when no plan is found,
// leaving alone a drag the player began while the bot paused, and keeping its plan across its own moves
// but not across the player's.
#include "game_session_test_fixture.h"

#include <QSignalSpy>

using namespace gs_test;

namespace {

using Speed = BotSettings::Speed;

// Fixture for bot play. Plans may be searched on the pool's threads while the test drives the
// virtual clock, so the destructor waits for the pool before the members below and those of the
// base class are destroyed.
class GameSessionBot : public SessionTest {
  protected:
    ~GameSessionBot() override { pool.waitForDone(); }

    // Lets the full time pass by giving runUntil a condition that never holds.
    void runFor(GameSession& s, std::int64_t ms)
    {
        runUntil(
            s, [] { return false; }, ms);
    }

    // Counts the real searches of the bot's plans and of hints (told apart by their node caps).
    void countSearches()
    {
        // Captures the counters as shared pointers by value, so a search on another thread keeps
        // them alive, and they are atomic for the same reason. Each call still goes on to the real
        // solver, and searches with another node cap pass through uncounted.
        solve = [plans = planSearches, hints = hintSearches](
                    const std::shared_ptr<const Rules>& rules, const GameState& start, std::int64_t maxNodes,
                    std::optional<Solver::Clock::time_point> deadline, const std::atomic<bool>* stop) {
            if (maxNodes == PuzzleSearches::BOT_PLAN_NODES)
                ++*plans;
            if (maxNodes == PuzzleSearches::HINT_NODES)
                ++*hints;
            return solveByNodes(rules, start, maxNodes, deadline, stop);
        };
    }

    std::shared_ptr<std::atomic<int>> planSearches = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> hintSearches = std::make_shared<std::atomic<int>>(0);
};

// Two blocks, each with its door at the end of its row, and the stored two-move solution.
Level twoRows()
{
    Level level = levelFromPicture({"A...", "B..."}, {door(Side::right, 0, 2, {0, 1})});
    level.par = 2;
    // Each step names the block and the cell it goes to: block 0 to (3,0), then block 1 to (3,1).
    level.solution = {{0, 3, 0}, {1, 3, 1}};
    return level;
}

// A row without doors; the stored solution is a single slide of `cells` cells.
Level slide(int cells)
{
    // Without doors the game is not won by the slide, so the finished move can be examined. The
    // row has ten cells and the block starts in the first, so cells can be at most 9.
    Level level = levelFromPicture({"A........."});
    level.solution = {{0, cells, 0}};
    return level;
}

} // namespace

TEST_F(GameSessionBot, WinsALevelFromItsStoredSolutionAndAsksForTheNextOne)
{
    countSearches();
    bot.setSpeed(Speed::medium);
    auto s = make(twoRows(), 3);
    int advanced = 0;
    s->setOnBotAdvance([&] { ++advanced; });
    // The time of the win is noted in the signal itself, because the clock may have moved on by
    // the time runUntil returns.
    std::int64_t wonAt = -1;
    QObject::connect(s.get(), &GameSession::phaseChanged, [&] {
        if (s->phase() == Phase::won())
            wonAt = clock.now();
    });
    // A copy from before the bot plays: an assisted win must leave the stored progress exactly as
    // it was.
    const ProgressData before = progress.data();
    s->startBot();
    EXPECT_TRUE(s->botPlaying());
    EXPECT_TRUE(bot.isOn());
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
    // From the start position the stored solution serves as the plan, so no search is run.
    EXPECT_EQ(planSearches->load(), 0);
    EXPECT_EQ(s->state().moves, 2);
    EXPECT_TRUE(s->result()->assisted);
    EXPECT_EQ(progress.data(), before);

    // Moves the clock to one millisecond before the two seconds after the win are over. With a win
    // at 4000 and the clock at 4010, it advances by 1989 to 5999.
    clock.advance(wonAt + 1999 - clock.now());
    EXPECT_EQ(advanced, 0);
    clock.advance(1);
    EXPECT_EQ(advanced, 1);
    EXPECT_TRUE(s->botPlaying()); // the loop has ended, bot play goes on with the next level
}

TEST_F(GameSessionBot, StartingTheClockWithBotPlayOnStartsTheBot)
{
    // The setting is on before the session exists, so startClock alone has to set the bot going.
    bot.setOn(true);
    auto s = make(twoRows());
    s->startClock();
    EXPECT_TRUE(s->botPlaying());
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
    EXPECT_EQ(s->remaining(), 60.0); // no run-down in an assisted game
    EXPECT_GT(s->elapsed(), 0.0);
}

TEST_F(GameSessionBot, StoppingTheBotBeforeTheAdvanceKeepsThisLevel)
{
    bot.setSpeed(Speed::fast);
    auto s = make(twoRows());
    int advanced = 0;
    s->setOnBotAdvance([&] { ++advanced; });
    s->startBot();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
    // Falls into the two-second wait between the win and the call for the next level. The 5000 ms
    // that follow go well past it, so a wait that had not been cancelled would show.
    s->stopBot();
    clock.advance(5000);
    EXPECT_EQ(advanced, 0);
    EXPECT_FALSE(bot.isOn());
}

TEST_F(GameSessionBot, DragFramesFollowTheSpeedSixteenMillisecondsApart)
{
    // Frames expected for a slide of the given length. They do not grow in proportion to the
    // cells: at fast, 3 cells take 18 frames and 8 cells take 33.
    const struct {
        Speed speed;
        int cells;
        int frames;
    } cases[] = {{Speed::slow, 1, 20},   {Speed::slow, 5, 102}, {Speed::medium, 1, 18},
                 {Speed::medium, 3, 28}, {Speed::fast, 3, 18},  {Speed::fast, 8, 33}};
    for (const auto& c : cases) {
        bot.setSpeed(c.speed);
        auto s = make(slide(c.cells));
        int frames = 0;
        std::int64_t begun = -1, committed = -1;
        QObject::connect(s.get(), &GameSession::dragChanged, [&] {
            // A change that leaves no drag is its end and is not a frame. The first change with a
            // drag is the pick-up, which starts the timing without being counted.
            if (!s->drag())
                return;
            if (begun < 0)
                begun = clock.now();
            else
                ++frames;
        });
        QObject::connect(s.get(), &GameSession::stateChanged, [&] { committed = clock.now(); });
        s->startBot();
        ASSERT_TRUE(runUntil(
            *s, [&] { return s->state().moves == 1; }, 10000));
        EXPECT_EQ(frames, c.frames) << int(c.speed) << '/' << c.cells;
        // At 16 ms a frame, the 102 frames of the slow five-cell slide make 1632 ms from pick-up
        // to committed move.
        EXPECT_EQ(committed - begun, 16 * c.frames) << int(c.speed) << '/' << c.cells;
        EXPECT_EQ(s->state().px[0], c.cells);
        // The connected lambdas refer to locals declared after the session, which are destroyed
        // before it. Stopping here ends its play while they still exist.
        s->stop();
    }
}

TEST_F(GameSessionBot, StoppingDuringADragSlidesTheBlockBackAndMovesNothing)
{
    bot.setSpeed(Speed::slow);
    auto s = make(slide(5));
    s->startBot();
    // Waits until the block is over one cell into its five-cell slide, so the stop hits a drag
    // that is really under way.
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->drag() && s->drag()->x > 1; }, 10000));
    QSignalSpy dragSpy(s.get(), &GameSession::dragChanged);
    s->stopBot();
    EXPECT_FALSE(s->drag());
    ASSERT_EQ(dragSpy.count(), 1);
    EXPECT_EQ(dragSpy.at(0).at(0).value<GameSession::Animation>(), GameSession::Animation::botStop);
    EXPECT_FALSE(s->botPlaying());
    EXPECT_TRUE(s->plan().empty());
    // Help from the bot is remembered: the game stays assisted after the bot has gone.
    EXPECT_TRUE(s->assisted());
    // Gives any step still scheduled time to run; none may move the block after the stop.
    runFor(*s, 3000);
    EXPECT_EQ(s->state().moves, 0);
    EXPECT_FALSE(s->drag());
}

TEST_F(GameSessionBot, AStoppedSessionDropsTheBotsDragAndPlaysOnWhenStartedAgain)
{
    bot.setOn(true);
    auto s = make(twoRows());
    s->startClock();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->drag().has_value(); }, 10000));
    // Stops the session, not the bot setting: the drag and the bot's loop end, but the setting
    // stays on, so the next startClock brings the bot back.
    s->stop();
    EXPECT_FALSE(s->drag());
    EXPECT_FALSE(s->botPlaying());
    EXPECT_TRUE(bot.isOn());
    s->startClock();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
}

TEST_F(GameSessionBot, APausedGameHoldsTheBotUntilItResumes)
{
    auto s = make(twoRows());
    s->startBot();
    s->pause();
    runFor(*s, 5000);
    EXPECT_EQ(s->state().moves, 0);
    s->setPhase(Phase::playing());
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
}

TEST_F(GameSessionBot, ARestartDuringBotPlayKeepsTheBotGoing)
{
    bot.setSpeed(Speed::fast);
    auto s = make(twoRows());
    s->startBot();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->state().moves == 1; }, 10000));
    // One of the two moves has been made. The restart takes it back, so the rest of the old plan
    // would not be enough and the bot has to play both again.
    s->restart();
    EXPECT_TRUE(s->botPlaying());
    EXPECT_TRUE(s->assisted());
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
}

TEST_F(GameSessionBot, WithoutAPlanTheBotRestartsOnceThenTakesSingleSteps)
{
    // Stands in for the solver and finds nothing at once, whatever the position.
    solve = [](const std::shared_ptr<const Rules>&, const GameState&, std::int64_t,
               std::optional<Solver::Clock::time_point>,
               const std::atomic<bool>*) { return Solver::Outcome{}; };
    bot.setSpeed(Speed::fast);
    auto s = make(openField(3)); // no stored solution
    // One move away from the start, so that the bot has something to gain from a restart.
    wander(*s, 1);
    int restarts = 0;
    QObject::connect(s.get(), &GameSession::stateChanged, [&](GameSession::Animation a) {
        restarts += a == GameSession::Animation::restart ? 1 : 0;
    });
    s->startBot();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
    // The search fails after the restart as well. A second restart would repeat itself without
    // end, so from then on the bot plays step by step until it wins.
    EXPECT_EQ(restarts, 1);
}

TEST_F(GameSessionBot, AHintRequestWhileTheBotPlansIsIgnored)
{
    countSearches();
    auto s = make(openField(3));
    wander(*s, 1); // off the start: the bot has to search
    s->startBot();
    // Runs what is due now without letting time pass, so the bot's search has begun when the hint
    // is asked for.
    clock.advance(0);
    ASSERT_TRUE(s->thinking());
    s->requestHint();
    ASSERT_TRUE(waitFor([&] { return !s->thinking(); }));
    // Lets searches on the pool finish and then delivers their queued results, so a hint that had
    // been started would be seen by the checks below.
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(planSearches->load(), 1);
    EXPECT_EQ(hintSearches->load(), 0);
    EXPECT_FALSE(s->hint());
}

TEST_F(GameSessionBot, TheBotLeavesAPlayersDragAlone)
{
    bot.setSpeed(Speed::slow);
    auto s = make(twoRows());
    s->startBot();
    // Once the plan is there the bot pauses 1.1 s before its first drag.
    ASSERT_TRUE(runUntil(
        *s, [&] { return !s->plan().empty(); }, 5000));
    s->beginDrag(0, false);
    // Much longer than the bot's pause, so its first drag would have begun by now if the player's
    // were not in the way.
    runFor(*s, 3000);
    ASSERT_TRUE(s->drag());
    EXPECT_FALSE(s->drag()->byBot);
    EXPECT_EQ(s->drag()->x, 0.0);
    EXPECT_EQ(s->state().moves, 0);
    // Released, the bot takes over again.
    s->drop(0, 0, true);
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->phase() == Phase::won(); }, 20000));
}

TEST_F(GameSessionBot, ItsOwnMoveKeepsTheRestOfThePlanAndAPlayersMoveDropsIt)
{
    bot.setSpeed(Speed::fast);
    auto s = make(twoRows());
    s->startBot();
    ASSERT_TRUE(runUntil(
        *s, [&] { return s->state().moves == 1; }, 10000));
    ASSERT_EQ(s->plan().size(), 1u);
    EXPECT_EQ(s->plan().front().move.block, 1);
    // The player moves the very block that the plan has next, but the plan is dropped all the same
    // because the bot did not make the move.
    s->commitMove(1, 1, 1, 0, 1);
    EXPECT_TRUE(s->plan().empty());
    s->stop();
}
