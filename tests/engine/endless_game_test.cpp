// The rules of a block-placing game: placing, clearing, scoring, boosters, reviving, Adventure goals.
#include "engine/endless_game.h"
#include "tests/engine/endless_test_support.h"

#include <gtest/gtest.h>

using fixture::piece;

namespace {

// Boards are drawn as eight rows of eight characters, top row first. A dot is an empty cell and a
// digit is the colour of a filled one, so "0" is a filled cell of colour 0 and not a gap. A cell's
// index is y * 8 + x.
constexpr std::array<const char*, 8> EMPTY{"........", "........", "........", "........",
                                           "........", "........", "........", "........"};

// Row 0 and column 0 full but for their shared corner.
constexpr std::array<const char*, 8> CORNER_OPEN{".1234561", "2.......", "3.......", "4.......",
                                                 "5.......", "6.......", "0.......", "1......."};

// Fills the three slots in order, with nullopt for an empty one. Tests that place a single piece
// keep another in the tray, because using up the last piece deals a new tray and moves the random
// state on.
EndlessTray trayOf(std::optional<EndlessPiece> a, std::optional<EndlessPiece> b,
                   std::optional<EndlessPiece> c)
{
    return {std::move(a), std::move(b), std::move(c)};
}

// Single cells fit wherever one cell is free, so a test with this tray does not end merely for
// lack of room.
EndlessTray spareTray()
{
    return trayOf(piece("#"), piece("#"), piece("#"));
}

} // namespace

TEST(NewGame, StartsEmptyWithADealtTray)
{
    const EndlessGame g = EndlessGame::newGame(987654321, 12);
    // refillTray advances the state it is given. Repeating the deal from the same seed therefore
    // yields both the expected pieces and the expected rng, and shows that a new game draws
    // exactly one tray.
    std::uint64_t state = 987654321;
    const auto dealt = refillTray(state, emptyGrid());
    EXPECT_EQ(g.grid, emptyGrid());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(g.tray[i], dealt[i]);
    EXPECT_EQ(g.rng, state);
    EXPECT_EQ(g.daily, 12);
    EXPECT_FALSE(g.adv);
    EXPECT_EQ(g.score + g.moves + g.lines + g.combo + g.dry + g.bestCombo, 0);
    EXPECT_FALSE(g.over || g.revived);
    EXPECT_FALSE(EndlessGame::newGame(5).daily);
}

// The seed is the base plus the day index times GAMMA in unsigned 64-bit arithmetic, so negative
// days wrap round instead of overflowing: day -1 gives the base minus GAMMA. The lowest index
// converts to 2^63, a value that a signed negation could not produce.
TEST(NewGame, DailySeedWrapsForEveryDayIndex)
{
    EXPECT_EQ(EndlessGame::dailySeed(0), 20261025u); // every player's first daily run
    EXPECT_EQ(EndlessGame::dailySeed(1), BLOCKS_BASE_SEED + SplitMix64::GAMMA);
    EXPECT_EQ(EndlessGame::dailySeed(-1), BLOCKS_BASE_SEED - SplitMix64::GAMMA);
    EXPECT_EQ(EndlessGame::dailySeed(std::numeric_limits<std::int64_t>::min()),
              BLOCKS_BASE_SEED + (std::uint64_t{1} << 63) * SplitMix64::GAMMA);
}

TEST(NewAdventure, StartsFromTheLevelsBoardGoalAndSeed)
{
    const AdventureLevel level = AdventureLevel::generate(1);
    const EndlessGame g = EndlessGame::newAdventure(level);
    std::uint64_t state = level.seed;
    // The first tray is dealt against the level's own board, not an empty one, so the expected
    // deal has to use level.grid too.
    const auto dealt = refillTray(state, level.grid);
    EXPECT_EQ(g.grid, level.grid);
    EXPECT_EQ(g.tray[0], dealt[0]);
    EXPECT_EQ(g.rng, state);
    EXPECT_FALSE(g.daily);
    ASSERT_TRUE(g.adv);
    // The values are level, goal, target, move limit, cells that still hold gems, gems at the
    // start, and won. Gems are cell indexes: 44 is x 4, y 5, since 5 * 8 + 4 = 44. The numbers are
    // written out so that a change in what the generator makes for level 1 shows up here.
    EXPECT_EQ(*g.adv, (AdventureState{1, AdventureGoal::gems, 3, 10, {9, 10, 44}, 3, false}));
}

