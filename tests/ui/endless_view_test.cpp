// The block-placing screen driven as a player drives it: real mouse events on the parts found by their
// geometry, the session's timers on the virtual clock. Dragging and dropping, the spring back, boosters,
// the help card and Escape, what rests while a run is over or the bot plays, the frames the drag and the
// bot measure against, and the card layer's scale and fades.
#include "accessible_tree.h"
#include "endless_view_fixture.h"
#include "painted_widgets.h"

#include "session/localization.h"

#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_booster_bar.h"
#include "ui/blocks/endless_booster_button.h"
#include "ui/blocks/endless_bot_banner.h"
#include "ui/blocks/endless_float_layer.h"
#include "ui/blocks/endless_header.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_panel.h"
#include "ui/blocks/endless_tray_slot.h"
#include "ui/controls/card_button.h"
#include "ui/controls/round_button.h"
#include "ui/kit/still_blur_effect.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/mascot_view.h"
#include "virtual_frames.h"

#include <QGraphicsView>
#include <QPointer>

namespace {

using namespace endless_test;
using Layer = blocks::EndlessOverlay::Layer;

// Two blocks in row 2 and an empty rest; a single cell, an L and a bar in the tray.
EndlessGame smallBoard()
{
    return classic(
        fixture::board(
            {"........", "........", "11......", "........", "........", "........", "........", "........"}),
        {pieceOf({{0, 0}}, 3), pieceOf({{0, 0}, {0, 1}, {1, 1}}, 4), pieceOf({{0, 0}, {1, 0}, {2, 0}}, 2)});
}

// Row 5 lacks its last two cells: the bar of two completes it.
EndlessGame oneShortOfALine()
{
    return classic(fixture::board({"........", "........", "........", "........", "........", "555555..",
                                   "........", "........"}),
                   {pieceOf({{0, 0}, {1, 0}}, 1), pieceOf({{0, 0}}, 2), pieceOf({{0, 0}}, 3)});
}

EndlessGame finished()
{
    EndlessGame game = smallBoard();
    game.over = true;
    game.score = 340;
    return game;
}

class EndlessDrag : public EndlessViewTest {
  protected:
    void SetUp() override { progress.markTutorialSeen("help.endless"); }
    std::int8_t at(int x, int y) const { return session->game().grid[std::size_t(x + 8 * y)]; }
};

TEST_F(EndlessDrag, PieceDraggedOntoTheBoardIsPlacedWhereItsGhostShowed)
{
    open({}, smallBoard());
    const EndlessPiece bar = *session->game().tray[2];
    QWidget* target = view->childAt(slotCentre(2).toPoint());
    ASSERT_EQ(target, view->slot(2));
    // Half-way: the piece floats, its slot is faint, the ghost sits on the snapped cell.
    const QPointF aim = pointerFor(bar, 4, 6);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(view.get(), slotCentre(2).toPoint()));
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(view.get(), aim.toPoint()), view->mapToGlobal(aim),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    settle(0.05);
    EXPECT_TRUE(view->floatLayer()->dragShown());
    EXPECT_DOUBLE_EQ(view->slot(2)->faintness(), 1.0);
    ASSERT_TRUE(view->board()->preview().has_value());
    EXPECT_EQ(view->board()->preview()->x, 4);
    EXPECT_EQ(view->board()->preview()->y, 6);
    save(QStringLiteral("dragging"));
    // Off the cell by less than the snap radius: the ghost stays on (4, 6) and the drop lands there.
    const double c = view->metrics().cell;
    const QPointF near = aim + QPointF(0.35 * c, -0.3 * c);
    QMouseEvent nudge(QEvent::MouseMove, target->mapFrom(view.get(), near.toPoint()), view->mapToGlobal(near),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &nudge);
    settle(0.05);
    ASSERT_TRUE(view->board()->preview().has_value());
    EXPECT_EQ(view->board()->preview()->x, 4);
    EXPECT_EQ(view->board()->preview()->y, 6);
    save(QStringLiteral("dragging_ghost"));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(view.get(), near.toPoint()));
    settle();
    for (int x = 4; x < 7; ++x)
        EXPECT_EQ(at(x, 6), 2) << x;
    EXPECT_FALSE(session->game().tray[2].has_value());
    EXPECT_FALSE(view->floatLayer()->dragShown());
    EXPECT_FALSE(view->board()->preview().has_value());
    EXPECT_EQ(view->slot(2)->piece(), nullptr);
}

