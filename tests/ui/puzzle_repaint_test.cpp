// What the puzzle screen repaints while it rests: the clock's ticks repaint the clock pill once per
// changed second and nothing else, the first-level demo's frames repaint the demo alone and show the same
// pixels as the whole screen drawn at once, a breathing hint repaints the board alone around the hint and
// shows what the whole board shows, a sliding or leaving block shows on screen what the whole board
// shows, a lit block holds still under the pause card, and the board under a card is copied from one
// picture while the card's frames render it again.
#include "puzzle_test_fixture.h"
#include "ui/controls/icon_pill.h"
#include "ui/controls/round_button.h"
#include "ui/help/help_entry.h"
#include "ui/help/looping_demo.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/still_blur_effect.h"
#include "ui/puzzle/booster_button.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/game_hud.h"
#include "ui/puzzle/status_banner.h"
#include "ui/puzzle/title_block.h"
#include "ui/puzzle/watch_bot_button.h"
#include "ui/theme/block_art.h"
#include "virtual_frames.h"
#include "window_pixels.h"

#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QSet>

namespace {

using namespace puzzle_test;
using puzzle::GameView;

// Counts the paint events each widget of one window receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(const QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    QHash<const QWidget*, int> paints;
    QRegion painted; // in window coordinates
    // The widgets other than `widget` that painted, for a failure's message.
    std::string others(const QWidget* widget) const
    {
        std::string names;
        for (auto it = paints.begin(); it != paints.end(); ++it)
            if (it.key() != widget)
                names += std::string(it.key()->metaObject()->className()) + " " +
                         it.key()->objectName().toStdString() + " ×" + std::to_string(it.value()) + "; ";
        return names;
    }
    int total() const
    {
        int sum = 0;
        for (int n : paints)
            sum += n;
        return sum;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            auto* widget = static_cast<QWidget*>(watched);
            ++paints[widget];
            painted += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(widget->window(), QPoint()));
        }
        return false;
    }

  private:
    const QWidget* m_window;
};

// The display's frames run on a virtual clock; the animations' own clock moves only when a test moves it.
class RepaintTest : public PuzzleTest {
  protected:
    void runFrames(int milliseconds) { frames.advance(milliseconds / 1000.0); }

    // Runs frames until a stretch of them repaints `widget` and nothing else of the screen, with the
    // blur under a card (made on a worker thread) showing the screen as it is; waits for that thread with
    // a generous cap, not for a number of frames. The blur must be current from the stretch's start: the
    // blur that makes it so asks for a repaint of the screen under it as it arrives, and one arriving
    // after the stretch's last frame would be painted only in the frames that follow.
    bool untilOnlyRepainted(GameView& view, const QWidget* widget)
    {
        const auto* blur = dynamic_cast<const kit::StillBlurEffect*>(view.column()->graphicsEffect());
        const auto blurCurrent = [blur] { return !blur || blur->blurCurrent(); };
        // The screen's bars are drawn ahead a step at a time between frames, on timers a busy machine
        // delays: a frame counted while one is still waiting may hold its drawing.
        return QTest::qWaitFor(
            [&] {
                const bool currentBefore = blurCurrent();
                PaintCounter counter(&view);
                runFrames(100);
                return currentBefore && blurCurrent() && !kit::DrawAhead::shared().soonWaiting() &&
                       counter.total() > 0 && counter.total() == counter.paints.value(widget);
            },
            30000);
    }

    // The window's pixels over `widget`, and the screen drawn anew there, both as ARGB32; null pictures
    // where the platform keeps the window's pixels out of reach.
    static std::pair<QImage, QImage> shownAndWhole(GameView& view, const QWidget* widget)
    {
        const QRect place(widget->mapTo(&view, QPoint()), widget->size());
        const QImage shown = uitest::windowPixels(view, place);
        if (shown.isNull())
            return {};
        return {shown, uitest::drawnAnew(view, place)};
    }

