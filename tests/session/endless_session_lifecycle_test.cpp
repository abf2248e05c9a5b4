// The life of a run on the Endless screen: the game a screen starts with, the help card, committing a
// finished run exactly once, replay, revive, Adventure stars and coins, a finished daily run left over
// midnight, and a restart over the same store.
#include "endless_session_test_fixture.h"
#include "engine/endless_score.h"

#include <QSignalSpy>

using namespace es_test;

namespace {

using EndlessLifecycle = EndlessTest;

// A board no two-cell piece fits on, with no full line.
std::vector<std::string> checker()
{
    std::vector<std::string> rows;
    // A cell is filled when x + y is even, so no two empty cells share an edge and every row and
    // column is half full.
    for (int y = 0; y < 8; ++y)
        rows.push_back(y % 2 ? ".1.1.1.1" : "1.1.1.1.");
    return rows;
}

EndlessGame finished(std::int64_t score, std::optional<std::int64_t> daily = std::nullopt)
{
    // The tray holds nothing but straight bars of two or three cells, none of which fits the
    // checker board, so the over flag set next agrees with the position.
    EndlessGame game = board(checker(), {bar(2, false), bar(2, true), bar(3, false)});
    game.over = true;
    game.score = score;
    game.bestCombo = 3;
    game.daily = daily;
    return game;
}

// An Adventure game of a lines level (2, 5, 8, ...) whose one-line goal the next dot at (0, 0) reaches, as
// move number `winningMove` of `limit`.
EndlessGame adventureOneLineAway(int level, std::int64_t winningMove, std::int64_t limit)
{
    // The block in row 7 stays behind after the clear, so the winning move does not also empty the
    // board.
    EndlessGame game = board({".1111111", "", "", "", "", "", "", "2"}, {dot(), dot(), dot()});
    game.adv = AdventureState{level, AdventureGoal::lines, 1, limit, {}, 0, false};
    // A placement counts as one move, so the counter starts one below the move that is to win.
    game.moves = winningMove - 1;
    return game;
}

bool hasKey(const MemoryKeyValueStore& store, const char* key)
{
    return store.has(QLatin1String(key));
}

} // namespace

TEST_F(EndlessLifecycle, ADailyScreenStartsTheDaysRunFromTheDaysSeed)
{
    today = 0;
    EXPECT_EQ(make({true, {}})->game(), EndlessGame::newGame(BLOCKS_BASE_SEED, 0));
    today = 1;
    // The seed moves on by a fixed step per day: day 0 uses the base itself and day 1 the base
    // plus one step.
    const std::uint64_t dayOne = BLOCKS_BASE_SEED + 0x9E3779B97F4A7C15ull;
    EXPECT_EQ(make({true, {}})->game(), EndlessGame::newGame(dayOne, 1));
    // The fixture's seed source returns a new number on each call, so two equal games also show
    // that a daily run does not draw from it.
    EXPECT_EQ(make({true, {}})->game(), make({true, {}})->game()) << "every screen of a day starts alike";
}

TEST_F(EndlessLifecycle, AClassicScreenStartsFromTheSeedSourceOrResumesItsSavedRun)
{
    // The source returns this value and then increments it, so the first draw yields 42.
    seed = 42;
    EXPECT_EQ(make()->game(), EndlessGame::newGame(42));
    const EndlessGame saved = board({"12"}, {dot(), dot(), dot()});
    EXPECT_EQ(resume(saved)->game(), saved);
}

TEST_F(EndlessLifecycle, ADailyRunOfAnEarlierDayIsNotResumed)
{
    EndlessGame yesterday = board({"3"}, {dot(), dot(), dot()});
    // The run sits in the daily slot but carries another day, which is what makes the screen pass
    // it over.
    yesterday.daily = today - 1;
    auto s = resume(yesterday, {true, {}});
    EXPECT_EQ(s->game(), EndlessGame::newGame(EndlessGame::dailySeed(today), today));
    EXPECT_EQ(progress.data().endlessPlayed, std::nullopt) << "an unfinished run is not recorded";
}

