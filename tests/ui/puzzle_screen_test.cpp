// The game screen played as a player plays it: real clicks and drags, the
// keyboard shortcuts, boosters, winning and losing, the cards as the keyboard
// and a screen reader meet them, and pictures of every look, size and a few
// languages for review.
#include "accessible_tree.h"
#include "puzzle_test_fixture.h"
#include "session/localization.h"
#include "ui/controls/card_button.h"
#include "ui/controls/round_button.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/booster_button.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/game_bottom_bar.h"
#include "ui/puzzle/game_hud.h"
#include "ui/puzzle/game_top_bar.h"
#include "ui/puzzle/moves_label.h"
#include "ui/puzzle/plain_button.h"
#include "ui/puzzle/status_banner.h"
#include "ui/puzzle/title_block.h"
#include "ui/puzzle/watch_bot_button.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/pictures.h"

using namespace puzzle;
using namespace controls;
using namespace puzzle_test;

namespace {

// Fixture whose helpers act on the real widgets through synthesized mouse and key events, then
// call settle() so that cards and banners have reacted before the test reads the session or the
// view. Sessions come from makeSession() and views from makeView(); a helper that returns only the
// session leaves its view at views.back(). Asserts inside the helpers leave only the helper, so a
// test runs on after one fails.
class ScreenTest : public PuzzleTest {
  protected:
    // The card button with this key's text on the screen's card, if any.
    CardButton* cardButton(GameView& view, const char* key)
    {
        // No card means no panel, so a null result can mean either that no card is up or that the
        // card lacks this button.
        QWidget* panel = view.cardPanel();
        if (!panel)
            return nullptr;
        for (CardButton* b : panel->findChildren<CardButton*>()) {
            // The match is on the translated accessible name, so `key` is a translation key and
            // the lookup works in whichever language is set.
            if (b->accessibleName() == l10n::qtr(key))
                return b;
        }
        return nullptr;
    }

    void click(QAbstractButton* button)
    {
        // A cardButton() that found nothing ends here as a test failure instead of a null
        // dereference in the lines below.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle(0.5);
    }

    // A key pressed as the player presses it: to the widget that has the keyboard.
    void key(GameView& view, int keyCode, Qt::KeyboardModifiers modifiers = {})
    {
        // focusWidget() is null while nothing in the window has taken the focus; the key then goes
        // to the view itself.
        QWidget* target = view.focusWidget() ? view.focusWidget() : &view;
        QTest::keyClick(target, Qt::Key(keyCode), modifiers);
        settle(0.5);
    }

    // An expert game, on screen, of a level whose par of one allows two moves.
    GameSession& expertGameOfTwoMoves()
    {
        // The returned session already has a view, which callers take from views.back(). Block A
        // starts in the top left cell, so drags to {0, 2} and then {1, 2} spend both moves while
        // it stays on the board, which is how the tests reach the lose card.
        settings.setSkill(AppSettings::Skill::expert);
        Level level = levelFromPicture({"A...", "....", "...."}, {door(Side::right, 2, 1, {0})});
        level.par = 1;
        GameSession& s = makeSession(level);
        makeView(s);
        return s;
    }

    // Tabs to the card button that reads `label`, as a player without a mouse does, and presses `key`.
    void answerWithKeys(GameView& view, const char* label, Qt::Key key)
    {
        // Keyboard focus belongs to the active window, and a test may have several views open, so
        // this one is activated before a key is sent.
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        const auto reached = [&] {
            return view.focusWidget() && view.focusWidget()->accessibleName() == l10n::qtr(label);
        };
        // The focus is checked before each Tab, so a button that already has it gets no Tab at
        // all. The limit of 12 ends the loop when the focus chain never reaches the label, and the
        // assert below then names it.
        for (int i = 0; i < 12 && !reached(); ++i) {
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
            settle(0.2);
        }
        ASSERT_TRUE(reached()) << label;
        // The key goes to the window rather than to a widget, so Qt chooses the receiver by focus;
        // pressing it on the button directly would pass even with the focus elsewhere.
        QTest::keyClick(view.windowHandle(), key);
        settle(0.5);
    }

