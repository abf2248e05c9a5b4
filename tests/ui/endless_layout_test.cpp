// The block-placing screen's cell size, arrangement choice, bar and overlay scales, backdrop names and
// the rectangles of the play area.
#include "session/look.h"
#include "support.h"
#include "ui/blocks/endless_layout.h"

#include <gtest/gtest.h>

namespace {

// Pins the geometry of the play area as plain numbers, without building a widget. A content size
// and a look's scale go through metricsFor, which gives the cell size, the one-column or wide
// choice and the two scales. The arrangement tests pass those metrics on to arrange, together with
// sizes for the parts outside the board, and check the rectangles that come back. The rules shared
// by both arrangements sit in expectSound, so each test adds only what is particular to its own.
struct CellCase {
    QSizeF content;
    Look look;
    bool wide;
    double cell;
};

class EndlessCellSize : public ::testing::TestWithParam<CellCase> {};

TEST_P(EndlessCellSize, FollowsTheWindowAndTheLook)
{
    const CellCase& c = GetParam();
    // The room a narrow column keeps for a booster's hint follows the look's and the language's text.
    uitest::LookScope look(c.look);
    uitest::LanguageScope english("en");
    const blocks::Metrics m = blocks::metricsFor(c.content, looks::scale(c.look));
    EXPECT_EQ(m.wide, c.wide);
    EXPECT_DOUBLE_EQ(m.cell, c.cell);
}

// The ratio of the sides does not settle the arrangement alone: 876 > 1.25 × 700 = 875 turns wide,
// yet 200 × 150 is expected in one column although 200 > 1.25 × 150 = 187.5. Cases are numbered by
// position in the test names, so one inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Windows, EndlessCellSize,
    ::testing::Values(
        CellCase{{760, 900}, Look::young, false, 61}, CellCase{{760, 900}, Look::children, false, 59},
        CellCase{{760, 900}, Look::seniors, false, 57},
        // too narrow for the hint beside the buttons: a line of it is kept above them
        CellCase{{520, 700}, Look::young, false, 40}, CellCase{{520, 700}, Look::children, false, 38},
        CellCase{{520, 700}, Look::seniors, false, 36},
        // exactly 1.25 × the height stays one column
        CellCase{{875, 700}, Look::young, false, 43}, CellCase{{876, 700}, Look::young, true, 58},
        CellCase{{876, 700}, Look::children, true, 55}, CellCase{{876, 700}, Look::seniors, true, 52},
        CellCase{{1400, 800}, Look::young, true, 69}, CellCase{{1400, 800}, Look::children, true, 66},
        CellCase{{1400, 800}, Look::seniors, true, 64}, CellCase{{2560, 1400}, Look::young, true, 138},
        // far too small for the board: the cell still stays at its floor
        CellCase{{200, 150}, Look::seniors, false, 24}));

TEST(EndlessScales, BarAndOverlayScalesAreClamped)
{
    // The bar expectations fit cell / 55 held to 1–1.7 when wide: 69 / 55 passes through, while
    // 138 / 55 ≈ 2.5 stops at 1.7. The one-column cases expect 1. The overlay fits the smaller of
    // width / 600 and height / 680, held to 1–2.5: 520 / 600 is raised to 1, and 1800 / 680 ≈ 2.65
    // is cut to 2.5.
    const struct {
        QSizeF content;
        double bar;
        double overlay;
    } cases[] = {
        {{760, 900}, 1, 760.0 / 600},      {{520, 700}, 1, 1},     {{1400, 800}, 69.0 / 55, 800.0 / 680},
        {{2560, 1400}, 1.7, 1400.0 / 680}, {{1600, 1800}, 1, 2.5},
    };
    for (const auto& c : cases) {
        const blocks::Metrics m = blocks::metricsFor(c.content, 1.0);
        EXPECT_NEAR(m.barScale, c.bar, 1e-9) << c.content.width() << "x" << c.content.height();
        EXPECT_NEAR(m.overlayScale, c.overlay, 1e-9) << c.content.width() << "x" << c.content.height();
    }
}

