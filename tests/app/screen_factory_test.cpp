// The program's own screens: the game screen gets its help (the walkthrough's
// drag scene and the level-help sheet) from the factory, and that help reads
// the colour-symbol setting of the context the screen plays in; the home's
// help button opens the factory's help screen, and is not there without one.
#include "app/screen_factory.h"
#include "app_fixture.h"
#include "ui/controls/round_button.h"
#include "ui/help/demo_view.h"
#include "ui/help/help_view.h"
#include "ui/puzzle/game_top_bar.h"
#include "ui/puzzle/game_view.h"
#include "ui/puzzle/help_hooks.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

struct GameScreen {
    GameScreen(AppFixture& f, int number)
        : session(f.bank.levels()[number - 1], number, false, f.context->sessionServices())
    {
        view.reset(qobject_cast<puzzle::GameView*>(ScreenFactory::standard().game(
            *f.context, session, [] {}, [] {}, nullptr)));
        view->resize(760, 900);
        view->show();
        settle();
    }
    uitest::ReduceMotionScope still{true}; // first: on before the screen is built, restored after it goes
    GameSession session;
    std::unique_ptr<puzzle::GameView> view;
};

TEST(ScreenFactory, TheGameScreensHelpReadsTheSymbolsOfItsOwnContext)
{
    for (const bool symbols : {true, false}) {
        AppFixture f;
        f.settings->setSymbols(symbols);
        GameScreen screen(f, 1);
        ASSERT_NE(screen.view, nullptr);
        ASSERT_TRUE(screen.view->walkthrough());
        auto* demo = screen.view->findChild<help::DemoView*>();
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->symbols(), symbols);
    }
}

TEST(ScreenFactory, TheGameScreensHelpButtonOpensTheHelpScreen)
{
    AppFixture f;
    GameScreen screen(f, 5);
    QAbstractButton* button = screen.view->topBar()->helpButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
    EXPECT_NE(qobject_cast<help::HelpView*>(screen.view->helpSheetPanel()), nullptr);

    std::unique_ptr<QWidget> full(ScreenFactory::standard().help(
        *f.context, [] {}, nullptr));
    EXPECT_NE(qobject_cast<help::HelpView*>(full.get()), nullptr);
}

TEST(ScreenFactory, TheHomesHelpButtonOpensTheFactorysHelpScreenAndIsAbsentWithoutOne)
{
    AppFixture f;
    f.markLookChosen();
    {
        apptest::HomeHarness h(f, ScreenFactory::standard()); // the factory is gone before the tap
        h.tap(QStringLiteral("helpButton"));
        EXPECT_NE(h.home->findChild<help::HelpView*>(), nullptr);
    }
    apptest::HomeHarness bare(f, ScreenFactory{});
    EXPECT_EQ(bare.button(QStringLiteral("helpButton")), nullptr);
}

} // namespace
