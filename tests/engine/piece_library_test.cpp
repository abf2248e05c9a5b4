// The generator, the piece library, dealing trays and the placement tests.
#include "engine/piece_library.h"
#include "tests/engine/endless_reference.h"
#include "tests/engine/endless_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes cells in the notation that the expected tables use: (0, 0), (0, 1) and (1, 1) become
// "#./##". Offsets are taken to start at 0, and no cells give an empty string.
std::string shapeText(std::span<const Cell> cells)
{
    std::int64_t w = 0, h = 0;
    for (const Cell& c : cells) {
        w = std::max(w, c.x + 1);
        h = std::max(h, c.y + 1);
    }
    std::string rows;
    for (std::int64_t y = 0; y < h; ++y) {
        // The slash goes before each row but the first, so none trails at the end.
        if (y > 0)
            rows += '/';
        for (std::int64_t x = 0; x < w; ++x)
            rows += std::find(cells.begin(), cells.end(), Cell{x, y}) != cells.end() ? '#' : '.';
    }
    return rows;
}

// Any character but a dot becomes colour 0. Zero therefore means an occupied cell, and free cells
// keep the value that emptyGrid gives them.
EndlessGrid boardFromRows(const std::array<const char*, 8>& rows)
{
    EndlessGrid g = emptyGrid();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[static_cast<std::size_t>(y)][x] != '.')
                g[static_cast<std::size_t>(cellIndex(x, y))] = 0;
    return g;
}

} // namespace

TEST(SplitMix64, GivesThePublishedOutputs)
{
    // Five outputs in a row from one state pin both the mixing and the step between calls; a
    // change to either would alter what existing seeds deal.
    SplitMix64 rng{1234567};
    for (std::uint64_t expected : {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                                   4593380528125082431ull, 16408922859458223821ull})
        EXPECT_EQ(rng.next(), expected);
}

TEST(SplitMix64, WrapsAroundAtTheTopOfTheRange)
{
    // Starting from 2^64 - 1, adding GAMMA wraps modulo 2^64 and leaves GAMMA - 1.
    SplitMix64 rng{~std::uint64_t{0}};
    rng.next();
    EXPECT_EQ(rng.state, SplitMix64::GAMMA - 1);
}

TEST(PieceLibrary, HoldsEveryVariantWithItsWeightInDealingOrder)
{
    // Entries are compared by position, so reordering them fails even when the shapes and weights
    // stay the same.
    const std::vector<std::pair<std::string, int>> expected{
        {"#", 3},           {"##", 3},       {"#/#", 3},         {"###", 3},         {"#/#/#", 3},
        {"####", 2},        {"#/#/#/#", 2},  {"#####", 1},       {"#/#/#/#/#", 1},   {"##/##", 5},
        {"###/###", 2},     {"##/##/##", 2}, {"###/###/###", 2}, {"#./##", 1},       {".#/##", 1},
        {"##/#.", 1},       {"##/.#", 1},    {"#../#../###", 1}, {"..#/..#/###", 1}, {"###/#../#..", 1},
        {"###/..#/..#", 1}, {"#./#./##", 1}, {".#/.#/##", 1},    {"###/#..", 1},     {"###/..#", 1},
        {"##/.#/.#", 1},    {"##/#./#.", 1}, {"..#/###", 1},     {"#../###", 1},     {"###/.#.", 1},
        {".#/##/.#", 1},    {"#./##/#.", 1}, {".#./###", 1},     {"##./.##", 1},     {".##/##.", 1},
        {".#/##/#.", 1},    {"#./##/.#", 1},
    };
    const auto& library = pieceLibrary();
    // The sizes must agree first, because the loop indexes the expected list by library position.
    ASSERT_EQ(library.size(), expected.size());
    int total = 0;
    for (std::size_t i = 0; i < library.size(); ++i) {
        EXPECT_EQ(shapeText(library[i].cellList()), expected[i].first) << "entry " << i + 1;
        EXPECT_EQ(library[i].weight, expected[i].second) << "entry " << i + 1;
        total += library[i].weight;
    }
    // The first thirteen entries weigh 32 together and the other 24 weigh 1 each, which makes 56.
    EXPECT_EQ(total, 56);
}

TEST(PieceLibrary, KeepsCellsOrderedByRowThenColumn)
{
    for (const PieceShape& s : pieceLibrary()) {
        const auto cells = s.cellList();
        // Rows decide first, and columns only within the same row.
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }));
    }
}