TEST_F(EndlessDrag, AWindowResizedDuringADragTakesTheDropOnTheNewLayout)
{
    open({}, smallBoard(), QSize(520, 700));
    const EndlessPiece bar = *session->game().tray[2];
    QWidget* target = view->slot(2);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(view.get(), slotCentre(2).toPoint()));
    const QPointF aim = pointerFor(bar, 4, 6);
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(view.get(), aim.toPoint()), view->mapToGlobal(aim),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    settle(0.05);
    ASSERT_TRUE(view->floatLayer()->dragShown());
    const double before = view->metrics().cell;
    view->resize(760, 900);
    settle(0.05);
    ASSERT_NE(view->metrics().cell, before);
    // The held piece takes the new cell size before the pointer moves again.
    EXPECT_DOUBLE_EQ(view->floatLayer()->cell(), view->metrics().cell);
    const QPointF release = pointerFor(bar, 4, 6);
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(view.get(), release.toPoint()));
    settle();
    for (int x = 4; x < 7; ++x)
        EXPECT_EQ(at(x, 6), 2) << x;
}

TEST_F(EndlessDrag, ReleaseFarFromTheBoardSpringsThePieceBack)
{
    open({}, smallBoard());
    const EndlessGame before = session->game();
    drag(slotCentre(1), QPointF(30, 120));
    EXPECT_EQ(session->game(), before);
    EXPECT_FALSE(view->floatLayer()->dragShown());
    // The slot's piece eases back to full strength rather than jumping.
    EXPECT_GT(view->slot(1)->faintness(), 0.05);
    settle(1);
    EXPECT_NEAR(view->slot(1)->faintness(), 0, 0.01);
    ASSERT_NE(view->slot(1)->piece(), nullptr);
}

TEST_F(EndlessDrag, GhostGlowsTheLinesItWouldComplete)
{
    open({}, oneShortOfALine());
    const EndlessPiece two = *session->game().tray[0];
    QWidget* target = view->slot(0);
    QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
    const QPointF aim = pointerFor(two, 6, 5);
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(view.get(), aim.toPoint()), view->mapToGlobal(aim),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    settle(0.1);
    ASSERT_TRUE(view->board()->preview().has_value());
    EXPECT_EQ(view->board()->preview()->rows, std::vector<int>{5});
    EXPECT_TRUE(view->board()->preview()->cols.empty());
    save(QStringLiteral("dragging_line_glow"));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(view.get(), aim.toPoint()));
    settle(0.2);
    EXPECT_EQ(at(0, 5), -1); // the row cleared
    ASSERT_TRUE(session->burst().has_value());
    save(QStringLiteral("burst"));
}

// Holes on every third diagonal: no line is full and no 3 x 3 room is free. Filling the hole at (0, 0)
// completes no line, and then the square in the tray fits nowhere: the run is over.
EndlessGame oneMoveFromTheEnd()
{
    EndlessGrid grid = emptyGrid();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 3 != 0)
                grid[std::size_t(x + 8 * y)] = std::int8_t((x + 2 * y) % 7);
    return classic(grid,
                   {pieceOf({{0, 0}}, 3), std::nullopt,
                    pieceOf({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 5)});
}

TEST_F(EndlessDrag, EndOfRunBlursAtOnceAndShowsItsCardAfterThePause)
{
    open({}, oneMoveFromTheEnd());
    drag(slotCentre(0), pointerFor(*session->game().tray[0], 0, 0));
    ASSERT_TRUE(session->game().over);
    EXPECT_TRUE(view->playAreaBlurred());
    EXPECT_FALSE(view->boardLive());
    EXPECT_EQ(view->overlay()->panel(Layer::end), nullptr);
    EXPECT_FALSE(view->overlay()->takesPointer());
    wait(700);
    EXPECT_NE(view->overlay()->panel(Layer::end), nullptr);
    EXPECT_TRUE(view->overlay()->takesPointer());
}

TEST_F(EndlessDrag, TheBlurAtTheEndOfARunFindsItsPicturesMadeReadyWhileThePlayerPlays)
{
    // A size no other screen of the process has blurred at, so no picture of it is kept yet.
    const int made = kit::StillBlurEffect::picturesMade();
    open({}, oneMoveFromTheEnd(), {743, 887});
    // The play area, the header and the boosters, made on the blur's own thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kit::StillBlurEffect::picturesMade() >= made + 3; }, 30000));
    const int ready = kit::StillBlurEffect::picturesMade();
    drag(slotCentre(0), pointerFor(*session->game().tray[0], 0, 0));
    ASSERT_TRUE(view->playAreaBlurred());
    view->repaint();
    EXPECT_EQ(kit::StillBlurEffect::picturesMade(), ready);
}

TEST_F(EndlessDrag, SlotsIgnoreThePlayerWhileTheRunIsOver)
{
    open({}, finished());
    EXPECT_FALSE(view->boardLive());
    EXPECT_TRUE(view->playAreaBlurred());
    EXPECT_NE(view->childAt(slotCentre(0).toPoint()), view->slot(0));
}