    uitest::VirtualFrames frames;
};

TEST_F(RepaintTest, TheClockRepaintsOnlyItsPillAndOnlyWhenItsTextChanges)
{
    Level level = garden();
    level.timeLimit = 90;
    GameSession& s = makeSession(level);
    GameView& view = makeView(s);
    ASSERT_TRUE(view.hud()->clock()->text().contains(QLatin1Char(':')));
    // The screen's bars are drawn ahead as it shows, a step at a time between frames: those drawings are
    // done before the clock's repaints are counted.
    ASSERT_TRUE(waitFor([] { return !kit::DrawAhead::shared().soonWaiting(); }));
    settle();
    PaintCounter counter(&view);
    // Three seconds of the session's clock, its ticks delivered and painted one by one.
    for (int tick = 0; tick < 30; ++tick) {
        clock.advance(100);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints.value(view.hud()->clock()), 3);
    const QRect pill(view.hud()->clock()->mapTo(&view, QPoint()), view.hud()->clock()->size());
    EXPECT_TRUE((counter.painted - pill).isEmpty()) << "repainted beyond the clock";
}

class DemoRepaintTest : public RepaintTest {
  protected:
    DemoRepaintTest()
    {
        helpHooks.dragDemo = [this](qreal cell) { return help::makeDragDemo(cell, settings.symbols()); };
    }

    help::LoopingDemo* demo(GameView& view) const
    {
        return view.cardPanel() ? view.cardPanel()->findChild<help::LoopingDemo*>() : nullptr;
    }
};

TEST_F(DemoRepaintTest, AFrameOfTheWalkthroughDemoRepaintsTheDemoAlone)
{
    uitest::ReduceMotionScope motion(false);
    GameSession& s = makeSession(oneStep(), 1);
    GameView& view = makeView(s);
    ASSERT_TRUE(view.walkthrough());
    help::LoopingDemo* shown = demo(view);
    ASSERT_NE(shown, nullptr);
    // The card comes in first, and the blur of the screen under it.
    ASSERT_TRUE(untilOnlyRepainted(view, shown));
    PaintCounter counter(&view);
    runFrames(500);
    EXPECT_GE(counter.paints.value(shown), 1);
    EXPECT_EQ(counter.total(), counter.paints.value(shown)) << counter.others(shown);
}

TEST_F(DemoRepaintTest, ADemoFrameOverItsStillGroundShowsWhatTheWholeScreenShows)
{
    uitest::ReduceMotionScope motion(false);
    GameSession& s = makeSession(oneStep(), 1);
    GameView& view = makeView(s);
    help::LoopingDemo* shown = demo(view);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(untilOnlyRepainted(view, shown));
    runFrames(200); // the demo's own frames, painted over its ground
    const QRect place(shown->mapTo(&view, QPoint()), shown->size());
    // The window's own pixels, as its last repaints left them.
    const QImage onScreen = uitest::windowPixels(view, place);
    if (onScreen.isNull())
        GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
    EXPECT_EQ(onScreen, uitest::drawnAnew(view, place));
}

