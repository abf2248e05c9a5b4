// Moves and results: the move's sound and combo, exit items and their clean-up, the order of the
// tests after a move, stars and coins, and what a win records (or, after bot play, does not).
#include "game_session_test_fixture.h"

#include <QSignalSpy>

using namespace gs_test;
using namespace Qt::StringLiterals;

namespace {

using GameSessionMoves = SessionTest;

// One door down the whole right side. A to D each leave alone when moved to column 3; E frees the
// frozen F and G below its exit cell (three blocks at once); H frees the frozen I (two at once).
Level comboLevel()
{
    Level level =
        levelFromPicture({"A...", "B...", "C...", "D...", "E...", "...F", "...G", "....", "H...", "...I"},
                         {door(Side::right, 0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8})});
    for (int frozen : {5, 6, 8})
        level.blocks[static_cast<std::size_t>(frozen)].frozen = true;
    // Par 10 keeps the longest case, five moves, below the move limit at every skill.
    level.par = 10;
    return level;
}

// Column 3 is the last one, so a block sent there along its own row touches the door.
Move out(int block, int row)
{
    return Move{block, 3, row};
}

// The last two arguments are the place where the block was shown on release; here it is the target
// cell itself.
void play(GameSession& s, const Move& m)
{
    s.commitMove(m.block, m.x, m.y, m.x, m.y);
}

} // namespace

TEST_F(GameSessionMoves, SoundsAndCombosFollowTheClearStreak)
{
    // Block and row numbers agree for A to E only: H is block 7 but stands in row 8, under the
    // empty row.
    const Move a = out(0, 0), b = out(1, 1), c = out(2, 2), d = out(3, 3), e = out(4, 4), h = out(7, 8);
    // In these cases the combo is the streak plus the blocks that left, minus one, and is shown
    // from 2 up: two blocks on the fifth clear give 5 + 2 - 1 = 6. The notes stop at the fifth,
    // even for a combo of 6. A combo of 3 raises bigClear only when three blocks leave at once;
    // the fourth clear in a row raises it to 1 and the next to 2.
    const struct {
        const char* name;
        std::vector<Move> moves;
        QStringList lastSounds;
        std::optional<int> combo;
        int bigClear;
        int streak;
    } cases[] = {
        {"nothing leaves", {Move{0, 1, 0}}, {u"sfx_drop"_s}, std::nullopt, 0, 0},
        {"one leaves", {a}, {u"sfx_clear"_s}, std::nullopt, 0, 1},
        {"one after one", {a, b}, {u"sfx_chain1"_s, u"sfx_chain2"_s}, 2, 0, 2},
        {"two at once", {h}, {u"sfx_chain1"_s, u"sfx_chain2"_s}, 2, 0, 1},
        {"two after one", {a, h}, {u"sfx_chain1"_s, u"sfx_chain2"_s, u"sfx_chain3"_s}, 3, 0, 2},
        {"three at once", {e}, {u"sfx_chain1"_s, u"sfx_chain2"_s, u"sfx_chain3"_s}, 3, 1, 1},
        {"fourth in a row",
         {a, b, c, d},
         {u"sfx_chain1"_s, u"sfx_chain2"_s, u"sfx_chain3"_s, u"sfx_chain4"_s},
         4,
         1,
         4},
        {"two after four",
         {a, b, c, d, h},
         {u"sfx_chain1"_s, u"sfx_chain2"_s, u"sfx_chain3"_s, u"sfx_chain4"_s, u"sfx_chain5"_s},
         6,
         2,
         5},
    };
    for (const auto& k : cases) {
        auto s = make(comboLevel());
        // Plays all but the last move, which is the one whose sounds are compared.
        for (std::size_t i = 0; i + 1 < k.moves.size(); ++i)
            play(*s, k.moves[i]);
        // Lets the notes still due from earlier moves play out before the list is emptied. The
        // streak counts moves, not time, so the wait does not break it.
        clock.advance(2000);
        clearSounds();
        play(*s, k.moves.back());
        // Five notes need less than half a second, and after 1000 ms the badge is still on show
        // for the check below.
        clock.advance(1000); // the chain plays on, 90 ms a note
        EXPECT_EQ(sounds(), k.lastSounds) << k.name;
        EXPECT_EQ(s->combo() ? std::optional<int>(s->combo()->n) : std::nullopt, k.combo) << k.name;
        EXPECT_EQ(s->bigClear(), k.bigClear) << k.name;
        EXPECT_EQ(s->clearStreak(), k.streak) << k.name;
        EXPECT_EQ(s->phase(), Phase::playing()) << k.name;
    }
}