    void dragBlock(GameView& view, int block, QPointF toCell)
    {
        // The target is in cells and may be fractional: {2.8, 0} lets go between the centres of
        // columns 2 and 3 of the top row. The press lands on a point of the block itself, wherever
        // it lies now, so drags can follow one another.
        BoardView* board = view.board();
        drag(board, onBlock(*board, block), board->cellCentre(toCell.x(), toCell.y()), 12);
        settle(0.3);
    }
};

TEST_F(ScreenTest, DraggingTheLastBlockThroughItsDoorWinsAndTheNextButtonGoesOn)
{
    // The number matters as well as the level: the same level as number 1 opens with the
    // walkthrough card, which would stand in the way of the drag.
    GameSession& s = makeSession(oneStep(), 7);
    GameView& view = makeView(s);
    EXPECT_EQ(view.topBar()->titleBlock()->title(), QStringLiteral("Level 7"));
    dragBlock(view, 0, {2.8, 0});
    // A block that has left keeps its entry in the state and is marked by LANE_LEFT in px, so the
    // indices of the other blocks do not shift.
    EXPECT_EQ(s.state().px[0], LANE_LEFT);
    ASSERT_EQ(s.phase(), GameSession::Phase::won());
    EXPECT_EQ(view.card(), GameView::Card::won);
    EXPECT_TRUE(view.columnBlurred());
    saveWidget(&view, QStringLiteral("game_won_young"));
    click(cardButton(view, "nextLevel"));
    // Going on only raises the fixture's counter here; no new screen replaces this one, which is
    // why the same card can still be asked for a replay next.
    EXPECT_EQ(nexts, 1);
    click(cardButton(view, "replay"));
    EXPECT_TRUE(s.phase().isPlaying());
    EXPECT_EQ(view.card(), GameView::Card::none);
    EXPECT_FALSE(view.columnBlurred());
}

TEST_F(ScreenTest, UndoHintAndPauseAnswerTheirKeys)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    dragBlock(view, 2, {1, 4});
    // One drag counts as one move however many cells it crosses, so a single undo brings the count
    // back to 0.
    ASSERT_EQ(s.state().moves, 1);
    key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.state().moves, 0);
    EXPECT_FALSE(view.hud()->undoButton()->isEnabled());

    key(view, Qt::Key_H);
    // The hint is worked out in the background, so the test waits for it instead of reading it
    // straight after the key.
    ASSERT_TRUE(waitFor([&] { return s.hint().has_value(); }));
    settle(0.1);
    saveWidget(&view, QStringLiteral("game_hint_young"));

    key(view, Qt::Key_P);
    EXPECT_EQ(s.phase(), GameSession::Phase::paused());
    EXPECT_EQ(view.card(), GameView::Card::paused);
    saveWidget(&view, QStringLiteral("game_paused_young"));
    key(view, Qt::Key_P);
    EXPECT_TRUE(s.phase().isPlaying());
    EXPECT_EQ(view.card(), GameView::Card::none);

    // The pause button and the card's resume do the same.
    click(view.topBar()->pauseButton());
    EXPECT_EQ(view.card(), GameView::Card::paused);
    click(cardButton(view, "resume"));
    EXPECT_TRUE(s.phase().isPlaying());
}

TEST_F(ScreenTest, EachBoosterIsArmedFromItsButtonAndUsedOnTheBoard)
{
    // The hammer starts with none in stock so that its click has to buy one, while the rocket and
    // the ufo are owned and need no purchase.
    progress.update([](ProgressData& d) {
        d.coins = 1000;
        d.boosters = {{"hammer", 0}, {"rocket", 1}, {"ufo", 1}};
    });
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    BoardView* board = view.board();
    // Hammer: bought with coins, armed, then a tap smashes block C.
    click(view.bottomBar()->booster(Booster::hammer));
    // One click both pays and arms: the price is gone and the hammer is ready without a second
    // press.
    EXPECT_EQ(progress.data().coins, 1000 - boosters::price(Booster::hammer));
    EXPECT_EQ(s.armed(), Booster::hammer);
    EXPECT_EQ(view.bannerText(), l10n::qtr("armHammer"));
    saveWidget(&view, QStringLiteral("game_armed_young"));
    // The board is clicked without settling, so the block must be gone and the booster disarmed by
    // the time the click returns. The disarming also leaves the next booster to start from an
    // unarmed board.
    QTest::mouseClick(board, Qt::LeftButton, {}, onBlock(*board, 2).toPoint());
    EXPECT_EQ(s.state().px[2], LANE_LEFT);
    EXPECT_FALSE(s.armed().has_value());
    // Rocket: clears every block of the tapped block's colour.
    click(view.bottomBar()->booster(Booster::rocket));
    EXPECT_EQ(s.armed(), Booster::rocket);
    QTest::mouseClick(board, Qt::LeftButton, {}, onBlock(*board, 1).toPoint());
    EXPECT_EQ(s.state().px[1], LANE_LEFT);
    settle(0.2);
    saveWidget(&view, QStringLiteral("game_rocket_young"));
    // Runs the session's clock through the time the rocket's blocks take to leave, so that the ufo
    // is armed on a board that has finished with them.
    clock.advance(GameSession::ROCKET_LEAVING_MS);
    // Ufo: pick block A up and put it down elsewhere.
    click(view.bottomBar()->booster(Booster::ufo));
    // The ufo takes two clicks. The first stores the index of the picked block and changes the
    // banner to the second instruction; the second gives the cell, and block A ends with its own
    // cell at column 1, row 1.
    QTest::mouseClick(board, Qt::LeftButton, {}, onBlock(*board, 0).toPoint());
    EXPECT_EQ(s.ufoPick(), 0);
    EXPECT_EQ(view.bannerText(), l10n::qtr("armUfo2"));
    QTest::mouseClick(board, Qt::LeftButton, {}, board->cellCentre(1, 1).toPoint());
    EXPECT_EQ(s.state().px[0], 1);
    EXPECT_EQ(s.state().py[0], 1);
}