TEST(EndlessBackdrop, PictureFollowsFlavourAndChapter)
{
    // Both ends of each ten-chapter span are checked, so a boundary that slips by one chapter
    // fails here.
    EXPECT_EQ(blocks::backdropName(false, 1), QStringLiteral("ch2"));
    EXPECT_EQ(blocks::backdropName(false, 10), QStringLiteral("ch2"));
    EXPECT_EQ(blocks::backdropName(false, 11), QStringLiteral("ch5"));
    EXPECT_EQ(blocks::backdropName(false, 20), QStringLiteral("ch5"));
    EXPECT_EQ(blocks::backdropName(false, 21), QStringLiteral("ch8"));
    EXPECT_EQ(blocks::backdropName(false, 30), QStringLiteral("ch8"));
    EXPECT_EQ(blocks::backdropName(true, std::nullopt), QStringLiteral("ch7"));
    EXPECT_EQ(blocks::backdropName(false, std::nullopt), QStringLiteral("home"));
}

// Parts may not overlap or leave the window, and the grid sits inside its frame.
void expectSound(const blocks::Arrangement& a, QSizeF content, double cell)
{
    const QRectF window(QPointF(0, 0), content);
    // QRectF::contains accepts a part that touches the window's edge but refuses one without width
    // or height, so a part left empty fails too.
    for (const QRectF& r : {a.header, a.strip, a.boardBox, a.slots[0], a.slots[2], a.bottomBar})
        EXPECT_TRUE(window.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    // QRectF::intersects is false for rectangles that merely share an edge, so neighbours may
    // touch.
    EXPECT_FALSE(a.header.intersects(a.strip));
    EXPECT_FALSE(a.strip.intersects(a.boardBox));
    for (const QRectF& slot : a.slots) {
        EXPECT_FALSE(slot.intersects(a.boardBox));
        EXPECT_FALSE(slot.intersects(a.bottomBar));
    }
    EXPECT_FALSE(a.slots[0].intersects(a.slots[1]));
    EXPECT_DOUBLE_EQ(a.grid.width(), 8 * cell);
    // The frame takes 0.35 of a cell on each side, which makes the box 8 + 2 × 0.35 = 8.7 cells
    // wide.
    EXPECT_NEAR(a.grid.left() - a.boardBox.left(), 0.35 * cell, 1e-9);
    EXPECT_NEAR(a.grid.top() - a.boardBox.top(), 0.35 * cell, 1e-9);
}

TEST(EndlessArrangement, OneColumnStacksTheTrayUnderTheBoard)
{
    const blocks::Metrics m = blocks::metricsFor({760, 900}, 1.0);
    const blocks::Arrangement a = blocks::arrange(m, {56, 52, {260, 48}});
    expectSound(a, m.content, m.cell);
    EXPECT_NEAR(a.boardBox.width(), 8.7 * 61, 1e-9);
    // Half a pixel of slack around the middle of the 760 wide window leaves room for a box placed
    // on whole pixels.
    EXPECT_NEAR(a.boardBox.center().x(), 380, 0.5);
    EXPECT_DOUBLE_EQ(a.slots[0].width(), 2.7 * 61);
    EXPECT_DOUBLE_EQ(a.slots[0].top(), a.slots[2].top());
    EXPECT_GT(a.slots[0].top(), a.boardBox.bottom());
    EXPECT_GT(a.bottomBar.top(), a.slots[0].bottom());
}

TEST(EndlessArrangement, WideStandsTheTrayBesideTheBoard)
{
    const blocks::Metrics m = blocks::metricsFor({1400, 800}, 1.0);
    const blocks::Arrangement a = blocks::arrange(m, {56, 52, {160, 120}});
    expectSound(a, m.content, m.cell);
    EXPECT_DOUBLE_EQ(a.slots[0].width(), 2.9 * 69);
    EXPECT_DOUBLE_EQ(a.slots[0].height(), 2.2 * 69);
    // Equal left edges put the slots in a column here, where one column of parts gives them equal
    // tops instead.
    EXPECT_DOUBLE_EQ(a.slots[0].left(), a.slots[2].left());
    EXPECT_GT(a.slots[0].left(), a.boardBox.right());
    EXPECT_GT(a.bottomBar.top(), a.slots[2].bottom());
}

TEST(EndlessArrangement, SmallestWindowFitsInEveryLook)
{
    for (Look look : looks::ALL) {
        const double s = looks::scale(look);
        const blocks::Metrics m = blocks::metricsFor({520, 700}, s);
        // The sizes handed to arrange grow with the look's scale, as the metrics do, so larger
        // looks must fit bigger parts into the same 520 × 700.
        expectSound(blocks::arrange(m, {56 * s, 52 * s, {260 * s, 48 * s}}), m.content, m.cell);
    }
}

} // namespace
