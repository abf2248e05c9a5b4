// The bot of the Endless screen on the virtual clock: its waits and drag times per speed, that nothing
// of its runs is saved or recorded, the Adventure retry and move-on rule, and stopping it at any point
// (mid-drag, in the pause after a run, or away from the player's own level).
#include "endless_session_test_fixture.h"

#include "engine/endless_move_chooser.h"

#include <array>
#include <cmath>
#include <set>

using namespace es_test;

namespace {

using Speed = BotSettings::Speed;

class BotRun : public EndlessTest {
  protected:
    // Starts the bot the way the home screen's bot card does.
    std::unique_ptr<EndlessSession> startBot(Flavour flavour = {}, Speed speed = Speed::fast)
    {
        bot.setSpeed(speed);
        bot.setOn(true);
        auto s = make(flavour);
        // Connected before appear(), so nothing the bot does is missed. The lambda takes the raw
        // pointer because the unique_ptr is handed to the caller.
        QObject::connect(s.get(), &EndlessSession::gameChanged, [this, raw = s.get()] {
            if (raw->game().over && !endedAt)
                endedAt = clock.now();
            // An ended game without moves is not counted as a run of the bot. A run outside the
            // Adventure has no adv and is entered as not won.
            if (raw->game().over && raw->game().moves > 0)
                outcomes.push_back(raw->game().adv && raw->game().adv->won);
        });
        s->appear();
        return s;
    }
    // Runs the clock in 10 ms steps until pred holds; false after maxMs.
    bool runUntil(const std::function<bool()>& pred, std::int64_t maxMs)
    {
        // The condition is checked before each step, so the clock does not move if it already
        // holds. It can be noticed up to 10 ms late; tests that need the exact moment use endedAt.
        for (std::int64_t t = 0; t <= maxMs; t += 10) {
            if (pred())
                return true;
            clock.advance(10);
        }
        return pred();
    }

    std::optional<std::int64_t> endedAt; // when the bot's first run ended
    std::vector<bool> outcomes;          // won or lost, per ended run
};

// Every attempt at a level is the same game, so the bot wins level 7 at the first go and loses level 9
// every time: both branches of the move-on rule.
constexpr std::array<int, 2> ADVENTURE_BOT_LEVELS = {7, 9};

// Lays the chosen move's slot out so the bot's drag covers `cells` cells straight up.
void placeSlotBelowTarget(EndlessSession& s, double cells)
{
    const auto move = bestMove(s.game());
    ASSERT_TRUE(move);
    const EndlessPiece& p = *s.game().tray[std::size_t(move->slot)];
    const QPointF target = pointerAt(p, move->x, move->y);
    // The drag begins LIFT_CELLS below the slot's centre, so the slot is moved up by that much to
    // leave exactly `cells` between start and target. With the same x for both, the path is
    // vertical and its length is the plain difference in y.
    const QPointF centre(target.x(), target.y() + cells * CELL - EndlessSession::LIFT_CELLS * CELL);
    s.setSlotFrame(move->slot, QRectF(centre - QPointF(65, 65), QSizeF(130, 130)));
}

} // namespace

TEST_F(BotRun, WaitsAndDragTimesFollowTheSpeed)
{
    struct Case {
        Speed speed;
        double cells;
        int waitMs;
        int dragMs;
    };
    // Five cells take 0.34, 0.16 or 0.07 s each, giving 1700, 800 and 350 ms. Half a slow cell
    // (170 ms) and two fast cells (140 ms) are raised to the floor of 300.
    const std::vector<Case> cases = {
        {Speed::slow, 5, 1100, 1700}, {Speed::slow, 0.5, 1100, 300}, {Speed::medium, 5, 450, 800},
        {Speed::fast, 5, 120, 350},   {Speed::fast, 2, 120, 300},
    };
    for (const Case& c : cases) {
        auto s = startBot({}, c.speed);
        placeSlotBelowTarget(*s, c.cells);
        clearSounds();
        // Wait and drag are both checked one millisecond before they are due and again on time, so
        // a step that comes early fails as well as one that comes late.
        clock.advance(c.waitMs - 1);
        EXPECT_FALSE(s->drag()) << c.waitMs;
        clock.advance(1);
        ASSERT_TRUE(s->drag()) << c.waitMs;
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_pickup")});
        EXPECT_EQ(s->lastDragMotion(), EndlessSession::DragMotion::botTravel);
        EXPECT_NEAR(s->lastDragSeconds(), c.dragMs / 1000.0, 1e-9) << c.cells << " cells";
        clock.advance(c.dragMs - 1);
        EXPECT_EQ(s->game().moves, 0);
        clock.advance(1);
        EXPECT_EQ(s->game().moves, 1) << "placed when the drag lands";
        EXPECT_FALSE(s->drag());
    }
}