TEST_F(EndlessLifecycle, ASavedRunThatCannotMoveOpensOnItsEndCard)
{
    EndlessGame stuck = finished(120);
    // Clearing the flag leaves a saved game that claims to go on though no tray piece fits.
    stuck.over = false; // the record disagrees with its board
    auto s = resume(stuck);
    // This is checked before appear(), so the stuck position is already recognised while the
    // session is being built.
    EXPECT_TRUE(s->game().over);
    s->appear();
    EXPECT_TRUE(s->overShown());
    // It would be the first classic visit, which normally opens the help card, but the end card
    // takes its place.
    EXPECT_FALSE(s->showHelp());
    s->close();
    EXPECT_EQ(progress.data().endlessPlayed, 1) << "and is recorded like any finished run";
}

TEST_F(EndlessLifecycle, TheHelpCardShowsOncePerHelpKey)
{
    struct Visit {
        Flavour flavour;
        bool help;
    };
    // Classic and daily screens share one help key, and the Adventure levels share another. Hence
    // the daily visit after a classic one shows nothing, and level 5 shows nothing after level 3.
    // Progress is deliberately kept between the visits.
    const std::vector<Visit> visits = {
        {{}, true}, {{}, false}, {{true, {}}, false}, {{false, 3}, true}, {{false, 5}, false},
    };
    for (const Visit& v : visits) {
        auto s = make(v.flavour);
        s->appear();
        EXPECT_EQ(s->showHelp(), v.help)
            << "daily " << v.flavour.daily << " level " << v.flavour.level.value_or(0);
    }
    const auto& seen = progress.data().tutorialSeen;
    EXPECT_EQ(seen, (std::vector<std::string>{"help.endless", "help.adventure"}));
}

TEST_F(EndlessLifecycle, AFinishedRunIsRecordedOnceWithCoinsOfAHundredthOfItsScoreUpToEighty)
{
    struct Case {
        std::int64_t score;
        std::int64_t coins;
    };
    // The division drops the remainder, so 99 pays 0 and 7999 pays 79. From 8000 on the cap of 80
    // applies, where 123456 would otherwise pay 1234.
    for (const Case& c : std::vector<Case>{{99, 0}, {250, 2}, {7999, 79}, {8000, 80}, {123456, 80}}) {
        // Fresh progress starts with 100 coins, the base of the sum checked below, and resets the
        // play count that would otherwise grow from case to case.
        progress.setData(ProgressData());
        auto s = resume(finished(c.score));
        s->appear();
        // Three ways out in a row, of which the first commits the run. The other two must find it
        // committed and add neither coins nor a second play.
        s->close();
        s->disappear();
        s->close();
        EXPECT_EQ(progress.data().coins, 100 + c.coins) << c.score;
        EXPECT_EQ(progress.data().endlessPlayed, 1) << c.score;
        EXPECT_EQ(progress.data().endlessBest, c.score);
        EXPECT_EQ(progress.data().endlessBestCombo, 3);
        EXPECT_FALSE(hasKey(store, EndlessSlots::CLASSIC_KEY));
        EXPECT_TRUE(s->committed());
    }
    // Every close() call reaches the callback even when the run is already committed, while
    // disappear() does not: two calls in each of five cases.
    EXPECT_EQ(closes, 10);
}

TEST_F(EndlessLifecycle, LeavingAFinishedRunWithoutClosingStillRecordsIt)
{
    auto s = resume(finished(300));
    s->appear();
    // No close() comes first, so disappear() has to do the committing and empty the slot by
    // itself.
    s->disappear();
    EXPECT_EQ(progress.data().endlessPlayed, 1);
    EXPECT_FALSE(hasKey(store, EndlessSlots::CLASSIC_KEY));
}