TEST(EndlessPiece, SizeFollowsLargestCellAndEmptyPieceIsOneByOne)
{
    const EndlessPiece ell = fixture::piece("#../#../###");
    EXPECT_EQ(ell.width(), 3);
    EXPECT_EQ(ell.height(), 3);
    EXPECT_EQ(EndlessPiece{}.width(), 1);
    EXPECT_EQ(EndlessPiece{}.height(), 1);
    // Colour is part of equality, so the same shape in two colours is two different pieces.
    EXPECT_NE(fixture::piece("##", 1), fixture::piece("##", 2));
    EXPECT_EQ(fixture::piece("##", 1), fixture::piece("##", 1));
}

TEST(DrawPiece, TakesTwoStepsAShapeThenAColour)
{
    // The last seed is the largest 64-bit value, so its state wraps during the draw.
    for (std::uint64_t seed : {0ull, 1ull, 99ull, 0xFFFFFFFFFFFFFFFFull}) {
        SplitMix64 rng{seed};
        SplitMix64 model{seed};
        const EndlessPiece p = drawPiece(rng);
        EXPECT_EQ(p, reference::draw(model));
        // Each step adds GAMMA once, so the difference shows that exactly two steps were taken,
        // whatever piece came out.
        EXPECT_EQ(rng.state, seed + 2 * SplitMix64::GAMMA);
    }
}

TEST(RefillTray, OnAnEmptyBoardTakesTheFirstTrayAndEightSteps)
{
    const std::uint64_t seed = BLOCKS_BASE_SEED;
    std::uint64_t state = seed;
    const auto tray = refillTray(state, emptyGrid());

    // One step is spent before the first piece, so drawing starts at seed + GAMMA.
    SplitMix64 local{seed + SplitMix64::GAMMA};
    for (const EndlessPiece& p : tray)
        EXPECT_EQ(p, drawPiece(local));
    // That first step and two for each of three pieces make seven. The eighth step's output, not
    // its raw counter, becomes the new state.
    SplitMix64 last{seed + 7 * SplitMix64::GAMMA};
    EXPECT_EQ(state, last.next());
}

TEST(RefillTray, DealsUntestedPiecesWhenNothingFits)
{
    EndlessGrid full{};
    full.fill(3);
    std::uint64_t state = 5;
    const auto tray = refillTray(state, full);

    SplitMix64 local{5 + SplitMix64::GAMMA};
    // 120 draws are 40 trays of three, all tried and given up because the board is full. Three
    // more pieces are then dealt without a test, and one last step gives the new state.
    for (int i = 0; i < 120; ++i)
        drawPiece(local);
    for (const EndlessPiece& p : tray)
        EXPECT_EQ(p, drawPiece(local));
    EXPECT_EQ(state, local.next());
}

TEST(RefillTray, FallsBackToTheFirstTrayWithAPieceThatFits)
{
    // One free cell: no tray of three fits, so the first tray holding a single cell comes back.
    const EndlessGrid oneHole = boardFromRows(
        {"########", "########", "########", "###.####", "########", "########", "########", "########"});
    std::uint64_t state = 77;
    const auto tray = refillTray(state, oneHole);

    SplitMix64 local{77 + SplitMix64::GAMMA};
    std::array<EndlessPiece, 3> first{};
    // Draws the same trays again, up to the limit of 40, and stops at the first with a one-cell
    // piece, since nothing larger fits the single hole.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // A braced list is evaluated from left to right, so the draws land in slot order.
        std::array<EndlessPiece, 3> t{drawPiece(local), drawPiece(local), drawPiece(local)};
        if (std::any_of(t.begin(), t.end(), [](const EndlessPiece& p) { return p.cellCount == 1; })) {
            first = t;
            break;
        }
    }
    // A cell count of 0 means that the loop found no such tray, and the comparison below would
    // then prove nothing.
    ASSERT_NE(first[0].cellCount, 0) << "the seed should draw a single cell within 40 trays";
    EXPECT_EQ(tray, first);
}