class EndlessBoosters : public EndlessDrag {};

TEST_F(EndlessBoosters, ArmedHammerSmashesTheTappedBlockAndDisarms)
{
    open({}, smallBoard());
    const auto stock = progress.count(Booster::hammer);
    clickWidget(view->boosterBar()->button(Booster::hammer));
    ASSERT_EQ(session->armed(), Booster::hammer);
    EXPECT_TRUE(view->board()->tapLayer());
    EXPECT_TRUE(view->boosterBar()->hintShown());
    save(QStringLiteral("booster_armed"));
    click(cellCentre(3, 4)); // an empty cell: nothing, still armed
    EXPECT_EQ(session->armed(), Booster::hammer);
    click(cellCentre(1, 2));
    EXPECT_EQ(at(1, 2), -1);
    EXPECT_EQ(at(0, 2), 1);
    EXPECT_EQ(progress.count(Booster::hammer), stock - 1);
    EXPECT_FALSE(session->armed().has_value());
    EXPECT_FALSE(view->board()->tapLayer());
    // Without an armed booster a click on the board reaches nothing on it.
    EXPECT_NE(view->childAt(cellCentre(0, 2).toPoint()), view->board());
}

TEST_F(EndlessBoosters, ArmingABoosterNeverMovesTheBoard)
{
    // The hint beside the buttons wraps onto more lines in long languages on a narrow window; on a
    // wide one it stands under them.
    for (const char* language : {"en", "de", "fr", "ja"}) {
        for (Look look : looks::ALL) {
            for (QSize size : {QSize(520, 700), QSize(1400, 800)}) {
                uitest::LanguageScope scopedLanguage(language);
                uitest::LookScope scopedLook(look);
                open({}, smallBoard(), size);
                const QRect resting = view->board()->geometry();
                for (Booster booster : {Booster::hammer, Booster::rocket}) {
                    clickWidget(view->boosterBar()->button(booster));
                    ASSERT_EQ(session->armed(), booster);
                    save(QStringLiteral("booster_%1_%2_%3_%4")
                             .arg(QString::fromLatin1(language), uitest::lookName(look))
                             .arg(size.width())
                             .arg(QString::fromLatin1(boosters::rawValue(booster).data())));
                    EXPECT_EQ(view->board()->geometry(), resting)
                        << language << " " << uitest::lookName(look).toStdString() << " " << size.width();
                    // A point of rounding may reach past the edge; nothing is drawn there.
                    EXPECT_TRUE(view->rect().adjusted(0, 0, 1, 1).contains(view->boosterBar()->geometry()))
                        << language << " " << uitest::lookName(look).toStdString() << " " << size.width();
                    clickWidget(view->boosterBar()->button(booster));
                    ASSERT_FALSE(session->armed().has_value());
                }
            }
        }
    }
}

TEST_F(EndlessBoosters, ASecondClickWhereTheFirstLandedDisarms)
{
    // The hint comes beside the buttons in a row: the buttons must not slide out from under the pointer.
    for (Look look : looks::ALL) {
        for (QSize size : {QSize(520, 700), QSize(760, 900)}) {
            uitest::LookScope scopedLook(look);
            open({}, smallBoard(), size);
            for (Booster booster : {Booster::hammer, Booster::rocket}) {
                QWidget* button = view->boosterBar()->button(booster);
                const QRect resting = button->geometry();
                const QPointF at(button->mapTo(view.get(), button->rect().center()));
                click(at);
                ASSERT_EQ(session->armed(), booster);
                EXPECT_EQ(button->geometry(), resting)
                    << uitest::lookName(look).toStdString() << size.width();
                click(at);
                EXPECT_FALSE(session->armed().has_value())
                    << uitest::lookName(look).toStdString() << " " << size.width();
            }
        }
    }
}

// A reader hears what an armed booster asks for as it shows, a notification named by the hint, and the
// keyboard stays where it was; disarmed, nothing is left to hear.
TEST_F(EndlessBoosters, TheHintReachesReadersAsANotificationWithoutTakingTheKeyboard)
{
    open({}, smallBoard());
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QWidget* keyboard = view->focusWidget();
    const auto heard = [&] {
        QStringList shown;
        for (QAccessibleInterface* node :
             uitest::findAll(view.get(), QAccessible::Notification, [](const QString&) { return true; })) {
            if (!node->state().invisible)
                shown << node->text(QAccessible::Name);
        }
        return shown.join(QStringLiteral(" | "));
    };
    EXPECT_EQ(heard(), QString());
    clickWidget(view->boosterBar()->button(Booster::hammer));
    EXPECT_EQ(heard(), l10n::qtr("armHammer"));
    clickWidget(view->boosterBar()->button(Booster::rocket)); // straight from one booster to the other
    ASSERT_EQ(session->armed(), Booster::rocket);
    EXPECT_EQ(heard(), l10n::qtr("armRocket"));
    EXPECT_EQ(view->focusWidget(), keyboard);
    clickWidget(view->boosterBar()->button(Booster::rocket));
    EXPECT_EQ(heard(), QString());
}

