// Undo, restart and the boosters: what each takes back or resets, arming and disarming, the hammer, the
// rocket and the ufo with their rejected taps, and how undo treats a booster use.
#include "game_session_test_fixture.h"
#include "tests/engine/booster_levels.h"

#include <QSignalSpy>

using namespace gs_test;

namespace {

using GameSessionBoosters = SessionTest;
using Animation = GameSession::Animation;

using fixtures::fountainLevel;
using fixtures::frozenAtDoor;

std::int64_t owned(const Progress& p, Booster b)
{
    return p.count(b);
}

} // namespace

TEST_F(GameSessionBoosters, UndoTakesBackTheLastMoveWithATap)
{
    auto s = make(openField(3));
    // Puts time on the clock before the first move, so the last check can show that undo leaves it
    // alone.
    s->tick(0.3);
    // A copy, not a reference: the session's state changes under the moves that follow.
    GameState start = s->state();
    wander(*s, 2);
    QSignalSpy stateSpy(s.get(), &GameSession::stateChanged);
    clearSounds();
    s->undo();
    EXPECT_EQ(s->state().moves, 1);
    s->undo();
    EXPECT_EQ(s->state(), start);
    EXPECT_EQ(s->state().moves, 0);
    EXPECT_FALSE(s->canUndo());
    s->undo(); // nothing left
    // Three calls but two signals and two taps: an undo with an empty history is silent and
    // publishes nothing.
    EXPECT_EQ(stateSpy.count(), 2);
    EXPECT_EQ(stateSpy.at(0).at(0).value<Animation>(), Animation::undo);
    EXPECT_EQ(sounds(), (QStringList{QStringLiteral("sfx_tap"), QStringLiteral("sfx_tap")}));
    EXPECT_NEAR(s->elapsed(), 0.3, 1e-9); // the clock is not taken back
}

TEST_F(GameSessionBoosters, UndoAfterABoosterRestoresTheBlocksButNotTheBooster)
{
    auto s = make(frozenAtDoor());
    s->toggleBooster(Booster::hammer);
    ASSERT_TRUE(s->tapCell(2, 1));
    // One hammer is left after the use. The same count after the undo shows that the spent one is
    // not given back.
    ASSERT_EQ(owned(progress, Booster::hammer), 1);
    s->undo();
    EXPECT_EQ(s->state(), s->rules().initialState());
    EXPECT_TRUE(s->leaving().empty());
    EXPECT_EQ(owned(progress, Booster::hammer), 1);
}

TEST_F(GameSessionBoosters, RestartStartsAfreshWithoutASound)
{
    auto s = make(openField(3));
    s->startClock();
    clock.advance(500);
    wander(*s, 2);
    // Brings booster state into play as well, so that the restart has more to reset than the moves
    // and the clock.
    s->toggleBooster(Booster::ufo);
    s->tapCell(0, 1);
    // Created after the moves, so its first entry is the restart's own signal.
    QSignalSpy stateSpy(s.get(), &GameSession::stateChanged);
    clearSounds();
    s->restart();
    EXPECT_EQ(s->state(), s->rules().initialState());
    EXPECT_EQ(s->state().moves, 0);
    EXPECT_TRUE(s->history().empty());
    EXPECT_EQ(s->remaining(), 60.0);
    EXPECT_EQ(s->elapsed(), 0.0);
    EXPECT_EQ(s->phase(), Phase::playing());
    EXPECT_FALSE(s->armed());
    EXPECT_FALSE(s->ufoPick());
    EXPECT_EQ(s->clearStreak(), 0);
    EXPECT_EQ(stateSpy.at(0).at(0).value<Animation>(), Animation::restart);
    EXPECT_TRUE(sounds().isEmpty());
}

TEST_F(GameSessionBoosters, RestartAfterAWinPlaysAgain)
{
    auto s = make(openField(3));
    s->commitMove(0, 3, 0, 3, 0);
    ASSERT_TRUE(s->result());
    s->restart();
    EXPECT_EQ(s->phase(), Phase::playing());
    EXPECT_FALSE(s->result());
}

TEST_F(GameSessionBoosters, RestartOfALevelThatCannotMoveIsStuckAgain)
{
    // Two blocks fill the whole board and there is no door, so no move exists. Restart judges the
    // position again instead of simply setting the phase to playing.
    auto s = make(levelFromPicture({"AB"}));
    s->restart();
    EXPECT_EQ(s->phase(), Phase::lost(LoseReason::stuck));
}