TEST_F(ScreenTest, ABoosterWithoutCoinsStaysFadedAndDoesNothing)
{
    // With no hammer owned, the click could only work by buying one, so the test depends on the
    // hammer costing more than 119 coins. The unchanged balance afterwards shows that nothing was
    // charged.
    progress.update([](ProgressData& d) {
        d.coins = 119;
        d.boosters["hammer"] = 0;
    });
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    BoosterButton* hammer = view.bottomBar()->booster(Booster::hammer);
    EXPECT_DOUBLE_EQ(hammer->contentOpacity(), 0.45);
    click(hammer);
    EXPECT_EQ(progress.data().coins, 119);
    EXPECT_FALSE(s.armed().has_value());
}

// Each booster's stock badge or price tag lies whole inside its button, where the button can paint it,
// armed or not, in every look and at both window sizes.
TEST_F(ScreenTest, EveryBoosterBadgeShowsWholeInsideItsButton)
{
    for (Look look : looks::ALL) {
        for (QSize size : {QSize(520, 700), QSize(760, 900)}) {
            // The three stocks cover the cases that differ in width: none shows the price, 2 a
            // single digit and 12 two digits.
            for (long long owned : {0LL, 2LL, 12LL}) {
                uitest::LookScope scopedLook(look);
                // Stock and coins are set anew in each round, because arming with none owned
                // spends coins that the next round needs again.
                progress.update([owned](ProgressData& d) {
                    d.coins = 5000;
                    for (Booster b : boosters::ALL)
                        d.boosters[std::string(boosters::rawValue(b))] = owned;
                });
                GameSession& s = makeSession(garden());
                GameView& view = makeView(s, size);
                for (Booster b : {Booster::hammer, Booster::rocket}) {
                    BoosterButton* button = view.bottomBar()->booster(b);
                    const std::string where = uitest::lookName(look).toStdString() + " " +
                                              std::to_string(size.width()) + " " + std::to_string(owned) +
                                              " " + std::string(boosters::rawValue(b));
                    // badgeRect() is compared in the button's own coordinates. A widget's painting
                    // is clipped to its rectangle, so a part of the badge outside it would be cut
                    // off on screen.
                    EXPECT_TRUE(QRectF(button->rect()).contains(button->badgeRect())) << where;
                    click(button); // arms it, buying one first when none is owned
                    ASSERT_EQ(s.armed(), b) << where;
                    EXPECT_TRUE(QRectF(button->rect()).contains(button->badgeRect())) << where << " armed";
                    click(button);
                }
                // Look, width and stock are all in the name so that no round overwrites another's
                // picture: two sizes and three stocks give six files for each look, such as those
                // ending in _520_0 and _760_12.
                saveWidget(&view, QStringLiteral("game_booster_badges_%1_%2_%3")
                                      .arg(uitest::lookName(look))
                                      .arg(size.width())
                                      .arg(owned));
            }
        }
    }
}