// The booster bar stands in the middle of the column it shares with the tray, at every width: under the
// board in one column, under the standing tray in two. A hint shown beside it keeps inside the window and
// off the buttons.
TEST_F(EndlessBoosters, TheBarIsCentredUnderTheTrayAtEveryWidth)
{
    for (const char* language : {"en", "de", "ja"}) {
        for (Look look : looks::ALL) {
            for (QSize size : {QSize(520, 700), QSize(760, 900), QSize(1400, 900)}) {
                uitest::LanguageScope scopedLanguage(language);
                uitest::LookScope scopedLook(look);
                open({}, smallBoard(), size);
                const std::string where = std::string(language) + " " + uitest::lookName(look).toStdString() +
                                          " " + std::to_string(size.width());
                const auto frame = [this](Booster b) {
                    QWidget* button = view->boosterBar()->button(b);
                    return QRectF(QRect(button->mapTo(view.get(), QPoint(0, 0)), button->size()));
                };
                const double middle = (frame(Booster::hammer).left() + frame(Booster::rocket).right()) / 2;
                EXPECT_NEAR(middle, slotCentre(1).x(), 1.5) << where;
                clickWidget(view->boosterBar()->button(Booster::hammer));
                ASSERT_TRUE(view->boosterBar()->hintShown());
                const QWidget* hint = view->boosterBar()->hintBubble();
                ASSERT_NE(hint, nullptr);
                ASSERT_TRUE(hint->isVisible());
                const QRect hintRect(hint->mapTo(view.get(), QPoint(0, 0)), hint->size());
                EXPECT_TRUE(view->rect().contains(hintRect)) << where;
                for (Booster b : {Booster::hammer, Booster::rocket})
                    EXPECT_FALSE(QRectF(hintRect).intersects(frame(b).marginsRemoved(
                        QMarginsF(1, 1, 1, 1) * view->boosterBar()->button(b)->width() / 8)))
                        << where;
                saveWhole(QStringLiteral("booster_centred_%1_%2_%3")
                              .arg(QString::fromLatin1(language), uitest::lookName(look))
                              .arg(size.width()));
                clickWidget(view->boosterBar()->button(Booster::hammer));
            }
        }
    }
}

