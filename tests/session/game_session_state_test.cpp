// The session's life: creation (also stuck from the start), the move limit by skill, the clock and
// what stops it, pause and resume, stop and start again, losing, and when undo is possible.
#include "game_session_test_fixture.h"

#include <QSignalSpy>

using namespace gs_test;

namespace {

using GameSessionState = SessionTest;

// Two blocks that fill a two-cell board: nothing can ever move.
Level jammed()
{
    // The door admits only block 2, which does not exist, so neither A (0) nor B (1) can leave
    // through it.
    Level level = levelFromPicture({"AB"}, {door(Side::left, 0, 1, {2})});
    level.par = 1;
    return level;
}

} // namespace

TEST_F(GameSessionState, StartsPlayingAtTheSettledStartPosition)
{
    // B starts flush against its door and is gone before the first move.
    Level level = levelFromPicture({"A..B"}, {door(Side::right, 0, 1, {1})});
    // Settling happens during creation, so B is already marked with LANE_LEFT when the session is
    // first read.
    auto s = make(level, 7);
    EXPECT_EQ(s->phase(), Phase::playing());
    EXPECT_EQ(s->state().px[1], LANE_LEFT);
    EXPECT_EQ(s->remaining(), 60.0);
    EXPECT_EQ(s->number(), 7);
    EXPECT_FALSE(s->isDaily());
}

TEST_F(GameSessionState, ALevelThatCannotMoveIsLostStuckAtOnceWithoutASound)
{
    // The loss is found during creation, before any move, and must not play the lose sound.
    auto s = make(jammed());
    EXPECT_EQ(s->phase(), Phase::lost(LoseReason::stuck));
    EXPECT_TRUE(sounds().isEmpty());
}

TEST_F(GameSessionState, MoveLimitFollowsParAndSkill)
{
    // The figures follow the larger of two values: gentle par + 5 or twice par, standard par + 3
    // or one and a half times par rounded up. Par 4 gives 9 and 7, par 15 gives 30 and 23. Expert
    // is simply par + 1.
    const struct {
        int par, gentle, standard, expert;
    } cases[] = {{1, 6, 4, 2},   {4, 9, 7, 5},     {6, 12, 9, 7},
                 {7, 14, 11, 8}, {10, 20, 15, 11}, {15, 30, 23, 16}};
    for (const auto& c : cases) {
        // One session serves all three skills: the limit is worked out from the settings at each
        // call, not fixed at creation.
        auto s = make(openField(c.par));
        settings.setSkill(AppSettings::Skill::gentle);
        EXPECT_EQ(s->moveLimit(), c.gentle) << c.par;
        settings.setSkill(AppSettings::Skill::standard);
        EXPECT_EQ(s->moveLimit(), c.standard) << c.par;
        settings.setSkill(AppSettings::Skill::expert);
        EXPECT_EQ(s->moveLimit(), c.expert) << c.par;
    }
}

TEST_F(GameSessionState, RelaxModeAndBotPlayLiftTheMoveLimit)
{
    auto s = make(openField(4));
    settings.setRelax(true);
    EXPECT_EQ(s->moveLimit(), std::nullopt);
    settings.setRelax(false);
    EXPECT_EQ(s->moveLimit(), 7);
    // A bot run that made no move is enough: the game stays assisted after the stop, and the limit
    // stays lifted.
    s->startBot();
    s->stopBot();
    EXPECT_TRUE(s->assisted());
    EXPECT_EQ(s->moveLimit(), std::nullopt);
}

TEST_F(GameSessionState, ClockCountsDownTenTimesASecondAndLosesOnTime)
{
    Level level = openField(3);
    level.timeLimit = 1;
    auto s = make(level);
    QSignalSpy elapsedSpy(s.get(), &GameSession::elapsedChanged);
    s->startClock();
    // A tick comes every 100 ms, so 500 ms give five signals and half a second of play.
    clock.advance(500);
    EXPECT_EQ(elapsedSpy.count(), 5);
    EXPECT_NEAR(s->remaining(), 0.5, 1e-9);
    EXPECT_NEAR(s->elapsed(), 0.5, 1e-9);
    // This runs past the end, to 1200 ms. The loss comes once, with one sound, and the remaining
    // time does not go below zero.
    clock.advance(700);
    EXPECT_EQ(s->phase(), Phase::lost(LoseReason::time));
    EXPECT_EQ(s->remaining(), 0.0);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_lose")});
}

