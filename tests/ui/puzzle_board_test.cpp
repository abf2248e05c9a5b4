// The board: its geometry, the drag gesture driven by real mouse events,
// how blocks move and leave, the jolts and calm, and the effects' values.
#include "engine/level_bank.h"
#include "puzzle_test_fixture.h"
#include "ui/kit/draw_ahead.h"
#include "ui/puzzle/block_motion.h"
#include "ui/puzzle/block_painter.h"
#include "ui/puzzle/board_jolt.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/combo_badge.h"
#include "ui/puzzle/fixture_painter.h"
#include "ui/puzzle/leaving_effect.h"
#include "ui/puzzle/spark_burst.h"
#include "ui/theme/block_art.h"

#include <QDeadlineTimer>
#include <algorithm>

using namespace puzzle;
using namespace puzzle_test;

namespace {

struct FitCase {
    QSizeF offered;
    int w, h;
    qreal cell;
    QPointF centre;
};

TEST(BoardGeometry, FitsTheOfferedAreaAndCentresTheBoard)
{
    const FitCase cases[] = {
        {{500, 400}, 6, 6, 400 / 7.12, {250, 200}},
        {{900, 300}, 4, 2, 300 / 3.12, {450, 150}},
        {{30, 30}, 6, 6, BoardGeometry::MIN_CELL, {15, 15}}, // too small: 8 points, overflowing
    };
    for (const FitCase& c : cases) {
        const BoardGeometry g = BoardGeometry::fit(c.offered, c.w, c.h);
        EXPECT_NEAR(g.cell, c.cell, 1e-9);
        EXPECT_NEAR(g.m, 0.56 * c.cell, 1e-9);
        EXPECT_NEAR(g.boardRect().center().x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(g.boardRect().center().y(), c.centre.y(), 1e-9);
    }
    const BoardGeometry g = BoardGeometry::fit({500, 400}, 6, 6);
    EXPECT_NEAR(g.boardWidth(), 400, 1e-9);
    // One pair of mappings: a cell's centre maps back to itself.
    const QPointF centre = g.origin + g.toBoard({2.5, 3.5});
    EXPECT_NEAR(g.toCells(centre).x(), 2.5, 1e-9);
    EXPECT_EQ(g.cellAt(centre).x, 2);
    EXPECT_EQ(g.cellAt(g.origin).x, -1); // the frame lies outside the cells
}

class BoardTest : public PuzzleTest {
  protected:
    BoardView& board(GameSession& s, QSize size = {500, 500})
    {
        boardView = std::make_unique<BoardView>(s, settings);
        boardView->resize(size);
        boardView->show();
        settle();
        return *boardView;
    }
    std::unique_ptr<BoardView> boardView;
};

TEST_F(BoardTest, ADragToTheDoorMakesTheBlockLeaveThroughIt)
{
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BoardView& view = board(s);
    drag(&view, view.cellCentre(0, 0), view.cellCentre(3.6, 0));
    EXPECT_EQ(s.state().px[0], LANE_LEFT);
    ASSERT_EQ(s.leaving().size(), 1u);
    EXPECT_EQ(s.leaving()[0].dx, 1);
    EXPECT_FALSE(view.gesture().active());
    // The door glows while the block flies out and fades once it is gone.
    animationClock.advance(0.5);
    EXPECT_GT(view.doorGlow(0, animationClock.now()), 0.8);
    clock.advance(GameSession::LEAVING_MS);
    EXPECT_TRUE(s.leaving().empty());
    animationClock.advance(0.5);
    EXPECT_LT(view.doorGlow(0, animationClock.now()), 0.01);
}

TEST_F(BoardTest, APressWithoutMotionDropsTheBlockWhereItWas)
{
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BoardView& view = board(s);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellCentre(0, 2).toPoint());
    EXPECT_FALSE(s.drag().has_value());
    EXPECT_EQ(s.state().moves, 0);
    // A press on free floor that slides over a block moves nothing.
    drag(&view, view.cellCentre(2, 1), view.cellCentre(0, 2));
    EXPECT_EQ(s.state().moves, 0);
    EXPECT_EQ(s.state().px[1], 0);
}

TEST_F(BoardTest, WithABoosterArmedAShortPressTapsTheStartCellAndALongOneDoesNothing)
{
    progress.update([](ProgressData& d) { d.boosters["hammer"] = 2; });
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BoardView& view = board(s);
    s.toggleBooster(Booster::hammer);
    const BoardGeometry& g = view.boardGeometry();
    // 0.5 cell of travel is too far for a tap.
    drag(&view, view.cellCentre(0, 2), view.cellCentre(0, 2) + QPointF(0.5 * g.cell, 0));
    EXPECT_EQ(s.state().px[1], 0);
    EXPECT_FALSE(s.drag().has_value());
    // 0.3 cell ends on the same block's neighbour and still taps where it began.
    drag(&view, view.cellCentre(0, 2), view.cellCentre(0, 2) + QPointF(0.3 * g.cell, 0));
    EXPECT_EQ(s.state().px[1], LANE_LEFT);
    ASSERT_FALSE(s.leaving().empty());
    EXPECT_EQ(s.leaving().back().gate, GameSession::GATE_HAMMER);
}

TEST_F(BoardTest, ThePlayersGestureLeavesTheBotsDragAlone)
{
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BoardView& view = board(s);
    s.beginDrag(1, true);
    ASSERT_TRUE(s.drag() && s.drag()->byBot);
    s.dragMoved(1, 2);
    const double botX = s.drag()->x;
    // Pressing on the bot's own block and on another block grabs nothing.
    for (QPointF start : {view.blockCentre(1), view.cellCentre(0, 0)}) {
        QTest::mousePress(&view, Qt::LeftButton, {}, start.toPoint());
        EXPECT_FALSE(view.gesture().grab().has_value());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (start + QPointF(80, 0)).toPoint());
        ASSERT_TRUE(s.drag().has_value());
        EXPECT_TRUE(s.drag()->byBot);
        EXPECT_DOUBLE_EQ(s.drag()->x, botX);
    }
    EXPECT_EQ(s.state().moves, 0);
}