// Where no room is left beside the buttons, the hint stands above them without hiding any of the tray's
// pieces, however tall: the tray holds three bars of five.
TEST_F(EndlessBoosters, TheHintNeverCoversTheTrayPieces)
{
    const EndlessPiece tall = pieceOf({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 4);
    const EndlessGame game = classic(smallBoard().grid, {tall, tall, tall});
    for (const char* language : {"de", "ja"}) {
        for (Look look : looks::ALL) {
            for (QSize size : {QSize(520, 700), QSize(600, 760), QSize(660, 700), QSize(520, 900),
                               QSize(760, 900), QSize(1000, 760), QSize(1400, 900)}) {
                uitest::LanguageScope scopedLanguage(language);
                uitest::LookScope scopedLook(look);
                open({}, game, size);
                const std::string where = std::string(language) + " " + uitest::lookName(look).toStdString() +
                                          " " + std::to_string(size.width()) + "x" +
                                          std::to_string(size.height());
                const double trayCell = view->metrics().trayCell;
                for (Booster booster : {Booster::hammer, Booster::rocket}) {
                    clickWidget(view->boosterBar()->button(booster));
                    ASSERT_EQ(session->armed(), booster) << where;
                    const QWidget* hint = view->boosterBar()->hintBubble();
                    ASSERT_TRUE(hint && hint->isVisible()) << where;
                    const QRectF hintRect(QRect(hint->mapTo(view.get(), QPoint(0, 0)), hint->size()));
                    EXPECT_TRUE(QRectF(view->rect()).contains(hintRect)) << where;
                    for (const QRectF& slot : view->arrangement().slots) {
                        QRectF piece(QPointF(0, 0), QSizeF(tall.width(), tall.height()) * trayCell);
                        piece.moveCenter(slot.center());
                        EXPECT_FALSE(hintRect.intersects(piece))
                            << where << " " << boosters::rawValue(booster);
                    }
                    clickWidget(view->boosterBar()->button(booster));
                }
                if (size == QSize(520, 700) || size == QSize(760, 900)) {
                    clickWidget(view->boosterBar()->button(Booster::rocket));
                    saveWhole(QStringLiteral("booster_hint_%1_%2_%3")
                                  .arg(QString::fromLatin1(language), uitest::lookName(look))
                                  .arg(size.width()));
                    clickWidget(view->boosterBar()->button(Booster::rocket));
                }
            }
        }
    }
}

TEST_F(EndlessBoosters, ButtonShowsStockOrPriceAndFadesWhenUnaffordable)
{
    progress.update([](ProgressData& d) {
        d.boosters[std::string(boosters::rawValue(Booster::hammer))] = 0;
        d.coins = 119;
    });
    open({}, smallBoard());
    blocks::EndlessBoosterButton* hammer = view->boosterBar()->button(Booster::hammer);
    blocks::EndlessBoosterButton* rocket = view->boosterBar()->button(Booster::rocket);
    EXPECT_DOUBLE_EQ(hammer->contentOpacity(), blocks::EndlessBoosterButton::UNAFFORDABLE_OPACITY);
    EXPECT_DOUBLE_EQ(rocket->contentOpacity(), 1.0);
    EXPECT_EQ(hammer->accessibleName(), QStringLiteral("Hammer, 0"));
    clickWidget(hammer);
    EXPECT_FALSE(session->armed().has_value());
    progress.update([](ProgressData& d) { d.coins = 150; });
    settle(0.1);
    EXPECT_DOUBLE_EQ(hammer->contentOpacity(), 1.0);
}

class EndlessCardsOnScreen : public EndlessDrag {};

TEST_F(EndlessCardsOnScreen, EscapeClosesTheHelpCardOnly)
{
    progress.update([](ProgressData& d) { d.tutorialSeen.clear(); });
    open({}, smallBoard());
    ASSERT_TRUE(session->showHelp());
    ASSERT_NE(view->overlay()->panel(Layer::help), nullptr);
    EXPECT_FALSE(view->boardLive());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(session->showHelp());
    EXPECT_EQ(view->overlay()->panel(Layer::help), nullptr);
    EXPECT_TRUE(view->boardLive());
    QTest::keyClick(view.get(), Qt::Key_Escape); // nothing to close: nothing changes
    EXPECT_FALSE(session->showHelp());
}

TEST_F(EndlessCardsOnScreen, EscapeNeverDismissesAnEndCard)
{
    open({}, finished());
    ASSERT_NE(view->overlay()->panel(Layer::end), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    settle();
    EXPECT_NE(view->overlay()->panel(Layer::end), nullptr);
    EXPECT_TRUE(session->overShown());
    // With the help card over it, Escape takes the help card away and leaves the end card.
    session->openHelp();
    settle();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(view->overlay()->panel(Layer::help), nullptr);
    EXPECT_NE(view->overlay()->panel(Layer::end), nullptr);
}

TEST_F(EndlessCardsOnScreen, AFadingEndCardDrawsItsButtonsOnceNotOnEveryFrame)
{
    uitest::VirtualFrames frames; // the display's frames, on a virtual clock
    uitest::ReduceMotionScope motion(false);
    open({}, oneMoveFromTheEnd());
    drag(slotCentre(0), pointerFor(*session->game().tray[0], 0, 0));
    ASSERT_TRUE(session->game().over);
    clock.advance(700); // the pause before the card, on the session's clock alone
    QCoreApplication::processEvents();
    QWidget* panel = card(Layer::end);
    ASSERT_NE(panel, nullptr);
    const auto buttons = panel->findChildren<controls::CardButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    drawnAhead(); // the card's fade begins once its picture is drawn
    uitest::PaintedWidgets counter;
    QWidget* layer = view->overlay()->pointerSurface();
    // The frames of the fade at 60 a second, short of its end.
    const int fadeFrames = int(blocks::EndlessOverlay::FADE_SECONDS * 60) - 2;
    for (int frame = 0; frame < fadeFrames; ++frame) {
        animationClock.advance(1.0 / 60);
        frames.advance(1.0 / 60);
    }
    EXPECT_GE(counter.paints.value(layer), fadeFrames / 2) << "the card fades";
    for (const controls::CardButton* button : buttons)
        EXPECT_LE(counter.paints.value(button), 1) << button->accessibleName().toStdString();
    // At rest the card is drawn live once something on it asks for a repaint: the keyboard moving on.
    animationClock.advance(1);
    frames.advance(1);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    counter.paints.clear();
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    frames.advance(1.0 / 60);
    for (const controls::CardButton* button : buttons)
        EXPECT_GE(counter.paints.value(button), 1) << button->accessibleName().toStdString();
}

// A card's picture is drawn ahead as it comes: the frames of its fade, and those of the screen repainting
// under it once it stands (as a screen sliding in under the first run's help card), only lay the picture
// down; neither the panel nor anything on it is drawn in them.
TEST_F(EndlessCardsOnScreen, ACardsFramesLayDownItsPictureDrawnAhead)
{
    uitest::VirtualFrames frames;
    uitest::ReduceMotionScope motion(false);
    const struct {
        const char* name;
        Layer layer;
    } cases[] = {{"help", Layer::help}, {"no more room", Layer::end}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.layer == Layer::help) {
            open({}, smallBoard());
            session->openHelp();
            QCoreApplication::processEvents();
        } else {
            open({}, oneMoveFromTheEnd());
            drag(slotCentre(0), pointerFor(*session->game().tray[0], 0, 0));
            clock.advance(700);
            QCoreApplication::processEvents();
        }
        QWidget* panel = card(c.layer);
        ASSERT_NE(panel, nullptr);
        drawnAhead();
        uitest::PaintedWidgets counter;
        const int frameCount = int(blocks::EndlessOverlay::FADE_SECONDS * 60) + 2;
        for (int frame = 0; frame < frameCount; ++frame) {
            animationClock.advance(1.0 / 60);
            frames.advance(1.0 / 60);
        }
        for (int frame = 0; frame < 3; ++frame)
            view->repaint();
        EXPECT_GE(counter.paints.value(view->overlay()->pointerSurface()), frameCount / 2)
            << "the card comes";
        EXPECT_EQ(counter.paints.value(panel), 0);
        for (const QWidget* part : panel->findChildren<QWidget*>())
            EXPECT_EQ(counter.paints.value(part), 0)
                << part->metaObject()->className() << " " << part->objectName().toStdString();
    }
}

// While the help card fades in, its mascot bobs and the card's picture takes it in on every frame it
// moves; the panel's body under it is drawn once for the whole fade.
TEST_F(EndlessCardsOnScreen, AFadingCardDrawsItsPanelOnceWhileItsMascotMoves)
{
    uitest::VirtualFrames frames;
    uitest::ReduceMotionScope motion(false);
    uitest::LookScope lookScope(Look::children); // the look whose cards show the mascot
    open();
    session->openHelp();
    QCoreApplication::processEvents();
    QWidget* panel = card(Layer::help);
    ASSERT_NE(panel, nullptr);
    auto* mascot = panel->findChild<theme::MascotView*>();
    ASSERT_NE(mascot, nullptr);
    drawnAhead();
    uitest::PaintedWidgets counter;
    const int fadeFrames = int(blocks::EndlessOverlay::FADE_SECONDS * 60) - 2;
    for (int frame = 0; frame < fadeFrames; ++frame) {
        animationClock.advance(1.0 / 60);
        frames.advance(1.0 / 60);
    }
    ASSERT_GE(counter.paints.value(mascot), 3) << "the mascot moves while the card fades";
    EXPECT_LE(counter.paints.value(panel), 1);
}

// A card enlarged with its window stands while the screen under it is drawn again on every frame (as
// when the screen slides in under the first run's help card), then fades out: the panel's body is drawn
// once for all of it.
TEST_F(EndlessCardsOnScreen, AStandingEnlargedCardDrawsItsPanelOnceWhileTheScreenRepaintsAndAsItFades)
{
    uitest::VirtualFrames frames;
    uitest::ReduceMotionScope motion(false);
    open();
    session->openHelp();
    settle();
    animationClock.advance(1);
    frames.advance(1); // the card has faded in
    QPointer<blocks::EndlessPanel> panel = qobject_cast<blocks::EndlessPanel*>(card(Layer::help));
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(view->overlay()->scale(), 1.0);
    for (int frame = 0; frame < 5; ++frame)
        view->repaint();
    EXPECT_EQ(panel->scaledBodyDrawings(), 1);
    session->closeHelp();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->overlay()->leaving(Layer::help));
    for (int frame = 0; frame < int(blocks::EndlessOverlay::FADE_SECONDS * 60) - 2; ++frame) {
        animationClock.advance(1.0 / 60);
        frames.advance(1.0 / 60);
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scaledBodyDrawings(), 1);
}