TEST_F(GameSessionState, TheLastHundredthsRunOutOnTheNextTick)
{
    Level level = openField(3);
    level.timeLimit = 1;
    auto s = make(level);
    // Leaves 0.05 seconds, less than one tick. The next tick of 0.1 would overshoot, so the
    // remaining time is cut off at exactly zero, and that loses the game.
    s->tick(0.95);
    EXPECT_EQ(s->phase(), Phase::playing());
    s->tick(0.1);
    EXPECT_EQ(s->remaining(), 0.0);
    EXPECT_EQ(s->phase(), Phase::lost(LoseReason::time));
}

TEST_F(GameSessionState, RemainingTimeStandsStillInRelaxModeAndAssistedGames)
{
    const std::function<void(GameSession&)> setups[] = {
        [&](GameSession&) { settings.setRelax(true); },
        [&](GameSession& s) {
            s.startBot();
            s.stopBot();
        },
    };
    for (const auto& setup : setups) {
        // The settings outlive each session, so relax mode from the first setup must be switched
        // off before the second.
        settings.setRelax(false);
        auto s = make(openField(3));
        setup(*s);
        s->tick(0.1);
        s->tick(0.1);
        // Only the countdown stands still; the time played goes on and is still counted.
        EXPECT_NEAR(s->elapsed(), 0.2, 1e-9);
        EXPECT_EQ(s->remaining(), 60.0);
    }
}

TEST_F(GameSessionState, PausedOrHeldClockChangesNothingAndResumes)
{
    auto s = make(openField(3));
    s->startClock();
    s->pause();
    EXPECT_EQ(s->phase(), Phase::paused());
    clock.advance(1000);
    EXPECT_EQ(s->elapsed(), 0.0);
    EXPECT_EQ(s->remaining(), 60.0);
    // The clock was never stopped, only ignored while paused, so play goes on without another
    // startClock().
    s->setPhase(Phase::playing());
    clock.advance(200);
    EXPECT_NEAR(s->elapsed(), 0.2, 1e-9);

    s->setClockHeld(true);
    clock.advance(1000);
    EXPECT_NEAR(s->elapsed(), 0.2, 1e-9);
    // Only the 0.2 seconds actually played are missing from the 60.
    EXPECT_NEAR(s->remaining(), 59.8, 1e-9);
}

TEST_F(GameSessionState, PauseClearsTheDragAndIsSilent)
{
    auto s = make(openField(3));
    s->beginDrag(0, false);
    // Drops whatever the drag played, so that a sound from pause() would show up alone.
    clearSounds();
    s->pause();
    EXPECT_FALSE(s->drag());
    EXPECT_TRUE(sounds().isEmpty());
    s->pause(); // not playing: nothing
    EXPECT_EQ(s->phase(), Phase::paused());
}

TEST_F(GameSessionState, OneClockAtATimeAndAStoppedClockNeverTicksAgain)
{
    auto s = make(openField(3));
    s->startClock();
    // A second clock beside the first would count each second twice and give 2.0 below.
    s->startClock();
    clock.advance(1000);
    EXPECT_NEAR(s->elapsed(), 1.0, 1e-9);

    clock.advance(50); // stopped half-way through a sleep
    // The tick due at 1100 ms is still pending here and must not count when its time comes.
    s->stop();
    EXPECT_FALSE(s->clockRunning());
    clock.advance(1000);
    EXPECT_NEAR(s->elapsed(), 1.0, 1e-9);

    // A restarted clock begins a full 100 ms wait; the half wait before the stop is lost, so the
    // total is 1.1.
    s->startClock();
    clock.advance(100);
    EXPECT_NEAR(s->elapsed(), 1.1, 1e-9);
}

