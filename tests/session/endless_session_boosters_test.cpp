// The hammer and the rocket on the Endless board: arming against stock and coins, the board tap, buying
// on use, what each empties, and a booster that collects the last gem of an Adventure level.
#include "endless_session_test_fixture.h"

using namespace es_test;

namespace {

using EndlessBoosters = EndlessTest;

// The centre of cell (x, y) in the tap layer's coordinates.
QPointF tapAt(int x, int y)
{
    // Half a cell is added so the tap falls clear of the cell's edges: cell (3, 2) gives 3.5 and
    // 2.5 cell widths.
    return {(x + 0.5) * CELL, (y + 0.5) * CELL};
}

} // namespace

TEST_F(EndlessBoosters, ArmingNeedsOneInStockOrCoinsForOne)
{
    struct Case {
        Booster booster;
        std::int64_t stock;
        std::int64_t coins;
        bool arms;
    };
    // A hammer costs 120 coins and a rocket 200, and both are tried one coin short and at the
    // exact price. One in stock needs no coins. The ufo cannot be armed on this board, even with
    // two in stock and 500 coins.
    const std::vector<Case> cases = {
        {Booster::hammer, 0, 119, false}, {Booster::hammer, 0, 120, true}, {Booster::hammer, 1, 0, true},
        {Booster::rocket, 0, 199, false}, {Booster::rocket, 0, 200, true}, {Booster::ufo, 2, 500, false},
    };
    for (const Case& c : cases) {
        setStock(c.booster, c.stock);
        setCoins(c.coins);
        auto s = make();
        clearSounds();
        s->toggleBooster(c.booster);
        EXPECT_EQ(s->armed().has_value(), c.arms)
            << boosters::rawValue(c.booster) << " " << c.stock << "/" << c.coins;
        // The tap sound is played whether or not the booster was armed.
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_tap")});
    }
}

TEST_F(EndlessBoosters, TheButtonsToggleAndSwitchBetweenBoosters)
{
    setStock(Booster::rocket, 0);
    setCoins(0);
    auto s = make();
    s->toggleBooster(Booster::hammer);
    s->toggleBooster(Booster::rocket);
    EXPECT_EQ(s->armed(), Booster::hammer) << "an unaffordable rocket leaves the hammer armed";
    // Stock added while the session runs counts at the next press, and the rocket then takes the
    // hammer's place without a separate disarming.
    setStock(Booster::rocket, 1);
    s->toggleBooster(Booster::rocket);
    EXPECT_EQ(s->armed(), Booster::rocket);
    s->toggleBooster(Booster::rocket);
    EXPECT_FALSE(s->armed());
}

TEST_F(EndlessBoosters, AHammerBoughtOnUseSmashesOneCell)
{
    setStock(Booster::hammer, 0);
    setCoins(150);
    auto s = resume(board({"", "", "..14"}, {dot(), dot(), dot()}));
    s->toggleBooster(Booster::hammer);
    clearSounds();
    s->boardTapped(tapAt(3, 2), 8, CELL);
    // The price is taken on use, not on arming: 150 - 120 = 30. The bought hammer is used up at
    // once, so the stock stays at 0.
    EXPECT_EQ(progress.data().coins, 30);
    EXPECT_EQ(progress.count(Booster::hammer), 0);
    EXPECT_LT(s->game().grid[3 + 8 * 2], 0);
    EXPECT_EQ(s->game().grid[2 + 8 * 2], 1);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_booster")});
    ASSERT_TRUE(s->burst());
    EXPECT_FALSE(s->burst()->big);
    // Cells are numbered x + 8 * y, so (3, 2) is 19. The burst keeps the colour 4 the cell had,
    // since the grid no longer holds it.
    EXPECT_EQ(s->burst()->cells, (std::map<int, int>{{19, 4}}));
    EXPECT_FALSE(s->armed());
    EXPECT_EQ(progress.loadEndlessGame(false), s->game());
    EXPECT_EQ(s->game().moves, 0) << "a booster is no move";
}