TEST_F(ScreenTest, RunningOutOfMovesShowsTheLoseCardWhoseUndoReturnsToPlay)
{
    GameSession& s = expertGameOfTwoMoves();
    GameView& view = *views.back();
    // With two moves allowed, the first drag leaves one and turns the warning on; the second
    // spends the last with the block still on the board, which loses the game.
    dragBlock(view, 0, {0, 2});
    EXPECT_TRUE(view.hud()->moves()->warning());
    dragBlock(view, 0, {1, 2});
    ASSERT_EQ(s.phase(), GameSession::Phase::lost(GameSession::LoseReason::moves));
    EXPECT_EQ(view.card(), GameView::Card::lost);
    saveWidget(&view, QStringLiteral("game_lost_young"));
    key(view, Qt::Key_P); // P does nothing on the lose card
    EXPECT_TRUE(s.phase().isLost());
    click(cardButton(view, "undoMove"));
    EXPECT_TRUE(s.phase().isPlaying());
    // Undo takes the count from 2 to 1, back under the limit, so play goes on with one move left.
    EXPECT_EQ(s.state().moves, 1);
    EXPECT_EQ(view.card(), GameView::Card::none);
}

TEST_F(ScreenTest, CtrlZTakesBackTheLastMoveOnTheOutOfMovesCardAsItsButtonDoes)
{
    GameSession& s = expertGameOfTwoMoves();
    GameView& view = *views.back();
    dragBlock(view, 0, {0, 2});
    dragBlock(view, 0, {1, 2});
    ASSERT_EQ(view.card(), GameView::Card::lost);
    // Ctrl+Z acts behind this card because the loss came from the moves; on the card for a loss by
    // time the same keys do nothing, as NoShortcutActsBehindACardOrSheet checks.
    key(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(s.phase().isPlaying());
    EXPECT_EQ(s.state().moves, 1);
    EXPECT_EQ(view.card(), GameView::Card::none);
}

TEST_F(ScreenTest, EveryCardIsAnsweredWithTabAndEnterOrSpace)
{
    // Each card gets its own session and view within the one test, and the keys vary between them:
    // Return, Space, and Key_Enter, which is the Enter of the numeric keypad.
    GameSession& first = makeSession(oneStep(), 1);
    GameView& walkthrough = makeView(first);
    ASSERT_TRUE(walkthrough.walkthrough());
    answerWithKeys(walkthrough, "gotIt", Qt::Key_Return);
    EXPECT_FALSE(walkthrough.walkthrough());

    GameSession& won = makeSession(oneStep(), 7);
    GameView& wonView = makeView(won);
    dragBlock(wonView, 0, {2.8, 0});
    ASSERT_EQ(wonView.card(), GameView::Card::won);
    answerWithKeys(wonView, "nextLevel", Qt::Key_Return);
    EXPECT_EQ(nexts, 1);

    GameSession& paused = makeSession(garden());
    GameView& pausedView = makeView(paused);
    paused.pause();
    settle(0.5);
    answerWithKeys(pausedView, "resume", Qt::Key_Space);
    EXPECT_TRUE(paused.phase().isPlaying());

    GameSession& lost = expertGameOfTwoMoves();
    GameView& lostView = *views.back();
    dragBlock(lostView, 0, {0, 2});
    dragBlock(lostView, 0, {1, 2});
    ASSERT_EQ(lostView.card(), GameView::Card::lost);
    answerWithKeys(lostView, "undoMove", Qt::Key_Enter);
    EXPECT_TRUE(lost.phase().isPlaying());
}

// A result card comes as a reader hears it: the keyboard lands on the card's primary button inside a
// dialog named by the card's title, so Return acts at once, and the board under the card is out of the
// tree while it stands.
TEST_F(ScreenTest, EveryResultCardIsHeardWithTheKeyboardOnItsPrimaryButton)
{
    // Set before any case runs, so the bot's game needs less of the session's clock to reach its
    // card.
    bot.setSpeed(BotSettings::Speed::fast);
    const struct Case {
        const char* name;
        // Each lambda spells out its reference return type. Without it the type would be deduced
        // as a GameSession by value, and the loop would not be looking at the session that the
        // view shows.
        std::function<GameSession&()> reach; // plays the level to its card
        // `title` and `primary` are translation keys, looked up when compared. `pressed` tells,
        // after Return, whether the primary button did its work on the session that `reach`
        // returned.
        const char* title;
        const char* primary;
        std::function<bool(GameSession&)> pressed;
    } cases[] = {
        {"won",
         [this]() -> GameSession& {
             GameSession& s = makeSession(oneStep(), 7);
             dragBlock(makeView(s), 0, {2.8, 0});
             return s;
         },
         "cleared", "nextLevel", [this](GameSession&) { return nexts == 1; }},
        {"solved by the bot",
         [this]() -> GameSession& {
             GameSession& s = makeSession(oneStep(), 7);
             click(makeView(s).bottomBar()->watchBot());
             // The condition itself drives the game: each poll moves the session's clock on by 100
             // ms and settles, until the bot has won. It is an EXPECT because an ASSERT returns
             // void and would not compile in a function that returns a reference.
             EXPECT_TRUE(waitFor([&] {
                 clock.advance(100);
                 settle(0.1);
                 return s.phase().kind == GameSession::Phase::Kind::won;
             }));
             return s;
         },
         "botSolved", "nextLevel", [this](GameSession&) { return nexts == 1; }},
        {"out of moves",
         [this]() -> GameSession& {
             GameSession& s = expertGameOfTwoMoves();
             dragBlock(*views.back(), 0, {0, 2});
             dragBlock(*views.back(), 0, {1, 2});
             return s;
         },
         "outOfMoves", "tryAgain",
         [](GameSession& s) { return s.phase().isPlaying() && s.state().moves == 0; }},
        {"time up",
         [this]() -> GameSession& {
             GameSession& s = makeSession(garden());
             makeView(s);
             // The loss is declared directly instead of letting the clock run out, so the case
             // depends neither on the level's time limit nor on how ticks are delivered.
             s.lose(GameSession::LoseReason::time);
             return s;
         },
         "timeUp", "tryAgain", [](GameSession& s) { return s.phase().isPlaying(); }},
        {"fuse",
         [this]() -> GameSession& {
             GameSession& s = makeSession(garden());
             makeView(s);
             s.lose(GameSession::LoseReason::fuse);
             return s;
         },
         "fuseOut", "tryAgain", [](GameSession& s) { return s.phase().isPlaying(); }},
        {"paused",
         [this]() -> GameSession& {
             GameSession& s = makeSession(garden());
             key(makeView(s), Qt::Key_P);
             return s;
         },
         "paused", "resume", [](GameSession& s) { return s.phase().isPlaying(); }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures in this round, since the asserts below are shared by
        // all the cases.
        SCOPED_TRACE(c.name);
        // Two cases expect exactly one call, so a count left by an earlier case would make the
        // later one read 2.
        nexts = 0;
        bot.setOn(false); // the bot asked for once plays on into the next game
        GameSession& s = c.reach();
        settle(0.5);
        // Read only after reach(), which is what adds the view; taken earlier, it would be the
        // previous case's view, and in the first round there would be none.
        GameView& view = *views.back();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        ASSERT_NE(view.cardPanel(), nullptr);
        QAccessibleInterface* focus = uitest::focusedElement(&view);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->role(), QAccessible::Button);
        EXPECT_EQ(focus->text(QAccessible::Name), l10n::qtr(c.primary));
        EXPECT_EQ(uitest::dialogOf(focus), l10n::qtr(c.title));
        // The board is looked up by its label through the whole view, so it must be absent from
        // the accessible tree and not merely without focus.
        EXPECT_EQ(uitest::findNamed(&view, QAccessible::NoRole, l10n::qtr("boardLabel")), nullptr);
        // No Tab comes first, so this Return succeeds only if the card put the focus on its
        // primary button by itself.
        QTest::keyClick(view.windowHandle(), Qt::Key_Return);
        settle(0.5);
        EXPECT_TRUE(c.pressed(s));
    }
}

TEST_F(ScreenTest, ATimeLossOffersNoUndo)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    // A move is made first so that there is something to undo; otherwise the missing button could
    // simply mean an empty history.
    dragBlock(view, 2, {1, 4});
    s.lose(GameSession::LoseReason::time);
    settle(0.5);
    EXPECT_EQ(view.card(), GameView::Card::lost);
    EXPECT_EQ(cardButton(view, "undoMove"), nullptr);
    click(cardButton(view, "tryAgain"));
    EXPECT_TRUE(s.phase().isPlaying());
    // Trying again starts the level over, so the move made before the loss is gone from the count.
    EXPECT_EQ(s.state().moves, 0);
}