TEST(Place, RefusesAndChangesNothing)
{
    const EndlessGame start = fixture::game(
        {"1.......", "........", "........", "........", "........", "........", "........", "........"},
        trayOf(piece("##"), std::nullopt, piece("#")));
    struct Case {
        const char* what;
        int slot, x, y;
        bool over;
    };
    // Each case breaks a single rule. "##" at x 7 would need a cell at x 8, and the "far off" pair
    // are the largest and smallest int, so the bounds check must cope with extreme coordinates.
    // The last drop would be legal if the game were not over.
    const Case cases[] = {
        {"empty slot", 1, 3, 3, false},
        {"slot 3", 3, 3, 3, false},
        {"slot -1", -1, 3, 3, false},
        {"onto a filled cell", 0, 0, 0, false},
        {"partly off the right", 0, 7, 0, false},
        {"off the top", 2, 2, -1, false},
        {"far off", 2, 2147483647, -2147483647 - 1, false},
        {"game over", 2, 3, 3, true},
    };
    for (const Case& c : cases) {
        EndlessGame g = start;
        g.over = c.over;
        // The copy is taken after over is set, so comparing whole games catches a change to any
        // field, including the tray and the random state.
        const EndlessGame before = g;
        EXPECT_FALSE(g.place(c.slot, c.x, c.y)) << c.what;
        EXPECT_EQ(g, before) << c.what;
    }
}

TEST(Place, PutsThePieceDownAndCountsAMove)
{
    // A slash starts the next row of a piece, so this one has cells (0,0), (0,1) and (1,1).
    // Dropped at (2,5) it fills (2,5), (2,6) and (3,6). The gap in its shape, (3,5), must stay
    // empty.
    EndlessGame g = fixture::game(EMPTY, trayOf(piece("#./##", 4), piece("#"), std::nullopt));
    const auto r = g.place(0, 2, 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(g.grid[static_cast<std::size_t>(cellIndex(2, 5))], 4);
    EXPECT_EQ(g.grid[static_cast<std::size_t>(cellIndex(3, 6))], 4);
    EXPECT_EQ(g.grid[static_cast<std::size_t>(cellIndex(3, 5))], EMPTY_CELL);
    EXPECT_FALSE(g.tray[0]);
    EXPECT_TRUE(g.tray[1]);
    EXPECT_EQ(g.moves, 1);
    // Without a clear a placement earns one point for each cell of the piece.
    EXPECT_EQ(r->points, 3);
    EXPECT_EQ(g.score, 3);
    EXPECT_EQ(r->combo, 0);
    EXPECT_TRUE(r->lines.empty());
    EXPECT_EQ(r->clearedCount(), 0);
}

TEST(Place, ClearsARowAndAColumnAtOnceListingTheirCrossingOnce)
{
    EndlessGame g = fixture::game(CORNER_OPEN, trayOf(piece("#", 5), piece("#"), std::nullopt));
    const auto r = g.place(0, 0, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rows(), std::vector<int>{0});
    EXPECT_EQ(r->cols(), std::vector<int>{0});
    // Eight cells of the row plus eight of the column, less the shared corner, make 15. The
    // cleared cells are keyed by board index and keep the colour they had, and the corner has
    // colour 5 from the piece just placed.
    EXPECT_EQ(r->clearedCount(), 15);
    EXPECT_EQ(r->cleared[0], 5);
    EXPECT_EQ(r->cleared[1], 1);
    EXPECT_EQ(r->cleared[8], 2);
    // One point for the cell, then 5 * n * (n + 1) * combo for n lines, then 200 for the emptied
    // board: 1 + 30 + 200 = 231. The combo has already risen to 1 when it is used as the
    // multiplier.
    EXPECT_EQ(r->points, 1 + 5 * 2 * 3 * 1 + 200);
    EXPECT_EQ(g.lines, 2);
    EXPECT_EQ(g.grid, emptyGrid());
    EXPECT_TRUE(r->perfect) << "the board is empty after the clear";
}

// The multiplier is the combo after this clear, held at 8. Combo 6 before the move pays 10 * 7 =
// 70, combo 7 pays 80, and combo 8 or 20 still pays 80. Only the multiplier is capped: the combo
// itself goes on counting, from 20 to 21.
TEST(Place, ScoresLinesByComboWithTheMultiplierCappedAtEight)
{
    // One row completed by a three-cell bar, with cells elsewhere so no perfect bonus.
    const std::array<const char*, 8> rows{"11111...", "........", "........", "........",
                                          "........", "........", "........", "2......."};
    struct Case {
        std::int64_t comboBefore, points;
    };
    for (const Case c : {Case{0, 3 + 10}, Case{1, 3 + 20}, Case{6, 3 + 70}, Case{7, 3 + 80}, Case{8, 3 + 80},
                         Case{20, 3 + 80}}) {
        EndlessGame g = fixture::game(rows, trayOf(piece("###"), piece("#"), std::nullopt));
        g.combo = c.comboBefore;
        // Starting at two dry placements shows that a clear sets the count back to 0 rather than
        // leaving it alone.
        g.dry = 2;
        const auto r = g.place(0, 5, 0);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->points, c.points) << "combo before " << c.comboBefore;
        EXPECT_EQ(r->combo, c.comboBefore + 1);
        EXPECT_EQ(g.dry, 0);
        EXPECT_EQ(g.bestCombo, c.comboBefore + 1);
        EXPECT_FALSE(r->perfect);
    }
}