TEST_F(EndlessBoosters, TheRocketEmptiesEveryCellOfTheTappedColour)
{
    // The colour 3 lies at 0, 2, 9 and 56, in separate corners of the board, so the rocket must go
    // by colour and not by neighbourhood. Cells 8 and 63 hold other colours and must survive.
    auto s = resume(board({"3.3", "13", "", "", "", "", "", "3......2"}, {dot(), dot(), dot()}));
    s->toggleBooster(Booster::rocket);
    clearSounds();
    s->boardTapped(tapAt(1, 1), 8, CELL);
    EXPECT_EQ(s->burst()->cells, (std::map<int, int>{{0, 3}, {2, 3}, {9, 3}, {56, 3}}));
    EXPECT_TRUE(s->burst()->big);
    for (int i : {0, 2, 9, 56})
        EXPECT_LT(s->game().grid[std::size_t(i)], 0) << i;
    EXPECT_EQ(s->game().grid[8], 1);
    EXPECT_EQ(s->game().grid[63], 2);
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("sfx_rocket")});
    EXPECT_EQ(progress.count(Booster::rocket), 1);
}

TEST_F(EndlessBoosters, TapsThatHitNoBlockChangeNothing)
{
    auto s = resume(board({"1"}, {dot(), dot(), dot()}));
    const EndlessGame before = s->game();
    s->toggleBooster(Booster::hammer);
    // The only block sits in cell (0, 0). The two taps at -10 would hit it if the division by the
    // cell size were rounded towards zero. The last tap is one unit right of the eighth column.
    for (const QPointF& tap : {tapAt(4, 4), QPointF(-10, 10), QPointF(10, -10), QPointF(8 * CELL + 1, 10)})
        s->boardTapped(tap, 8, CELL);
    EXPECT_EQ(s->game(), before);
    EXPECT_EQ(s->armed(), Booster::hammer) << "still waiting for a block";
    EXPECT_EQ(progress.count(Booster::hammer), 2);
}

TEST_F(EndlessBoosters, CoinsSpentSinceArmingDisarmWithoutAUse)
{
    setStock(Booster::hammer, 0);
    setCoins(120);
    auto s = resume(board({"1"}, {dot(), dot(), dot()}));
    s->toggleBooster(Booster::hammer);
    // The hammer was armed with exactly its price in hand. With 100 coins left the use has to
    // check again: it disarms, and neither smashes the block nor charges anything.
    setCoins(100);
    s->useBooster(0, 0);
    EXPECT_FALSE(s->armed());
    EXPECT_EQ(s->game().grid[0], 1);
    EXPECT_EQ(progress.data().coins, 100);
}

TEST_F(EndlessBoosters, CollectingTheLastGemWinsTheLevel)
{
    EndlessGame game = board({"", ".5", "", "", "", "", "", "2"}, {dot(), dot(), dot()});
    // The gem list holds cell numbers: 9 is 1 + 8 * 1, the block of colour 5 that the hammer hits
    // below.
    game.adv = AdventureState{4, AdventureGoal::gems, 0, 30, {9}, 3, false};
    game.moves = 10;
    auto s = resume(game, {false, 4});
    s->toggleBooster(Booster::hammer);
    clearSounds();
    s->useBooster(1, 1);
    EXPECT_TRUE(s->game().over);
    EXPECT_EQ(s->burst()->gems, std::set<int>{9});
    EXPECT_EQ(s->won(), (EndlessSession::Won{3, 70}));
    // The win sound follows the booster's own sound, so the level is judged after the cell was
    // emptied, without a move being made.
    EXPECT_EQ(sounds(), (QStringList{QStringLiteral("sfx_booster"), QStringLiteral("sfx_win")}));
    clock.advance(700);
    EXPECT_TRUE(s->overShown());
}