TEST_F(GameSessionMoves, TheComboBadgeClearsAfterItsOwnTimeUnlessANewerOneTookOver)
{
    auto s = make(comboLevel());
    play(*s, out(0, 0));
    play(*s, out(1, 1));
    // The number alone would not tell whether a later badge is a new one, so the id is kept.
    const QUuid first = s->combo()->id;
    clock.advance(600);
    play(*s, out(2, 2));
    ASSERT_NE(s->combo()->id, first);
    clock.advance(500); // the first badge's time is up, but it is no longer on show
    ASSERT_TRUE(s->combo());
    EXPECT_EQ(s->combo()->n, 3);
    // Now 1700 ms have passed, 1100 of them since the second badge appeared, so its own timer has
    // cleared it.
    clock.advance(600);
    EXPECT_FALSE(s->combo());
}

TEST_F(GameSessionMoves, ExitItemsStartWhereTheBlockWasShownAndLeaveAfterTheirAnimation)
{
    auto s = make(comboLevel());
    QSignalSpy leavingSpy(s.get(), &GameSession::leavingChanged);
    // The block is committed to cell (3, 0) but was shown at (2.8, 0.1). The exit item must take
    // the shown place, or the block would jump before sliding out.
    s->commitMove(0, 3, 0, 2.8, 0.1);
    ASSERT_EQ(s->leaving().size(), 1u);
    const GameSession::Leaving item = s->leaving()[0];
    EXPECT_EQ(item.block, 0);
    EXPECT_EQ(item.x, 2.8);
    EXPECT_EQ(item.y, 0.1);
    EXPECT_EQ(item.gate, 0);
    EXPECT_EQ(item.dx, 1);
    EXPECT_EQ(item.dy, 0);
    EXPECT_EQ(leavingSpy.takeFirst().at(0).value<GameSession::Animation>(), GameSession::Animation::move);

    // Each item has its own timer. A leaves at 0 ms and B at 300 ms; at 600 ms only A's time is
    // up, and at 900 ms B's is too.
    clock.advance(300);
    play(*s, out(1, 1));
    play(*s, Move{2, 1, 2}); // nothing leaves: nothing is added
    EXPECT_EQ(s->leaving().size(), 2u);
    clock.advance(300);
    ASSERT_EQ(s->leaving().size(), 1u);
    EXPECT_EQ(s->leaving()[0].block, 1);
    clock.advance(300);
    EXPECT_TRUE(s->leaving().empty());
}

TEST_F(GameSessionMoves, AMirroredTwinLeavesFromItsMirroredCell)
{
    // A is block 0 in column 4 and B is block 1 in column 1, mirror images on six columns. The
    // door admits only B, so A stays on the board.
    Level level = levelFromPicture({".B..A."}, {door(Side::left, 0, 1, {1})});
    level.blocks[0].twin = 1;
    auto s = make(level);
    // A goes one column right, from 4 to 5, so B goes one left, from 1 to 0, and reaches the door.
    // Its exit item starts at its own cell, not at the place passed for A.
    play(*s, Move{0, 5, 0});
    ASSERT_EQ(s->leaving().size(), 1u);
    const GameSession::Leaving item = s->leaving()[0];
    EXPECT_EQ(item.block, 1);
    EXPECT_EQ(item.x, 0.0);
    EXPECT_EQ(item.gate, 0);
    EXPECT_EQ(item.dx, -1);
}

TEST_F(GameSessionMoves, CommittingStoresHistoryAndClearsHintPlanAndBanner)
{
    auto s = make(comboLevel());
    QSignalSpy stateSpy(s.get(), &GameSession::stateChanged);
    s->beginDrag(0, false);
    s->dragMoved(1, 0);
    s->drop(0, 0, true);
    EXPECT_EQ(s->history().size(), 1u);
    // History holds the position before the move, so the block is still in column 0 there.
    EXPECT_EQ(s->history()[0].px[0], 0);
    EXPECT_FALSE(s->hint());
    EXPECT_FALSE(s->banner());
    // The drag itself does not announce a new state; the whole gesture gives one signal, for the
    // commit.
    ASSERT_EQ(stateSpy.count(), 1);
    EXPECT_EQ(stateSpy.at(0).at(0).value<GameSession::Animation>(), GameSession::Animation::move);
    EXPECT_EQ(GameSession::curveOf(GameSession::Animation::move).kind,
              GameSession::AnimationCurve::Kind::spring);
}