TEST_F(BotRun, ASpeedChosenMidDragTakesEffectFromTheNextMove)
{
    auto s = startBot({}, Speed::slow);
    placeSlotBelowTarget(*s, 5);
    clock.advance(1100);
    bot.setSpeed(Speed::fast);
    // Five slow cells take 1700 ms. A drag that switched to the fast time would have landed after
    // 350.
    clock.advance(1699);
    EXPECT_EQ(s->game().moves, 0) << "the drag under way keeps its slow time";
    clock.advance(1);
    // The wait after the landing is read from the new speed, 120 ms, where slow would still have
    // 980 to go.
    clock.advance(119);
    EXPECT_FALSE(s->drag());
    clock.advance(1);
    EXPECT_TRUE(s->drag()) << "the next wait is fast";
}

TEST_F(BotRun, ABoardLaidOutAnewDuringTheDragStillTakesTheDrop)
{
    auto s = startBot({}, Speed::fast);
    placeSlotBelowTarget(*s, 5);
    clock.advance(120);
    ASSERT_TRUE(s->drag());
    // The window grows while the piece travels: the board moves and its cells grow.
    const QRectF grown(BOARD.left() + 3 * CELL, BOARD.top() + 2 * CELL, BOARD.width() * 1.25,
                       BOARD.height() * 1.25);
    // A drop point kept from the pick-up would no longer lie over the chosen cell, since the board
    // has shifted by three columns and two rows and grown by a quarter. The landing has to use the
    // layout of that moment.
    s->setBoardFrame(grown);
    clock.advance(350);
    EXPECT_EQ(s->game().moves, 1) << "placed, not sprung back";
}

TEST_F(BotRun, WaitsForTheBoardToBeLaidOut)
{
    auto s = startBot();
    // The frame is taken away before the clock first moves, so the bot has had no chance to pick
    // up a piece.
    s->setBoardFrame(QRectF());
    clock.advance(1000);
    EXPECT_FALSE(s->drag());
    s->setBoardFrame(BOARD);
    // Allows 200 ms for the loop to notice the layout, then the fast wait of 120 before the
    // pick-up.
    clock.advance(200 + 120);
    EXPECT_TRUE(s->drag());
}

TEST_F(BotRun, AnEndedRunShowsTheBannerThenANewRunFollows)
{
    for (Speed speed : {Speed::fast, Speed::slow}) {
        endedAt.reset();
        auto s = startBot({}, speed);
        ASSERT_TRUE(runUntil([&] { return endedAt.has_value(); }, 3'600'000));
        const std::int64_t end = *endedAt;
        // The pause between runs depends on the speed, but the banner comes 700 ms after the end
        // at both. Even the fast pause of 1200 ms therefore leaves it on show for half a second.
        const std::int64_t endWait = speed == Speed::fast ? 1200 : 3000;
        // runUntil() can stop a few milliseconds after the end, so the clock is moved to a time
        // counted from the recorded end, not by a fixed amount.
        clock.advance(end + 699 - clock.now());
        EXPECT_FALSE(s->overShown());
        clock.advance(1);
        EXPECT_TRUE(s->overShown());
        clock.advance(end + endWait - 1 - clock.now());
        EXPECT_TRUE(s->game().over);
        clock.advance(1);
        EXPECT_FALSE(s->game().over);
        EXPECT_EQ(s->game().moves, 0);
        EXPECT_FALSE(s->overShown());
    }
}

TEST_F(BotRun, NothingOfTheBotsRunsIsSavedOrRecorded)
{
    // A best score of 1 is beaten by almost any run, so a bot run recorded by mistake would change
    // the data.
    progress.recordEndless(1, 0, std::nullopt);
    const ProgressData before = progress.data();
    auto s = startBot();
    int newBest = 0;
    // Counts popups with neither points nor a combo, the form in which a new best is announced.
    QObject::connect(s.get(), &EndlessSession::popupChanged,
                     [&] { newBest += s->popup() && s->popup()->points == 0 && s->popup()->combo == 0; });
    ASSERT_TRUE(runUntil([&] { return outcomes.size() >= 2; }, 3'600'000));
    EXPECT_FALSE(store.has(QLatin1String(EndlessSlots::CLASSIC_KEY)));
    EXPECT_EQ(progress.data(), before);
    EXPECT_EQ(newBest, 0);
    EXPECT_FALSE(s->beatBest());
    s->close();
    EXPECT_EQ(progress.data(), before);
}