TEST_F(BoardTest, ALeavingBlockVanishesWhereItStoodAndItsExitFliesThroughItsOwnDoor)
{
    // The door is on the left: the exit must go left, and the board's block must not slide anywhere.
    GameSession& s = makeSession(levelFromPicture({"...A", "....", "B..."}, {door(Side::left, 0, 1, {0})}));
    BoardView& view = board(s);
    const QPointF before = view.blockCentre(0);
    drag(&view, view.cellCentre(3, 0), view.cellCentre(-0.8, 0));
    ASSERT_EQ(s.state().px[0], LANE_LEFT);
    BlockMotion motion;
    motion.reset(s);
    const double now = animationClock.now();
    EXPECT_EQ(motion.opacity(0, now), 0);
    // The board's copy of the block is already invisible and does not travel toward column −2.
    BoardView& same = view;
    EXPECT_LE(same.blockCentre(0).x(), before.x());
    const GameSession::Leaving item = s.leaving().front();
    const BlockDef& def = s.level().blocks[0];
    const auto start = LeavingEffect::frameAt(view.boardGeometry(), item, def, 0);
    const auto end = LeavingEffect::frameAt(view.boardGeometry(), item, def, LeavingEffect::DURATION);
    EXPECT_LT(end.centre.x(), start.centre.x());
    EXPECT_NEAR(end.centre.y(), start.centre.y(), 1e-9);
}

TEST_F(BoardTest, ATwinIsDrawnMirroredAcrossAndAlikeDown)
{
    Level level = levelFromPicture({".....", "A...B", "....."}, {door(Side::top, 2, 1, {0})});
    level.blocks[0].twin = 1;
    level.blocks[1].twin = 0;
    GameSession& s = makeSession(level);
    s.beginDrag(0, false);
    ASSERT_TRUE(s.drag() && s.drag()->twin);
    s.dragMoved(2, 2);
    bool dragged = false;
    const QPointF own(s.drag()->x, s.drag()->y);
    const QPointF twin = BlockMotion::targetOf(s, 1, &dragged);
    EXPECT_TRUE(dragged);
    EXPECT_DOUBLE_EQ(twin.x(), 4 - (own.x() - 0));
    EXPECT_DOUBLE_EQ(twin.y(), 1 + (own.y() - 1));
}