TEST_F(GameSessionBoosters, ArmingTogglesAndNeedsABoosterInStock)
{
    auto s = make(openField(3));
    s->toggleBooster(Booster::hammer);
    EXPECT_EQ(s->armed(), Booster::hammer);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_tap")});
    clearSounds();
    s->toggleBooster(Booster::hammer);
    EXPECT_FALSE(s->armed());
    EXPECT_TRUE(sounds().isEmpty());

    // With no rocket in stock, toggling it does nothing at all: the hammer armed just before is
    // neither replaced nor disarmed.
    progress.update([](ProgressData& d) { d.boosters["rocket"] = 0; });
    s->toggleBooster(Booster::hammer);
    s->toggleBooster(Booster::rocket);
    EXPECT_EQ(s->armed(), Booster::hammer);

    // Disarms first, so that the toggle during the pause would be an arming. It has no effect, and
    // nothing is armed at the end.
    s->toggleBooster(Booster::hammer);
    s->pause();
    s->toggleBooster(Booster::hammer);
    EXPECT_FALSE(s->armed());
}

TEST_F(GameSessionBoosters, TapsWithoutAnArmedBoosterOrOutOfPlayAreNotTaken)
{
    auto s = make(openField(3));
    // False means the tap was not taken at all. A tap that an armed booster rejects returns true
    // and shakes instead, as the next test shows.
    EXPECT_FALSE(s->tapCell(0, 0));
    s->toggleBooster(Booster::hammer);
    s->pause();
    EXPECT_FALSE(s->tapCell(0, 0));
}

TEST_F(GameSessionBoosters, RejectedTapsShakeAndBumpAndKeepTheBoosterArmed)
{
    // Block 0 lies at (0,0), the frozen block 1 at (1,0) and a wall at (2,1). The hammer cases hit
    // floor, wall and outside, the rocket cases a frozen block and floor, the ufo cases a frozen
    // block, the wall and outside.
    Level level = levelFromPicture({"AB..", "..#."});
    level.blocks[1].frozen = true;
    const struct {
        Booster booster;
        int x, y;
    } cases[] = {
        {Booster::hammer, 2, 0}, {Booster::hammer, 2, 1}, {Booster::hammer, -1, 0}, {Booster::rocket, 1, 0},
        {Booster::rocket, 3, 0}, {Booster::ufo, 1, 0},    {Booster::ufo, 2, 1},     {Booster::ufo, 9, 9},
    };
    for (const auto& c : cases) {
        // A fresh session for each case, so a shake count of 1 belongs to this one tap.
        auto s = make(level);
        s->toggleBooster(c.booster);
        clearSounds();
        EXPECT_TRUE(s->tapCell(c.x, c.y));
        EXPECT_EQ(s->shake(), 1) << int(c.booster) << ' ' << c.x << ',' << c.y;
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_bump")});
        EXPECT_EQ(s->armed(), c.booster);
        EXPECT_TRUE(s->history().empty());
    }
}

TEST_F(GameSessionBoosters, HammerThawsTheNeighbourWhichLeavesThroughItsDoor)
{
    auto s = make(frozenAtDoor());
    s->toggleBooster(Booster::hammer);
    clearSounds();
    QSignalSpy leavingSpy(s.get(), &GameSession::leavingChanged);
    // The tap hits block 0 in column 2. Its frozen neighbour, block 1 in column 3, thaws and goes
    // out through its door within the same use, so both end at LANE_LEFT.
    ASSERT_TRUE(s->tapCell(2, 1));
    EXPECT_EQ(s->state().px[0], LANE_LEFT);
    EXPECT_EQ(s->state().px[1], LANE_LEFT);
    ASSERT_EQ(s->leaving().size(), 2u);
    // The tapped block comes first and carries the hammer's marker instead of a door's index. The
    // thawed neighbour follows, leaving from its own cell at column 3.
    EXPECT_EQ(s->leaving()[0].gate, GameSession::GATE_HAMMER);
    EXPECT_EQ(s->leaving()[1].block, 1);
    EXPECT_EQ(s->leaving()[1].x, 3.0);
    EXPECT_EQ(leavingSpy.at(0).at(0).value<Animation>(), Animation::boosterClear);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_booster")});
    EXPECT_FALSE(s->armed());
    EXPECT_EQ(s->state().moves, 0); // not a move
    // Although no move is counted, the use adds one history entry, and that entry is what lets
    // undo bring the blocks back.
    EXPECT_EQ(s->history().size(), 1u);
    EXPECT_EQ(owned(progress, Booster::hammer), 1);
    clock.advance(600);
    EXPECT_TRUE(s->leaving().empty());
}

TEST_F(GameSessionBoosters, TheHammerTakesFrozenBlocksToo)
{
    auto s = make(frozenAtDoor());
    s->toggleBooster(Booster::hammer);
    // Column 3 holds the frozen block itself. It goes, while block 0 stays in column 2; the ufo
    // and the rocket reject a frozen target.
    ASSERT_TRUE(s->tapCell(3, 1));
    EXPECT_EQ(s->state().px[1], LANE_LEFT);
    EXPECT_EQ(s->state().px[0], 2);
}