TEST_F(GameSessionState, AClockStoppedJustBeforeTheLastSecondRunsOutDoesNotLose)
{
    Level level = openField(3);
    level.timeLimit = 1;
    auto s = make(level);
    s->startClock();
    // Nine ticks have run and 0.1 seconds are left; the tenth, due at 1000 ms, would lose the
    // game.
    clock.advance(950);
    s->stop();
    clock.advance(1000);
    EXPECT_EQ(s->phase(), Phase::playing());
}

TEST_F(GameSessionState, ReleasingTheSessionEndsItsClock)
{
    auto s = make(openField(3));
    s->startClock();
    s.reset();
    clock.advance(1000);
    // Nothing may stay scheduled for a session that is gone, or a later tick would act on a
    // destroyed object.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(GameSessionState, LoseActsOnlyInPlay)
{
    auto s = make(openField(3));
    s->pause();
    s->lose(LoseReason::fuse);
    EXPECT_EQ(s->phase(), Phase::paused());
    s->setPhase(Phase::playing());
    s->commitMove(0, 3, 0, 3, 0); // leaves: won
    clearSounds();
    s->lose(LoseReason::moves);
    EXPECT_EQ(s->phase(), Phase::won());
    EXPECT_TRUE(sounds().isEmpty());
}

TEST_F(GameSessionState, LostByMovesAtTheLimitCanBeUndoneAndPlayedOn)
{
    settings.setSkill(AppSettings::Skill::standard);
    auto s = make(openField(7));
    // Par 7 at standard skill allows 11 moves, so ten are still fine and the next one loses.
    wander(*s, 10);
    EXPECT_EQ(s->phase(), Phase::playing());
    wander(*s, 1);
    EXPECT_EQ(s->state().moves, 11);
    EXPECT_EQ(s->phase(), Phase::lost(LoseReason::moves));
    EXPECT_TRUE(s->canUndo());
    s->undo();
    EXPECT_EQ(s->phase(), Phase::playing());
    EXPECT_EQ(s->state().moves, 10);
    // This is the eleventh move again, but it solves the level, and a win is tested before the
    // limit.
    s->commitMove(0, 3, 0, 3, 0);
    EXPECT_EQ(s->phase(), Phase::won());
}

TEST_F(GameSessionState, CanUndoByPhase)
{
    auto s = make(openField(3));
    EXPECT_FALSE(s->canUndo()); // no history
    // Puts one move into the history, so from here on the phase alone decides the answer.
    wander(*s, 1);
    const struct {
        Phase phase;
        bool expected;
    } cases[] = {
        {Phase::playing(), true},
        {Phase::lost(LoseReason::fuse), true},
        {Phase::lost(LoseReason::stuck), true},
        {Phase::lost(LoseReason::moves), true},
        {Phase::lost(LoseReason::time), false},
        {Phase::paused(), false},
        {Phase::won(), false},
    };
    for (const auto& c : cases) {
        // Sets the phase directly to reach each one without playing up to it. Of the losses, only
        // the one on time cannot be undone, as taking back a move gives no time back.
        s->setPhase(c.phase);
        EXPECT_EQ(s->canUndo(), c.expected) << int(c.phase.kind) << ' ' << int(c.phase.reason);
    }
}

TEST_F(GameSessionState, EveryPublishedSetNotifiesEvenWhenUnchanged)
{
    auto s = make(openField(3));
    QSignalSpy phaseSpy(s.get(), &GameSession::phaseChanged);
    s->setPhase(Phase::playing());
    // The value is the same as before, yet the signal must come again, so a setter that returns
    // early on equal values would break this.
    s->setPhase(Phase::playing());
    EXPECT_EQ(phaseSpy.count(), 2);
}

TEST_F(GameSessionState, PhasesCompareTheirReasonOnlyWhenLost)
{
    EXPECT_EQ(Phase::lost(LoseReason::fuse), Phase::lost(LoseReason::fuse));
    EXPECT_NE(Phase::lost(LoseReason::fuse), Phase::lost(LoseReason::stuck));
    EXPECT_NE(Phase::won(), Phase::playing());
    // A reason left over in a phase that is not lost must not make it differ.
    EXPECT_EQ((Phase{Phase::Kind::playing, LoseReason::moves}), Phase::playing());
}
