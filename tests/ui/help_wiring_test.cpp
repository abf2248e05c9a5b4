// The help on the game screen: the first-level walkthrough plays the drag
// scene at 40 points per cell, the help button opens the level's topics and
// the pause card's help opens every topic.
#include "puzzle_test_fixture.h"
#include "session/localization.h"
#include "ui/controls/round_button.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_entry.h"
#include "ui/help/help_view.h"
#include "ui/puzzle/game_top_bar.h"
#include "ui/puzzle/help_hooks.h"

#include <QAbstractButton>

using namespace puzzle_test;

namespace {

class HelpWiringTest : public PuzzleTest {
  protected:
    HelpWiringTest()
    {
        // The application's wiring, done by hand: these tests build the game screen alone.
        puzzle::HelpHooks& hooks = helpHooks;
        // The symbols setting is read when the hook is called, not when it is installed, so a test
        // can still change it after the fixture is built. The hooks hold this and must not be
        // called once the fixture is gone.
        hooks.helpView = [this](const Level* level, std::function<void()> onDone) {
            return help::makeHelpView(level, std::move(onDone), settings.symbols());
        };
        hooks.dragDemo = [this](qreal cell) { return help::makeDragDemo(cell, settings.symbols()); };
    }

    void press(QAbstractButton* button)
    {
        // An ASSERT in a helper leaves only the helper. A missing button therefore fails the test
        // without being clicked, and the calling test carries on to its next line.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle(0.5);
    }
};

TEST_F(HelpWiringTest, TheWalkthroughPlaysTheDragSceneAtFortyPointsPerCell)
{
    // The setting has to be in place before the view is made, because the demonstration receives
    // its value at the moment it is created.
    settings.setSymbols(true);
    GameSession& s = makeSession(oneStep(), 1);
    puzzle::GameView& view = makeView(s);
    ASSERT_TRUE(view.walkthrough());
    ASSERT_NE(view.cardPanel(), nullptr);
    auto* demo = view.cardPanel()->findChild<help::DemoView*>();
    ASSERT_NE(demo, nullptr);
    // Cell size, length and symbols together show that the demonstration came through the dragDemo
    // hook with the arguments passed on.
    EXPECT_EQ(demo->cell(), 40);
    EXPECT_DOUBLE_EQ(demo->scene().duration, 4.6);
    EXPECT_TRUE(demo->symbols());
    saveWidget(&view, QStringLiteral("help_game_walkthrough_young"));
}

TEST_F(HelpWiringTest, TheHelpButtonShowsTheLevelsTopicsAndThePauseCardShowsAll)
{
    Level level = garden();
    // The key overrides whatever features the level has, so the expected topics are the tip's own
    // two, chain and undo.
    level.tutorial = "tut3";
    GameSession& s = makeSession(level, 12);
    puzzle::GameView& view = makeView(s);
    press(view.topBar()->helpButton());
    ASSERT_TRUE(view.showLevelHelp());
    auto* levelHelp = qobject_cast<help::HelpView*>(view.helpSheetPanel());
    ASSERT_NE(levelHelp, nullptr);
    EXPECT_EQ(levelHelp->shownTopics(),
              (std::vector<help::HelpTopic>{help::HelpTopic::chain, help::HelpTopic::undo}));
    EXPECT_GE(levelHelp->width(), help::HelpView::MIN_WIDTH);
    EXPECT_LE(levelHelp->width(), view.width());
    saveWidget(&view, QStringLiteral("help_game_level_help_young"));
    // The button exists because the hook passes a closing action on. Pressing it must both take
    // the sheet away and leave the game playing.
    press(levelHelp->findChild<QAbstractButton*>(QStringLiteral("helpDone")));
    settle(0.5);
    EXPECT_FALSE(view.showLevelHelp());
    EXPECT_TRUE(s.phase().isPlaying());

    view.togglePause();
    settle(0.5);
    ASSERT_NE(view.cardPanel(), nullptr);
    // The pause card's button is recognised by its translated accessible name. If none matches,
    // nothing is pressed and the check of showHelp below fails.
    for (QAbstractButton* b : view.cardPanel()->findChildren<QAbstractButton*>())
        if (b->accessibleName() == l10n::qtr("help"))
            press(b);
    ASSERT_TRUE(view.showHelp());
    auto* fullHelp = qobject_cast<help::HelpView*>(view.helpSheetPanel());
    ASSERT_NE(fullHelp, nullptr);
    // No list means every topic is shown, even though this level has topics of its own.
    EXPECT_FALSE(fullHelp->showsList());
}

TEST_F(HelpWiringTest, TheHelpSheetIsNeverNarrowerThanTheHelpNorWiderThanTheWindow)
{
    // The narrowest allowed window, a middle one and a wide one: the first puts the sheet's lower
    // limit to the test, the last its growth.
    for (const int width : {puzzle::GameView::MIN_WIDTH, 760, 1400}) {
        GameSession& s = makeSession(garden(), 12);
        puzzle::GameView& view = makeView(s, {width, 900});
        press(view.topBar()->helpButton());
        QWidget* sheet = view.helpSheetPanel();
        ASSERT_NE(sheet, nullptr);
        EXPECT_GE(sheet->width(), help::HelpView::MIN_WIDTH) << width;
        // The right edge is the last pixel covered, so a sheet filling a window 1400 wide from 0
        // ends at 1399.
        EXPECT_LE(sheet->geometry().right(), view.width()) << width;
        EXPECT_GE(sheet->x(), 0) << width;
    }
}

} // namespace