TEST_F(BoardTest, MovesGlideWithTheSessionsCurveAndUndoBringsALeftBlockBack)
{
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BlockMotion motion;
    motion.reset(s);
    double now = 10;
    s.commitMove(1, 2, 2, 0, 2);
    motion.sync(s, GameSession::Animation::move, now);
    EXPECT_TRUE(motion.animating(now));
    EXPECT_LT(motion.position(1, now + 0.05).x(), 2.0);
    now += 2;
    EXPECT_DOUBLE_EQ(motion.position(1, now).x(), 2.0);
    s.commitMove(0, 3, 0, 0, 0); // leaves through the door
    motion.sync(s, GameSession::Animation::move, now);
    EXPECT_EQ(motion.opacity(0, now), 0);
    EXPECT_GE(motion.position(0, now).x(), 0); // never toward column −2
    s.undo();
    motion.sync(s, GameSession::Animation::undo, now);
    EXPECT_LT(motion.opacity(0, now + 0.05), 1);
    EXPECT_DOUBLE_EQ(motion.opacity(0, now + 1), 1);
    EXPECT_DOUBLE_EQ(motion.position(0, now + 1).x(), 0);
}

TEST(BoardJolt, CalmSilencesJoltsAndSwitchingItNeverPlaysOne)
{
    BoardJolt shake = BoardJolt::shake();
    shake.follow(0, false, 0);
    shake.follow(1, false, 1);
    EXPECT_TRUE(shake.running(1.05));
    EXPECT_NEAR(shake.value(1.06), 9, 1e-6);
    EXPECT_FALSE(shake.running(1.3));
    // Calm on while the counter is not 0: no last shake, and a running one stops.
    shake.follow(2, false, 2);
    shake.follow(2, true, 2.02);
    EXPECT_FALSE(shake.running(2.03));
    shake.follow(3, true, 3);
    EXPECT_FALSE(shake.running(3.05));
    // Calm off again: still nothing until the counter moves.
    shake.follow(3, false, 4);
    EXPECT_FALSE(shake.running(4.05));
    shake.follow(4, false, 5);
    EXPECT_TRUE(shake.running(5.05));

    BoardJolt pop = BoardJolt::pop();
    pop.follow(0, false, 0);
    pop.follow(1, false, 0);
    EXPECT_GT(pop.value(0.13), 1.01);
    EXPECT_NEAR(pop.value(5), 1, 1e-9);
}

TEST_F(BoardTest, TheHighlightPulsesUnlessCalmAndTheRingFollowsOnlyTheBot)
{
    GameSession& s = makeSession(levelFromPicture({"A...", "....", "B..."}, {door(Side::right, 0, 1, {0})}));
    BoardView& view = board(s);
    ASSERT_TRUE(view.pulseStarted());
    const double t0 = animationClock.now();
    std::set<int> seen;
    for (int k = 0; k < 20; ++k)
        seen.insert(int(view.highlightOpacity(t0 + 0.1 * k) * 10));
    EXPECT_GT(seen.size(), 3u);
    settings.setCalm(true);
    EXPECT_DOUBLE_EQ(view.highlightOpacity(t0), 0.95);

    settings.setCalm(false);
    BoardView calmLater(s, settings); // a board first shown with calm on never pulses
    settings.setCalm(true);
    calmLater.resize(300, 300);
    calmLater.show();
    EXPECT_FALSE(calmLater.pulseStarted());
}

TEST(SparkBurst, SparksComeFromTheItemAlone)
{
    GameSession::Leaving exit{QUuid::createUuid(), 0, 1, 1, 1, 0, 0};
    GameSession::Leaving smashed{QUuid::createUuid(), 0, 1, 1, 0, 0, GameSession::GATE_HAMMER};
    const auto a = SparkBurst::sparks(exit);
    const auto b = SparkBurst::sparks(exit);
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(SparkBurst::sparks(smashed).size(), 20u);
    bool differ = false;
    const auto other = SparkBurst::sparks(GameSession::Leaving{QUuid::createUuid(), 0, 1, 1, 1, 0, 0});
    for (std::size_t j = 0; j < a.size(); ++j) {
        EXPECT_EQ(a[j].angle, b[j].angle);
        EXPECT_EQ(a[j].life, b[j].life);
        EXPECT_GE(a[j].speed, 1.4);
        EXPECT_LT(a[j].speed, 4.8);
        EXPECT_LT(std::abs(a[j].angle), 1.05 + 1e-9); // a fan of 2.1 radians around "right"
        differ = differ || a[j].angle != other[j].angle;
    }
    EXPECT_TRUE(differ);
    GameSession::Leaving rocket = exit;
    rocket.gate = GameSession::GATE_ROCKET;
    EXPECT_DOUBLE_EQ(SparkBurst::delay(rocket), 0.4);
}

