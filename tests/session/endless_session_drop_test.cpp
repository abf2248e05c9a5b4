// Drag and drop on the Endless board: where a release snaps, and how a placement is answered (sounds,
// burst, shake, praise, the save and the new-best popup).
#include "endless_session_test_fixture.h"

#include "session/localization.h"

#include <cmath>
#include <limits>

using namespace es_test;
using namespace Qt::StringLiterals;

namespace {

using EndlessDrop = EndlessTest;

// Rows 0 .. lines-1 full but for column 0, and one block in the far corner so no clear empties the
// board: a vertical bar of `lines` cells at (0, 0) clears exactly that many rows.
EndlessGame rowsToClear(int lines, std::int64_t comboBefore = 0)
{
    std::vector<std::string> rows(8, "........");
    // The open column 0 keeps these rows one cell short of full, so nothing is complete until the
    // bar lands.
    for (int y = 0; y < lines; ++y)
        rows[std::size_t(y)] = ".1111111";
    // This overwrites row 7 after the loop, so a call needs lines below 8. The tests here pass 1
    // to 5.
    rows[7] = ".......5";
    EndlessGame game = board(rows, {bar(lines, true), dot(), dot()});
    // A clearing placement raises the combo by one, so the combo after the bar lands is
    // comboBefore + 1.
    game.combo = comboBefore;
    return game;
}

// Drops the piece as a pointer release would, aiming so that its anchor lands exactly on (x, y).
// The slot must hold a piece, because the optional is dereferenced to get its size. A dot aimed at
// (0, 0) has its centre at (125, 225), and the lift is then added to y.
void placeAt(EndlessSession& s, int slot, int x, int y)
{
    s.drop(slot, pointerAt(*s.game().tray[std::size_t(slot)], x, y), CELL);
}

} // namespace

// Each case aims a piece at fractional board coordinates (fx, fy) and expects the anchor chosen,
// or none. Distances are in cells, so 0.85 means 42.5 pixels at the fixture's cell size of 50.
TEST_F(EndlessDrop, SnapsToTheNearestLegalAnchorWithinReach)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        EndlessPiece piece;
        double fx, fy;
        std::optional<std::pair<int, int>> expected;
    };
    const std::string full = "11111111";
    // At (2.5, 3.5) four anchors are all about 0.71 away, so the scan order decides: (2, 3) first,
    // and once that is filled (2, 4) before (3, 3). For the bar at 5.6, anchor 6 is nearer but
    // would cover columns 6 to 8, so 5 wins at a distance of 0.6.
    const std::vector<Case> cases = {
        {"equal distances keep the first candidate", {}, dot(), 2.5, 3.5, std::pair{2, 3}},
        {"column is the outer choice", {"", "", "", "..1"}, dot(), 2.5, 3.5, std::pair{2, 4}},
        {"the nearest of the four wins", {}, dot(), 2.2, 3.7, std::pair{2, 4}},
        {"a legal anchor 0.9 away is out of reach", {".1111111"}, dot(), 0.9, 0, std::nullopt},
        {"exactly 0.85 away is out of reach", {".1111111"}, dot(), 0.85, 0, std::nullopt},
        {"just inside the radius", {".1111111"}, dot(), 0.84, 0, std::pair{0, 0}},
        {"an anchor putting a cell off the board is illegal", {}, bar(3, false), 5.6, 3.0, std::pair{5, 3}},
        {"and with the near one filled nothing is left",
         {"", "", "", ".......1"},
         bar(3, false),
         5.6,
         3.0,
         std::nullopt},
        {"a filled cell under any piece cell blocks",
         {"", ".1"},
         piece({{0, 0}, {1, 1}}),
         0,
         0,
         std::nullopt},
        {"above the board", {}, dot(), 3, -0.9, std::nullopt},
        {"far outside the board", {}, dot(), 1e9, -1e9, std::nullopt},
    };
    for (const Case& c : cases) {
        // The tray plays no part here, since the probed piece is passed straight to snapTarget. It
        // just completes the saved game.
        auto s = resume(board(c.rows, {dot(), dot(), dot()}));
        EXPECT_EQ(s->snapTarget(c.piece, pointerAt(c.piece, c.fx, c.fy), CELL), c.expected) << c.name;
    }
    auto s = make();
    // A NaN coordinate has no nearest anchor, and a cell size of zero gives no scale for turning
    // pixels into cells. Both must yield no target rather than some arbitrary cell.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(s->snapTarget(dot(), QPointF(nan, 300), CELL));
    EXPECT_FALSE(s->snapTarget(dot(), pointerAt(dot(), 2, 2), 0)) << "a board with no size yet";
}