TEST_F(GameSessionBoosters, RocketClearsAColourIncludingQueuedBlocks)
{
    auto s = make(fountainLevel());
    ASSERT_EQ(s->state().px[2], 2); // released at the start
    s->toggleBooster(Booster::rocket);
    clearSounds();
    // Block 0 gives the colour. Blocks 2 and 3 share it, so the one lying in front of the fountain
    // and the one still queued go too, which makes block 4 the next to come out at column 2.
    ASSERT_TRUE(s->tapCell(0, 0));
    const GameState& after = s->state();
    EXPECT_EQ(after.px[0], LANE_LEFT);
    EXPECT_EQ(after.px[2], LANE_LEFT);
    EXPECT_EQ(after.px[3], LANE_LEFT);  // taken from the queue
    EXPECT_EQ(after.px[4], 2);          // the fountain's next block comes out
    EXPECT_EQ(after.px[1], 3);          // another colour stays
    ASSERT_EQ(s->leaving().size(), 2u); // none for the queued block
    EXPECT_EQ(s->leaving()[0].gate, GameSession::GATE_ROCKET);
    EXPECT_EQ(s->leaving()[1].block, 2);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_rocket")});
    clock.advance(1000);
    // The leaving entries are still there 1000 ms after the tap and gone at 1050 ms. The hammer's
    // are gone by 600 ms.
    EXPECT_EQ(s->leaving().size(), 2u);
    clock.advance(50);
    EXPECT_TRUE(s->leaving().empty());
}

TEST_F(GameSessionBoosters, AnArmedClearingBoosterNoLongerOwnedDisarmsSilently)
{
    auto s = make(frozenAtDoor());
    s->toggleBooster(Booster::rocket);
    // Empties the stock while the rocket is armed. The tap still counts as taken, but it only
    // disarms: no shake, no sound and no change to the board.
    progress.update([](ProgressData& d) { d.boosters["rocket"] = 0; });
    clearSounds();
    EXPECT_TRUE(s->tapCell(2, 1));
    EXPECT_FALSE(s->armed());
    EXPECT_EQ(s->state(), s->rules().initialState());
    EXPECT_TRUE(sounds().isEmpty());
    EXPECT_EQ(s->shake(), 0);
}

TEST_F(GameSessionBoosters, UfoPicksABlockAndPutsItDownClampedOntoTheBoard)
{
    auto s = make(levelFromPicture({"AA...", "..#..", "....."}));
    s->toggleBooster(Booster::ufo);
    clearSounds();
    // Picks the two-cell block up by its right cell; any of its cells will do, and ufoPick then
    // holds the block's index, here 0.
    ASSERT_TRUE(s->tapCell(1, 0));
    EXPECT_EQ(s->ufoPick(), 0);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_pickup")});

    EXPECT_TRUE(s->tapCell(2, 1)); // onto the wall: rejected, the pick stays
    EXPECT_EQ(s->ufoPick(), 0);
    EXPECT_EQ(s->shake(), 1);

    QSignalSpy stateSpy(s.get(), &GameSession::stateChanged);
    clearSounds();
    // A block two cells wide on a board of five columns can start at column 3 at most (5 - 2), so
    // a tap on column 4 puts it down at 3.
    ASSERT_TRUE(s->tapCell(4, 2)); // the last column: as far right as the width allows
    EXPECT_EQ(s->state().px[0], 3);
    EXPECT_EQ(s->state().py[0], 2);
    EXPECT_EQ(stateSpy.at(0).at(0).value<Animation>(), Animation::ufoPutDown);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_booster")});
    EXPECT_FALSE(s->armed());
    EXPECT_FALSE(s->ufoPick());
    // The pick and the rejected tap on the wall cost nothing; the put-down is what spends a ufo.
    EXPECT_EQ(owned(progress, Booster::ufo), 1);
    EXPECT_EQ(s->history().size(), 1u);

    s->toggleBooster(Booster::ufo);
    // Picks the block up from where it now lies, in columns 3 and 4 of the bottom row.
    s->tapCell(3, 2);
    // Both coordinates are clamped separately: -4 becomes column 0 and -7 becomes row 0, and both
    // are free.
    ASSERT_TRUE(s->tapCell(-4, -7)); // outside the board: clamped onto it
    EXPECT_EQ(s->state().px[0], 0);
    EXPECT_EQ(s->state().py[0], 0);
}

TEST_F(GameSessionBoosters, AnUfoNoLongerOwnedRejectsThePutDown)
{
    auto s = make(levelFromPicture({"A...."}));
    s->toggleBooster(Booster::ufo);
    s->tapCell(0, 0);
    progress.update([](ProgressData& d) { d.boosters["ufo"] = 0; });
    // Unlike the clearing boosters, which disarm silently when the stock is gone, the ufo shakes
    // here and keeps its pick.
    EXPECT_TRUE(s->tapCell(3, 0));
    EXPECT_EQ(s->state().px[0], 0);
    EXPECT_EQ(s->shake(), 1);
    EXPECT_EQ(s->ufoPick(), 0);
}
