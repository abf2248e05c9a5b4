// The board's still layers drawn through their caches, the frame kept per board size included, give the
// pixels of drawing the frame, floor and doors in place.
#include "puzzle_test_fixture.h"
#include "ui/kit/layer.h"
#include "ui/kit/picture_memory.h"
#include "ui/kit/shadow.h"
#include "ui/puzzle/board_base_painter.h"
#include "ui/puzzle/fixture_painter.h"

#include <QPainter>
#include <QTest>
#include <cmath>

using namespace puzzle;
using namespace puzzle_test;

namespace {

QImage blank(qreal scale)
{
    QImage image(int(std::ceil(520 * scale)), int(std::ceil(470 * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(20, 30, 50));
    return image;
}

// The layers drawn into a picture of their own at the painter's scale and copied in, as the cache did
// before it kept frames.
QImage drawnInPlace(const BoardGeometry& g, const Rules& rules, qreal scale, QPointF at)
{
    QImage out = blank(scale);
    QPainter p(&out);
    p.translate(at);
    const qreal faceScale = kit::deviceScale(p);
    const QRectF area = BoardBasePainter::extent(g);
    QImage face(int(std::ceil(area.width() * faceScale)), int(std::ceil(area.height() * faceScale)),
                QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(faceScale);
    face.fill(Qt::transparent);
    QPainter f(&face);
    f.setRenderHint(QPainter::Antialiasing);
    f.translate(-area.topLeft());
    BoardBasePainter::paintFrame(f, g);
    BoardBasePainter::paintFloor(f, g, rules);
    FixturePainter::paintDoors(f, g, rules, false);
    f.end();
    p.drawImage(area.topLeft(), face);
    return out;
}

// The layers as a board's painter draws them, through its caches.
QImage drawnThroughCache(const BoardGeometry& g, const Rules& rules, qreal scale, QPointF at)
{
    BoardBasePainter base;
    QImage through = blank(scale);
    QPainter p(&through);
    p.translate(at);
    base.paint(p, g, rules, false);
    return through;
}

TEST(BoardBasePainter, TheFrameKeptForABoardSizeGivesThePixelsOfDrawingItInPlace)
{
    Level walled = garden();
    walled.walls.push_back({4, 0});
    const QPointF at(37, 41);
    for (const Look look : {Look::children, Look::young, Look::seniors}) {
        uitest::LookScope scope(look);
        for (const qreal scale : {1.0, 1.25}) {
            // The second level has the first one's size: it takes the kept frame.
            for (const Level& level : {garden(), walled}) {
                const Rules rules(level);
                const BoardGeometry g = BoardGeometry::fit({431.3, 377.7}, rules.width(), rules.height());
                const QImage through = drawnThroughCache(g, rules, scale, at);
                // Compared whole, not printed: a difference would fill the log with pixels.
                EXPECT_TRUE(through == drawnInPlace(g, rules, scale, at)) << int(look) << " " << scale;
            }
        }
    }
}

// A base drawn ahead is taken by the board that shows that very level at that size, and by no other: the
// pixels are those of drawing its own level in place either way.
TEST(BoardBasePainter, ABaseDrawnAheadGivesThePixelsOfItsOwnLevelOnly)
{
    Level walled = garden();
    walled.walls.push_back({4, 0});
    const QPointF at(37, 41);
    struct Case {
        Level ahead;
        Level shown;
    };
    for (const Look look : {Look::children, Look::young, Look::seniors}) {
        uitest::LookScope scope(look);
        for (const qreal scale : {1.0, 1.25}) {
            for (const Case& c : {Case{walled, walled}, Case{walled, garden()}}) {
                const Rules ahead(c.ahead);
                const Rules shown(c.shown);
                const BoardGeometry g = BoardGeometry::fit({431.3, 377.7}, shown.width(), shown.height());
                QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
                scratch.setDevicePixelRatio(scale);
                QPainter s(&scratch);
                // A step whose picture is still being made on the worker is run again, as the board does.
                for (int step = 0; step < BoardBasePainter::PREPARE_STEPS; ++step)
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return BoardBasePainter::prepare(s, g, ahead, false, step); }, 30000));
                s.end();
                EXPECT_TRUE(drawnThroughCache(g, shown, scale, at) == drawnInPlace(g, shown, scale, at))
                    << int(look) << " " << scale << " " << (c.ahead == c.shown);
            }
        }
    }
}

// On a dense screen the frame's shadow keeps the picture of its corners, not one of the whole board,
// and the frames of every look share it.
TEST(BoardBasePainter, TheFramesShadowIsKeptSmallOnADenseScreen)
{
    const Rules rules(garden());
    const BoardGeometry g = BoardGeometry::fit({700, 640}, rules.width(), rules.height());
    QImage image = blank(2);
    QPainter p(&image);
    kit::ShadowCache::shared().clear();
    for (const Look look : {Look::children, Look::young, Look::seniors}) {
        uitest::LookScope scope(look);
        BoardBasePainter::paintFrame(p, g);
    }
    const QSizeF board = g.boardSize() * 2;
    const int wholeKilobytes = int(board.width() * board.height() * 4 / 1024);
    EXPECT_EQ(kit::ShadowCache::shared().misses(), 1);
    EXPECT_LT(kit::ShadowCache::shared().keptKilobytes(), wholeKilobytes / 2);
}

// On a dense screen a board's base is a picture of several megabytes: a new level's is copied into the
// memory the last board's base left, whose pages are mapped in already, rather than into fresh pages that
// each fault in as the first frame touches them.
TEST(BoardBasePainter, ANewLevelsBaseTakesTheMemoryTheLastBoardsBaseLeft)
{
    Level walled = garden();
    walled.walls.push_back({4, 0});
    const Rules first(garden());
    const Rules next(walled);
    const BoardGeometry g = BoardGeometry::fit({431.3, 377.7}, first.width(), first.height());
    kit::PictureMemory::clear();
    drawnThroughCache(g, first, 2, {37, 41});
    const int kept = kit::PictureMemory::keptBuffers();
    ASSERT_GE(kept, 1);
    BoardBasePainter base;
    QImage through = blank(2);
    QPainter p(&through);
    base.paint(p, g, next, false);
    EXPECT_EQ(kit::PictureMemory::keptBuffers(), kept - 1);
}

} // namespace