// A picture taken of a part of the screen shows a fading card where the whole screen's picture does: the
// card's kept picture is laid where the card stands on the painter's device, not shifted by the part's place.
TEST_F(EndlessCardsOnScreen, APictureOfPartOfTheScreenShowsTheFadingCardInPlace)
{
    uitest::VirtualFrames frames;
    uitest::ReduceMotionScope motion(false);
    open({}, smallBoard());
    session->openHelp();
    QCoreApplication::processEvents();
    drawnAhead();
    for (int frame = 0; frame < 9; ++frame) { // half of the fade
        animationClock.advance(1.0 / 60);
        frames.advance(1.0 / 60);
    }
    ASSERT_TRUE(card(Layer::help) != nullptr);
    const QRect part(120, 200, 400, 300);
    const QImage whole = view->grab().toImage();
    const QImage seen = view->grab(part).toImage();
    EXPECT_EQ(seen, whole.copy(QRect(part.topLeft() * whole.devicePixelRatio(), seen.size())));
}

// The card is laid out for the window shrunk by s and drawn enlarged by s: its full width on screen is the
// panel's own width times s, never squeezed below it.
TEST_F(EndlessCardsOnScreen, CardsGrowWithTheWindowInsteadOfBeingSqueezed)
{
    const struct {
        QSize size;
        double scale;
    } cases[] = {{{760, 900}, 760.0 / 600}, {{520, 700}, 1.0}, {{1600, 1800}, 2.5}};
    for (const auto& c : cases) {
        open({}, finished(), c.size);
        QWidget* panel = view->overlay()->panel(Layer::end);
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(view->overlay()->scale(), c.scale, 1e-9);
        const QPointF left = view->overlay()->mapFromCard(panel, QPointF(0, 0));
        const QPointF right = view->overlay()->mapFromCard(panel, QPointF(panel->width(), 0));
        EXPECT_NEAR(right.x() - left.x(), std::min(blocks::EndlessPanel::WIDTH, c.size.width()) * c.scale, 2)
            << c.size.width();
        EXPECT_NEAR((left.x() + right.x()) / 2, c.size.width() / 2.0, 2);
    }
}

