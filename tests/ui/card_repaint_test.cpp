// What the result card costs while the board under it still moves: once the card has faded in, a repaint
// of the board leaves the card's inside (its buttons and texts) alone, and the window then shows what a
// picture of the whole screen shows, the blur of the board included. While a card fades, its buttons are
// drawn once, not on every frame of the fade.
#include "painted_widgets.h"
#include "puzzle_test_fixture.h"
#include "ui/controls/card_button.h"
#include "ui/kit/still_blur_effect.h"
#include "ui/theme/card_panel.h"
#include "virtual_frames.h"
#include "window_pixels.h"

#include <QPaintEvent>

namespace {

using namespace puzzle_test;
using puzzle::GameView;
using uitest::PaintedWidgets;

class CardRepaintTest : public PuzzleTest {
  protected:
    // A level won on screen, its card faded in and its blur settled.
    GameView& wonAndSettled()
    {
        GameSession& s = makeSession(oneStep(), 7);
        GameView& view = makeView(s);
        s.commitMove(0, 2, 0, 0, 0);
        settle();
        EXPECT_EQ(view.card(), GameView::Card::won);
        settleBlur(view);
        return view;
    }

    // Frames until the window shows the blur of the column as it is.
    void settleBlur(GameView& view)
    {
        const auto* blur = dynamic_cast<const kit::StillBlurEffect*>(view.column()->graphicsEffect());
        ASSERT_TRUE(blur);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                frames.advance(1.0 / 60);
                view.repaint();
                return blur->blurCurrent();
            },
            30000));
        QCoreApplication::processEvents();
        view.repaint();
    }

    uitest::VirtualFrames frames; // the display's frames, on a virtual clock
};

TEST_F(CardRepaintTest, ABoardRepaintUnderTheSettledCardLeavesTheCardsInsideAlone)
{
    uitest::ReduceMotionScope motion(false);
    GameView& view = wonAndSettled();
    auto* panel = qobject_cast<theme::CardPanel*>(view.cardPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->solid());
    const auto buttons = panel->findChildren<controls::CardButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    PaintedWidgets counter(&view);
    view.board()->update();
    view.repaint();
    EXPECT_TRUE(counter.paints.contains(view.board()));
    for (const controls::CardButton* button : buttons)
        EXPECT_FALSE(counter.paints.contains(button)) << button->accessibleName().toStdString();
}

TEST_F(CardRepaintTest, TheSettledCardOverTheBlurredBoardShowsWhatAPictureOfTheScreenShows)
{
    uitest::ReduceMotionScope motion(false);
    GameView& view = wonAndSettled();
    view.board()->update();
    settleBlur(view);
    const QRect place(QPoint(), view.size());
    const QImage shown = uitest::windowPixels(view, place);
    if (shown.isNull())
        GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
    EXPECT_EQ(shown, uitest::drawnAnew(view, place));
}

TEST_F(CardRepaintTest, AFadingCardDrawsItsButtonsOnceNotOnEveryFrame)
{
    uitest::ReduceMotionScope motion(false);
    GameView& view = makeView(makeSession(oneStep(), 7));
    view.togglePause();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.card(), GameView::Card::paused);
    const auto buttons = view.cardPanel()->findChildren<controls::CardButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    PaintedWidgets counter(&view);
    // The frames of the fade's quarter second at 60 a second, short of its end.
    constexpr int FRAMES = 12;
    for (int frame = 0; frame < FRAMES; ++frame) {
        animationClock.advance(1.0 / 60);
        frames.advance(1.0 / 60); // the window repaints on the display's next frame
    }
    ASSERT_NE(view.cardPanel()->graphicsEffect(), nullptr) << "the card is still fading";
    EXPECT_GE(counter.paints.value(view.cardPanel()->parentWidget()), FRAMES / 2) << "the dimming fades";
    for (const controls::CardButton* button : buttons)
        EXPECT_LE(counter.paints.value(button), 1) << button->accessibleName().toStdString();
}

} // namespace
