// The shipped level file on the game screen: the largest boards still give cells a player can grab
// in the smaller window, and pictures of levels from every chapter for review.
#include "puzzle_test_fixture.h"
#include "shipped_pack.h"
#include "ui/puzzle/board_view.h"

using namespace puzzle_test;

namespace {

// The shipped pack, or no levels when it cannot be read.
const LevelPack& shippedPack()
{
    static const LevelPack pack = uitest::shippedPack().value_or(LevelPack{});
    return pack;
}

class ShippedLevelsTest : public PuzzleTest {
  protected:
    double cellSize(const Level& level, QSize window)
    {
        GameSession& s = makeSession(level, level.id);
        puzzle::GameView& view = makeView(s, window);
        settle(2);
        const puzzle::BoardView* board = view.board();
        return board->cellCentre(1, 0).x() - board->cellCentre(0, 0).x();
    }
};

TEST_F(ShippedLevelsTest, widestAndTallestBoardsKeepCellsLargeEnoughToGrab)
{
    const LevelPack& pack = shippedPack();
    ASSERT_EQ(pack.levels.size(), 300u);
    std::vector<const Level*> all;
    for (const Level& l : pack.levels)
        all.push_back(&l);
    for (const Level& d : pack.dailies)
        all.push_back(&d);
    const auto widest =
        *std::max_element(all.begin(), all.end(), [](auto a, auto b) { return a->width < b->width; });
    const auto tallest =
        *std::max_element(all.begin(), all.end(), [](auto a, auto b) { return a->height < b->height; });
    for (const Level* level : {widest, tallest}) {
        // Desktop pointers need less than fingers, but a block narrower than this is fiddly to catch.
        EXPECT_GE(cellSize(*level, {520, 700}), 36.0) << level->width << "x" << level->height;
    }
}

// Pictures only, for review.
class ShippedLevelScreens : public ShippedLevelsTest {};

TEST_F(ShippedLevelScreens, EveryChapter)
{
    const LevelPack& pack = shippedPack();
    ASSERT_EQ(pack.levels.size(), 300u);
    for (int chapter = 0; chapter < 10; ++chapter) {
        for (const int position : {14, 29}) {
            const Level& level = pack.levels[static_cast<std::size_t>(chapter * 30 + position)];
            GameSession& s = makeSession(level, level.id);
            puzzle::GameView& view = makeView(s, {760, 900});
            clock.advance(2000);
            settle(2);
            saveWidget(&view, QStringLiteral("shipped_level_%1").arg(level.id));
        }
    }
}

TEST_F(ShippedLevelScreens, CrowdedBoardsWithSymbolsInEveryLook)
{
    const LevelPack& pack = shippedPack();
    ASSERT_EQ(pack.levels.size(), 300u);
    settings.setSymbols(true);
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        for (const std::size_t number : {210u, 300u}) {
            const Level& level = pack.levels[number - 1];
            GameSession& s = makeSession(level, std::int64_t(number));
            puzzle::GameView& view = makeView(s, {760, 900});
            clock.advance(2000);
            settle(2);
            saveWidget(&view,
                       QStringLiteral("shipped_level_%1_symbols_%2").arg(number).arg(uitest::lookName(look)));
            views.clear();
        }
    }
}

} // namespace