TEST_F(ScreenTest, TheFirstLevelWalkthroughHoldsTheClockUntilDismissed)
{
    GameSession& s = makeSession(oneStep(), 1);
    GameView& view = makeView(s);
    ASSERT_TRUE(view.walkthrough());
    EXPECT_TRUE(s.clockHeld());
    EXPECT_TRUE(view.columnBlurred());
    // The remaining time is noted while the card stands and used twice: it must be unchanged after
    // two seconds of the session's clock, and smaller once the card is gone and the clock runs.
    const double before = s.remaining();
    clock.advance(2000);
    EXPECT_DOUBLE_EQ(s.remaining(), before);
    EXPECT_FALSE(s.hint().has_value());
    saveWidget(&view, QStringLiteral("game_walkthrough_young"));
    click(cardButton(view, "gotIt"));
    EXPECT_FALSE(view.walkthrough());
    EXPECT_FALSE(s.clockHeld());
    const auto& seen = progress.data().tutorialSeen;
    // Dismissing the card is stored in the player's progress under the id "walk", and so is not
    // only a state of this view.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "walk"), seen.end());
    // Nobody asks for this hint: once the walkthrough is gone, the game requests one by itself
    // within 1300 ms of its clock. The wait that follows is for the search, which finishes in its
    // own time.
    clock.advance(1300);
    EXPECT_TRUE(waitFor([&] { return s.hint().has_value(); }));
    EXPECT_LT(s.remaining(), before);
}