TEST_F(EndlessCardsOnScreen, ButtonsOnTheCardWorkThroughTheScale)
{
    open({}, finished(), {1400, 1000});
    QWidget* panel = view->overlay()->panel(Layer::end);
    ASSERT_NE(panel, nullptr);
    // The last button of the game-over card is "home"; press it where it is drawn on screen.
    const auto buttons = panel->findChildren<controls::CardButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    controls::CardButton* home = buttons.back();
    clickOnCard(*view->overlay(), view->overlay()->mapFromCard(home, QPointF(home->rect().center())));
    settle();
    EXPECT_EQ(closes, 1);
}

// Tab walks the buttons of the card in front and nothing behind it, and Enter presses the one it reached.
TEST_F(EndlessCardsOnScreen, TheEndCardAndTheHelpCardAnswerTheKeyboard)
{
    const auto pressWithKeys = [this](Layer layer, int fromEnd) {
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QWidget* panel = view->overlay()->panel(layer);
        ASSERT_NE(panel, nullptr);
        const auto buttons = panel->findChildren<QAbstractButton*>();
        ASSERT_GE(buttons.size(), fromEnd);
        QAbstractButton* wanted = buttons[buttons.size() - fromEnd];
        for (int i = 0; i < 12 && !wanted->hasFocus(); ++i) {
            QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
            settle(0.1);
            ASSERT_NE(qobject_cast<QGraphicsView*>(view->focusWidget()), nullptr); // the cards' view holds it
        }
        ASSERT_TRUE(wanted->hasFocus());
        uitest::saveScreen(view->grab().toImage(), QStringLiteral("endless_card_focus_%1").arg(int(layer)));
        QTest::keyClick(view->windowHandle(), Qt::Key_Return);
        settle();
    };
    progress.update([](ProgressData& d) { d.tutorialSeen.clear(); });
    open({}, smallBoard());
    ASSERT_TRUE(session->showHelp());
    pressWithKeys(Layer::help, 1);
    EXPECT_FALSE(session->showHelp());

    // Escape still closes the help card while one of its buttons holds the keyboard.
    session->openHelp();
    settle();
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(session->showHelp());

    open({}, finished());
    pressWithKeys(Layer::end, 1); // the game-over card's last button goes home
    EXPECT_EQ(closes, 1);
}

TEST_F(EndlessCardsOnScreen, FadingCardTakesNoPress)
{
    kit::setReduceMotion(false);
    progress.update([](ProgressData& d) { d.coins = 500; });
    open({}, finished());
    settle(1);
    QWidget* panel = view->overlay()->panel(Layer::end);
    ASSERT_NE(panel, nullptr);
    const auto buttons = panel->findChildren<controls::CardButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    controls::CardButton* last = buttons.back();
    const QPointF at = view->overlay()->mapFromCard(last, QPointF(last->rect().center()));
    session->revive(); // the card starts to fade
    settle(0.05);
    ASSERT_TRUE(view->overlay()->leaving(Layer::end));
    clickOnCard(*view->overlay(), at);
    settle(0.05);
    EXPECT_EQ(closes, 0);
    settle(1);
    EXPECT_FALSE(view->overlay()->leaving(Layer::end));
}