TEST_F(EndlessLifecycle, AnUnfinishedRunStaysForTheNextVisitAndAlreadyCountsAsPastTheBest)
{
    // This record sets the best to 2 and also counts as one played run, which is the 1 expected at
    // the end.
    progress.recordEndless(2, 0, std::nullopt);
    auto s = resume(board({}, {dot(), dot(), dot()}));
    for (int x = 0; x < 3; ++x)
        s->drop(x, pointerAt(dot(), x, 0), CELL);
    // The third drop uses up the tray, so the copy also holds the newly dealt pieces that the next
    // visit must bring back.
    const EndlessGame played = s->game();
    s->close();
    s->disappear();
    // The first session is destroyed before the next is made, so the next one has to get the game
    // from what was saved.
    s.reset();
    auto next = make();
    EXPECT_EQ(next->game(), played);
    next->appear();
    // Nothing has been placed in this session, so the flag must come from comparing the loaded
    // score with the best.
    EXPECT_TRUE(next->beatBest()) << "score 3 is past the best of 2 from the start";
    EXPECT_EQ(progress.data().endlessPlayed, 1);
}

TEST_F(EndlessLifecycle, ReplayOfADailyRunRecordsItAndStartsTheDayAgain)
{
    auto s = resume(finished(500, today), {true, {}});
    s->appear();
    // The spy is attached after appear() has shown the end card, so it counts the changes made by
    // replay() and not that one.
    QSignalSpy overSpy(s.get(), &EndlessSession::overShownChanged);
    // The run has not been closed, so replay() must commit it before the new game replaces it.
    // Otherwise its score of 500 would be lost.
    s->replay();
    EXPECT_EQ(progress.data().endlessPlayed, 1);
    EXPECT_EQ(progress.endlessDailyBest(today), 500);
    EXPECT_EQ(s->game(), EndlessGame::newGame(EndlessGame::dailySeed(today), today));
    EXPECT_EQ(progress.loadEndlessGame(true), s->game()) << "saved at once";
    EXPECT_FALSE(s->committed());
    EXPECT_FALSE(s->overShown());
    EXPECT_GE(overSpy.count(), 1);
    s->close();
    EXPECT_EQ(progress.data().endlessPlayed, 1) << "the new run is not over: nothing more is recorded";
}

TEST_F(EndlessLifecycle, ReplayOfAClassicRunRecordsItAndStartsANewSavedRun)
{
    auto s = resume(finished(500));
    s->appear();
    s->close(); // recorded here
    // Set just before the replay, so the new game can be told apart by its seed.
    seed = 99;
    s->replay();
    EXPECT_EQ(progress.data().endlessPlayed, 1) << "a run committed before is not recorded twice";
    EXPECT_EQ(s->game(), EndlessGame::newGame(99));
    EXPECT_EQ(progress.loadEndlessGame(false), s->game());
}

TEST_F(EndlessLifecycle, ReviveEmptiesTheThreeFullestRowsForAHundredCoins)
{
    // Exactly the price, so the balance must end at zero.
    setCoins(100);
    auto s = resume(finished(40));
    s->appear();
    EXPECT_TRUE(s->reviveOffered());
    EXPECT_TRUE(s->reviveAffordable());
    clearSounds();
    s->revive();
    EXPECT_EQ(progress.data().coins, 0);
    EXPECT_FALSE(s->game().over);
    EXPECT_TRUE(s->game().revived);
    EXPECT_FALSE(s->overShown());
    // Empty cells are negative. All checker rows hold four blocks, and the tie goes to the top
    // three, cells 0 to 23. Every other cell must be as empty or as filled as it was before the
    // revive.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(s->game().grid[std::size_t(i)] < 0, i < 24 || finished(0).grid[std::size_t(i)] < 0) << i;
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_booster")});
    EXPECT_EQ(progress.loadEndlessGame(false), s->game());
    EXPECT_FALSE(s->reviveOffered()) << "one revive per run";
}