TEST_F(ScreenTest, TheTutorialTipShowsUntilClosedAndAHardLevelAnnouncesItself)
{
    Level level = garden();
    // The one key serves twice: it is the translation key of the tip's text, and the id recorded
    // as seen when the tip is closed.
    level.tutorial = "tutLock";
    level.hard = true;
    GameSession& s = makeSession(level, 12);
    GameView& view = makeView(s);
    EXPECT_TRUE(view.hardBanner());
    EXPECT_EQ(view.bannerText(), l10n::qtr("tutLock"));
    saveWidget(&view, QStringLiteral("game_tip_hard_young"));
    // The hard level's announcement goes away by itself with the clock, while the tip needs its
    // close button, which is therefore still there to click afterwards.
    clock.advance(1700);
    EXPECT_FALSE(view.hardBanner());
    click(view.statusBanner()->closeButton());
    EXPECT_TRUE(view.tutorialDismissed());
    EXPECT_TRUE(view.bannerText().isEmpty());
    const auto& seen = progress.data().tutorialSeen;
    EXPECT_NE(std::find(seen.begin(), seen.end(), "tutLock"), seen.end());
}

TEST_F(ScreenTest, TheLevelHelpPausesAndItsDismissalResumes)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    click(view.topBar()->helpButton());
    EXPECT_TRUE(view.showLevelHelp());
    EXPECT_EQ(s.phase(), GameSession::Phase::paused());
    ASSERT_NE(view.helpSheetPanel(), nullptr);
    // closeHelp() serves both kinds of help, and what follows depends on how the help was opened:
    // from the top bar it had paused the game and so resumes it, from the pause card the game was
    // paused already and stays so.
    view.closeHelp();
    settle(0.5);
    EXPECT_TRUE(s.phase().isPlaying());
    // The pause card's help leaves the game paused.
    key(view, Qt::Key_P);
    click(cardButton(view, "help"));
    EXPECT_TRUE(view.showHelp());
    view.closeHelp();
    settle(0.5);
    EXPECT_EQ(s.phase(), GameSession::Phase::paused());
}

