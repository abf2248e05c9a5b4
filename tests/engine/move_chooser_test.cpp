// The bot's placement choice: ratings, tie-breaks, and agreement with a cell-by-cell model in real games.
#include "engine/endless_move_chooser.h"
#include "tests/engine/endless_reference.h"
#include "tests/engine/endless_test_support.h"

#include <gtest/gtest.h>

using fixture::piece;

namespace {

constexpr std::array<const char*, 8> EMPTY{"........", "........", "........", "........",
                                           "........", "........", "........", "........"};

} // namespace

TEST(BestMove, GivesNothingWhenNoTrayPieceFits)
{
    // All three slots are empty here; in the next case two pieces are present but every cell is
    // taken.
    EXPECT_FALSE(bestMove(fixture::game(EMPTY, {})));
    EndlessGame full = fixture::game(EMPTY, {piece("#"), std::nullopt, piece("##")});
    full.grid.fill(2);
    EXPECT_FALSE(bestMove(full));
}

TEST(BestMove, PrefersTheSnuggestCornerOnAnEmptyBoard)
{
    const EndlessGame g = fixture::game(EMPTY, {std::nullopt, piece("#"), std::nullopt});
    // Each free neighbour costs one point and the board's edge costs nothing: a corner has two, a
    // side three and the middle four.
    EXPECT_EQ(rateMove(g, piece("#"), 0, 0), -2);
    EXPECT_EQ(rateMove(g, piece("#"), 3, 0), -3);
    EXPECT_EQ(rateMove(g, piece("#"), 3, 3), -4);
    EXPECT_EQ(rateMove(g, piece("#"), 7, 7), -2);
    // An anchor off the board gives no rating, which differs from a low one.
    EXPECT_FALSE(rateMove(g, piece("#"), 8, 0));
    // All four corners tie at -2, and the first of them, (0, 0), wins. The leading 1 is the tray
    // slot.
    EXPECT_EQ(bestMove(g), (EndlessMove{1, 0, 0}));
}

TEST(BestMove, AnyLineOutratesEveryPlacementWithout)
{
    // The bar completes row 7 only at x = 5; elsewhere the square nestles into a snug pocket.
    EndlessGame g = fixture::game(
        {"........", "........", "........", "........", "........", "1111111.", "1.11111.", "11111..."},
        {piece("##/##"), std::nullopt, piece("###")});
    // The bar in slot 2 fills x 5 to 7 of the bottom row.
    EXPECT_EQ(bestMove(g), (EndlessMove{2, 5, 7}));
}

TEST(BestMove, WeighsGemsClearedAndGemsNearTheAnchor)
{
    EndlessGame g = fixture::game(
        {"1111111.", "........", "........", "........", "........", "........", "........", "1111111."},
        {piece("#"), std::nullopt, std::nullopt});
    // Cells are numbered y * 8 + x, so gem 56 lies at (0, 7), in the bottom row.
    g.adv = AdventureState{1, AdventureGoal::gems, 2, 10, {56}, 1, false};
    // The completed row gives 100, the gem cleared with it 60, and the one free neighbour, (7, 6),
    // takes 1 away.
    EXPECT_EQ(rateMove(g, piece("#"), 7, 7), 100 + 60 - 1);
    // This row holds no gem, so only the line and the free neighbour (7, 1) count.
    EXPECT_EQ(rateMove(g, piece("#"), 7, 0), 100 - 1);
    EXPECT_EQ(bestMove(g), (EndlessMove{0, 7, 7}));

    g.grid = emptyGrid();
    g.adv->gems = {18, 27, 63}; // (2, 2), (3, 3), (7, 7)
    // A near gem adds 3. Two cells away on both axes is near, three cells away on both is not.
    EXPECT_EQ(rateMove(g, piece("#"), 0, 0), 3 - 2) << "only (2, 2) is near";
    // From (1, 1) both (2, 2) and (3, 3) are near, while four free neighbours cost 4.
    EXPECT_EQ(rateMove(g, piece("#"), 1, 1), 2 * 3 - 4);
}

TEST(BestMove, CountsANeighbourOnceForEachPieceCellItTouches)
{
    // The L's inner corner (1, 0) touches two of its cells.
    const EndlessGame g = fixture::game(EMPTY, {piece("#./##"), std::nullopt, std::nullopt});
    // The piece's own cells and the places beyond the board's edge add nothing.
    EXPECT_EQ(rateMove(g, piece("#./##"), 0, 0), -(2 + 3)) << "(1, 0) twice, then (0, 2), (2, 1), (1, 2)";
}

TEST(BestMove, AgreesWithTheCellByCellModelThroughWholeGames)
{
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        // Seeds 0, 3, 6 and 9 play Adventure levels 1, 4, 7 and 10; the other eight play classic
        // games.
        EndlessGame g = seed % 3 == 0
                            ? EndlessGame::newAdventure(AdventureLevel::generate(static_cast<int>(seed) + 1))
                            : EndlessGame::newGame(seed * 1000003);
        for (int step = 0; step < 300 && !g.over; ++step) {
            const auto chosen = bestMove(g);
            // Both choosers see the same position, before the placement changes it.
            ASSERT_EQ(chosen, reference::bestMove(g)) << "seed " << seed << " step " << step;
            // A game that is not over must still offer a move.
            ASSERT_TRUE(chosen);
            ASSERT_TRUE(g.place(chosen->slot, chosen->x, chosen->y));
        }
    }
}