TEST_F(EndlessDrop, ADragFollowsThePointerAndAReleaseOffTheBoardSpringsBack)
{
    auto s = resume(board({}, {dot(), std::nullopt, dot()}));
    s->appear();
    // A first visit opens the help card in appear(), so it is closed before dragging. Clearing the
    // sounds then leaves the pickup as the first one counted.
    s->closeHelp();
    clearSounds();
    s->dragChanged(1, QPointF(300, 300));
    EXPECT_FALSE(s->drag()) << "an empty slot takes no drag";
    s->dragChanged(0, QPointF(300, 300));
    s->dragChanged(0, QPointF(310, 320));
    ASSERT_TRUE(s->drag());
    EXPECT_EQ(s->drag()->pointer, QPointF(310, 320));
    EXPECT_EQ(sounds(), QStringList{u"sfx_pickup"_s}) << "one pickup per drag";
    // The copy is taken in mid-drag, so the comparison after the release shows that a miss changes
    // neither board, tray nor score.
    const EndlessGame before = s->game();
    // The board starts at (100, 200), so this release puts the dot's anchor more than two cells
    // left of it and almost five above, well beyond the snap radius.
    s->dragEnded(0, QPointF(10, 10), CELL);
    EXPECT_FALSE(s->drag());
    EXPECT_EQ(s->lastDragMotion(), EndlessSession::DragMotion::springBack);
    EXPECT_EQ(s->game(), before);
    EXPECT_EQ(sounds(), QStringList{u"sfx_pickup"_s}) << "a missed release plays nothing";
}

TEST_F(EndlessDrop, ClearedLinesAndComboChooseTheSound)
{
    struct Case {
        int lines;
        std::int64_t combo; // after the placement
        QStringList sounds;
    };
    // In the clearing rows the number of steps is lines + combo - 1: two lines at combo 1 and one
    // line at combo 2 both give two chain sounds, and three lines at combo 3 give five. A single
    // step plays sfx_clear instead of a chain sound.
    const std::vector<Case> cases = {
        {0, 0, {u"sfx_drop"_s}},
        {1, 1, {u"sfx_drop"_s, u"sfx_clear"_s}},
        {2, 1, {u"sfx_drop"_s, u"sfx_chain1"_s, u"sfx_chain2"_s}},
        {1, 2, {u"sfx_drop"_s, u"sfx_chain1"_s, u"sfx_chain2"_s}},
        {3,
         3,
         {u"sfx_drop"_s, u"sfx_chain1"_s, u"sfx_chain2"_s, u"sfx_chain3"_s, u"sfx_chain4"_s,
          u"sfx_chain5"_s}},
    };
    for (const Case& c : cases) {
        // The clear itself adds one to the combo, so the game starts one below the value in the
        // table. The case without lines needs a plain empty board.
        EndlessGame game = c.lines ? rowsToClear(c.lines, c.combo - 1) : board({}, {dot(), dot(), dot()});
        auto s = resume(game);
        clearSounds();
        placeAt(*s, 0, 0, 0);
        // The list is read a virtual second after the drop, so sounds scheduled within that second
        // are counted too.
        clock.advance(1000);
        EXPECT_EQ(sounds(), c.sounds) << c.lines << " lines, combo " << c.combo;
    }
}