// A burst's sprites are drawn once and copied after that, on a plain screen and at pixel ratio 2, with the
// cell of a small board in a large window: a second run of the same burst draws none of them again.
TEST(SparkBurst, ABurstDrawnAgainCopiesEverySprite)
{
    const BoardGeometry g = BoardGeometry::fit({620, 620}, 5, 5);
    const BlockDef def = fixtures::block({{0, 0}}, 2, 1, 1);
    const GameSession::Leaving exit{QUuid::createUuid(), 0, 1, 1, 1, 0, 0};
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(QSize(620, 620) * ratio, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        const auto run = [&] {
            const int before = SparkBurst::spritesDrawn();
            QPainter p(&img);
            for (double t = 0; SparkBurst::alive(exit, t); t += 1.0 / 60)
                SparkBurst::paint(p, g, exit, def, t);
            return SparkBurst::spritesDrawn() - before;
        };
        EXPECT_GT(run(), 0) << ratio;
        EXPECT_EQ(run(), 0) << ratio;
    }
}

TEST(LeavingEffect, SlidesOutByItsLengthAndAHalfOrSwellsInPlace)
{
    const BoardGeometry g = BoardGeometry::fit({400, 400}, 8, 8);
    BlockDef wide = fixtures::block({{0, 0}, {1, 0}}, 0, 3, 2);
    GameSession::Leaving right{QUuid::createUuid(), 0, 3, 2, 1, 0, 0};
    const auto start = LeavingEffect::frameAt(g, right, wide, 0);
    const auto end = LeavingEffect::frameAt(g, right, wide, 1);
    EXPECT_NEAR(end.centre.x() - start.centre.x(), 3.4 * g.cell, 1e-9); // 136 points at a 40-point cell
    EXPECT_DOUBLE_EQ(end.scale, 0.9);
    EXPECT_DOUBLE_EQ(end.opacity, 0);
    GameSession::Leaving hammer{QUuid::createUuid(), 0, 3, 2, 0, 0, GameSession::GATE_HAMMER};
    EXPECT_DOUBLE_EQ(LeavingEffect::frameAt(g, hammer, wide, 1).scale, 1.4);
    EXPECT_EQ(LeavingEffect::frameAt(g, hammer, wide, 1).centre, start.centre);
    GameSession::Leaving rocket = hammer;
    rocket.gate = GameSession::GATE_ROCKET;
    EXPECT_DOUBLE_EQ(LeavingEffect::frameAt(g, rocket, wide, 0.39).scale, 1); // waits for the rocket
}

TEST(ComboBadge, SpringsUpThenRisesAndFades)
{
    EXPECT_NEAR(ComboBadge::frameAt(0).scale, 0.4, 1e-9);
    EXPECT_GT(ComboBadge::frameAt(0.3).scale, 0.95);
    EXPECT_DOUBLE_EQ(ComboBadge::frameAt(0.1).opacity, 1);
    EXPECT_NEAR(ComboBadge::frameAt(1.1).rise, -26, 1e-9);
    EXPECT_NEAR(ComboBadge::frameAt(1.1).opacity, 0, 1e-9);
}

TEST(FixturePainter, DoorStripsAndFountainHeads)
{
    BoardGeometry g = BoardGeometry::fit({40 * 5.12, 40 * 5.12}, 4, 4);
    ASSERT_NEAR(g.cell, 40, 1e-9);
    const QRectF top = FixturePainter::doorStrip(g, door(Side::top, 1, 1, {0}));
    EXPECT_NEAR(top.width(), 35.2, 1e-9);
    EXPECT_NEAR(top.height(), 18.368, 1e-9);
    EXPECT_EQ(FixturePainter::doorLabel(door(Side::top, 1, 1, {0, 3, 9})),
              QStringLiteral("Door Red / Blue / Yellow"));

    Level level = levelFromPicture({"....", "....", "...."}, {door(Side::right, 0, 1, {0})});
    for (int i = 0; i < 3; ++i) {
        BlockDef b = fixtures::block({{0, 0}}, i, 1, 1);
        b.queued = true;
        level.blocks.push_back(b);
    }
    level.gens = {{0, 1, 2}};
    const Rules rules(level);
    GameState s = rules.initialState(false);
    s.px = {LANE_LEFT, LANE_QUEUED, LANE_QUEUED};
    s.py = {0, -1, -1};
    auto show = FixturePainter::fountainShow(rules, s, 0);
    ASSERT_TRUE(show.has_value());
    EXPECT_EQ(show->head, 1); // the first entry left the board: the next one shows
    EXPECT_EQ(show->count, 2);
    s.px[1] = 1; // the next entry is on the board: nothing shows, although one still waits
    EXPECT_FALSE(FixturePainter::fountainShow(rules, s, 0).has_value());
}

