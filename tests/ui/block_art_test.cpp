// Block outlines, mark placement, symbol shapes and the block swatches.
#include "support.h"
#include "ui/kit/fonts.h"
#include "ui/kit/text.h"
#include "ui/theme/block_art.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_shapes.h"

#include <gtest/gtest.h>

using namespace theme;
using uitest::LookScope;

namespace {

// Counts figures by their move-to elements, since each separate figure in a QPainterPath starts
// with one. The count only works while the outline keeps its parts as separate figures; uniting
// them into one contour would give 1 for any connected block.
int pieces(const QPainterPath& path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).isMoveTo() ? 1 : 0;
    return n;
}

struct OutlineCase {
    const char* name;
    std::vector<Cell> cells;
    int expectedPieces; // rounded squares + bridges + centres
    QSizeF canvas;      // in cells
};

TEST(BlockOutline, AddsOneBridgePerSeamAndOneCentrePerTwoByTwoGroup)
{
    // The totals are squares plus bridges plus centres: the L is 3 + 2 + 0 = 5, while the 2 by 2
    // square has four seams and one centre, 4 + 4 + 1 = 9.
    const OutlineCase cases[] = {
        {"single", {{0, 0}}, 1, {1, 1}},
        {"domino", {{0, 0}, {1, 0}}, 3, {2, 1}},
        {"L", {{0, 0}, {1, 0}, {0, 1}}, 5, {2, 2}},
        {"square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 9, {2, 2}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pieces(blockOutline(c.cells, 40, 10, 1.6)), c.expectedPieces);
        BlockArt art;
        art.cells = c.cells;
        art.cell = 40;
        // The canvas is the bounding box of the cells, so the L measures 80 by 80 although one of
        // its corners is empty.
        EXPECT_EQ(art.canvasSize(), c.canvas * 40);
    }
}

TEST(BlockOutline, FillsTheSeamBetweenNeighboursButNotTheNotchOfAnL)
{
    // With 40-pixel cells, the first two probes are the midpoints of the edges the corner cell
    // shares with its neighbours, and (60, 60) is the middle of the absent cell (1, 1).
    const QPainterPath l = blockOutline({{0, 0}, {1, 0}, {0, 1}}, 40, 12, 1.6);
    EXPECT_TRUE(l.contains(QPointF(40, 20)));  // seam to the right
    EXPECT_TRUE(l.contains(QPointF(20, 40)));  // seam below
    EXPECT_FALSE(l.contains(QPointF(60, 60))); // the missing corner cell
}

TEST(MarkCells, FirstLastAndCentreCells)
{
    const MarkCells bar = markCells({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(bar.centre, (Cell{0, 1}));
    // The cells are listed right to left on purpose for the checks below: first and last go by
    // position, whatever the list order, while a tie for the centre does depend on that order.
    const MarkCells domino = markCells({{1, 0}, {0, 0}});
    EXPECT_EQ(domino.centre, (Cell{1, 0})); // a tie goes to the first in the list
    EXPECT_EQ(domino.first, (Cell{0, 0}));
    EXPECT_EQ(domino.last, (Cell{1, 0}));
    // Rows count before columns: (1, 0) comes ahead of (0, 1) because it lies in the upper row,
    // though its x is larger.
    const MarkCells l = markCells({{1, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(l.first, (Cell{1, 0}));
    EXPECT_EQ(l.last, (Cell{1, 1}));
}

TEST(MarkCells, TheColourSymbolKeepsOffTheCellsOfTheOtherMarks)
{
    const struct {
        std::vector<Cell> cells;
        bool locked, twin, fused;
        Cell symbol;
    } cases[] = {
        {{{0, 0}, {1, 0}}, false, false, false, {0, 0}},        // no other mark: the first cell
        {{{0, 0}, {1, 0}}, true, false, false, {1, 0}},         // domino: the centre is the first cell
        {{{0, 0}, {0, 1}, {0, 2}}, true, false, false, {0, 0}}, // bar: arrows in the middle
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, true, false, false, {1, 0}}, // square: the centre tie goes first
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, true, true, false, {1, 0}},  // and the lantern keeps the last
        {{{0, 0}, {1, 0}}, true, true, false, {1, 0}},                  // no free cell: the lantern's corner
        {{{0, 0}, {1, 0}, {2, 0}}, false, false, true, {1, 0}},         // the fuse badge sits on the first
        {{{0, 0}, {1, 0}, {2, 0}}, true, false, true, {2, 0}},          // badge first, arrows in the middle
    };
    for (const auto& c : cases) {
        const MarkCells m = markCells(c.cells, c.locked, c.twin, c.fused);
        EXPECT_EQ(m.symbol, c.symbol) << c.cells.size() << " cells, locked " << c.locked << ", twin "
                                      << c.twin << ", fused " << c.fused;
        // The arrows take the centre cell, so the symbol must never land there, even when no cell
        // is free and it has to share the lantern's.
        if (c.locked) {
            EXPECT_NE(m.symbol, m.centre);
        }
    }
}

TEST(SymbolPath, IndicesWrapAndTheRingHasAHole)
{
    // Indices repeat every eight shapes, so 10 gives the same path as 2.
    const QRectF r(0, 0, 100, 100);
    EXPECT_EQ(symbolPath(0, r), symbolPath(8, r));
    EXPECT_EQ(symbolPath(10, r), symbolPath(2, r));
    const QPainterPath ring = symbolPath(7, r);
    EXPECT_FALSE(ring.contains(QPointF(50, 50)));
    EXPECT_TRUE(ring.contains(QPointF(50, 15)));
    // Two crossing bars put in one path would cancel out where they overlap under Qt's default
    // odd-even fill, so the centre is the point that would reveal it.
    EXPECT_TRUE(symbolPath(4, r).contains(QPointF(50, 50))); // the plus is one solid cross
    EXPECT_TRUE(symbolPath(6, r).contains(QPointF(50, 50)));
}

TEST(BlockArtShadow, FollowsTheLookAndVanishesForAGhost)
{
    BlockArt art;
    art.cells = {{0, 0}};
    art.cell = 50;
    {
        LookScope scope(Look::young);
        const kit::Shadow s = art.shadow();
        // rgb() leaves the alpha out, so only the shadow's hue is compared with the block's colour
        // here, not its strength.
        EXPECT_EQ(s.color.rgb(), blockColor(0).rgb());
        EXPECT_NEAR(s.radius, 7, 1e-9);
    }
    LookScope scope(Look::seniors);
    EXPECT_NEAR(art.shadow().color.alphaF(), 0.35, 0.01);
    art.ghost = true;
    EXPECT_EQ(art.shadow().color.alpha(), 0);
}

TEST(BlockArtDrawing, AGhostIsFaintAndASolidBlockIsOpaque)
{
    LookScope scope(Look::children);
    for (bool ghost : {false, true}) {
        QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        BlockArt art;
        art.cells = {{0, 0}};
        art.cell = 60;
        art.ghost = ghost;
        art.draw(p);
        // Painting has to be finished before the pixels are read back.
        p.end();
        // A single fade gives 0.35 * 255, about 89. Two layers faded separately would stack to 1 -
        // 0.65 * 0.65 = 0.5775, about 147, far beyond the tolerance of 4.
        const int a = uitest::alphaAt(img, 30, 45);
        // The ghost fades as one picture: side and face do not add up.
        if (ghost)
            EXPECT_NEAR(a, 0.35 * 255, 4);
        else
            EXPECT_EQ(a, 255);
    }
}

TEST(BlockArtDrawing, TheSecondPaintBlitsTheCachedBlockAndMatchesADirectDrawing)
{
    LookScope scope(Look::seniors);
    BlockArt art;
    art.cells = {{0, 0}, {1, 0}, {1, 1}};
    art.color = 11;
    art.cell = 37;
    art.fuseLeft = 2;
    art.symbols = true;
    QImage cached = uitest::canvas(120, 120, Qt::transparent), direct = cached;
    // The counters outlive a single test, so they are compared as differences from this copy. The
    // first paint counts as a miss only if nothing earlier has cached this same block.
    const BlockCacheStats before = blockCacheStats();
    {
        QPainter p(&cached);
        art.paint(p, QPointF(10, 10));
        // Painting twice lays anything translucent down twice, so the two images can be compared
        // only where the block is opaque.
        art.paint(p, QPointF(10, 10));
    }
    EXPECT_EQ(blockCacheStats().misses, before.misses + 1);
    EXPECT_EQ(blockCacheStats().hits, before.hits + 1);
    {
        QPainter p(&direct);
        p.translate(10, 10); // probes lie inside the opaque body, where the shadow does not show
        art.draw(p);
    }
    // Less the offset of 10, the probes fall at (18, 18), (60, 60) and (55, 15), one in each of
    // the block's three 37-pixel cells.
    for (QPoint probe : {QPoint(28, 28), QPoint(70, 70), QPoint(65, 25)}) {
        const QColor a = cached.pixelColor(probe), b = direct.pixelColor(probe);
        EXPECT_NEAR(a.red(), b.red(), 3);
        EXPECT_NEAR(a.green(), b.green(), 3);
        EXPECT_NEAR(a.blue(), b.blue(), 3);
    }
}

// ---- swatches for review ----------------------------------------------------

BlockArt block(std::vector<Cell> cells, int color, qreal cell)
{
    BlockArt a;
    a.cells = std::move(cells);
    a.color = color;
    a.cell = cell;
    return a;
}

void paintSwatch(QPainter& p, Look look)
{
    // The cell size, the gaps and the origin of the two colour rows are repeated in swatchCell,
    // which must change along with them or the pixel checks will sample the wrong places.
    const qreal c = 52;
    p.setRenderHint(QPainter::Antialiasing);
    kit::TextStyle title;
    title.font = kit::roundedFont(18, kit::Weight::heavy);
    title.brush = look == Look::children ? QColor(30, 60, 120) : QColor(Qt::white);
    kit::drawLine(p, QRectF(16, 4, 600, 24), uitest::lookName(look), title, Qt::AlignLeft | Qt::AlignVCenter);
    // Columns step by 52 + 12 = 64, so colour 7 spans x from 464 to 516 and fits the 560-pixel
    // canvas.
    for (int i = 0; i < 8; ++i) {
        block({{0, 0}}, i, c).paint(p, QPointF(16 + i * (c + 12), 36));
        BlockArt withSymbol = block({{0, 0}}, i, c);
        withSymbol.symbols = true;
        withSymbol.paint(p, QPointF(16 + i * (c + 12), 36 + c + 14));
    }
    BlockArt lockH = block({{0, 0}, {1, 0}}, 3, c);
    lockH.lock = Axis::horizontal;
    lockH.symbols = true;
    lockH.paint(p, QPointF(16, 200));
    // This is the tallest piece in its row: three cells take it from y 200 to 356, which is why
    // the next row starts at 370.
    BlockArt lockV = block({{0, 0}, {0, 1}, {0, 2}}, 4, c);
    lockV.lock = Axis::vertical;
    lockV.paint(p, QPointF(140, 200));
    BlockArt frozen = block({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 5, c);
    frozen.frozen = true;
    frozen.symbols = true;
    frozen.paint(p, QPointF(210, 200));
    BlockArt fuse = block({{0, 0}, {1, 0}, {0, 1}}, 1, c);
    fuse.fuseLeft = 3;
    fuse.paint(p, QPointF(340, 200));
    BlockArt fuseRed = block({{0, 0}}, 7, c);
    fuseRed.fuseLeft = 1;
    fuseRed.twin = true;
    fuseRed.symbols = true;
    fuseRed.paint(p, QPointF(470, 200));
    BlockArt twin = block({{0, 1}, {1, 1}, {1, 0}}, 6, c);
    twin.twin = true;
    twin.paint(p, QPointF(16, 370));
    BlockArt ghost = block({{0, 0}, {1, 0}}, 0, c);
    ghost.ghost = true;
    ghost.symbols = true;
    ghost.paint(p, QPointF(150, 370));
    BlockArt big = block({{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 2, c);
    big.symbols = true;
    big.paint(p, QPointF(280, 370));
}

// Where the swatch puts the face of colour i, plain (row 0) or with its symbol (row 1).
QRect swatchCell(int i, int row)
{
    const int c = 52;
    return QRect(16 + i * (c + 12), 36 + row * (c + 14), c, c);
}

// In every look the eight colours give eight faces told apart at a glance, and each colour's symbol
// shows on its face (the swatches are kept for review).
TEST(BlockArtScreens, EveryColourOfEveryLook)
{
    // Indexed by the look's enum value, so the entries must follow the enum's order, and a new
    // look needs a board colour of its own here.
    const QColor boards[] = {QColor(0xF2, 0xFA, 0xFF), QColor(0x1D, 0x24, 0x47), QColor(0x33, 0x24, 0x1A)};
    for (Look look : looks::ALL) {
        LookScope scope(look);
        QImage img = uitest::canvas(560, 500, boards[int(look)]);
        QPainter p(&img);
        paintSwatch(p, look);
        p.end();
        uitest::saveScreen(img, QStringLiteral("blocks_") + uitest::lookName(look));
        std::vector<QColor> faces;
        for (int i = 0; i < 8; ++i) {
            // The face is sampled in the plain row, where no symbol can cover the centre pixel.
            faces.push_back(img.pixelColor(swatchCell(i, 0).center()));
            EXPECT_NE(img.copy(swatchCell(i, 0)), img.copy(swatchCell(i, 1)))
                << uitest::lookName(look).toStdString() << ": colour " << i << " shows no symbol";
        }
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                const QColor a = faces[std::size_t(i)], b = faces[std::size_t(j)];
                // The distance is the sum of the three channel differences, from 0 to 765.
                // Differences of 20, 15 and 10 give 45 and pass, while a sum of exactly 40 fails.
                const int apart = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                  std::abs(a.blue() - b.blue());
                EXPECT_GT(apart, 40) << uitest::lookName(look).toStdString() << ": colours " << i << " and "
                                     << j;
            }
    }
}

} // namespace