TEST(Place, RowAndColumnWithComboOneEarnCellsPlusSixty)
{
    EndlessGame g = fixture::game(CORNER_OPEN, trayOf(piece("##"), piece("#"), std::nullopt));
    // Opening the cell beside the corner makes room for the two-cell bar, which then completes row
    // 0 and column 0 together. The lone cell at (5,5) survives the clear and so keeps the perfect
    // bonus out of the sum.
    g.grid[1] = EMPTY_CELL;
    g.grid[static_cast<std::size_t>(cellIndex(5, 5))] = 3;
    g.combo = 1;
    const auto r = g.place(0, 0, 0);
    ASSERT_TRUE(r);
    // The combo rises from 1 to 2 first, so the two lines pay 5 * 2 * 3 * 2 = 60, plus 2 for the
    // bar's cells.
    EXPECT_EQ(r->points, 2 + 60);
    EXPECT_EQ(g.combo, 2);
    EXPECT_FALSE(r->perfect);
}

// Placements without a clear raise dry, and the combo drops to 0 when dry reaches 3. Ending the
// combo does not reset dry. The third placement also empties the tray, so the deal that follows
// must leave both counters as they are.
TEST(Place, ComboSurvivesTwoDryPlacementsAndEndsOnTheThird)
{
    EndlessGame g = fixture::game(EMPTY, trayOf(piece("#"), piece("#"), piece("#")));
    g.combo = 4;
    const std::int64_t expectedCombo[] = {4, 4, 0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(g.place(i, i, 4));
        EXPECT_EQ(g.combo, expectedCombo[i]) << "placement " << i + 1;
        EXPECT_EQ(g.dry, i + 1);
    }
}

// The first piece makes dry 1, and the second completes row 0, which sets dry to 0 and raises the
// combo to 2. The third is then the first dry placement of a new count, so the combo stays at 2.
TEST(Place, AClearBetweenDryPlacementsResetsTheDryCount)
{
    EndlessGame g = fixture::game(
        {"1111111.", "........", "........", "........", "........", "........", "........", "......2."},
        trayOf(piece("#"), piece("#"), piece("#")));
    g.combo = 1;
    ASSERT_TRUE(g.place(0, 3, 3));
    ASSERT_TRUE(g.place(1, 7, 0));
    EXPECT_EQ(g.dry, 0);
    EXPECT_EQ(g.combo, 2);
    ASSERT_TRUE(g.place(2, 3, 5));
    EXPECT_EQ(g.combo, 2);
    EXPECT_EQ(g.dry, 1);
}