class EndlessFrames : public EndlessDrag {};

// The snap and the bot measure against the grid's layout rectangle; a shake moves only the drawing.
TEST_F(EndlessFrames, BoardFrameIsTheLayoutRectangleAlsoDuringAShake)
{
    for (QSize size : {QSize(760, 900), QSize(520, 700), QSize(1400, 800)}) {
        open({}, smallBoard(), size);
        EXPECT_EQ(session->boardFrame(), view->arrangement().grid) << size.width();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(session->slotFrames()[std::size_t(i)], view->arrangement().slots[std::size_t(i)]);
    }
    kit::setReduceMotion(false);
    open({}, smallBoard());
    const QRect boardGeometry = view->board()->geometry();
    view->board()->setShake(1);
    animationClock.advance(0.09);
    EXPECT_GT(std::abs(view->board()->shakeOffset(animationClock.now())), 0.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->board()->geometry(), boardGeometry);
    EXPECT_EQ(session->boardFrame(), view->arrangement().grid);
    animationClock.advance(1);
    EXPECT_DOUBLE_EQ(view->board()->shakeOffset(animationClock.now()), 0);
}

// With the parts' real sizes, in every look and from the smallest window to a large one, nothing of the
// play area overlaps or leaves the window.
TEST_F(EndlessFrames, PartsFitWithoutOverlapInEveryLookAndSize)
{
    for (Look look : looks::ALL) {
        settings.chooseLook(look);
        progress.markTutorialSeen("help.endless");
        for (QSize size :
             {QSize(520, 700), QSize(760, 900), QSize(876, 700), QSize(1400, 800), QSize(2560, 1400)}) {
            open({}, smallBoard(), size);
            const blocks::Arrangement& a = view->arrangement();
            const QRectF window(QPointF(0, 0), QSizeF(size));
            const QString where =
                uitest::lookName(look) + QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
            const QRectF parts[] = {a.header,   a.strip,    a.boardBox, a.slots[0],
                                    a.slots[1], a.slots[2], a.bottomBar};
            for (const QRectF& r : parts)
                EXPECT_TRUE(window.contains(r)) << where.toStdString();
            for (std::size_t i = 0; i < std::size(parts); ++i)
                for (std::size_t j = i + 1; j < std::size(parts); ++j)
                    EXPECT_FALSE(parts[i].intersects(parts[j]))
                        << where.toStdString() << " parts " << i << "," << j;
        }
    }
}

class EndlessBotOnScreen : public EndlessDrag {};

// During the bot's pause after its run has ended, the board rests but Stop, Home and the bot button work.
TEST_F(EndlessBotOnScreen, HeaderAndBannerStayLiveInThePauseAfterABotRun)
{
    bot.setSpeed(BotSettings::Speed::fast);
    bot.setOn(true);
    open({1, {}}, std::nullopt);
    ASSERT_TRUE(session->botOn());
    EXPECT_TRUE(view->botBanner()->isVisible());
    EXPECT_FALSE(view->boosterBar()->isVisible());
    for (int i = 0; i < 4000 && !session->game().over; ++i)
        wait(100);
    ASSERT_TRUE(session->game().over);
    wait(800);
    EXPECT_TRUE(view->botEndBanner()->shown());
    EXPECT_EQ(view->overlay()->panel(Layer::end), nullptr);
    EXPECT_FALSE(view->boardLive());
    EXPECT_TRUE(view->barsLive());
    EXPECT_EQ(view->botEndBanner()->title(), l10n::qtr("noRoom"));
    save(QStringLiteral("bot_end_banner"));
    QWidget* stop = view->botBanner()->stopButton();
    EXPECT_EQ(view->childAt(stop->mapTo(view.get(), stop->rect().center())), stop);
    clickWidget(stop);
    EXPECT_FALSE(session->botOn());
    EXPECT_FALSE(bot.isOn());
    EXPECT_TRUE(view->boosterBar()->isVisible());
}

TEST_F(EndlessBotOnScreen, BotButtonStartsAndStopsTheBot)
{
    open({}, smallBoard());
    EXPECT_EQ(view->header()->botButton()->symbol(), "play.fill");
    clickWidget(view->header()->botButton());
    ASSERT_TRUE(session->botOn());
    EXPECT_EQ(view->header()->botButton()->symbol(), "stop.fill");
    wait(3000);
    save(QStringLiteral("bot_playing"));
    clickWidget(view->header()->botButton());
    EXPECT_FALSE(session->botOn());
    EXPECT_EQ(session->game(), smallBoard()); // the player's own run is back
}

} // namespace