TEST_F(GameSessionMoves, AMoveOutsidePlayOnlyClearsTheDrag)
{
    auto s = make(comboLevel());
    s->beginDrag(0, false);
    // The phase is set directly because pause() would clear the drag itself and hide what
    // commitMove does.
    s->setPhase(Phase::paused());
    s->commitMove(0, 1, 0, 1, 0);
    EXPECT_FALSE(s->drag());
    EXPECT_EQ(s->state().moves, 0);
    EXPECT_TRUE(s->history().empty());
}

TEST_F(GameSessionMoves, ASolvedPositionWinsEvenAtTheMoveLimit)
{
    settings.setSkill(AppSettings::Skill::expert);
    auto s = make(openField(1)); // limit 2
    // One wandering move and the winning one make two, exactly the limit, so the win has to be
    // tested before the limit.
    wander(*s, 1);
    play(*s, Move{0, 3, 0});
    EXPECT_EQ(s->state().moves, 2);
    EXPECT_EQ(s->phase(), Phase::won());
}

TEST_F(GameSessionMoves, ABlownFuseLosesBeforeAStuckBoard)
{
    // The board is stuck after A leaves in both runs. With the fuse of 1, which this single move
    // burns down, both reasons to lose hold at once and the fuse must be the one reported.
    for (const bool fuse : {true, false}) {
        // After A leaves, B and C are locked in a row between walls.
        Level level = levelFromPicture({"A...", "#BC#"}, {door(Side::right, 0, 1, {0})});
        level.blocks[1].lock = level.blocks[2].lock = Axis::horizontal;
        if (fuse)
            level.blocks[1].fuse = 1;
        auto s = make(level);
        play(*s, Move{0, 3, 0});
        EXPECT_EQ(s->phase(), Phase::lost(fuse ? LoseReason::fuse : LoseReason::stuck));
    }
}

TEST_F(GameSessionMoves, NoDeadEndCheckOnALevelWithBars)
{
    Level level = openField(3);
    BarDef bar;
    bar.horizontal = true;
    bar.fixed = 3;
    bar.length = 1;
    // The bar's range is a single position, so it can never slide; its mere presence turns the
    // check off.
    bar.pos = bar.lo = bar.hi = 1;
    level.bars.push_back(bar);
    auto s = make(level);
    wander(*s, 2);
    EXPECT_EQ(s->deadlockToken(), 0);
    auto plain = make(openField(3));
    wander(*plain, 2);
    // The token goes up by one for each check started, here one after each of the two moves.
    EXPECT_EQ(plain->deadlockToken(), 2);
}

TEST_F(GameSessionMoves, StarsAndCoinsByParAndMoves)
{
    // The gentle limit leaves room for the slow wins: at par 10 the expert limit is 11 moves, and
    // the cases with 13 and 14 would be lost.
    settings.setSkill(AppSettings::Skill::gentle);
    // A first win pays 10 a star plus 15 on a numbered level, so three stars give 45. A daily win
    // pays 10 a star plus 50, and 10 more for the quick finish: 30 + 50 + 10 = 90.
    const struct {
        int par, moves, stars, numberedCoins, dailySwiftCoins;
    } cases[] = {{5, 5, 3, 45, 90}, {5, 7, 2, 35, 80},   {5, 8, 1, 25, 70},   {6, 8, 2, 35, 80},
                 {6, 9, 1, 25, 70}, {10, 13, 2, 35, 80}, {10, 14, 1, 25, 70}, {12, 16, 2, 35, 80}};
    for (const auto& c : cases) {
        // Fresh progress for each case, since an earlier result for level 4 would change newBest
        // and the coins. It starts with 100 coins.
        progress.setData(ProgressData{});
        Level level = openField(c.par);
        level.timeLimit = 0; // no quick finish without a time limit
        auto numbered = make(level, 4);
        wander(*numbered, c.moves - 1);
        play(*numbered, Move{0, 3, 0});
        ASSERT_TRUE(numbered->result()) << c.par << '/' << c.moves;
        EXPECT_EQ(numbered->result()->stars, c.stars) << c.par << '/' << c.moves;
        EXPECT_EQ(numbered->result()->coins, c.numberedCoins) << c.par << '/' << c.moves;
        EXPECT_FALSE(numbered->result()->swift);
        EXPECT_TRUE(numbered->result()->newBest);
        EXPECT_EQ(progress.data().stars.at(4), c.stars);
        EXPECT_EQ(progress.data().coins, 100 + c.numberedCoins);

        level.timeLimit = 60;
        // The daily game shares the progress of the numbered one but keeps its stars in a map of
        // its own. No tick runs, so the win counts as quick.
        auto daily = make(level, 300, true);
        wander(*daily, c.moves - 1);
        play(*daily, Move{0, 3, 0});
        EXPECT_EQ(daily->result()->coins, c.dailySwiftCoins) << c.par << '/' << c.moves;
        EXPECT_TRUE(daily->result()->swift);
        EXPECT_EQ(progress.data().dailyStars.at(300), c.stars);
    }
}