// Waits, with a generous cap, until the board has drawn the next level ahead: that runs on its own timers.
bool drawnAhead(const BoardView& board)
{
    QCoreApplication::processEvents();
    std::vector<const puzzle::BoardWarmup*> warmups;
    for (const QObject* child : board.children())
        if (const auto* found = dynamic_cast<const puzzle::BoardWarmup*>(child))
            warmups.push_back(found);
    const auto done = [&warmups] {
        return std::none_of(warmups.begin(), warmups.end(), [](const auto* w) { return w->running(); });
    };
    return !warmups.empty() && QTest::qWaitFor(done, 30000);
}

// While the card over a won level shows, the board draws the next numbered level's board ahead at its
// own size, so that board's first frame finds every block's picture made.
TEST_F(BoardTest, AWonLevelDrawsTheNextLevelsBlocksAhead)
{
    const auto& levels = LevelBank::shared().levels();
    ASSERT_GE(levels.size(), 2u);
    // A size no other board in these tests has, so no block of this cell size was drawn before.
    const QSize size(517, 493);
    GameSession& won = makeSession(levels[0], 1);
    const BoardView& wonBoard = board(won, size);
    won.setPhase(GameSession::Phase::won());
    ASSERT_TRUE(drawnAhead(wonBoard));
    const theme::BlockCacheStats before = theme::blockCacheStats();
    GameSession& next = makeSession(levels[1], 2);
    BoardView view(next, settings);
    view.resize(size);
    // At the board's own ratio, as its window paints it: its pictures were drawn ahead for that ratio.
    QImage frame(size * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(view.devicePixelRatioF());
    view.render(&frame);
    EXPECT_EQ(theme::blockCacheStats().misses, before.misses);
    EXPECT_GT(theme::blockCacheStats().hits, before.hits);
}

// On the game screen the next level's board is drawn ahead at the size that level's screen gives it,
// also where its title or its banner takes another height than the won level's: a hard badge, a tip.
TEST_F(BoardTest, AWonLevelDrawsTheNextLevelAheadAtTheSizeItsScreenGivesIt)
{
    const auto& levels = LevelBank::shared().levels();
    const auto firstAfter = [&levels](const std::function<bool(const Level&, const Level&)>& changed) {
        for (std::size_t i = 1; i < levels.size(); ++i) {
            if (changed(levels[i - 1], levels[i]))
                return i;
        }
        return std::size_t(0);
    };
    const std::size_t hard = firstAfter([](const Level& a, const Level& b) { return !a.hard && b.hard; });
    const std::size_t tip =
        firstAfter([](const Level& a, const Level& b) { return !a.tutorial && b.tutorial.has_value(); });
    // A window size no other test has, so no block of these cell sizes was drawn before.
    const QSize size(1013, 747);
    for (const std::size_t next : {hard, tip}) {
        ASSERT_GT(next, 0u);
        GameSession& won = makeSession(levels[next - 1], std::int64_t(next));
        const puzzle::GameView& wonView = makeView(won, size);
        won.setPhase(GameSession::Phase::won());
        ASSERT_TRUE(drawnAhead(*wonView.board()));
        const theme::BlockCacheStats before = theme::blockCacheStats();
        const puzzle::GameView& shown = makeView(makeSession(levels[next], std::int64_t(next + 1)), size);
        EXPECT_NE(shown.board()->size(), wonView.board()->size()) << "level " << next + 1;
        EXPECT_EQ(theme::blockCacheStats().misses, before.misses) << "level " << next + 1;
    }
}

// A board shown with its screen has the memory of its picture at rest made with its first frame's drawing
// ahead, so a card coming over it (the first level's walkthrough comes with the first frame) takes that
// picture rather than a fresh one faulted in on the frame.
TEST_F(BoardTest, AShownBoardHasItsPictureAtRestMadeAhead)
{
    // A size no other board in these tests has.
    const QSize size(611, 577);
    GameSession& s = makeSession(garden());
    BoardView view(s, settings);
    view.resize(size);
    view.show();
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    for (QDeadlineTimer cap(30000); ahead.soonWaiting() && !cap.hasExpired();)
        ahead.runNext();
    EXPECT_EQ(BoardView::keptRestPixels(), size * view.devicePixelRatioF());
}

} // namespace