TEST_F(EndlessLifecycle, ARefusedReviveTakesNoCoins)
{
    struct Case {
        const char* name;
        EndlessGame game;
        Flavour flavour;
        std::int64_t coins;
        bool offered;
    };
    // Offered and affordable are separate questions. With 99 coins the offer stands but cannot be
    // paid, while the other three cases have coins enough and get no offer.
    EndlessGame revived = finished(40);
    revived.revived = true;
    EndlessGame wonLevel = adventureOneLineAway(11, 5, 20);
    wonLevel.over = true;
    wonLevel.adv->won = true;
    // The moves equal the limit of 20, so emptying rows would not let this level go on.
    EndlessGame outOfMoves = finished(40);
    outOfMoves.adv = AdventureState{11, AdventureGoal::lines, 5, 20, {}, 0, false};
    outOfMoves.moves = 20;
    const std::vector<Case> cases = {
        {"too few coins", finished(40), {}, 99, true},
        {"already revived", revived, {}, 150, false},
        {"a won Adventure level", wonLevel, {false, 11}, 150, false},
        {"an Adventure level out of moves", outOfMoves, {false, 11}, 150, false},
    };
    for (const Case& c : cases) {
        setCoins(c.coins);
        auto s = resume(c.game, c.flavour);
        s->appear();
        // Copied after the session has opened, so whatever loading may adjust is not mistaken for
        // an effect of revive().
        const EndlessGame before = s->game();
        EXPECT_EQ(s->reviveOffered(), c.offered) << c.name;
        EXPECT_EQ(s->reviveAffordable(), c.coins >= 100) << c.name;
        s->revive();
        EXPECT_EQ(progress.data().coins, c.coins) << c.name;
        EXPECT_EQ(s->game(), before) << c.name;
        EXPECT_TRUE(s->overShown()) << c.name;
    }
}