TEST_F(BotRun, OnTheDailyScreenTheBotPlaysRandomRunsAndTheDaysBestStaysShown)
{
    // The best of 70 belongs to today's puzzle. It must stay the measure while the bot plays its
    // ordinary runs, which carry no date, and after the player's own board is back.
    progress.recordEndless(70, 0, today);
    EndlessGame mine = board({"12"}, {dot(), dot(), dot()});
    mine.daily = today;
    progress.saveEndlessGame(mine);
    auto s = startBot({true, {}});
    EXPECT_FALSE(s->game().daily);
    clock.advance(5000);
    EXPECT_EQ(s->measuredBest(), 70);
    s->toggleBot();
    EXPECT_FALSE(s->botOn());
    EXPECT_EQ(s->game(), mine);
    EXPECT_EQ(s->measuredBest(), 70);
}

TEST_F(BotRun, StoppingMidDragPlacesNothingAndRestoresThePlayersRun)
{
    const EndlessGame mine = board({"1"}, {dot(), dot(), dot()});
    progress.saveEndlessGame(mine);
    auto s = startBot();
    EXPECT_FALSE(s->showHelp());
    // The fast wait ends at 120 ms and no drag is shorter than 300, so at 150 the piece is in the
    // air.
    clock.advance(150);
    ASSERT_TRUE(s->drag());
    s->stopBotAndRestore();
    EXPECT_FALSE(s->drag());
    EXPECT_FALSE(bot.isOn());
    EXPECT_EQ(s->game(), mine);
    // Long enough for the interrupted drag to have landed and for many further moves; any step
    // left over would change the restored board.
    clock.advance(10'000);
    EXPECT_EQ(s->game(), mine);
}

TEST_F(BotRun, AStepOfAStoppedLoopNeverActsOnARestartedOne)
{
    auto s = startBot();
    clock.advance(150); // mid-drag
    // Switching off and on again starts a second loop while the first still has its landing
    // scheduled. The new loop counts its 120 ms from here, so its pick-up is due then and not
    // sooner.
    s->toggleBot();
    s->toggleBot();
    ASSERT_TRUE(s->botOn());
    const EndlessGame fresh = s->game();
    clock.advance(119);
    EXPECT_EQ(s->game(), fresh) << "the old drag lands on nothing";
    EXPECT_FALSE(s->drag());
    clock.advance(1);
    EXPECT_TRUE(s->drag()) << "the new loop keeps its own time";
}

TEST_F(BotRun, LeavingTheScreenOnlyCancelsTheLoop)
{
    auto s = startBot();
    clock.advance(150);
    const EndlessGame during = s->game();
    // Leaving the screen ends the loop but, unlike the Stop button, neither switches the bot off
    // nor brings back the player's run.
    s->disappear();
    EXPECT_TRUE(s->botOn());
    clock.advance(10'000);
    EXPECT_EQ(s->game().moves, during.moves);
}

TEST_F(BotRun, StoppingInThePauseAfterARunShowsNoCard)
{
    progress.saveEndlessGame(board({"1"}, {dot(), dot(), dot()}));
    auto s = startBot();
    ASSERT_TRUE(runUntil([&] { return endedAt.has_value(); }, 3'600'000));
    // This comes within 10 ms of the end, well before the 700 ms at which the card would appear.
    // The 5 s that follow would show a card whose timer had survived.
    s->stopBotAndRestore();
    clock.advance(5000);
    EXPECT_FALSE(s->overShown()) << "the bot run's end card timer is void";
    EXPECT_FALSE(s->game().over);
}

TEST_F(BotRun, ClosingWhileTheBotPlaysTreatsThePlayersOwnRunAsOnAnyClose)
{
    for (const bool playerFinished : {false, true}) {
        // Clears what the previous pass recorded, so the count and best checked below come from
        // this pass alone.
        progress.setData(ProgressData());
        EndlessGame mine = board({"1"}, {dot(), dot(), dot()});
        mine.over = playerFinished;
        mine.score = 900;
        progress.saveEndlessGame(mine);
        endedAt.reset();
        auto s = startBot();
        ASSERT_TRUE(runUntil([&] { return endedAt.has_value(); }, 3'600'000));
        // 300 ms lies before both the end card at 700 and the next run at 1200, so close() meets a
        // finished bot run that must not be taken for the player's.
        clock.advance(300); // in the pause after the bot's run
        s->close();
        // The player's run is put back before closing and is then treated by its own state. A
        // finished one is recorded, with one game played and a best of 900, and leaves its slot;
        // an unfinished one stays saved and is not recorded.
        EXPECT_EQ(s->game().score, 900);
        EXPECT_EQ(progress.data().endlessPlayed,
                  playerFinished ? std::optional<std::int64_t>(1) : std::nullopt);
        EXPECT_EQ(progress.data().endlessBest,
                  playerFinished ? std::optional<std::int64_t>(900) : std::nullopt);
        EXPECT_EQ(store.has(QLatin1String(EndlessSlots::CLASSIC_KEY)), !playerFinished);
        EXPECT_FALSE(bot.isOn());
    }
    EXPECT_EQ(closes, 2);
}

TEST_F(BotRun, AnAdventureBotMovesOnAfterAWinOrAThirdLossInARow)
{
    progress.recordAdventure(29, 1); // every level open
    std::set<std::size_t> runsSeen;
    for (int level : ADVENTURE_BOT_LEVELS) {
        nexts = 0;
        outcomes.clear();
        auto s = startBot({false, level});
        ASSERT_TRUE(runUntil([&] { return nexts > 0; }, 3'600'000)) << level;
        // The first outcome decides what is expected: a win moves on at once, while a loss is
        // retried until three have come in a row.
        const std::vector<bool> expected =
            outcomes.front() ? std::vector<bool>{true} : std::vector<bool>{false, false, false};
        EXPECT_EQ(outcomes, expected) << level;
        EXPECT_EQ(nexts, 1);
        EXPECT_EQ(s->botTries(), 0);
        EXPECT_TRUE(bot.isOn()) << "the next level's screen starts its own bot";
        // With the next level requested this session's loop must have ended. A minute would be
        // enough to play on and add outcomes.
        clock.advance(60'000);
        EXPECT_EQ(outcomes, expected) << level << ": the loop ended";
        runsSeen.insert(outcomes.size());
    }
    EXPECT_EQ(runsSeen, (std::set<std::size_t>{1, 3})) << "a win and three losses were both seen";
}

TEST_F(BotRun, OnTheLastLevelTheBotStopsAndHandsBackThePlayersRun)
{
    progress.recordAdventure(29, 1);
    // A saved run with a tray of single dots can be told apart from whatever the bot leaves
    // behind, so the comparison at the end shows that the player's run came back.
    EndlessGame mine = EndlessGame::newAdventure(AdventureLevel::generate(30));
    mine.tray = {dot(), dot(), dot()};
    progress.saveEndlessGame(mine);
    auto s = startBot({false, 30});
    ASSERT_TRUE(runUntil([&] { return !s->botOn(); }, 3'600'000));
    // There is no level after 30, so none is asked for. The screen also stays open, because this
    // level is open to the player.
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(s->game(), mine);
    EXPECT_FALSE(bot.isOn());
}

TEST_F(BotRun, StoppingOnALevelThePlayerHasNotOpenedLeavesForTheMap)
{
    struct Case {
        int level;
        bool stopAtEnd; // the bot's own end on the last level, else the Stop button
    };
    // Nothing has been recorded yet, so neither level is open to the player. There is no run to
    // hand back, and the session closes once, whether the bot ended by itself or was stopped.
    for (const Case& c : std::vector<Case>{{12, false}, {30, true}}) {
        closes = 0;
        auto s = startBot({false, c.level});
        if (c.stopAtEnd)
            ASSERT_TRUE(runUntil([&] { return closes > 0; }, 3'600'000));
        else
            s->stopBotAndRestore();
        EXPECT_EQ(closes, 1) << c.level;
        EXPECT_FALSE(s->botOn());
        EXPECT_FALSE(bot.isOn());
    }
    progress.recordAdventure(11, 1);
    auto open = startBot({false, 12});
    open->stopBotAndRestore();
    // The count is still 1 from the last pass of the loop, so this stop closed nothing. Passing
    // level 11 opened 12, and with no saved run the player gets that level from its beginning.
    EXPECT_EQ(closes, 1) << "an opened level is handed back";
    EXPECT_EQ(open->game(), EndlessGame::newAdventure(AdventureLevel::generate(12)));
}
