// How a card comes over the game screen: a card with the mascot opens no window of its own on the way,
// so the game's window keeps the focus and a game under way is not paused.
#include "puzzle_test_fixture.h"

namespace {

using namespace puzzle_test;
using puzzle::GameView;

struct Arrival {
    GameView::Card card;
    const char* name;
};

class CardArrivalTest : public PuzzleTest {
  protected:
    void bring(GameView& view, GameView::Card card)
    {
        GameSession& s = view.session();
        if (card == GameView::Card::paused)
            view.togglePause();
        else if (card == GameView::Card::lost)
            s.setPhase(GameSession::Phase::lost(GameSession::LoseReason::stuck));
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