// Every level's screen is built anew; its buttons and pills show what the last level's showed, and the
// frame that first shows the new screen lays down the faces drawn for the last one instead of drawing
// each again.
TEST_F(RepaintTest, ANewLevelsScreenLaysDownTheButtonFacesTheLastOneDrew)
{
    Level level = garden();
    level.timeLimit = 90;
    const auto faces = [](GameView& view) {
        std::vector<std::pair<QWidget*, int>> found;
        for (auto* b : view.findChildren<controls::RoundButton*>())
            found.emplace_back(b, b->faceRenders());
        for (auto* p : view.findChildren<controls::IconPill*>())
            found.emplace_back(p, p->faceRenders());
        for (auto* b : view.findChildren<puzzle::BoosterButton*>())
            found.emplace_back(b, b->faceRenders());
        for (auto* b : view.findChildren<puzzle::WatchBotButton*>())
            found.emplace_back(b, b->faceRenders());
        return found;
    };
    GameView& last = makeView(makeSession(level));
    const auto lastFaces = faces(last);
    std::vector<QImage> drawn;
    for (const auto& [widget, renders] : lastFaces)
        drawn.push_back(widget->grab().toImage());
    views.front()->hide();

    GameView& next = makeView(makeSession(level, 6));
    const auto nextFaces = faces(next);
    ASSERT_EQ(nextFaces.size(), lastFaces.size());
    ASSERT_GE(nextFaces.size(), 8U); // pause, help, undo, hint, coins, clock, three boosters, the bot's
    for (std::size_t i = 0; i < nextFaces.size(); ++i) {
        const auto& [widget, renders] = nextFaces[i];
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                             widget->accessibleName();
        EXPECT_EQ(renders, 0) << name.toStdString();
        EXPECT_EQ(widget->grab().toImage(), drawn[i]) << name.toStdString();
    }
}

// A level's screen draws its bars ahead with its board as it is shown, so its first frame lays their faces
// down: a title no screen showed before is drawn before that frame and not again in it.
TEST_F(RepaintTest, ANewLevelsScreenDrawsItsBarsAheadOfItsFirstFrame)
{
    GameView view(
        makeSession(garden(), 4871), [] {}, [] {}, viewServices());
    view.resize(760, 900);
    view.show();
    const auto* title = view.findChild<puzzle::TitleBlock*>();
    ASSERT_NE(title, nullptr);
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    for (QDeadlineTimer cap(30000); ahead.soonWaiting() && !cap.hasExpired();)
        ahead.runNext();
    EXPECT_EQ(title->faceRenders(), 1) << "the title was not drawn ahead";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    EXPECT_EQ(title->faceRenders(), 1) << "the first frame drew the title again";
}

TEST_F(RepaintTest, ALitBlockHoldsStillUnderThePauseCard)
{
    uitest::ReduceMotionScope motion(false);
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    s.requestHint();
    ASSERT_TRUE(waitFor([&] { return s.hint().has_value(); }));
    const double now = animationClock.now();
    EXPECT_TRUE(view.board()->busy(now));
    s.pause();
    settle();
    EXPECT_FALSE(view.board()->busy(animationClock.now()));
    s.setPhase(GameSession::Phase::playing());
    EXPECT_TRUE(view.board()->busy(animationClock.now()));
}

