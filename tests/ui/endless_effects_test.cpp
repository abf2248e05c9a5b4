// The Endless board's effects: the popup's lines, the line glow's pulse, the
// burst on a manual clock (sparks fly straight out, calm throws none, nothing
// is left after its time) and the shake's paint offset. Pictures of a burst
// mid-flight in every look are saved for review.
#include "layout_checks.h"
#include "session/language.h"
#include "session/localization.h"
#include "support.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_burst.h"
#include "ui/blocks/endless_effects.h"
#include "ui/blocks/endless_popup.h"
#include "ui/blocks/line_glow.h"
#include "ui/kit/clock.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/theme/palette.h"
#include "virtual_frames.h"

#include <QPainter>
#include <QPicture>
#include <QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace blocks;

using uitest::ReduceMotionScope;

namespace {

constexpr double CELL = 40;

struct PopupCase {
    std::optional<QString> praise;
    std::int64_t points;
    std::int64_t combo;
    std::vector<QString> expected;
};

TEST(EndlessPopup, ShowsOnlyTheLinesThatHaveSomethingToSay)
{
    uitest::LanguageScope english("en");
    const std::vector<PopupCase> cases = {
        {QStringLiteral("New best!"), 0, 0, {QStringLiteral("New best!")}},
        {std::nullopt, 40, 1, {QStringLiteral("+40")}},
        {std::nullopt, 0, 0, {}},
        {QStringLiteral("Great!"),
         120,
         3,
         {QStringLiteral("Great!"), QStringLiteral("+120"), l10n::qtr("comboN", {3})}},
        {std::nullopt, 60, 2, {QStringLiteral("+60"), l10n::qtr("comboN", {2})}},
    };
    for (const PopupCase& c : cases) {
        const auto lines = EndlessPopup::lines(c.praise, c.points, c.combo);
        std::vector<QString> texts;
        for (const auto& line : lines)
            texts.push_back(line.text);
        EXPECT_EQ(texts, c.expected) << c.points << " " << c.combo;
    }
    const auto gold = EndlessPopup::lines(QStringLiteral("Wow"), 10, 2);
    EXPECT_EQ(gold[0].style.brush.color(), QColor(255, 226, 122));
    EXPECT_EQ(gold[2].style.brush.color(), theme::color::accentOrange());
}

TEST(LineGlow, BreathesUnlessCalmOrReducedMotion)
{
    ReduceMotionScope motion(false);
    const LineGlow glow(CELL, false, 10.0);
    EXPECT_DOUBLE_EQ(glow.opacity(10.0), 1.0);
    EXPECT_NEAR(glow.opacity(10.45), LineGlow::DIM_OPACITY, 1e-9);
    EXPECT_NEAR(glow.opacity(10.9), 1.0, 1e-9); // and back again
    EXPECT_GT(glow.opacity(10.2), LineGlow::DIM_OPACITY);
    EXPECT_LT(glow.opacity(10.2), 1.0);

    const LineGlow calm(CELL, true, 10.0);
    for (double t : {10.0, 10.2, 10.45, 11.3})
        EXPECT_DOUBLE_EQ(calm.opacity(t), 1.0);
    ReduceMotionScope still(true);
    EXPECT_DOUBLE_EQ(LineGlow(CELL, false, 10.0).opacity(10.45), 1.0);
}

TEST(LineGlow, PaintsWarmInsideItsFrameAndGlowsAroundIt)
{
    QImage image = uitest::canvas(8 * int(CELL), 3 * int(CELL), Qt::black);
    {
        QPainter p(&image);
        LineGlow(CELL, true, 0).paint(p, QRectF(0, CELL, 8 * CELL, CELL), 0);
    }
    const QColor inside = image.pixelColor(int(4 * CELL), int(1.5 * CELL));
    EXPECT_GT(inside.red(), 120);
    EXPECT_GT(inside.red(), inside.blue() + 60);
    EXPECT_GT(image.pixelColor(int(4 * CELL), int(CELL - 4)).red(), 20); // the glow spills over
    EXPECT_EQ(image.pixelColor(int(4 * CELL), 1).red(), 0);              // but not far
}

// Sparks of a burst at progress t, grouped as drawn.
std::vector<std::pair<int, QPointF>> sparksAt(const EndlessBurst& burst, double t)
{
    std::vector<std::pair<int, QPointF>> out;
    burst.forEachSpark(t, [&out](int cell, QPointF centre, double) { out.emplace_back(cell, centre); });
    return out;
}

TEST(EndlessBurst, BigAndSmallDifferInLengthAndSparks)
{
    ReduceMotionScope motion(false);
    const std::map<int, int> cells = {{0, 1}, {9, 2}, {63, 4}};
    struct Case {
        bool big;
        bool calm;
        double seconds;
        std::size_t sparks;
    };
    for (const Case& c : {Case{true, false, 0.8, 12}, Case{false, false, 0.55, 6}, Case{true, true, 0.8, 0},
                          Case{false, true, 0.55, 0}}) {
        const EndlessBurst burst(cells, {}, CELL, c.calm, c.big, 0);
        EXPECT_DOUBLE_EQ(burst.duration(), c.seconds);
        EXPECT_TRUE(burst.alive(c.seconds - 0.01));
        EXPECT_FALSE(burst.alive(c.seconds));
        EXPECT_EQ(sparksAt(burst, 0.5).size(), c.sparks) << c.big << c.calm;
    }
}

TEST(EndlessBurst, EverySparkKeepsItsDirectionAndMovesOutInProportionToTime)
{
    const EndlessBurst burst({{3, 0}, {20, 5}, {44, 6}}, {20}, CELL, false, true, 0);
    const auto early = sparksAt(burst, 0.2);
    const auto late = sparksAt(burst, 0.6);
    const auto again = sparksAt(burst, 0.2);
    ASSERT_EQ(early.size(), late.size());
    for (std::size_t k = 0; k < early.size(); ++k) {
        EXPECT_EQ(early[k].second, again[k].second); // the same frame twice draws the same sparks
        const QPointF c = burst.cellCentre(early[k].first);
        const QPointF a = early[k].second - c, b = late[k].second - c;
        EXPECT_NEAR(b.x(), 3 * a.x(), 1e-9);
        EXPECT_NEAR(b.y(), 3 * a.y(), 1e-9);
        const double reach = std::hypot(b.x(), b.y());
        EXPECT_GE(reach, 0.6 * 0.6 * CELL * 1.4 - 1e-9);
        EXPECT_LE(reach, (99.0 / 60 + 0.6) * 0.6 * CELL * 1.4 + 1e-9);
    }
    // Different cells send their sparks different ways.
    EXPECT_NE(early[0].second - burst.cellCentre(early[0].first),
              early[4].second - burst.cellCentre(early[4].first));
}

QImage burstFrame(const EndlessBurst& burst, double now)
{
    QImage image = uitest::canvas(8 * int(CELL), 8 * int(CELL), Qt::black);
    QPainter p(&image);
    burst.paint(p, now);
    return image;
}

TEST(EndlessBurst, IsGoneOnceItsTimeIsUp)
{
    const QImage blank = uitest::canvas(8 * int(CELL), 8 * int(CELL), Qt::black);
    const EndlessBurst burst({{0, 1}, {27, 3}}, {27}, CELL, false, false, 2.0);
    EXPECT_NE(burstFrame(burst, 2.2), blank);
    EXPECT_EQ(burstFrame(burst, 2.55), blank);
    EXPECT_EQ(burstFrame(burst, 2.9), blank);
}

TEST(EndlessBurst, CalmStillSwellsAndLiftsTheGemButThrowsNoSparks)
{
    ReduceMotionScope motion(false);
    // One cell in a corner: anything far from it can only be a spark.
    const std::map<int, int> cells = {{27, 2}};
    const auto farPixels = [&](bool calm) {
        const QImage image = burstFrame(EndlessBurst(cells, {27}, CELL, calm, true, 0), 0.4);
        const QRectF near =
            QRectF(3 * CELL, 3 * CELL, CELL, CELL).adjusted(-0.2 * CELL, -0.9 * CELL, 0.2 * CELL, 0.2 * CELL);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += !near.contains(x, y) && image.pixelColor(x, y).red() > 40;
        return lit;
    };
    EXPECT_GT(farPixels(false), 20);
    EXPECT_EQ(farPixels(true), 0);
    // The gem has risen above its cell's centre half way through.
    const QImage calm = burstFrame(EndlessBurst(cells, {27}, CELL, true, true, 0), 0.4);
    const QColor risen = calm.pixelColor(int(3.5 * CELL), int(3.5 * CELL - 0.45 * CELL));
    EXPECT_GT(risen.blue(), 150);
    EXPECT_GT(risen.green(), 150);
}

TEST(EndlessBurst, ReducedMotionFadesInPlace)
{
    ReduceMotionScope still(true);
    const EndlessBurst burst({{27, 2}}, {27}, CELL, false, true, 0);
    EXPECT_EQ(burst.sparksPerCell(), 0);
    const QImage image = burstFrame(burst, 0.5);
    // The cell does not swell past its own square.
    EXPECT_EQ(image.pixelColor(int(3 * CELL - 3), int(3.5 * CELL)).red(), 0);
    EXPECT_GT(image.pixelColor(int(3 * CELL + 4), int(3.5 * CELL)).red(), 20);
}

TEST(Shake, OffsetIsZeroAtWholeAmountsAndFadesWithinEachStep)
{
    for (double whole : {0.0, 1.0, 2.0, 7.0})
        EXPECT_NEAR(Shake::offset(whole), 0, 1e-9);
    EXPECT_NEAR(Shake::offset(3.25), -3.75, 1e-9);
    EXPECT_NEAR(Shake::offset(0.25), -3.75, 1e-9);
    EXPECT_NEAR(Shake::offset(0.5), 0, 1e-9);
    EXPECT_LE(std::abs(Shake::offset(0.05)), 5.0);
    EXPECT_LT(std::abs(Shake::offset(0.9)), 0.5);
}

TEST(Shake, EachIncreaseShakesOnceOnTheClockAndCalmNeverShakes)
{
    ReduceMotionScope motion(false);
    Shake shake;
    shake.follow(4, false, 0); // the counter as the screen opens: no shake
    EXPECT_FALSE(shake.running(0));
    EXPECT_DOUBLE_EQ(shake.offsetAt(0), 0);
    shake.follow(5, false, 1.0);
    EXPECT_TRUE(shake.running(1.1));
    double widest = 0;
    for (double t = 1.0; t <= 1.4; t += 0.01)
        widest = std::max(widest, std::abs(shake.offsetAt(t)));
    EXPECT_GT(widest, 2.0);
    EXPECT_FALSE(shake.running(1.41));
    EXPECT_NEAR(shake.offsetAt(1.41), 0, 1e-9);

    Shake calm;
    calm.follow(0, true, 0);
    calm.follow(1, true, 1.0);
    for (double t = 1.0; t <= 1.4; t += 0.05)
        EXPECT_DOUBLE_EQ(calm.offsetAt(t), 0);
    ReduceMotionScope still(true);
    Shake reduced;
    reduced.follow(0, false, 0);
    reduced.follow(1, false, 1.0);
    EXPECT_DOUBLE_EQ(reduced.offsetAt(1.1), 0);
}

// A 400 × 400 board with 40-pixel cells and nothing on it.
void layOutEmpty(EndlessBoardView& board)
{
    board.resize(400, 400);
    board.setCell(CELL, QPointF(30, 30));
    std::array<std::int8_t, 64> empty{};
    empty.fill(-1);
    board.setBoard(empty, {}, false, false);
}

QImage clearImage(QSize size, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

QImage boardPicture(EndlessBoardView& board, double now, qreal scale = 1)
{
    QImage image = clearImage(board.size(), scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    board.paintBoard(p, now);
    return image;
}

bool nearColor(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
               std::abs(qAlpha(a) - qAlpha(b)) <=
           12;
}

// The grid shakes as one: the floor tiles go aside with the cells that stand on them, while the frame
// around them stays where it is. The shake moves the kept pictures of the floor: even its first frame
// draws neither the frame nor the tiles again.
TEST(Shake, MovesTheFloorTilesWithTheGridAndLeavesTheFrame)
{
    ReduceMotionScope motion(false);
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    for (Look look : looks::ALL) {
        uitest::LookScope lookScope(look);
        EndlessBoardView board;
        layOutEmpty(board);
        board.setShake(0);
        const QImage still = boardPicture(board, clock.now());
        const int renders = board.floorRenders();
        board.setShake(1);
        // A moment when the grid stands a whole number of pixels aside.
        double offset = 0;
        for (int i = 0; i < 400 && (std::abs(offset) < 2 || std::abs(offset - std::round(offset)) > 0.03);
             ++i) {
            clock.advance(0.0005);
            offset = board.shakeOffset(clock.now());
        }
        ASSERT_GE(std::abs(offset), 2) << uitest::lookName(look).toStdString();
        const QImage shaken = boardPicture(board, clock.now());
        EXPECT_EQ(board.floorRenders(), renders) << uitest::lookName(look).toStdString();
        const int dx = int(std::round(offset));
        const QRect grid = board.gridRect().toAlignedRect().adjusted(8, 8, -8, -8);
        int edges = 0, moved = 0;
        for (int y = grid.top(); y <= grid.bottom(); ++y) {
            for (int x = grid.left(); x <= grid.right(); ++x) {
                // Only where the floor is not plain (tile edges and seams) does a move show.
                if (nearColor(still.pixel(x, y), still.pixel(x - dx, y)))
                    continue;
                ++edges;
                moved += nearColor(shaken.pixel(x, y), still.pixel(x - dx, y)) ? 1 : 0;
            }
        }
        ASSERT_GT(edges, 100);
        EXPECT_GT(moved, edges * 9 / 10) << uitest::lookName(look).toStdString();
        const QRectF box = board.gridRect().adjusted(-0.35 * CELL, -0.35 * CELL, 0.35 * CELL, 0.35 * CELL);
        for (int y = int(box.top()) + 3; y < int(board.gridRect().top()) - 3; ++y)
            for (int x = int(box.left()) + 20; x < int(box.right()) - 20; ++x)
                ASSERT_TRUE(nearColor(shaken.pixel(x, y), still.pixel(x, y))) << x << "," << y;
    }
}

// A placed piece and a cleared line draw the cells again only around them, at both scales, and the board
// shows exactly what a board drawn from scratch shows.
TEST(BoardCells, AChangeDrawsOnlyAroundItAndMatchesABoardDrawnWhole)
{
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    std::array<std::int8_t, 64> before{};
    before.fill(-1);
    for (int i = 0; i < 7; ++i)
        before[std::size_t(3 * 8 + i)] = std::int8_t(i % 7); // a row one cell short of full
    before[std::size_t(5 * 8 + 2)] = 4;
    std::array<std::int8_t, 64> after = before;
    for (int i = 0; i < 8; ++i)
        after[std::size_t(3 * 8 + i)] = -1;                            // the row filled and cleared
    after[std::size_t(6 * 8 + 2)] = after[std::size_t(6 * 8 + 3)] = 1; // and a piece placed
    for (Look look : looks::ALL) {
        uitest::LookScope lookScope(look);
        for (qreal scale : {1.0, 2.0}) {
            const std::string name = uitest::lookName(look).toStdString() + " at " + std::to_string(scale);
            EndlessBoardView board;
            layOutEmpty(board);
            board.setBoard(before, {}, false, false);
            boardPicture(board, clock.now(), scale);
            const int whole = board.cellsRenders();
            board.setBoard(after, {}, false, false);
            const QImage changed = boardPicture(board, clock.now(), scale);
            EXPECT_EQ(board.cellsRenders(), whole) << name;
            EXPECT_EQ(board.cellsPartRenders(), 1) << name;
            EndlessBoardView fresh;
            layOutEmpty(fresh);
            fresh.setBoard(after, {}, false, false);
            EXPECT_EQ(changed, boardPicture(fresh, clock.now(), scale)) << name;
        }
    }
}

// A board laid out draws its frame, floor and cells ahead, between frames, as its screen slides in: the
// frame that first shows it only lays its pictures down, and shows what drawing them there would.
TEST(BoardCells, ABoardLaidOutDrawsItsPicturesAheadOfTheFrameThatFirstShowsIt)
{
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    std::array<std::int8_t, 64> cells{};
    cells.fill(-1);
    cells[3] = 2;
    cells[20] = 5;
    QWidget window;
    window.resize(400, 400);
    auto* board = new EndlessBoardView(&window);
    board->resize(400, 400);
    board->setBoard(cells, {}, false, false);
    board->setCell(CELL, QPointF(30, 30));
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    const int floor = board->floorRenders();
    const int drawnCells = board->cellsRenders();
    EXPECT_GT(floor, 0);
    EXPECT_GT(drawnCells, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At the board's own ratio, as its window paints it: its pictures were drawn ahead for that ratio.
    const qreal ratio = board->devicePixelRatioF();
    QImage shown = clearImage(board->size(), ratio);
    board->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(board->floorRenders(), floor);
    EXPECT_EQ(board->cellsRenders(), drawnCells);
    EndlessBoardView fresh;
    layOutEmpty(fresh);
    fresh.setBoard(cells, {}, false, false);
    EXPECT_EQ(shown, boardPicture(fresh, clock.now(), ratio));
}

// The floor's 64 tiles come in two colours: each colour is drawn once, at either scale, and laid down at
// every tile like it.
TEST(BoardCells, TheFloorDrawsEachColourOfTileOnce)
{
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    for (Look look : looks::ALL) {
        uitest::LookScope lookScope(look);
        for (qreal scale : {1.0, 2.0}) {
            EndlessBoardView board;
            layOutEmpty(board);
            boardPicture(board, clock.now(), scale);
            EXPECT_EQ(board.tileDrawings(), 2) << uitest::lookName(look).toStdString() << " at " << scale;
        }
    }
}

// The board as its repaint of `area` draws it.
QImage repaintedBoard(EndlessBoardView& board, const QRegion& area, qreal scale)
{
    QImage image = clearImage(board.size(), scale);
    board.render(&image, area.boundingRect().topLeft(), area, {});
    return image;
}

// Cells and gems, a preview that completes a row and a column, a big burst and a shake under way.
void layOutBusy(EndlessBoardView& board)
{
    layOutEmpty(board);
    std::array<std::int8_t, 64> grid{};
    for (int i = 0; i < 64; ++i)
        grid[std::size_t(i)] = std::int8_t(i % 3 == 0 ? -1 : i % 7);
    board.setBoard(grid, {5, 40}, true, false);
    BoardPreview preview;
    preview.cells = {{0, 0}, {1, 0}, {1, 1}};
    preview.x = 3;
    preview.y = 2;
    preview.rows = {2};
    preview.cols = {4};
    board.setPreview(preview);
    board.setShake(0);
    EndlessSession::Burst burst;
    burst.id = 1;
    burst.big = true;
    for (int x = 0; x < 8; ++x)
        burst.cells[x + 8 * 6] = x % 7;
    burst.gems = {50};
    board.setBurst(burst);
    board.setShake(1);
}

// Drawn band by band, each band skipping what lies outside it, the burst leaves the pixels it leaves when
// drawn at once; a repaint of part of the board, in bands within each of its rectangles, draws there
// what the whole board's picture shows. In every look, mid-burst and at rest, at two device scales.
TEST(EndlessBands, DrawWhatIsDrawnAtOnce)
{
    ReduceMotionScope motion(false);
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    std::map<int, int> cleared;
    for (int i = 0; i < 8; ++i) {
        cleared[i + 8 * 3] = i % 7;
        cleared[5 + 8 * i] = (i + 2) % 7;
    }
    for (Look look : looks::ALL) {
        uitest::LookScope lookScope(look);
        const std::string name = uitest::lookName(look).toStdString();
        const EndlessBurst burst(cleared, {3 * 8 + 1}, CELL, false, true, 0);
        EndlessBoardView board;
        layOutBusy(board);
        const QRectF row(board.gridRect().left(), board.gridRect().top() + 6 * CELL, 8 * CELL, CELL);
        const QRegion part = QRegion(row.toAlignedRect()) + QRect(150, 20, 90, 130);
        for (qreal scale : {1.0, 2.0}) {
            QImage once = clearImage(QSize(8 * CELL, 8 * CELL), scale);
            QImage banded = once;
            QPainter onceP(&once);
            burst.paint(onceP, 0.3);
            onceP.end();
            QPainter bandedP(&banded);
            kit::paintInBands(bandedP, QRect(0, 0, 8 * CELL, 8 * CELL), [&] { burst.paint(bandedP, 0.3); });
            bandedP.end();
            EXPECT_TRUE(banded == once) << name << " " << scale;
            for (double at : {0.1, 2.0}) {
                const QImage whole = boardPicture(board, clock.now() + at, scale);
                clock.advance(at);
                QImage expected = clearImage(board.size(), scale);
                QPainter p(&expected);
                p.setClipRegion(part);
                p.drawImage(0, 0, whole);
                p.end();
                EXPECT_TRUE(repaintedBoard(board, part, scale) == expected)
                    << name << " " << at << " " << scale;
                clock.advance(-at);
            }
        }
    }
}

// A burst painted in short bands fills each cleared cell's square once a frame, not once for every band it
// crosses, and lays down the very pixels the burst gives when every shape is filled straight (played back
// from a recording of its drawing): with gems and sparks, overlapping squares of several colours, and the
// grid on a fraction of a pixel as the shake leaves it, on a plain and a dense screen.
TEST(EndlessBurst, FillsEachSquareOnceAFrameAndLaysTheStraightPixels)
{
    ReduceMotionScope motion(false);
    constexpr double cell = 43.3;
    std::map<int, int> cleared;
    for (int i = 0; i < 8; ++i) {
        cleared[i + 8 * 2] = i % 7;
        cleared[6 + 8 * i] = (i + 3) % 7;
    }
    const EndlessBurst burst(cleared, {2 * 8 + 3, 6 + 8 * 5}, cell, false, true, 0);
    const QSize size(int(9 * cell), int(9 * cell));
    const QPointF grid(cell / 2 + 0.37, cell / 2 + 0.81);
    for (qreal scale : {1.0, 2.0}) {
        for (double now : {0.05, 0.3, 0.62}) {
            QImage banded = clearImage(size, scale);
            banded.fill(QColor(40, 90, 60));
            QImage straight = banded;
            const int filled = burst.squaresFilled();
            QPainter p(&banded);
            kit::paintInBands(
                p, QRect(QPoint(), size),
                [&] {
                    p.translate(grid);
                    burst.paint(p, now);
                },
                kit::ROUNDED_PAINT_BAND);
            p.end();
            EXPECT_LE(burst.squaresFilled() - filled, int(cleared.size())) << scale << " " << now;

            QPicture recording;
            QPainter r(&recording);
            burst.paint(r, now);
            r.end();
            QPainter q(&straight);
            q.translate(grid);
            q.drawPicture(0, 0, recording);
            q.end();
            EXPECT_TRUE(banded == straight) << scale << " " << now;
        }
    }
}

// A big burst with gems and sparks, a line glow and the score popup,
// mid-flight on each look's board colour, at the board sizes of both window
// size classes, with the popup in three languages: the popup's praise fits
// the board and its box (the pictures are kept for review).
TEST(EndlessEffectScreens, BurstGlowAndPopupMidFlight)
{
    ReduceMotionScope motion(false);
    for (const char* language : {"en", "de", "ja"}) {
        uitest::LanguageScope scopedLanguage(language);
        for (Look look : looks::ALL) {
            uitest::LookScope scope(look);
            for (qreal cell : {61.0, 43.0}) {
                // The popup floats over the board's tiles: the lightest backdrop it meets.
                QImage image =
                    uitest::canvas(int(8 * cell), int(8 * cell), QColor(QRgb(looks::boardTile(look))));
                QPainter p(&image);
                LineGlow(cell, false, 0).paint(p, QRectF(0, 6 * cell, 8 * cell, cell), 0.2);
                std::map<int, int> cells;
                for (int x = 0; x < 8; ++x)
                    cells[x + 8 * 3] = x % 7;
                for (int y = 0; y < 8; ++y)
                    cells[2 + 8 * y] = (y + 3) % 7;
                EndlessBurst(cells, {3 * 8 + 5, 2 + 8 * 6}, cell, false, true, 0).paint(p, 0.3);
                EndlessPopup popup(l10n::qtr("praise4"), 360, 3);
                popup.resize(popup.sizeHint());
                // The praise stands whole over the board in every language.
                EXPECT_LE(popup.width(), image.width()) << language;
                const QStringList cut = uitest::cutTexts(popup);
                EXPECT_TRUE(cut.isEmpty()) << language << ":" << uitest::listed(cut);
                popup.render(&p,
                             QPoint(int(4 * cell) - popup.width() / 2, int(4 * cell) - popup.height() / 2),
                             {}, QWidget::DrawChildren);
                p.end();
                uitest::saveScreen(image, QStringLiteral("endless_effect_burst_%1_%2_%3")
                                              .arg(uitest::lookName(look))
                                              .arg(int(cell))
                                              .arg(QLatin1String(language)));
            }
        }
    }
}

// A pulsing glow repaints the lines it lights and the ghost, not the whole board; a burst repaints the
// whole board while it flies and once more after, which clears what it left.
TEST(EndlessBoardRepaint, AGlowRepaintsItsLinesAndABurstTheWholeBoard)
{
    ReduceMotionScope motion(false);
    kit::ManualClock clock(100);
    uitest::ClockScope clockScope(clock);
    uitest::VirtualFrames frames; // the display's frames, on a virtual clock
    EndlessBoardView board;
    layOutEmpty(board);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    uitest::PaintRegions painted(&board);
    BoardPreview preview;
    preview.cells = {{0, 0}, {1, 0}};
    preview.x = 2;
    preview.y = 3;
    preview.rows = {3};
    board.setPreview(preview);
    for (int frame = 0; frame < 6; ++frame) {
        clock.advance(0.05);
        frames.advance(0.04);
    }
    ASSERT_GE(painted.regions.size(), 3u);
    const QRectF grid = board.gridRect();
    const QRectF row(grid.left(), grid.top() + 3 * CELL, grid.width(), CELL);
    for (const QRegion& region : painted.regions) {
        EXPECT_TRUE(uitest::covers(region, row));
        EXPECT_LT(uitest::area(region), 400 * 400 / 2) << "a glow frame repainted most of the board";
    }
    board.setPreview(std::nullopt);
    EndlessSession::Burst burst;
    burst.id = 1;
    burst.cells = {{16, 2}, {17, 2}};
    board.setBurst(burst);
    for (int frame = 0; frame < 24; ++frame) {
        clock.advance(0.05);
        frames.advance(0.03);
    }
    ASSERT_FALSE(painted.regions.empty());
    EXPECT_EQ(painted.regions.back(), QRegion(board.rect()));
}

} // namespace
