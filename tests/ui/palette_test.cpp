// Palettes, blending and contrast darkening.
#include "support.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace theme;
using uitest::LookScope;

namespace {

// The default tolerance of one step allows for rounding to 8 bits. Alpha is not compared, so
// callers that care about it check it themselves.
void expectRgb(const QColor& c, int r, int g, int b, int tolerance = 1)
{
    EXPECT_NEAR(c.red(), r, tolerance);
    EXPECT_NEAR(c.green(), g, tolerance);
    EXPECT_NEAR(c.blue(), b, tolerance);
}

// Against black the contrast ratio grows with relative luminance, so it orders colours by lightness.
double lightness(const QColor& c)
{
    return contrastRatio(c, Qt::black);
}

TEST(Palette, BlockColoursWrapAndFollowTheLookInForce)
{
    // Indexed by the look's own number, so the looks must number 0 to 2; a further look needs a
    // larger array.
    QColor seven[3];
    for (Look look : looks::ALL) {
        LookScope scope(look);
        // The palette repeats after eight colours, so index 8 gives the colour of index 0.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(blockColor(i + 8), blockColor(i)) << looks::rawValue(look) << " " << i;
        seven[int(look)] = blockColor(7);
    }
    // Each look has its own orange.
    EXPECT_NE(seven[int(Look::young)], seven[int(Look::children)]);
    EXPECT_NE(seven[int(Look::young)], seven[int(Look::seniors)]);
}

TEST(Palette, LightAndDarkCompanionsMoveTowardWhiteAndBlack)
{
    // The comparisons are strict: a block colour of pure white or black would fail, as it leaves
    // no room for a lighter or darker companion.
    for (Look look : looks::ALL) {
        LookScope scope(look);
        for (int i = 0; i < 8; ++i) {
            const double base = lightness(blockColor(i));
            EXPECT_GT(lightness(lightBlockColor(i)), base) << looks::rawValue(look) << " " << i;
            EXPECT_LT(lightness(darkBlockColor(i)), base) << looks::rawValue(look) << " " << i;
        }
    }
}

TEST(Palette, MixWeighsTheFirstColourAndIsAlwaysOpaque)
{
    const QColor c = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    // The last argument is the share of the first colour: 0 gives the second colour and 1 the
    // first. The half-transparent input comes out with its red, green and blue unchanged but with
    // full alpha.
    const QColor same = color::mix(Qt::white, c, 0);
    expectRgb(same, c.red(), c.green(), c.blue(), 0);
    EXPECT_EQ(same.alpha(), 255);
    expectRgb(color::mix(Qt::white, c, 1), 255, 255, 255, 0);
    EXPECT_EQ(color::mix(QColor(255, 0, 0, 10), QColor(0, 0, 255, 10), 0.5).alpha(), 255);
}

struct ContrastCase {
    QColor input;
    double ratio;
    QColor expected;
};

TEST(Palette, DarkeningStopsAtTheFirstFactorThatReachesTheRatio)
{
    // White at factor 0.58 has a contrast of about 3.04 with white and at 0.46 about 4.59, just
    // past the ratios asked for. The red already passes 3 and comes back unchanged, as does any
    // colour for a ratio of 0. Black meets 21 exactly, so reaching the ratio is enough.
    const ContrastCase cases[] = {
        {Qt::white, 3.0, QColor::fromRgbF(0.58f, 0.58f, 0.58f)},
        {Qt::white, 4.5, QColor::fromRgbF(0.46f, 0.46f, 0.46f)},
        {fromRgb(0xF2A900), 3.0, QColor::fromRgbF(0xF2 / 255.f * 0.8f, 0xA9 / 255.f * 0.8f, 0)},
        {fromRgb(0xE5483F), 3.0, fromRgb(0xE5483F)},
        {QColor(10, 200, 30), 0.0, QColor(10, 200, 30)},
        {Qt::black, 21.0, Qt::black},
    };
    for (const ContrastCase& c : cases) {
        const QColor out = darkenedForContrast(c.input, c.ratio);
        expectRgb(out, c.expected.red(), c.expected.green(), c.expected.blue());
        // Tested on the returned colour itself, since the tolerance above would let a slightly too
        // light one through.
        EXPECT_GE(contrastWithWhite(out), c.ratio);
    }
}

TEST(Palette, DarkenedColourIsOpaqueAndEveryBlockColourReachesTheLooksRatio)
{
    EXPECT_EQ(darkenedForContrast(QColor(200, 100, 50, 128), 3.0).alpha(), 255);
    for (Look look : looks::ALL) {
        LookScope scope(look);
        for (int i = 0; i < 8; ++i)
            EXPECT_GE(contrastWithWhite(darkenedForContrast(blockColor(i), 4.5)), 4.5);
    }
}

TEST(Palette, AnUnreachableRatioEndsAtTheLastResortFactor)
{
    // Even black reaches only 21 against white, so 30 cannot be met by any factor. The last factor
    // gives 255 x 0.04 = 10.2, stored as 10.
    const QColor out = darkenedForContrast(Qt::white, 30);
    expectRgb(out, 10, 10, 10); // 0.04 of white, not tested again
}

TEST(Palette, HintCuesStandOutOnEveryFloorTile)
{
    for (Look look : looks::ALL) {
        LookScope scope(look);
        const QColor edge = cueEdgeColor();
        for (unsigned tile : {looks::boardTile(look), looks::boardTileAlt(look)}) {
            const QColor floor = fromRgb(tile);
            // The contrast formula knows no transparency, so the edge is first laid over the
            // floor, weighted by its own alpha, to get the colour that is seen.
            const QColor edgeOnFloor = color::mix(edge, floor, edge.alphaF());
            // White strokes on a dark line: one of the two must reach 3 : 1 against the floor.
            EXPECT_GE(std::max(contrastRatio(Qt::white, floor), contrastRatio(edgeOnFloor, floor)), 3.0)
                << looks::rawValue(look) << " " << std::hex << tile;
        }
    }
}

TEST(Palette, PerLookColoursFollowTheTable)
{
    {
        // The palette functions take no look but answer for the one in force, so each block here
        // sets its look and reads the colours before it ends.
        LookScope scope(Look::young);
        // An alpha of 51 is 0.2 of 255.
        EXPECT_EQ(highlightColor(), QColor(255, 255, 255, 51));
        EXPECT_NEAR(boardBaseColor().alphaF(), 0.6, 0.01);
    }
    QColor children, young;
    {
        LookScope scope(Look::children);
        children = secondaryTextColor();
    }
    {
        LookScope scope(Look::young);
        young = secondaryTextColor();
    }
    // The light look has its own: the dark look's grey-beige fades into the sky.
    EXPECT_NE(children, young);
    LookScope scope(Look::seniors);
    EXPECT_EQ(boardGradientColors()[0], color::woodLight());
    EXPECT_EQ(boardBaseColor(), color::woodDeep());
    // Alpha is stored in whole steps, so a fraction such as 0.7 comes back only nearly equal.
    EXPECT_NEAR(highlightColor().alphaF(), 0.7, 0.01);
}

} // namespace
