// The block-placing screen's parts on their own, fed plain values: the goal strip's figures, the score
// strip's best and combo line, the header's two forms, the tray slot's drag reports and the floating
// piece's glide and what its frames repaint.
#include "engine/adventure_level.h"
#include "engine/piece_library.h"
#include "session/language.h"
#include "session/look.h"
#include "support.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_float_layer.h"
#include "ui/blocks/endless_goal_strip.h"
#include "ui/blocks/endless_header.h"
#include "ui/blocks/endless_popup.h"
#include "ui/blocks/endless_score_strip.h"
#include "ui/blocks/endless_tray_slot.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/round_button.h"
#include "ui/kit/clock.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/shadow.h"
#include "ui/theme/block_art.h"
#include "virtual_frames.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

AdventureState goal(AdventureGoal kind, std::int64_t target, std::int64_t limit, int totalGems = 0,
                    int gemsLeft = 0)
{
    AdventureState s;
    s.kind = kind;
    s.target = target;
    s.limit = limit;
    s.totalGems = totalGems;
    for (int i = 0; i < gemsLeft; ++i)
        s.gems.push_back(i);
    return s;
}

TEST(EndlessGoalFigures, ValueTotalMovesAndBar)
{
    const struct {
        const char* name;
        AdventureState state;
        long long lines, score, moves;
        blocks::GoalFigures expected;
        double fraction;
    } cases[] = {
        {"gems 2 of 5 collected", goal(AdventureGoal::gems, 0, 20, 5, 3), 0, 0, 4, {2, 5, 16}, 0.4},
        {"lines capped at the target", goal(AdventureGoal::lines, 6, 20), 8, 0, 9, {6, 6, 11}, 1.0},
        {"score capped at the target", goal(AdventureGoal::score, 500, 20), 0, 730, 12, {500, 500, 8}, 1.0},
        {"no total draws an empty bar", goal(AdventureGoal::gems, 0, 10, 0, 0), 0, 0, 0, {0, 0, 10}, 0.0},
        {"past the limit shows 0 moves", goal(AdventureGoal::lines, 6, 10), 2, 0, 12, {2, 6, 0}, 2.0 / 6},
    };
    for (const auto& c : cases) {
        const blocks::GoalFigures f = blocks::GoalFigures::of(c.state, c.lines, c.score, c.moves);
        EXPECT_EQ(f.value, c.expected.value) << c.name;
        EXPECT_EQ(f.total, c.expected.total) << c.name;
        EXPECT_EQ(f.movesLeft, c.expected.movesLeft) << c.name;
        EXPECT_DOUBLE_EQ(f.fraction(), c.fraction) << c.name;
    }
}

TEST(EndlessGoalStrip, MovesTurnToAWarningUnderFour)
{
    uitest::LanguageScope english("en");
    blocks::EndlessGoalStrip strip;
    strip.setState(AdventureGoal::gems, {2, 5, 4});
    EXPECT_FALSE(strip.fewMoves());
    EXPECT_EQ(strip.movesColor(), QColor(255, 226, 122));
    EXPECT_EQ(strip.goalText(), QStringLiteral("Gems 2 / 5"));
    strip.setState(AdventureGoal::gems, {2, 5, 3});
    EXPECT_TRUE(strip.fewMoves());
}