TEST_F(EndlessDrop, BigClearsBurstLongerShakeAndPraise)
{
    struct Case {
        const char* name;
        EndlessGame game;
        bool calm;
        bool big;
        int shakes;
        const char* praise;
    };
    // Three lines are enough for a big burst and a shake, and calm mode drops the shake but keeps
    // the burst. Emptying the board with a single line also makes the burst big, but without a
    // shake.
    const std::vector<Case> cases = {
        {"one line", rowsToClear(1), false, false, 0, "praise1"},
        {"three lines", rowsToClear(3), false, true, 1, "praise3"},
        {"three lines, calm", rowsToClear(3), true, true, 0, "praise3"},
        {"five lines", rowsToClear(5), false, true, 1, "praise4"},
        {"emptying the board", board({".1111111"}, {dot(), dot(), dot()}), false, true, 0, "praise5"},
    };
    for (const Case& c : cases) {
        // The settings object outlives each round, so calm is set every time or the third case
        // would leak into the fourth.
        settings.setCalm(c.calm);
        auto s = resume(c.game);
        placeAt(*s, 0, 0, 0);
        ASSERT_TRUE(s->burst()) << c.name;
        EXPECT_EQ(s->burst()->big, c.big) << c.name;
        EXPECT_EQ(s->shake(), c.shakes) << c.name;
        ASSERT_TRUE(s->popup()) << c.name;
        EXPECT_EQ(s->popup()->praise, l10n::qtr(c.praise)) << c.name;
        // The steps add up from the placement: 749 and 750 ms bracket the small burst, 1000 ms
        // ends the big one, and 1199 and 1200 ms bracket the praise.
        clock.advance(749);
        EXPECT_TRUE(s->burst()) << c.name;
        clock.advance(1);
        EXPECT_EQ(s->burst().has_value(), c.big) << c.name << ": a small burst goes after 0.75 s";
        clock.advance(250);
        EXPECT_FALSE(s->burst()) << c.name << ": a big one after 1.0 s";
        clock.advance(199);
        EXPECT_TRUE(s->popup()) << c.name;
        clock.advance(1);
        EXPECT_FALSE(s->popup()) << c.name << ": praise shows 1.2 s";
    }
}

TEST_F(EndlessDrop, TheBurstNamesClearedCellsWithTheirColoursAndGems)
{
    // Cells are numbered x + 8 * y, so the top row is 0 to 7 and gem 40 lies at column 0 of row 5.
    // The dropped dot supplies colour 4 for cell 0, and the block in row 7 keeps the board from
    // being emptied.
    EndlessGame game = board({".3456012", "", "", "", "", "", "", "1"}, {dot(4), dot(), dot()});
    game.adv = AdventureState{4, AdventureGoal::gems, 0, 30, {3, 40}, 2, false};
    auto s = resume(game, {false, 4});
    placeAt(*s, 0, 0, 0);
    ASSERT_TRUE(s->burst());
    const std::map<int, int> expected = {{0, 4}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 0}, {6, 1}, {7, 2}};
    EXPECT_EQ(s->burst()->cells, expected);
    EXPECT_EQ(s->burst()->gems, std::set<int>{3}) << "the gem in the cleared row, not the one elsewhere";
}

TEST_F(EndlessDrop, ALaterBurstOutlivesTheTimerOfAnEarlierOne)
{
    // The block in row 7 matters: without it the second clear would empty the board and make a big
    // burst, which lasts 1.0 s instead of 0.75 s.
    EndlessGame game = board({".1111111", ".1111111", "", "", "", "", "", "5"}, {dot(), dot(), dot()});
    auto s = resume(game);
    placeAt(*s, 0, 0, 0);
    const auto first = s->burst()->id;
    clock.advance(500);
    placeAt(*s, 1, 0, 1);
    ASSERT_TRUE(s->burst());
    EXPECT_NE(s->burst()->id, first);
    // This reaches 750 ms, when the first burst's timer runs out. The second burst began at 500 ms
    // and so ends at 1250 ms.
    clock.advance(250);
    EXPECT_TRUE(s->burst()) << "the first burst's timer left the second alone";
    clock.advance(500);
    EXPECT_FALSE(s->burst());
}