TEST(Place, PaysThePerfectBonusOnlyForAClearThatEmptiesTheBoard)
{
    EndlessGame clearing = fixture::game(
        {"1111111.", "........", "........", "........", "........", "........", "........", "........"},
        trayOf(piece("#"), piece("#"), std::nullopt));
    const auto r = clearing.place(0, 7, 0);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->perfect);
    // One point for the cell, 10 for a single line at combo 1, and 200 for the empty board.
    EXPECT_EQ(r->points, 1 + 10 + 200);

    EndlessGame quiet = fixture::game(EMPTY, trayOf(piece("#"), piece("#"), std::nullopt));
    const auto q = quiet.place(0, 0, 0);
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->perfect);
    EXPECT_EQ(q->points, 1);
}

// The new tray is drawn from the board as the move left it, and over is judged by that new tray.
// Were the end tested first, the used-up tray would hold nothing that fits and the game would stop
// at once.
TEST(Place, DealsANewTrayBeforeTestingForTheEnd)
{
    // After the last piece the board has room only for pieces that the new tray may or may not hold.
    EndlessGame g = fixture::game(
        {"1111111.", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111", "1111111."},
        trayOf(std::nullopt, piece("#"), std::nullopt), 42);
    ASSERT_TRUE(g.place(1, 7, 0));
    std::uint64_t state = 42;
    const auto dealt = refillTray(state, g.grid);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(g.tray[i], dealt[i]);
    EXPECT_EQ(g.rng, state);
    EXPECT_EQ(g.over, !anyTrayPieceFits(g.tray, g.grid));
}

TEST(Place, EndsTheGameWhenNoTrayPieceFits)
{
    EndlessGame g = fixture::game(
        {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212", "2121212."},
        trayOf(piece("#"), piece("##"), piece("#/#")));
    // The last hole completes row 7 and column 7. The clear comes before the test for the end, so
    // the two bars left in the tray find room there.
    ASSERT_TRUE(g.place(0, 7, 7));
    EXPECT_FALSE(g.over) << "the full row and column were cleared";
    // Two neighbouring holes in every row and column: no single cell completes a line, and no
    // 2x2 square or three-bar fits anywhere.
    EndlessGame stuck = fixture::game(EMPTY, trayOf(piece("#"), piece("##/##"), piece("###")));
    stuck.grid.fill(1);
    for (int i = 0; i < 8; ++i) {
        stuck.grid[static_cast<std::size_t>(cellIndex(i, i))] = EMPTY_CELL;
        // The modulo wraps the second hole round: row 0 is open at x 0 and 1, row 7 at x 7 and 0.
        // Each column also gets two holes. Filling (0,0) therefore leaves row 0 open at x 1 and
        // column 0 open at y 7, and no line clears.
        stuck.grid[static_cast<std::size_t>(cellIndex((i + 1) % 8, i))] = EMPTY_CELL;
    }
    ASSERT_TRUE(stuck.place(0, 0, 0));
    EXPECT_TRUE(stuck.lines == 0);
    EXPECT_TRUE(stuck.over);
    EXPECT_FALSE(stuck.place(1, 0, 0));
}

// A smash is not a move: the move count, the tray and the random state stay as they were while a
// piece still fits. Empty cells, cells off the board and finished games are refused without a
// change.
TEST(Smash, EmptiesOneFilledCellAndKeepsAFittingTray)
{
    EndlessGame g = fixture::game(
        {"3.......", "........", "........", "........", "........", "........", "........", "........"},
        spareTray());
    const EndlessGame before = g;
    EXPECT_FALSE(g.smash(1, 0)) << "empty cell";
    EXPECT_FALSE(g.smash(8, 0)) << "off the board";
    EXPECT_FALSE(g.smash(0, -1)) << "off the board";
    EXPECT_EQ(g, before);

    EXPECT_TRUE(g.smash(0, 0));
    EXPECT_EQ(g.grid, emptyGrid());
    EXPECT_EQ(g.tray, before.tray);
    EXPECT_EQ(g.rng, before.rng);
    EXPECT_EQ(g.moves, 0);

    g.over = true;
    g.grid[5] = 1;
    EXPECT_FALSE(g.smash(5, 0));
}

// One hole in a full board has no room for a two-cell bar, lying or standing. All three slots are
// then dealt anew from the current state, the empty one included, and over is decided against the
// new pieces.
TEST(Smash, ReplacesTheWholeTrayWhenNothingFits)
{
    const std::array<const char*, 8> dense{"12121212", "21212121", "12121212", "21212121",
                                           "12121212", "21212121", "12121212", "21212121"};
    EndlessGame g = fixture::game(dense, trayOf(piece("##"), std::nullopt, piece("#/#")), 9);
    ASSERT_TRUE(g.smash(0, 0));
    std::uint64_t state = 9;
    const auto dealt = refillTray(state, g.grid);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(g.tray[i], dealt[i]);
    EXPECT_EQ(g.over, !anyTrayPieceFits(g.tray, g.grid));
}

TEST(ClearColor, EmptiesEveryCellOfTheTappedColourAndCollectsItsGems)
{
    EndlessGame g = fixture::game(
        {"3.3.....", "..4.....", "......3.", "........", "........", "........", "........", "3......."},
        spareTray());
    // The gems lie at cells 2 and 10, which hold colours 3 and 4. Tapping (2,0) removes the four
    // cells of colour 3, so gem 2 is collected and gem 10 stays. That is one of the two needed,
    // and the game goes on.
    g.adv = AdventureState{1, AdventureGoal::gems, 2, 10, {2, 10}, 2, false};
    const EndlessGame before = g;
    EXPECT_EQ(g.clearColor(1, 0), 0);
    EXPECT_EQ(g.clearColor(-1, 0), 0);
    EXPECT_EQ(g, before);

    EXPECT_EQ(g.clearColor(2, 0), 4);
    EXPECT_EQ(g.grid[10], 4);
    EXPECT_EQ(g.adv->gems, std::vector<int>{10});
    EXPECT_FALSE(g.over);
}

TEST(Revive, EmptiesTheThreeFullestRowsAndLeavesTheirGems)
{
    // Rows 1 and 3 hold seven cells, rows 5 and 6 six each: the tie goes to the upper row, 5.
    EndlessGame g = fixture::game(
        {"1.......", "1111111.", "11......", "1111111.", "........", "111111..", "111111..", "1......."},
        trayOf(piece("##/##"), std::nullopt, std::nullopt));
    g.over = true;
    // Gems 8 and 40 sit at the left end of rows 1 and 5, which the revive empties. They must
    // remain listed, because a revive does not count towards the goal. No moves have been used, so
    // the limit of 10 does not block the revive.
    g.adv = AdventureState{1, AdventureGoal::gems, 2, 10, {8, 40}, 2, false};
    g.revive();
    EXPECT_FALSE(g.over);
    EXPECT_TRUE(g.revived);
    const EndlessGrid expected = fixture::board(
        {"1.......", "........", "11......", "........", "........", "........", "111111..", "1......."});
    EXPECT_EQ(g.grid, expected);
    EXPECT_EQ(g.adv->gems, (std::vector<int>{8, 40}));
    EXPECT_EQ(g.tray[0], piece("##/##")) << "the tray fits, so it stays";

    // The game is ended again so that only the revived flag can stop the second call.
    g.over = true;
    const EndlessGame again = g;
    g.revive();
    EXPECT_EQ(g, again) << "one revive per game";
}

// Each game fails one condition: the first is not over, the second is already won, and the third
// has used all 9 of its moves. A revive needs a lost game with moves left.
TEST(Revive, ChangesNothingWhenNotAllowed)
{
    EndlessGame playing = fixture::game(EMPTY, spareTray());
    EndlessGame won = playing;
    won.over = true;
    won.adv = AdventureState{2, AdventureGoal::lines, 1, 9, {}, 0, true};
    EndlessGame outOfMoves = playing;
    outOfMoves.over = true;
    outOfMoves.moves = 9;
    outOfMoves.adv = AdventureState{2, AdventureGoal::lines, 4, 9, {}, 0, false};
    for (EndlessGame g : {playing, won, outOfMoves}) {
        const EndlessGame before = g;
        g.revive();
        EXPECT_EQ(g, before);
    }
}

TEST(AdventureGoal, ClearingTheLastGemWinsEvenWithPiecesLeft)
{
    EndlessGame g = fixture::game(
        {"1111111.", "........", "........", "........", "........", "........", "........", "3......."},
        spareTray());
    // One of two gems is left, at cell 3 in row 0, which the placement completes. Winning ends the
    // game at once, although two pieces still fit and only one of ten moves is used, and
    // hasMovesLeft turns false with it.
    g.adv = AdventureState{1, AdventureGoal::gems, 2, 10, {3}, 2, false};
    ASSERT_TRUE(g.place(0, 7, 0));
    EXPECT_TRUE(g.adv->won);
    EXPECT_TRUE(g.over);
    EXPECT_FALSE(g.hasMovesLeft());
}

// In the first game one placement brings the lines from 3 to the target of 4 and the moves from 4
// to the limit of 5. The goal must be checked first, or this win would count as a loss. In the
// second, one point falls short of 12 and the limit ends the game.
TEST(AdventureGoal, TheGoalCountsBeforeTheMoveLimit)
{
    const std::array<const char*, 8> rows{"1111111.", "........", "........", "........",
                                          "........", "........", "........", "3......."};
    EndlessGame lines = fixture::game(rows, spareTray());
    lines.moves = 4;
    lines.lines = 3;
    lines.adv = AdventureState{2, AdventureGoal::lines, 4, 5, {}, 0, false};
    ASSERT_TRUE(lines.place(0, 7, 0));
    EXPECT_TRUE(lines.adv->won);

    EndlessGame score = fixture::game(rows, spareTray());
    score.moves = 4;
    score.adv = AdventureState{3, AdventureGoal::score, 12, 5, {}, 0, false};
    ASSERT_TRUE(score.place(1, 3, 3));
    EXPECT_FALSE(score.adv->won) << "one point is not enough";
    EXPECT_TRUE(score.over) << "out of moves";
    EXPECT_FALSE(score.hasMovesLeft());
}

// Without an adventure there is no limit. With a limit of 16, the sixteenth move may still be made
// at 15 and none is left at 16.
TEST(AdventureGoal, MovesLeftWhilePlayingAndAlwaysForEndlessRuns)
{
    EndlessGame g = fixture::game(EMPTY, spareTray());
    EXPECT_TRUE(g.hasMovesLeft());
    g.adv = AdventureState{3, AdventureGoal::score, 120, 16, {}, 0, false};
    g.moves = 15;
    EXPECT_TRUE(g.hasMovesLeft());
    g.moves = 16;
    EXPECT_FALSE(g.hasMovesLeft());
}

// The preview gives an empty result both for a drop that does not fit and for one that fits but
// completes nothing, so a caller cannot tell the two apart from it. fullLines takes any board and
// counts lines, not cells: a row and a column that cross are two.
TEST(FullLines, AfterPlacingPreviewsOnlyFittingDrops)
{
    const EndlessGame g = fixture::game(CORNER_OPEN, spareTray());
    const FullLines both = g.fullLinesAfterPlacing(piece("#"), 0, 0);
    EXPECT_EQ(both.rows(), std::vector<int>{0});
    EXPECT_EQ(both.cols(), std::vector<int>{0});
    EXPECT_TRUE(g.fullLinesAfterPlacing(piece("#"), 1, 0).empty()) << "onto a filled cell";
    EXPECT_TRUE(g.fullLinesAfterPlacing(piece("##"), 7, 3).empty()) << "off the board";
    EXPECT_TRUE(g.fullLinesAfterPlacing(piece("#"), 3, 3).empty());
    EXPECT_EQ(EndlessGame::fullLines(fixture::board({"11111111", "1.......", "1.......", "1.......",
                                                     "1.......", "1.......", "1.......", "1......."}))
                  .count(),
              2);
}

// Numbers outside 1 to 5 give no key at all, so a caller must check the result before using it.
TEST(PraiseKey, NamesOneToFiveOnly)
{
    EXPECT_EQ(EndlessGame::praiseKey(1), "praise1");
    EXPECT_EQ(EndlessGame::praiseKey(5), "praise5");
    EXPECT_FALSE(EndlessGame::praiseKey(0));
    EXPECT_FALSE(EndlessGame::praiseKey(6));
}