TEST_F(ScreenTest, NoShortcutActsBehindACardOrSheet)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    // Gives Ctrl+Z a move to take back; without one, the shortcut would seem to do nothing even if
    // it got through.
    dragBlock(view, 2, {1, 4});
    ASSERT_EQ(s.state().moves, 1);
    const auto shortcutsDoNothing = [&](const char* layer) {
        SCOPED_TRACE(layer);
        const auto phase = s.phase();
        key(view, Qt::Key_Z, Qt::ControlModifier);
        key(view, Qt::Key_H);
        EXPECT_EQ(s.state().moves, 1);
        // Both are needed: a hint request that slipped through would show first as thinking, with
        // no hint there yet.
        EXPECT_FALSE(s.thinking() || s.hint().has_value());
        EXPECT_EQ(s.phase(), phase);
    };

    // The level help: P neither resumes nor lets the clock run; Escape closes it and resumes.
    click(view.topBar()->helpButton());
    ASSERT_TRUE(view.showLevelHelp());
    shortcutsDoNothing("level help");
    key(view, Qt::Key_P);
    EXPECT_EQ(s.phase(), GameSession::Phase::paused());
    EXPECT_TRUE(view.showLevelHelp());
    // Help opened from the top bar must keep holding the clock after P was pressed, so three
    // seconds of it may not change the remaining time.
    const double remaining = s.remaining();
    clock.advance(3000);
    EXPECT_DOUBLE_EQ(s.remaining(), remaining);
    key(view, Qt::Key_Escape);
    EXPECT_FALSE(view.showLevelHelp());
    EXPECT_TRUE(s.phase().isPlaying());

    // The full help over the pause card: Escape closes the help, then the card.
    key(view, Qt::Key_P);
    ASSERT_EQ(view.card(), GameView::Card::paused);
    shortcutsDoNothing("pause card");
    click(cardButton(view, "help"));
    ASSERT_TRUE(view.showHelp());
    key(view, Qt::Key_P);
    EXPECT_TRUE(view.showHelp());
    key(view, Qt::Key_Escape);
    EXPECT_FALSE(view.showHelp());
    EXPECT_EQ(view.card(), GameView::Card::paused);
    // Each Escape closes one layer: the one before took the help away and left the pause card, and
    // this one closes the card and resumes the game.
    key(view, Qt::Key_Escape);
    EXPECT_TRUE(s.phase().isPlaying());
    EXPECT_EQ(view.card(), GameView::Card::none);

    // A result card cannot be closed by a key.
    s.lose(GameSession::LoseReason::time);
    settle(0.5);
    ASSERT_EQ(view.card(), GameView::Card::lost);
    // The loss is by time on purpose, because on the out-of-moves card Ctrl+Z does undo. The move
    // made at the start is still counted, so the check for one move holds here too.
    shortcutsDoNothing("lose card");
    key(view, Qt::Key_Escape);
    EXPECT_EQ(view.card(), GameView::Card::lost);
}

TEST_F(ScreenTest, TheBotBarReplacesTheBoostersWhileTheBotPlays)
{
    GameSession& s = makeSession(garden());
    GameView& view = makeView(s);
    click(view.bottomBar()->watchBot());
    EXPECT_TRUE(s.botPlaying());
    EXPECT_TRUE(view.bottomBar()->showsBotBar());
    EXPECT_FALSE(view.hud()->clock()->urgent());
    // While the bot plays, the pill shows a relaxed label in place of the time, so it cannot turn
    // urgent either.
    EXPECT_EQ(view.hud()->clock()->text(), l10n::qtr("relaxShort"));
    click(view.bottomBar()->speedButton(BotSettings::Speed::fast));
    EXPECT_EQ(bot.speed(), BotSettings::Speed::fast);
    // The chosen speed is read back from the store as well as from the settings object, which
    // shows that the click saved it without any further step.
    EXPECT_EQ(store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
    saveWidget(&view, QStringLiteral("game_bot_young"));
    click(view.bottomBar()->stopButton());
    EXPECT_FALSE(s.botPlaying());
    EXPECT_FALSE(view.bottomBar()->showsBotBar());
}

TEST_F(ScreenTest, LeavingTheForegroundPauses)
{
    GameSession& s = makeSession(garden());
    makeView(s);
    // The platform's notice that the window left the foreground.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Emitting the signal runs the connected handlers but does not change what applicationState()
    // reports, so the pause comes from the notice itself.
    settle(0.2);
    EXPECT_EQ(s.phase(), GameSession::Phase::paused());
}

} // namespace

// Each chapter's picture is a large image once decoded; a screen that never shows it must not hold it, or a
// long run through the chapters keeps every one of them.
TEST_F(ScreenTest, AGameScreenHoldsNoChapterPictureItDoesNotShow)
{
    // The loader is shared by the whole process, so a picture left by an earlier test would make
    // the last check fail; it is emptied before the screen is built.
    theme::backgroundLoader().forget();
    Level level = garden();
    level.chapter = 4;
    GameSession& s = makeSession(level);
    GameView& view = makeView(s);
    // The picture itself is thrown away. Grabbing makes the whole view paint, so a background that
    // is loaded only when painted would be in the cache by the time of the check.
    view.grab();
    EXPECT_FALSE(theme::backgroundLoader().cached(QString::fromStdString(chapterPicture(level.chapter))));
}