TEST_F(EndlessDrop, APlacementWithoutClearsShowsNothingButIsSaved)
{
    auto s = resume(board({}, {dot(3), dot(), dot()}));
    placeAt(*s, 0, 4, 5);
    EXPECT_FALSE(s->burst());
    EXPECT_FALSE(s->popup());
    const auto saved = progress.loadEndlessGame(false);
    ASSERT_TRUE(saved);
    // Column 4 of row 5 is index 44, and the stored value is the dot's colour.
    EXPECT_EQ(saved->grid[4 + 8 * 5], 3);
    EXPECT_EQ(*saved, s->game());
}

TEST_F(EndlessDrop, NewBestShowsOnceWhenTheScorePassesTheScreensBest)
{
    struct Case {
        const char* name;
        Flavour flavour;
        std::int64_t classicBest;
        std::int64_t dailyBest; // today's
        bool expected;
    };
    const std::vector<Case> cases = {
        {"first-ever classic run", {}, 0, 0, false},
        {"classic run past the best", {}, 50, 0, true},
        {"daily run measures the day's best, not the classic one", {true, {}}, 1000, 50, true},
        {"daily run with no best of its day", {true, {}}, 50, 0, false},
        {"an Adventure level never", {false, 4}, 50, 0, false},
    };
    for (const Case& c : cases) {
        // Bests recorded in one case would otherwise count in the next. A zero in the table means
        // nothing is recorded, which leaves that best absent.
        progress.setData(ProgressData());
        if (c.classicBest)
            progress.recordEndless(c.classicBest, 0, std::nullopt);
        if (c.dailyBest)
            progress.recordEndless(c.dailyBest, 0, today);
        EndlessGame game = board({}, {dot(), dot(), dot()});
        // The game has to carry the same day or level as the screen's flavour, or the screen would
        // not resume it.
        if (c.flavour.daily)
            game.daily = today;
        if (c.flavour.level)
            game.adv = EndlessGame::newAdventure(AdventureLevel::generate(*c.flavour.level)).adv;
        // Each dot adds one point, so the first two placements bring 50 and 51 and test both sides
        // of a best of 50.
        game.score = 49;
        auto s = resume(game, c.flavour);
        s->appear();
        s->closeHelp();
        clearSounds();
        placeAt(*s, 0, 0, 0); // 50: not past a best of 50
        EXPECT_FALSE(s->popup()) << c.name;
        placeAt(*s, 1, 1, 0); // 51
        EXPECT_EQ(s->popup().has_value(), c.expected) << c.name;
        EXPECT_EQ(sounds().contains(u"sfx_win"_s), c.expected) << c.name;
        if (!c.expected)
            continue;
        EXPECT_EQ(s->popup()->praise, l10n::qtr("newBest")) << c.name;
        clearSounds();
        placeAt(*s, 2, 2, 0);
        EXPECT_FALSE(sounds().contains(u"sfx_win"_s)) << c.name << ": once per run";
        // The clock has stood still since the second placement, so the 1.6 s run from the moment
        // the best was passed.
        clock.advance(1599);
        EXPECT_TRUE(s->popup()) << c.name;
        clock.advance(1);
        EXPECT_FALSE(s->popup()) << c.name << ": shows 1.6 s";
    }
}

TEST_F(EndlessDrop, AnArmedBoosterStopsDragsButNotAPlacement)
{
    auto s = resume(board({"1"}, {dot(), dot(), dot()}));
    s->toggleBooster(Booster::hammer);
    ASSERT_EQ(s->armed(), Booster::hammer);
    s->dragChanged(0, pointerAt(dot(), 3, 3));
    EXPECT_FALSE(s->drag());
    s->dragEnded(0, pointerAt(dot(), 3, 3), CELL);
    // Zero is the dot's colour, not an empty cell, as empty cells are negative. The release
    // therefore placed the piece although dragChanged had refused to start a drag, and the hammer
    // stays armed.
    EXPECT_EQ(s->game().grid[3 + 8 * 3], 0);
    EXPECT_EQ(s->armed(), Booster::hammer);
}
