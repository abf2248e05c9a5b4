// The root view's screens and moves between them: a level and the next one,
// the daily puzzle, the last level, the bot switch on close, and the block
// modes through stand-in screens.
#include "app/home_view.h"
#include "app/root_view.h"
#include "app_fixture.h"
#include "session/game_session.h"

#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

struct RootHarness {
    explicit RootHarness(AppFixture& f)
    {
        screens.game = [this](AppContext&, GameSession& s, ScreenFactory::Callback close, ScreenFactory::Callback next,
                              QWidget* parent) {
            onClose = close;
            onNext = next;
            auto* w = new QWidget(parent);
            w->setObjectName(QStringLiteral("game%1").arg(s.number()));
            return w;
        };
        screens.endless = [this](AppContext&, bool daily, std::optional<int> level, ScreenFactory::Callback close,
                                 ScreenFactory::Callback next, QWidget* parent) {
            onClose = close;
            onNext = next;
            auto* w = new QWidget(parent);
            w->setObjectName(level ? QStringLiteral("adv%1").arg(*level) : QStringLiteral("endless%1").arg(daily));
            return w;
        };
        screens.adventureMap = [this](AppContext&, std::function<void(int)> play, ScreenFactory::Callback close,
                                      QWidget* parent) {
            onPlay = play;
            onClose = close;
            auto* w = new QWidget(parent);
            w->setObjectName(QStringLiteral("map"));
            return w;
        };
        f.markLookChosen();
        root = std::make_unique<RootView>(*f.context, screens);
        root->resize(760, 900);
        root->show();
        settle();
    }
    QString shown()
    {
        settle();
        root->flush();
        return root->screen()->objectName();
    }

    ScreenFactory screens;
    ScreenFactory::Callback onClose, onNext;
    std::function<void(int)> onPlay;
    std::unique_ptr<RootView> root;
};

TEST(RootView, StartsAtHomeAndPlaysALevelThenTheNext)
{
    AppFixture f{apptest::smallBank(13)};
    RootHarness h(f);
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    ASSERT_NE(h.root->home(), nullptr);
    h.root->startLevel(f.bank.levels()[11], 12, false);
    EXPECT_EQ(h.shown(), QStringLiteral("game12"));
    EXPECT_EQ(h.root->identity(), QStringLiteral("12-false"));
    GameSession* first = h.root->session();
    h.onNext();
    EXPECT_EQ(h.shown(), QStringLiteral("game13"));
    EXPECT_NE(h.root->session(), first);
    h.onNext(); // 13 was the last level of the bank
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    EXPECT_EQ(h.root->session(), nullptr);
}

TEST(RootView, TheDailyPuzzlesNextAlwaysGoesHomeAndClosingClearsTheBot)
{
    AppFixture f;
    RootHarness h(f);
    h.root->startLevel(*f.bank.daily(apptest::TODAY), apptest::TODAY, true);
    EXPECT_EQ(h.root->identity(), QStringLiteral("120-true"));
    EXPECT_EQ(h.shown(), QStringLiteral("game120"));
    h.onNext();
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    h.root->startLevel(f.bank.levels()[0], 1, false);
    f.bot.setOn(true);
    h.shown();
    h.onClose();
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    EXPECT_FALSE(f.bot.isOn());
}

TEST(RootView, StartingFromTheHomeGridReachesTheGame)
{
    AppFixture f;
    RootHarness h(f);
    h.root->home()->flush();
    h.root->home()->playLevel(1);
    EXPECT_EQ(h.shown(), QStringLiteral("game1"));
}

TEST(RootView, TheAdventureMapLevelsAndTheirWayBack)
{
    AppFixture f;
    RootHarness h(f);
    h.root->openAdventure(0);
    EXPECT_EQ(h.shown(), QStringLiteral("map"));
    h.onPlay(7);
    EXPECT_EQ(h.shown(), QStringLiteral("adv7"));
    h.onNext();
    EXPECT_EQ(h.shown(), QStringLiteral("adv8"));
    h.onClose();
    EXPECT_EQ(h.shown(), QStringLiteral("map"));
    h.onClose();
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    h.root->openAdventure(30);
    EXPECT_EQ(h.shown(), QStringLiteral("adv30"));
    QWidget* thirty = h.root->screen();
    h.onNext(); // clamped: the same level, not rebuilt
    EXPECT_EQ(h.shown(), QStringLiteral("adv30"));
    EXPECT_EQ(h.root->screen(), thirty);
    h.root->resetAdventure(false);
    h.root->openEndless(true);
    EXPECT_EQ(h.shown(), QStringLiteral("endless1"));
    h.onClose();
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
}

} // namespace