TEST_F(GameSessionMoves, WinningPlaysTheWinSoundAndRecordsMovesAndTime)
{
    auto s = make(openField(3), 9);
    // Two ticks by hand give 0.2 seconds of play without a running clock.
    s->tick(0.1);
    s->tick(0.1);
    clearSounds();
    play(*s, Move{0, 3, 0});
    EXPECT_EQ(s->phase(), Phase::won());
    EXPECT_EQ(sounds(), (QStringList{QStringLiteral("sfx_clear"), QStringLiteral("sfx_win")}));
    EXPECT_EQ(progress.data().bestMoves.at(9), 1);
    EXPECT_NEAR(progress.data().bestTime.at(9), 0.2, 1e-9);
    EXPECT_FALSE(s->canUndo());
}

TEST_F(GameSessionMoves, WinningAgainWithoutBetteringPaysLittleOrNothing)
{
    for (const bool daily : {false, true}) {
        progress.setData(ProgressData{});
        // The first win only sets the record. The second session shares its progress, so it finds
        // a best result it cannot beat.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto s = make(openField(3), 12, daily);
            play(*s, Move{0, 3, 0});
            if (attempt == 0)
                continue;
            EXPECT_EQ(s->result()->coins, daily ? 0 : 5);
            EXPECT_FALSE(s->result()->newBest);
            EXPECT_TRUE(s->result()->swift); // the quick finish is still told
        }
        if (daily) {
            // A second win of the same daily puzzle does not lengthen the streak.
            EXPECT_EQ(progress.data().streak, 1);
        }
    }
}

TEST_F(GameSessionMoves, AWinThatGrowsTheGardenReportsTheStage)
{
    ProgressData data;
    // Nine levels are already won, so the win of level 10 is the one that reaches stage 1.
    for (int level = 1; level <= 9; ++level)
        data.stars[level] = 1;
    progress.setData(data);
    auto s = make(openField(3), 10);
    play(*s, Move{0, 3, 0});
    EXPECT_EQ(s->result()->garden, 1);
    EXPECT_FALSE(progress.lastGardenGrowth());
}

TEST_F(GameSessionMoves, AnAssistedWinRecordsNothingButTheTutorialTip)
{
    Level level = openField(3);
    level.tutorial = "tipDrag";
    auto s = make(level, 5);
    // Starting the bot marks the game as assisted for good, even if it is stopped before its first
    // move.
    s->startBot();
    s->stopBot();
    const ProgressData before = progress.data();
    play(*s, Move{0, 3, 0});
    ASSERT_TRUE(s->result());
    EXPECT_EQ(*s->result(), (GameSession::Result{0, 0, false, false, true, std::nullopt}));
    // Comparing the whole record catches any other field the win might touch, such as coins, stars
    // or best times.
    ProgressData expected = before;
    expected.tutorialSeen.push_back("tipDrag");
    EXPECT_EQ(progress.data(), expected);
}

TEST_F(GameSessionMoves, AWholeLevelPlayedThroughTheBoardsDragsIsWon)
{
    Level level = levelFromPicture({"A...", "B..."}, {door(Side::right, 0, 2, {0, 1})});
    level.par = 2;
    auto s = make(level, 2);
    s->startClock();
    clock.advance(3000);
    dragTo(*s, 0, 2.8, 0); // committed at the door before the release
    EXPECT_EQ(s->state().px[0], LANE_LEFT);
    clock.advance(1000);
    s->beginDrag(1, false);
    s->dragMoved(1.5, 0.6); // drifts up toward the empty top row
    EXPECT_NEAR(s->drag()->y, 0.6, 1e-9);
    s->dragMoved(3, 1); // the turn assist takes row 1 again, and the door there
    // The drag alone commits the move at the door, so the game is won without a drop.
    EXPECT_EQ(s->phase(), Phase::won());
    ASSERT_TRUE(s->result());
    EXPECT_EQ(s->result()->stars, 3);
    EXPECT_EQ(s->result()->coins, 30 + 15 + 10);
    EXPECT_TRUE(s->result()->swift);
    // The clock ran 3000 ms before the first drag and 1000 ms after it, hence 4.0 seconds.
    EXPECT_NEAR(progress.data().bestTime.at(2), 4.0, 1e-9);
    clock.advance(1000);
    EXPECT_NEAR(s->elapsed(), 4.0, 1e-9); // the clock stands still after the win
}