// While the bar eases to a new value, the strip draws its figures once and only the bar again on each frame,
// and what it shows is the strip drawn straight, with the moves plain and on their red tag, on a plain and
// a dense screen.
TEST(EndlessGoalStrip, DrawsItsFiguresOnceWhileTheBarEases)
{
    uitest::LanguageScope english("en");
    kit::ManualClock clock(10);
    uitest::ClockScope clockScope(clock);
    for (long long moves : {9LL, 2LL}) {
        for (qreal scale : {1.0, 2.0}) {
            blocks::EndlessGoalStrip strip;
            strip.resize(420, strip.heightHint());
            strip.setState(AdventureGoal::gems, {1, 5, moves + 1});
            const auto shown = [&] {
                QImage image(strip.size() * scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(scale);
                image.fill(Qt::transparent);
                strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                return image;
            };
            shown();
            strip.setState(AdventureGoal::gems, {2, 5, moves});
            const int drawn = strip.figuresDrawn();
            for (int frame = 0; frame < 12; ++frame) {
                clock.advance(0.025);
                const QImage image = shown();
                if (frame != 5)
                    continue;
                QImage straight(image.size(), QImage::Format_ARGB32_Premultiplied);
                straight.setDevicePixelRatio(scale);
                straight.fill(Qt::transparent);
                QPainter p(&straight);
                p.setRenderHint(QPainter::Antialiasing);
                strip.paintStrip(p, clock.now());
                p.end();
                EXPECT_TRUE(image == straight) << moves << " " << scale;
            }
            EXPECT_EQ(strip.figuresDrawn() - drawn, 1) << moves << " " << scale;
        }
    }
}

TEST(EndlessScoreStrip, BestFollowsTheScoreAndComboShowsOnlyWhileItRuns)
{
    const struct {
        long long score, stored, combo, dry;
        long long best;
        bool combo_shown;
    } cases[] = {
        {0, 0, 0, 0, 0, false},       {120, 300, 1, 0, 300, false}, {450, 300, 3, 2, 450, true},
        {450, 300, 3, 3, 450, false}, {450, 300, 2, 0, 450, true},
    };
    for (const auto& c : cases) {
        blocks::EndlessScoreStrip strip;
        strip.setState(c.score, c.stored, c.combo, c.dry);
        EXPECT_EQ(strip.shownBest(), c.best) << c.score << "/" << c.stored;
        EXPECT_EQ(strip.comboShown(), c.combo_shown) << c.combo << "/" << c.dry;
    }
}

TEST(EndlessHeader, DropsTheTitleRatherThanSqueezeIt)
{
    uitest::LookScope look(Look::seniors);
    blocks::EndlessHeader header;
    header.setTitle(QStringLiteral("Tägliches Endlosspiel mit sehr langem Namen"));
    header.resize(520, header.heightHint());
    header.show();
    EXPECT_FALSE(header.titleShown());
    header.resize(1400, header.heightHint());
    EXPECT_TRUE(header.titleShown());
    EXPECT_LE(header.titleRect().right(), header.coinPill()->geometry().left());
}

TEST(EndlessHeader, EachButtonTakesTheWidthItsCaptionAsksFor)
{
    // Captions written under the buttons are longest in the seniors look and in French and German.
    for (const char* language : {"en", "fr", "de", "ja"}) {
        for (Look look : looks::ALL) {
            uitest::LanguageScope scopedLanguage(language);
            uitest::LookScope scopedLook(look);
            blocks::EndlessHeader header;
            header.resize(520, header.heightHint());
            header.show();
            const std::string where = std::string(language) + " " + uitest::lookName(look).toStdString();
            for (bool botOn : {false, true}) {
                header.setBotOn(botOn);
                int left = -1;
                for (QWidget* b :
                     {static_cast<QWidget*>(header.homeButton()), static_cast<QWidget*>(header.helpButton()),
                      static_cast<QWidget*>(header.botButton())}) {
                    EXPECT_GE(b->width(), b->sizeHint().width()) << where;
                    EXPECT_GT(b->geometry().left(), left) << where;
                    left = b->geometry().left();
                }
            }
            EXPECT_LT(header.botButton()->geometry().right(), header.coinPill()->geometry().left()) << where;
        }
    }
}

TEST(EndlessTraySlot, ReportsPressMovesAndReleaseAndWholeSlotTakesThePointer)
{
    blocks::EndlessTraySlot slot(2);
    slot.resize(160, 160);
    const std::vector<Cell> cells = {{0, 0}, {1, 0}};
    const EndlessPiece piece = EndlessPiece::of(cells, 1);
    slot.setPiece(&piece, 30, false);
    QSignalSpy moved(&slot, &blocks::EndlessTraySlot::dragMoved);
    QSignalSpy released(&slot, &blocks::EndlessTraySlot::dragReleased);
    // A press in an empty corner of the slot counts: a drag of length 0 begins there.
    QTest::mousePress(&slot, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(&slot, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(1).toPointF(), QPointF(4, 4));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(1).toPointF(), QPointF(4, 4));
    // Another button starts nothing.
    QTest::mousePress(&slot, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(moved.count(), 1);
}

// Counts a window's frames; notes the frame each widget watched in it last painted in, and how many block
// pictures were drawn inside its paints.
class SlotPaints : public QObject {
  public:
    explicit SlotPaints(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    int frames = 0;
    std::map<QObject*, int> lastFrame;
    int artDrawnInPaints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++frames;
        if (event->type() != QEvent::Paint || watched == m_window || m_inPaint)
            return false;
        // The paint is sent on from here, so that what it draws can be counted.
        const int drawn = theme::blockCacheStats().misses;
        m_inPaint = true;
        QCoreApplication::sendEvent(watched, event);
        m_inPaint = false;
        artDrawnInPaints += theme::blockCacheStats().misses - drawn;
        lastFrame[watched] = frames;
        return true;
    }

  private:
    QWidget* m_window;
    bool m_inPaint = false;
};

// A refill brings three new pieces at once, one of them into the slot whose piece was just dragged out.
// Setting them draws none; they are drawn ahead and the slots show them together, in one frame that draws
// no piece, looking just as when drawn straight. Till then the slots show their wells, whatever repaints
// them.
TEST(EndlessTraySlot, ARefillsPiecesAreDrawnAheadAndShownTogether)
{
    QWidget window;
    window.resize(480, 160);
    std::vector<blocks::EndlessTraySlot*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(new blocks::EndlessTraySlot(i, &window));
        slots.back()->setGeometry(i * 160, 0, 160, 160);
    }
    const EndlessPiece dragged = EndlessPiece::of(std::vector<Cell>{{0, 0}, {1, 0}}, 4);
    slots[2]->setPiece(&dragged, 29.5, false);
    slots[2]->setDragged(true, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    QCoreApplication::processEvents();
    // Shapes and a cell size no other test draws, so that nothing is kept from before.
    const std::vector<std::vector<Cell>> shapes = {
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, {{1, 0}, {0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {0, 1}, {0, 2}}};
    std::vector<EndlessPiece> pieces;
    for (int i = 0; i < 3; ++i)
        pieces.push_back(EndlessPiece::of(shapes[std::size_t(i)], 2 * i + 1));
    SlotPaints paints(&window);
    for (auto* slot : slots)
        slot->installEventFilter(&paints);
    const int before = theme::blockCacheStats().misses;
    for (int i = 0; i < 3; ++i)
        slots[std::size_t(i)]->setPiece(&pieces[std::size_t(i)], 29.5, false);
    EXPECT_EQ(theme::blockCacheStats().misses, before) << "a piece was drawn in the turn that set it";
    slots[2]->setDragged(false, false);
    // Something over the tray repainting a band of it.
    slots[1]->repaint(0, 0, 160, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    QCoreApplication::processEvents(); // the repaints the drawings ahead asked for
    EXPECT_EQ(paints.artDrawnInPaints, 0);
    EXPECT_EQ(theme::blockCacheStats().misses, before + 3) << "each piece drawn once, ahead";
    for (auto* slot : slots)
        EXPECT_EQ(paints.lastFrame[slot], paints.lastFrame[slots[0]]) << "slot " << slot->slot();
    for (auto* slot : slots) {
        const QImage shown = uitest::renderedOnClear(*slot);
        kit::FaceCache::setCaching(false);
        const QImage straight = uitest::renderedOnClear(*slot);
        kit::FaceCache::setCaching(true);
        // A face laid over the well rounds once more than a piece drawn on it.
        EXPECT_LE(uitest::largestDifference(shown, straight), 1) << "slot " << slot->slot();
    }
}

// A piece the slot shows at once, as its screen comes, is drawn ahead all the same: the frame that first
// shows it only lays it down.
TEST(EndlessTraySlot, APieceShownAtOnceIsDrawnAheadOfTheFrameThatShowsIt)
{
    QWidget window;
    window.resize(160, 160);
    auto* slot = new blocks::EndlessTraySlot(0, &window);
    slot->setGeometry(0, 0, 160, 160);
    // A shape and a cell size no other test draws.
    const EndlessPiece piece = EndlessPiece::of(std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {1, 2}}, 6);
    const int before = theme::blockCacheStats().misses;
    slot->setPiece(&piece, 27.5, false);
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    const int drawn = theme::blockCacheStats().misses;
    EXPECT_GT(drawn, before);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    slot->repaint();
    EXPECT_EQ(theme::blockCacheStats().misses, drawn) << "the frame showing the piece drew it";
}

// While a refill's pieces are drawn ahead, the slot still waiting takes a piece drawn before instead (a new
// run over the refill): the slots already drawn do not wait for it any more and show their pieces.
TEST(EndlessTraySlot, PiecesDrawnAheadShowWhenTheLastOneWaitedForNeedsNoDrawing)
{
    QWidget window;
    window.resize(320, 160);
    blocks::EndlessTraySlot* first = new blocks::EndlessTraySlot(0, &window);
    blocks::EndlessTraySlot* second = new blocks::EndlessTraySlot(1, &window);
    first->setGeometry(0, 0, 160, 160);
    second->setGeometry(160, 0, 160, 160);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage empty = uitest::renderedOnClear(*first);
    // Shapes and a cell size no other test draws.
    const EndlessPiece drawnBefore = EndlessPiece::of(std::vector<Cell>{{0, 0}, {1, 1}}, 2);
    const EndlessPiece bar = EndlessPiece::of(std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 6);
    const EndlessPiece corner = EndlessPiece::of(std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}}, 5);
    second->setPiece(&drawnBefore, 27.5, false);
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    second->setPiece(nullptr, 27.5, false);
    first->setPiece(&bar, 27.5, false);
    second->setPiece(&corner, 27.5, false);
    kit::DrawAhead::shared().runNext(); // the first slot's piece drawn, the second's waiting
    second->setPiece(&drawnBefore, 27.5, false);
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_NE(uitest::renderedOnClear(*first), empty) << "the first slot still waits";
}

// The bot's drag glides from where the piece is shown to the new pointer; a player's drag follows at once.
TEST(EndlessFloatLayer, BotDragGlidesAndAPlayerDragFollowsAtOnce)
{
    kit::ManualClock clock(50);
    uitest::ClockScope clockScope(clock);
    {
        blocks::EndlessFloatLayer layer;
        const std::vector<Cell> cells = {{0, 0}, {1, 0}};
        const EndlessPiece piece = EndlessPiece::of(cells, 1);
        layer.setDrag(&piece, {100, 500}, 40, false);
        layer.setDrag(&piece, {300, 100}, 40, false, 1.0);
        EXPECT_EQ(layer.shownPointer(clock.now()), QPointF(100, 500));
        clock.advance(0.5);
        EXPECT_NEAR(layer.shownPointer(clock.now()).x(), 200, 1);
        EXPECT_NEAR(layer.shownPointer(clock.now()).y(), 300, 1);
        clock.advance(0.6);
        EXPECT_EQ(layer.shownPointer(clock.now()), QPointF(300, 100));
        // The piece floats 0.6 cell above the pointer, centred on it.
        EXPECT_EQ(layer.pieceRect(clock.now()), QRectF(260, 100 - 24 - 20, 80, 40));
        layer.setDrag(&piece, {120, 140}, 40, false);
        EXPECT_EQ(layer.shownPointer(clock.now()), QPointF(120, 140));
        layer.setDrag(nullptr, {}, 40, false);
        EXPECT_FALSE(layer.dragShown());
    }
}

// A layer over a whole 760x900 window, shown, on a manual clock with motion on.
class ShownFloatLayer : public ::testing::Test {
  protected:
    void SetUp() override
    {
        window.resize(760, 900);
        layer = new blocks::EndlessFloatLayer(&window);
        layer->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    kit::ManualClock clock{50};
    uitest::ClockScope clockScope{clock};
    uitest::ReduceMotionScope motion{false};
    uitest::VirtualFrames frames; // the display's frames, on a virtual clock
    QWidget window;
    blocks::EndlessFloatLayer* layer = nullptr;
};

// The layer spans the whole screen; a frame of the bot's glide repaints the piece's neighbourhood (where
// it was and where it is), never the whole layer and so the whole screen under it, nor a popup that
// stands still.
TEST_F(ShownFloatLayer, AGlideFrameRepaintsThePieceNeighbourhoodOnly)
{
    const std::vector<Cell> cells = {{0, 0}, {1, 0}};
    const EndlessPiece piece = EndlessPiece::of(cells, 1);
    layer->setDrag(&piece, {100, 700}, 40, false);
    layer->setPopup(EndlessSession::Popup{1, QStringLiteral("Great!"), 120, 3});
    for (int frame = 0; frame < 6; ++frame) {
        clock.advance(0.1);
        frames.advance(0.04);
    }
    uitest::PaintRegions painted(layer);
    layer->setDrag(&piece, {600, 200}, 40, false, 1.0);
    for (int frame = 0; frame < 12; ++frame) {
        clock.advance(0.1);
        frames.advance(0.04);
    }
    ASSERT_GE(painted.regions.size(), 3u);
    for (const QRegion& region : painted.regions)
        EXPECT_LT(uitest::area(region), 760 * 900 / 8) << "a frame repainted most of the layer";
    EXPECT_TRUE(uitest::covers(painted.regions.back(), layer->pieceRect(clock.now())));
}

// A dragged piece is drawn with its shadows once and then laid down wherever it goes: no step of the drag
// blends its art or its shadows again (under the lift's enlargement each was resampled, every frame). At a
// whole pixel it shows what drawing it straight there gives.
TEST_F(ShownFloatLayer, ADraggedPieceIsDrawnOnceAndThenLaidWhereverItGoes)
{
    const EndlessPiece piece = EndlessPiece::of(std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {2, 1}}, 2);
    const double cell = 41;
    layer->setDrag(&piece, {200, 400}, cell, false);
    layer->repaint();
    const auto drawings = [] {
        const theme::BlockCacheStats art = theme::blockCacheStats();
        return art.hits + art.misses + kit::ShadowCache::shared().hits() +
               kit::ShadowCache::shared().misses();
    };
    const int before = drawings();
    for (const QPointF at : {QPointF(260.5, 380.25), QPointF(333.3, 350.7), QPointF(400, 300)}) {
        layer->setDrag(&piece, at, cell, false);
        layer->repaint();
    }
    EXPECT_EQ(drawings(), before) << "a step of the drag drew the piece again";
    // The pointer sits 0.6 cell below the piece's centre: the piece's corner lands on (300, 280).
    layer->setDrag(&piece, QPointF(300 + 1.5 * cell, 280 + (1 + 0.6) * cell), cell, false);
    const QImage laid = uitest::renderedOnClear(*layer);
    kit::FaceCache::setCaching(false);
    const QImage straight = uitest::renderedOnClear(*layer);
    kit::FaceCache::setCaching(true);
    EXPECT_LE(uitest::largestDifference(laid, straight), 1);
}

// The tray's pieces are drawn lifted ahead, one an event-loop turn: picking one up then draws no shadow
// and no art for the first time on the frame it rises, nor the board its ghost where it would land.
TEST_F(ShownFloatLayer, APiecePreparedAheadRisesWithoutDrawingAnythingAnew)
{
    const std::vector<Cell> bar = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    const std::vector<Cell> step = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    const EndlessPiece first = EndlessPiece::of(bar, 3);
    const EndlessPiece second = EndlessPiece::of(step, 5);
    kit::ShadowCache::shared().clear();
    layer->prepareLift({first, second}, 43, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return layer->liftsPrepared() == 2; }, 30000));
    // The same pieces asked for again are not drawn again.
    layer->prepareLift({first, second}, 43, false);
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    EXPECT_EQ(layer->liftsPrepared(), 2);
    auto* board = new blocks::EndlessBoardView(&window);
    board->setGeometry(0, 0, 400, 400);
    board->setCell(43, QPointF(15, 15));
    std::array<std::int8_t, 64> empty{};
    empty.fill(-1);
    board->setBoard(empty, {}, false, false);
    board->show();
    board->repaint();
    const int boardArtMisses = theme::blockCacheStats().misses;
    for (const EndlessPiece* piece : {&first, &second}) {
        board->setPreview(blocks::BoardPreview{
            {piece->cells().begin(), piece->cells().end()}, int(piece->color), 2, 3, {}, {}});
        board->repaint();
    }
    EXPECT_EQ(theme::blockCacheStats().misses, boardArtMisses) << "a ghost was drawn anew";
    const int shadowMisses = kit::ShadowCache::shared().misses();
    const int artMisses = theme::blockCacheStats().misses;
    for (const EndlessPiece* piece : {&first, &second}) {
        layer->setDrag(piece, {300, 400}, 43, false);
        layer->repaint();
    }
    EXPECT_EQ(kit::ShadowCache::shared().misses(), shadowMisses);
    EXPECT_EQ(theme::blockCacheStats().misses, artMisses);
}