TEST_F(RepaintTest, UnderACardTheBoardAtRestIsCopiedFromOnePictureOfIt)
{
    uitest::ReduceMotionScope motion(false);
    Level level = garden();
    level.bars.push_back({true, 0, 2, 1, 1, 1, 0}); // a gradient the raster engine works out pixel by pixel
    GameSession& s = makeSession(level);
    GameView& view = makeView(s);
    s.pause();
    settle();
    ASSERT_TRUE(view.columnBlurred());
    puzzle::BoardView* board = view.board();
    ASSERT_FALSE(board->busy(animationClock.now()));
    // On the screen's pixels, as the blur under the card renders the board.
    const qreal ratio = board->devicePixelRatioF();
    const auto clear = [board, ratio] {
        QImage image(board->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    const auto rendered = [&] {
        QImage image = clear();
        board->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    rendered(); // the card's first frame draws the board, the second takes its picture
    rendered();
    const int drawn = theme::blockCacheStats().hits + theme::blockCacheStats().misses;
    const QImage copied = rendered();
    EXPECT_EQ(theme::blockCacheStats().hits + theme::blockCacheStats().misses, drawn)
        << "the blocks were drawn again";
    QImage direct = clear();
    QPainter painter(&direct);
    board->paintBoard(painter, animationClock.now());
    painter.end();
    EXPECT_EQ(copied, direct);
}

class BreathingRepaintTest : public RepaintTest {
  protected:
    // The garden level with its hint shown and breathing, a moment into its breath.
    GameView& hinted()
    {
        GameSession& s = makeSession(garden());
        GameView& view = makeView(s);
        s.requestHint();
        EXPECT_TRUE(waitFor([&] { return s.hint().has_value(); }));
        animationClock.advance(0.3);
        return view;
    }

    // Where the lit block and the hint's ghost are drawn, with a cell of room, in window coordinates.
    static QRegion aroundTheHint(GameView& view)
    {
        puzzle::BoardView* board = view.board();
        const GameSession& s = *board->session();
        const qreal cell = board->boardGeometry().cell;
        const auto& step = *s.hint();
        const BlockDef& def = s.level().blocks[std::size_t(step.move.block)];
        const QPointF ghost = board->cellCentre(step.move.x, step.move.y) - QPointF(cell, cell) / 2;
        QRegion region;
        for (const QRectF& r : {board->blockRect(step.move.block),
                                QRectF(ghost, QSizeF(def.width() * cell, def.height() * cell))})
            region += r.adjusted(-cell, -cell, cell, cell).toAlignedRect();
        return region.translated(board->mapTo(&view, QPoint()));
    }
};

TEST_F(BreathingRepaintTest, ABreathingHintRepaintsTheBoardAloneAndOnlyAroundTheHint)
{
    uitest::ReduceMotionScope motion(false);
    GameView& view = hinted();
    puzzle::BoardView* board = view.board();
    ASSERT_TRUE(untilOnlyRepainted(view, board));
    PaintCounter counter(&view);
    runFrames(300);
    EXPECT_GE(counter.paints.value(board), 1);
    EXPECT_EQ(counter.total(), counter.paints.value(board));
    EXPECT_TRUE((counter.painted - aroundTheHint(view)).isEmpty()) << "repainted beyond the hint";
}

TEST_F(BreathingRepaintTest, ABreathingFrameShowsWhatTheWholeBoardShows)
{
    uitest::ReduceMotionScope motion(false);
    GameView& view = hinted();
    puzzle::BoardView* board = view.board();
    ASSERT_TRUE(untilOnlyRepainted(view, board));
    // Midway, then at the top of the ghost's swell and the ring's strength.
    for (double step : {0.0, 0.4}) {
        animationClock.advance(step);
        runFrames(150);
        const auto [onScreen, whole] = shownAndWhole(view, board);
        if (onScreen.isNull())
            GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
        EXPECT_EQ(onScreen, whole) << "after " << step << " s more";
    }
}

// A block dropped a few cells from where it was picked up slides there, and one dropped at its door slides
// out through it as the door lights up; their frames are held at one moment.
class SlidingRepaintTest : public RepaintTest {
  protected:
    struct Drop {
        int block;
        QPoint cell;
        const char* what;
    };
    static constexpr Drop DROPS[] = {{2, {4, 1}, "a slide"}, {0, {4, 0}, "a block leaving"}};

    GameView& sliding(const Drop& drop)
    {
        GameSession& s = makeSession(garden());
        GameView& view = makeView(s);
        puzzle::BoardView* board = view.board();
        drag(board, onBlock(*board, drop.block), board->cellCentre(drop.cell.x(), drop.cell.y()), 12);
        animationClock.advance(0.05);
        return view;
    }
};

// A frame of a moving board on screen, the effects of a leaving block with it, shows what the screen drawn
// anew shows there.
TEST_F(SlidingRepaintTest, ASlidingFrameShowsWhatTheWholeBoardShows)
{
    for (const Drop& drop : DROPS) {
        GameView& view = sliding(drop);
        for (double step : {0.0, 0.05}) {
            animationClock.advance(step);
            runFrames(100);
            const auto [onScreen, whole] = shownAndWhole(view, view.board());
            if (onScreen.isNull())
                GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
            EXPECT_EQ(onScreen, whole) << drop.what << ", after " << step << " s more";
        }
    }
}

} // namespace
