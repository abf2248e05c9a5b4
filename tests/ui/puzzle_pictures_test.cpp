// The game screen in every look in both window sizes at rest, while dragging,
// with a hint and with each card, and in German and Japanese: each picture
// checks that the screen laid itself out whole inside the window and shows the
// state it is taken for (the pictures are kept for review).
#include "puzzle_test_fixture.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/game_bottom_bar.h"
#include "ui/puzzle/game_hud.h"
#include "ui/puzzle/game_top_bar.h"

using namespace puzzle;
using namespace puzzle_test;

namespace {

class PicturesTest : public PuzzleTest {
  protected:
    Level pictureLevel()
    {
        Level level = garden();
        level.blocks[1].lock = Axis::vertical;
        level.blocks[2].fuse = 9;
        level.tutorial = "tutLock";
        level.hard = true;
        return level;
    }

    QString name(const char* what, Look look, QSize size, const char* language = "en")
    {
        return QStringLiteral("game_%1_%2_%3x%4_%5")
            .arg(QLatin1String(what), uitest::lookName(look))
            .arg(size.width())
            .arg(size.height())
            .arg(QLatin1String(language));
    }

    // The screen's rows all fit inside the window, none squeezed below its hint.
    void expectLaidOut(GameView& view)
    {
        for (QWidget* row : {static_cast<QWidget*>(view.topBar()), static_cast<QWidget*>(view.hud()),
                             static_cast<QWidget*>(view.bottomBar())}) {
            const QRect r = row->geometry();
            EXPECT_GE(r.top(), 0);
            EXPECT_LE(r.bottom(), view.height());
            EXPECT_GE(r.height(), row->minimumSizeHint().height());
        }
        EXPECT_GT(view.board()->geometry().height(), 200);
    }

    // The level's own hint starts after two seconds on a real thread; the picture waits for its
    // answer so it never shows whichever came first, the spinner or the hint.
    void waitForSearches(GameSession& s)
    {
        settle(0);
        ASSERT_TRUE(waitFor([&] { return !s.thinking(); }));
        settle(1);
    }

    void shootLook(Look look, QSize size)
    {
        uitest::LookScope scope(look);
        GameSession& s = makeSession(pictureLevel(), 42);
        GameView& view = makeView(s, size);
        expectLaidOut(view);
        EXPECT_TRUE(view.hardBanner());
        saveWhole(&view, name("banner", look, size));
        clock.advance(2000);
        waitForSearches(s);
        EXPECT_FALSE(view.hardBanner());
        saveWhole(&view, name("rest", look, size));
        BoardView* board = view.board();
        const QPointF grip = board->cellCentre(0, 0);
        const QPointF to = board->cellCentre(1.6, 0.2);
        QTest::mousePress(board, Qt::LeftButton, {}, grip.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, board->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(board, &move);
        settle(0.05);
        EXPECT_TRUE(s.drag().has_value());
        saveWhole(&view, name("dragging", look, size));
        QTest::mouseRelease(board, Qt::LeftButton, {}, to.toPoint());
        settle(1);
        s.undo();
        s.requestHint();
        ASSERT_TRUE(waitFor([&] { return s.hint().has_value(); }));
        settle(0.35);
        saveWhole(&view, name("hint", look, size));
        s.pause();
        settle(1);
        EXPECT_EQ(view.card(), GameView::Card::paused);
        saveWhole(&view, name("paused", look, size));
        s.setPhase(GameSession::Phase::playing());
        s.lose(GameSession::LoseReason::fuse);
        settle(1);
        EXPECT_EQ(view.card(), GameView::Card::lost);
        saveWhole(&view, name("lost", look, size));
        views.clear();
    }
};

TEST_F(PicturesTest, EveryLookInBothWindowSizes)
{
    for (Look look : looks::ALL) {
        for (QSize size : {QSize(760, 900), QSize(520, 700)})
            shootLook(look, size);
    }
}

TEST_F(PicturesTest, TheResultAndWalkthroughCardsInEveryLook)
{
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        GameSession& first = makeSession(oneStep(), 1);
        GameView& walk = makeView(first, {520, 700});
        EXPECT_TRUE(walk.walkthrough());
        saveWhole(&walk, name("walkthrough", look, {520, 700}));
        views.clear();
        progress.update([](ProgressData& d) { d.tutorialSeen.push_back("walk"); });
        GameSession& s = makeSession(oneStep(), 9);
        GameView& view = makeView(s, {520, 700});
        BoardView* board = view.board();
        drag(board, board->blockCentre(0), board->cellCentre(2.8, 0), 12);
        ASSERT_EQ(s.phase(), GameSession::Phase::won());
        // The stars and coins count up on the view's clock: each round of two seconds
        // lets the card come up and then every step run.
        clock.advance(2100);
        settle(1);
        clock.advance(2100);
        settle(1);
        EXPECT_EQ(view.card(), GameView::Card::won);
        saveWhole(&view, name("won", look, {520, 700}));
        views.clear();
        progress.update([](ProgressData& d) { d.tutorialSeen.clear(); });
    }
}

TEST_F(PicturesTest, GermanAndJapanese)
{
    for (const char* language : {"de", "ja"}) {
        uitest::LanguageScope scopedLanguage(language);
        for (Look look : {Look::seniors, Look::children}) {
            uitest::LookScope scope(look);
            GameSession& s = makeSession(pictureLevel(), 128);
            GameView& view = makeView(s, {520, 700});
            expectLaidOut(view);
            clock.advance(2000);
            waitForSearches(s);
            saveWhole(&view, name("rest", look, {520, 700}, language));
            s.pause();
            settle(1);
            EXPECT_EQ(view.card(), GameView::Card::paused);
            saveWhole(&view, name("paused", look, {520, 700}, language));
            views.clear();
        }
    }
}

} // namespace