// A growing popup is drawn from one picture of its lines: no frame of its growth blurs its shadows anew
// (each scale it passed through used to), and at rest it is drawn exactly as its lines are.
TEST(EndlessFloatLayer, AGrowingPopupBlursNoShadowPerFrameAndRestsAsItsLines)
{
    kit::ManualClock clock(50);
    uitest::ClockScope clockScope(clock);
    uitest::ReduceMotionScope motion(false);
    blocks::EndlessFloatLayer layer;
    layer.resize(520, 700);
    // At the layer's own ratio, as its window paints it: its popup picture is made for that ratio.
    const auto render = [&layer](const std::function<void(QPainter&)>& draw) {
        const qreal ratio = layer.devicePixelRatioF();
        QImage image((QSizeF(layer.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        return image;
    };
    layer.setPopup(EndlessSession::Popup{7, QStringLiteral("Splendid!"), 340, 4});
    const int missesBefore = kit::ShadowCache::shared().misses();
    QImage frame;
    for (int k = 0; k <= 30; ++k) {
        frame = render([&](QPainter& p) { layer.paintLayer(p, clock.now()); });
        clock.advance(1.0 / 60);
    }
    EXPECT_EQ(kit::ShadowCache::shared().misses(), missesBefore);
    const auto lines = blocks::EndlessPopup::lines(QStringLiteral("Splendid!"), 340, 4);
    const QImage atRest = render([&](QPainter& p) {
        p.translate(layer.width() / 2.0, layer.height() / 2.0 - blocks::EndlessFloatLayer::POPUP_RISE);
        blocks::EndlessPopup::paintLines(p, lines, -layer.width() / 2.0,
                                         -blocks::EndlessPopup::stackHeight(lines) / 2, layer.width());
    });
    EXPECT_TRUE(frame == atRest) << "the popup at rest is not drawn as its lines";
}

// A growing popup repaints the band of its lines, not the whole width of the screen under it, and that
// band holds every pixel the popup draws.
TEST_F(ShownFloatLayer, AGrowingPopupRepaintsItsLinesOnly)
{
    uitest::PaintRegions painted(layer);
    layer->setPopup(EndlessSession::Popup{3, QStringLiteral("Nice!"), 80, 2});
    for (int frame = 0; frame < 30; ++frame) {
        clock.advance(1.0 / 60);
        frames.advance(1.0 / 60);
    }
    ASSERT_GE(painted.regions.size(), 3u);
    QRegion all;
    for (const QRegion& region : painted.regions)
        all += region;
    EXPECT_LT(all.boundingRect().width(), layer->width() / 2);
    QImage ink(layer->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter p(&ink);
    layer->paintLayer(p, clock.now());
    p.end();
    QRect inked;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(ink.pixel(x, y)) > 0)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_TRUE(uitest::covers(all, inked)) << "the popup draws outside what it repaints";
}

} // namespace