TEST_F(EndlessLifecycle, AdventureStarsFollowTheMovesUsed)
{
    struct Case {
        std::int64_t moves, limit;
        int stars;
    };
    // In these rows the third star is lost once 60% of the limit is used and the second at 80%: 12
    // of 20 and 6 of 10 give two stars, 16 of 20 and 8 of 10 give one.
    const std::vector<Case> cases = {
        {11, 20, 3}, {12, 20, 2}, {15, 20, 2}, {16, 20, 1}, {20, 20, 1},
        {5, 10, 3},  {6, 10, 2},  {7, 10, 2},  {8, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adventureWinStars(c.moves, c.limit), c.stars) << c.moves << " of " << c.limit;
}

TEST_F(EndlessLifecycle, AWonAdventureLevelPaysForNewStarsOnly)
{
    struct Attempt {
        std::int64_t move; // the winning move, of 20
        EndlessSession::Won won;
    };
    // Progress carries over between the attempts. The first win earns three stars from none and
    // pays 70; the second earns two, fewer than are already held, and pays nothing.
    const std::vector<Attempt> attempts = {{11, {3, 70}}, {12, {2, 0}}};
    for (const Attempt& a : attempts) {
        auto s = resume(adventureOneLineAway(5, a.move, 20), {false, 5});
        s->appear();
        clearSounds();
        s->drop(0, pointerAt(dot(), 0, 0), CELL);
        EXPECT_EQ(s->won(), a.won) << a.move;
        // A won level leaves its slot at once, before the end card appears 700 ms after the drop.
        EXPECT_FALSE(hasKey(store, EndlessSlots::ADVENTURE_KEY));
        EXPECT_TRUE(sounds().contains(QStringLiteral("sfx_win")));
        clock.advance(699);
        EXPECT_FALSE(s->overShown());
        clock.advance(1);
        EXPECT_TRUE(s->overShown());
    }
    // The weaker second win must not lower the stored result.
    EXPECT_EQ(progress.adventureStars(5), 3);
    progress.setData(ProgressData());
    // With two stars already held, a win on move 1 of 20 adds just the third, which pays 10.
    progress.recordAdventure(8, 2);
    auto s = resume(adventureOneLineAway(8, 1, 20), {false, 8});
    s->drop(0, pointerAt(dot(), 0, 0), CELL);
    EXPECT_EQ(s->won(), (EndlessSession::Won{3, 10}));
}

TEST_F(EndlessLifecycle, ALostAdventureLevelStaysInItsSlotAndReplayStartsItAfresh)
{
    EndlessGame game = adventureOneLineAway(14, 20, 20);
    // The helper's goal of one line would make this drop a win. With five lines asked for, move 20
    // of 20 ends the level as lost.
    game.adv->target = 5; // the last move clears one line of five
    auto s = resume(game, {false, 14});
    clearSounds();
    s->drop(0, pointerAt(dot(), 0, 0), CELL);
    EXPECT_TRUE(s->game().over);
    EXPECT_FALSE(s->won());
    EXPECT_TRUE(sounds().contains(QStringLiteral("sfx_lose")));
    // Unlike a won level, a lost one is kept in its slot, already marked as over.
    EXPECT_EQ(progress.loadAdventureGame(14), s->game());
    s->replay();
    EXPECT_EQ(s->game(), EndlessGame::newAdventure(AdventureLevel::generate(14)));
    // Replaying a level empties the slot without saving the fresh game, whereas classic and daily
    // replays save theirs at once.
    EXPECT_FALSE(hasKey(store, EndlessSlots::ADVENTURE_KEY));
    EXPECT_FALSE(s->overShown());
}

TEST_F(EndlessLifecycle, ADailyRunFinishedBeforeMidnightCountsForItsOwnDay)
{
    {
        auto s = resume(finished(640, today), {true, {}});
        s->appear();
        ASSERT_TRUE(s->overShown());
        // The program ends here, at 23:55: no close, no disappearance.
    }
    // Both the fixture's Progress and the one made below read the day through this variable, so
    // the change moves the whole test past midnight.
    ++today;
    // A second Progress over the same store sees what was written there, not what the first object
    // holds in memory.
    Progress restarted{store, [this] { return today; }};
    EndlessSession::Services services{
        settings, bot, restarted, *sound, clock, [this] { return today; }, [] { return std::uint64_t{5}; }};
    // Neither appear() nor close() is called on this session, so the checks below show that
    // building it is enough to commit the leftover run and start the new day.
    EndlessSession s({true, {}}, services, [] {}, {});
    EXPECT_EQ(restarted.data().endlessPlayed, 1);
    EXPECT_EQ(restarted.endlessDailyBest(today - 1), 640);
    EXPECT_EQ(restarted.endlessDailyBest(today), 0);
    // The starting 100 coins plus 640 / 100 = 6 for the finished run.
    EXPECT_EQ(restarted.data().coins, 106);
    EXPECT_FALSE(hasKey(store, EndlessSlots::DAILY_KEY));
    EXPECT_EQ(s.game(), EndlessGame::newGame(EndlessGame::dailySeed(today), today));
}

TEST_F(EndlessLifecycle, ARestartResumesTheRunFromTheSameStore)
{
    // Declared outside the block so that the copy outlives the first session.
    EndlessGame played;
    {
        auto s = resume(board({}, {dot(), dot(), bar(3, true)}));
        // The bar fills column 5 in rows 2 to 4. The session then ends without close() or
        // disappear(), so the drop itself must have saved the game.
        s->drop(2, pointerAt(bar(3, true), 5, 2), CELL);
        played = s->game();
    }
    Progress restarted{store, [this] { return today; }};
    EndlessSession::Services services{
        settings, bot, restarted, *sound, clock, [this] { return today; }, [] { return std::uint64_t{5}; }};
    EndlessSession s({}, services, [] {}, {});
    EXPECT_EQ(s.game(), played);
}