TEST(RefillTray, DealsAsTheCellByCellModelOnManyBoards)
{
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const EndlessGrid board = reference::randomBoard(seed * 7919, static_cast<int>(20 + seed % 70));
        std::uint64_t fast = seed * 0x1234567ull;
        // Both start from the same state, and each call advances its own copy.
        std::uint64_t model = fast;
        const auto tray = refillTray(fast, board);
        const auto expected = reference::refill(model, board);
        ASSERT_EQ(std::vector<EndlessPiece>(tray.begin(), tray.end()), expected) << "seed " << seed;
        // Equal trays are not enough: a different state would make every later refill diverge.
        ASSERT_EQ(fast, model) << "seed " << seed;
    }
}

TEST(TrayPlaceable, ClearsNoLinesWhileTesting)
{
    // The bar fills row 0 but the square needs room that only clearing that row would make.
    const EndlessGrid board = boardFromRows(
        {"....####", "########", "########", "########", "########", "########", "##.#####", "########"});
    // The bar fits only at the left of row 0, and the single cell then takes the hole at (2, 6).
    const std::array<EndlessPiece, 2> pieces{fixture::piece("####"), fixture::piece("#")};
    int budget = 6000;
    EXPECT_TRUE(trayPlaceable(pieces, board, budget));
    // Only row 0 has two free cells side by side, so the pair and the bar compete for the same
    // place.
    const std::array<EndlessPiece, 2> tooMany{fixture::piece("####"), fixture::piece("##")};
    // The call spends the budget through a reference, so it is filled up again before the next
    // one.
    budget = 6000;
    EXPECT_FALSE(trayPlaceable(tooMany, board, budget));
}

TEST(TrayPlaceable, AnswersTrueForNoPiecesAndFalseOnceTheBudgetRunsOut)
{
    int budget = 0;
    // With no pieces the answer comes before anything is spent, even from a budget of 0.
    EXPECT_TRUE(trayPlaceable({}, emptyGrid(), budget));
    EXPECT_EQ(budget, 0);

    const std::array<EndlessPiece, 1> one{fixture::piece("#")};
    // Placing one piece here costs one unit: 0 falls to -1 and fails although the piece would fit,
    // while 1 falls to 0 and succeeds. False can therefore mean that the search gave up.
    EXPECT_FALSE(trayPlaceable(one, emptyGrid(), budget));
    EXPECT_EQ(budget, -1);
    budget = 1;
    EXPECT_TRUE(trayPlaceable(one, emptyGrid(), budget));
    EXPECT_EQ(budget, 0);
}

TEST(TrayPlaceable, SpendsTheBudgetAsTheCellByCellModel)
{
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const EndlessGrid board = reference::randomBoard(seed, static_cast<int>(30 + seed % 50));
        SplitMix64 rng{seed};
        const std::vector<EndlessPiece> pieces{drawPiece(rng), drawPiece(rng), drawPiece(rng)};
        // Small budgets run out part-way, larger ones let the search finish.
        const int start = static_cast<int>(rng.below(seed % 2 == 0 ? 3000 : 150));
        int fast = start;
        int model = start;
        bool aborted = false;
        ASSERT_EQ(trayPlaceable(pieces, board, fast), reference::placeable(pieces, board, model, aborted))
            << "seed " << seed;
        // Equal remainders mean that both searches spent the same amount, so they also give up on
        // the same trays.
        ASSERT_EQ(fast, model) << "seed " << seed;
    }
}

TEST(FitTests, FindAnyFreeAnchorAndIgnoreEmptySlots)
{
    // The free cells are a two by two pocket at (1, 2) and the corner (7, 7). The square fills the
    // pocket, but three in a row fit nowhere.
    const EndlessGrid board = boardFromRows(
        {"########", "########", "#..#####", "#..#####", "########", "########", "########", "#######."});
    EXPECT_TRUE(fitsAnywhere(fixture::piece("##/##"), board));
    EXPECT_FALSE(fitsAnywhere(fixture::piece("###"), board));
    EXPECT_TRUE(fitsAnywhere(fixture::piece("#"), board));

    // A new tray has three empty slots, which count as not fitting.
    EndlessTray tray;
    EXPECT_FALSE(anyTrayPieceFits(tray, board));
    tray[2] = fixture::piece("###");
    EXPECT_FALSE(anyTrayPieceFits(tray, board));
    // One fitting piece is enough, even beside one that does not fit.
    tray[1] = fixture::piece("#/#");
    EXPECT_TRUE(anyTrayPieceFits(tray, board));
}
