// What a card costs the frame it comes in: once its screen has been up a moment, the pause card, a won
// card and a lost card find their panels' bodies, their buttons' faces and their stars' pictures drawn, in
// every look, so the frame that brings them lays those down instead of drawing them. The first level's
// walkthrough, which comes with its screen, finds the same drawn while the screen waits out of sight to come
// in, with its demonstration's board; a card being drawn ahead goes with its screen. A card with the mascot
// opens no window of its own on the way, so the game's window keeps the focus and a game under way is not
// paused.
#include "puzzle_test_fixture.h"
#include "ui/controls/card_button.h"
#include "ui/help/demo_renderer.h"
#include "ui/help/help_entry.h"
#include "ui/kit/draw_ahead.h"
#include "ui/puzzle/star_row.h"
#include "ui/theme/card_panel.h"

namespace {

using namespace puzzle_test;
using puzzle::GameView;

struct Arrival {
    GameView::Card card;
    const char* name;
};

class CardArrivalTest : public PuzzleTest {
  protected:
    // A screen up past its first second, with what it draws ahead drawn.
    GameView& screenUpAWhile()
    {
        GameView& view = makeView(makeSession(oneStep(), 7));
        clock.advance(2000);
        EXPECT_TRUE(waitFor([] { return kit::DrawAhead::shared().waiting() == 0; }));
        return view;
    }

    void bring(GameView& view, GameView::Card card)
    {
        GameSession& s = view.session();
        if (card == GameView::Card::paused)
            view.togglePause();
        else if (card == GameView::Card::lost)
            s.setPhase(GameSession::Phase::lost(GameSession::LoseReason::time));
        else
            uitest::drag(view.board(), onBlock(*view.board(), 0), view.board()->cellCentre(2, 0));
        settle();
        ASSERT_EQ(view.card(), card);
        // The stars spring in on the scheduler's time; halfway through their spring they are pictures.
        clock.advance(1500);
        animationClock.advance(0.1);
        view.repaint();
    }
};

TEST_F(CardArrivalTest, ACardComingAfterItsScreenHasBeenUpDrawsNoPanelButtonOrStarAnew)
{
    uitest::ReduceMotionScope motion(false);
    const Arrival arrivals[] = {
        {GameView::Card::paused, "pause"}, {GameView::Card::won, "won"}, {GameView::Card::lost, "lost"}};
    for (Look look : looks::ALL) {
        for (const Arrival& arrival : arrivals) {
            SCOPED_TRACE(uitest::lookName(look).toStdString() + " " + arrival.name);
            settings.setLook(look);
            uitest::LookScope scope(look);
            GameView& view = screenUpAWhile();
            const int sprites = puzzle::StarRow::spritesDrawn();
            bring(view, arrival.card);
            const auto* panel = qobject_cast<theme::CardPanel*>(view.cardPanel());
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->faceRenders(), 0);
            const auto buttons = panel->findChildren<controls::CardButton*>();
            ASSERT_FALSE(buttons.isEmpty());
            for (const controls::CardButton* button : buttons)
                EXPECT_EQ(button->faceRenders(), 0) << button->accessibleName().toStdString();
            if (arrival.card == GameView::Card::won) {
                ASSERT_NE(view.cardPanel()->findChild<puzzle::StarRow*>(), nullptr);
                EXPECT_EQ(puzzle::StarRow::spritesDrawn(), sprites);
            }
            views.clear();
        }
    }
}

TEST_F(CardArrivalTest, TheWalkthroughComingWithItsScreenIsDrawnWhileTheScreenWaitsToComeIn)
{
    uitest::ReduceMotionScope motion(false);
    helpHooks.dragDemo = [](qreal cell) { return help::makeDragDemo(cell, false); };
    for (Look look : looks::ALL) {
        SCOPED_TRACE(uitest::lookName(look).toStdString());
        settings.setLook(look);
        uitest::LookScope scope(look);
        // As the game brings a screen in over home: shown beside the window's edge till its drawing ahead is
        // done, then put in place.
        QWidget window;
        window.resize(760, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        GameView view(
            makeSession(oneStep(), 1), [] {}, [] {}, viewServices(), &window);
        view.setGeometry(760, 0, 760, 900);
        view.show();
        ASSERT_TRUE(view.walkthrough());
        ASSERT_TRUE(waitFor([] { return !kit::DrawAhead::shared().soonWaiting(); }));
        const int boards = help::demoBoardsDrawn();
        view.move(0, 0);
        QCoreApplication::processEvents();
        animationClock.advance(0.1);
        QCoreApplication::processEvents();
        window.repaint();
        const auto* panel = qobject_cast<theme::CardPanel*>(view.cardPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->faceRenders(), 0);
        for (const controls::CardButton* button : panel->findChildren<controls::CardButton*>())
            EXPECT_EQ(button->faceRenders(), 0) << button->accessibleName().toStdString();
        EXPECT_EQ(help::demoBoardsDrawn(), boards);
    }
}

TEST_F(CardArrivalTest, ACardBeingDrawnAheadGoesWithItsScreen)
{
    const auto panels = [] {
        const QWidgetList all = QApplication::allWidgets();
        return std::count_if(all.begin(), all.end(),
                             [](QWidget* w) { return qobject_cast<theme::CardPanel*>(w); });
    };
    makeView(makeSession(oneStep(), 1));
    // The walkthrough's twin is built in the first step of its drawing and kept till the last.
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    while (panels() < 2 && ahead.soonWaiting())
        ahead.runNext();
    ASSERT_EQ(panels(), 2);
    views.clear();
    EXPECT_EQ(panels(), 0);
}

TEST_F(CardArrivalTest, ACardsMascotOpensNoWindowAndTheGameKeepsTheFocus)
{
    settings.setLook(Look::children);
    uitest::LookScope scope(Look::children);
    const Arrival arrivals[] = {{GameView::Card::walkthrough, "walkthrough"},
                                {GameView::Card::won, "won"},
                                {GameView::Card::lost, "lost"}};
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.name);
        GameSession& s = makeSession(oneStep(), arrival.card == GameView::Card::walkthrough ? 1 : 7);
        GameView& view = makeView(s);
        if (arrival.card == GameView::Card::walkthrough)
            ASSERT_TRUE(view.walkthrough());
        else
            bring(view, arrival.card);
        settle();
        EXPECT_EQ(QGuiApplication::focusWindow(), view.windowHandle());
        EXPECT_NE(s.phase().kind, GameSession::Phase::Kind::paused);
        views.clear();
    }
}

} // namespace
