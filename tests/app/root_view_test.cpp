// The root view's screens and moves between them: a level and the next one,
// the daily puzzle, the last level, the bot switch on close, the block modes
// through stand-in screens, and the Blocks side reached from the real home and
// map: the bot switch across runs and the Adventure levels in order.
#include "app/root_view.h"
#include "app_fixture.h"
#include "session/endless_session.h"
#include "session/game_session.h"
#include "tests/ui/painted_widgets.h"
#include "ui/blocks/endless_view.h"
#include "ui/home/home_view.h"
#include "ui/home/kept_face_button.h"
#include "ui/kit/draw_ahead.h"
#include "ui/puzzle/board_base_painter.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/game_view.h"
#include "ui/theme/backdrop.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

// An Endless screen that only tells which run it stands for ("adv3", "endless1")
// and hands its ways out to the test: the session's close, as its home button
// has it, and the next level.
decltype(ScreenFactory::endless) standInEndless(ScreenFactory::Callback& onClose,
                                                ScreenFactory::Callback& onNext)
{
    return [&onClose, &onNext](AppContext&, EndlessSession& session, ScreenFactory::Callback next,
                               QWidget* parent) {
        onClose = [&session] { session.close(); };
        onNext = next;
        auto* w = new QWidget(parent);
        const auto& flavour = session.flavour();
        w->setObjectName(flavour.level ? QStringLiteral("adv%1").arg(*flavour.level)
                                       : QStringLiteral("endless%1").arg(flavour.daily));
        return w;
    };
}

struct RootHarness {
    explicit RootHarness(AppFixture& f)
    {
        screens.game = [this](AppContext&, GameSession& s, ScreenFactory::Callback close,
                              ScreenFactory::Callback next, QWidget* parent) {
            onClose = close;
            onNext = next;
            auto* w = new QWidget(parent);
            w->setObjectName(QStringLiteral("game%1").arg(s.number()));
            return w;
        };
        screens.endless = standInEndless(onClose, onNext);
        screens.adventureMap = [this](AppContext&, std::function<void(int)> play,
                                      ScreenFactory::Callback close, QWidget* parent) {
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

// The program's own screens in a root view at the window's default size, past the first-run picker.
struct StandardRoot {
    explicit StandardRoot(AppFixture& f) : root(chosen(f), screens)
    {
        root.resize(760, 900);
        root.show();
    }
    static AppContext& chosen(AppFixture& f)
    {
        f.markLookChosen();
        return *f.context;
    }

    const ScreenFactory screens = ScreenFactory::standard();
    RootView root;
};

TEST(RootView, StartsAtHomeAndPlaysALevelThenTheNext)
{
    AppFixture f{apptest::smallBank(13)};
    RootHarness h(f);
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    ASSERT_NE(h.root->home(), nullptr);
    h.root->startLevel(f.bank.levels()[11], 12, false);
    EXPECT_EQ(h.shown(), QStringLiteral("game12"));
    EXPECT_EQ(h.root->current(), ScreenId(screens::Puzzle{12, false}));
    GameSession* first = h.root->session();
    h.onNext();
    EXPECT_EQ(h.shown(), QStringLiteral("game13"));
    EXPECT_NE(h.root->session(), first);
    h.onNext(); // 13 was the last level of the bank
    EXPECT_EQ(h.shown(), QStringLiteral("home"));
    EXPECT_EQ(h.root->session(), nullptr);
}

// The game screen on display must always play the root's live session: a
// screen left over a session that was replaced plays a game nobody owns.
TEST(RootView, TheGameScreenOnDisplayPlaysTheLiveSessionWhenItsLevelIsStartedAgain)
{
    const struct Case {
        const char* name;
        bool closeBetween; // closed and started again before the screen switched
    } cases[] = {{"started twice", false}, {"closed and started again at once", true}};
    for (const Case& c : cases) {
        AppFixture f;
        StandardRoot standard(f);
        RootView& root = standard.root;
        root.startLevel(f.bank.levels()[1], 2, false);
        settle();
        root.flush();
        if (c.closeBetween)
            root.closeGame();
        root.startLevel(f.bank.levels()[1], 2, false);
        settle();
        root.flush();
        auto* view = qobject_cast<puzzle::GameView*>(root.screen());
        ASSERT_NE(view, nullptr) << c.name;
        ASSERT_NE(root.session(), nullptr) << c.name;
        EXPECT_EQ(&view->session(), root.session()) << c.name;
    }
}

TEST(RootView, TheDailyPuzzlesNextAlwaysGoesHomeAndClosingClearsTheBot)
{
    AppFixture f;
    RootHarness h(f);
    h.root->startLevel(*f.bank.daily(apptest::TODAY), apptest::TODAY, true);
    EXPECT_EQ(h.root->current(), ScreenId(screens::Puzzle{apptest::TODAY, true}));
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

TEST(RootView, TheHomeThatIsLeavingTakesNoClick)
{
    AppFixture f;
    RootHarness h(f);
    HomeView* home = h.root->home();
    ASSERT_NE(home, nullptr);
    home->flush();
    QWidget* blocks = home->findChild<QWidget*>(QStringLiteral("blocksSegment"));
    ASSERT_NE(blocks, nullptr);
    const QPoint at = blocks->mapTo(h.root.get(), blocks->rect().center());
    uitest::ReduceMotionScope moving(false);
    h.root->openEndless(false);
    settle(); // the run's screen starts to slide in over the fading home
    ASSERT_NE(h.root->home(), home);
    QWidget* target = h.root->childAt(at);
    if (!target)
        target = h.root.get(); // nothing in front there: the root itself
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(h.root.get(), at));
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeMode")).value_or(QStringLiteral("puzzle")),
              QStringLiteral("puzzle"));
}

// The screen sliding over the fading home repaints all it covers on every frame; home itself is drawn
// once for the change, whichever way it goes.
TEST(RootView, AScreenChangeDrawsHomeOnceForAllItsFrames)
{
    for (const bool homeward : {false, true}) {
        AppFixture f;
        RootHarness h(f);
        HomeView* leaving = h.root->home();
        uitest::ReduceMotionScope moving(false);
        h.root->startLevel(f.bank.levels()[0], 1, false);
        if (homeward) {
            h.shown();
            h.onClose();
        }
        settle();
        auto* change = h.root->findChild<QVariantAnimation*>();
        ASSERT_NE(change, nullptr) << homeward;
        change->pause();
        HomeView* fading = homeward ? h.root->home() : leaving;
        ASSERT_NE(fading, nullptr) << homeward;
        auto* backdrop = fading->findChild<theme::ArtBackdrop*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(backdrop, nullptr) << homeward;
        uitest::PaintedWidgets paints;
        for (const int ms : {40, 90, 140, 190, 240}) {
            change->setCurrentTime(ms);
            h.root->window()->repaint();
        }
        EXPECT_LE(paints.paints.value(backdrop), 1) << (homeward ? "coming home" : "leaving home");
    }
}

// A level opened from home draws its board ahead before its screen slides in: the slide waits for that
// drawing, home's fading picture is drawn in the wait too, and the frames of the slide copy the board's
// base and home's picture rather than drawing them. The drawing's steps run here one after another, with
// no frame between them.
TEST(RootView, ALevelOpenedFromHomeSlidesInOnceItsBoardIsDrawn)
{
    AppFixture f;
    StandardRoot standard(f);
    RootView& root = standard.root;
    settle();
    HomeView* home = root.home();
    ASSERT_NE(home, nullptr);
    auto* homeBackdrop = home->findChild<theme::ArtBackdrop*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(homeBackdrop, nullptr);
    uitest::ReduceMotionScope moving(false);
    const int drawnInFrames = puzzle::BoardBasePainter::drawnInFrames();
    root.startLevel(f.bank.levels()[5], 6, false);
    QCoreApplication::processEvents(); // the screen is built and the change begins
    auto* change = root.findChild<QVariantAnimation*>();
    ASSERT_NE(change, nullptr);
    EXPECT_NE(change->state(), QAbstractAnimation::Running) << "the screen slides before its board is drawn";
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    // A step waiting for a picture made on the worker runs again until the picture is there.
    for (QDeadlineTimer cap(30000); ahead.soonWaiting() && !cap.hasExpired();)
        ahead.runNext();
    EXPECT_EQ(change->state(), QAbstractAnimation::Running)
        << "the screen does not slide once its board is drawn";
    change->pause();
    uitest::PaintedWidgets paints;
    for (const int ms : {40, 90, 140, 190, 240}) {
        change->setCurrentTime(ms);
        root.repaint();
    }
    EXPECT_EQ(paints.paints.value(homeBackdrop), 0) << "home is drawn anew for the slide";
    auto* board = root.screen()->findChild<puzzle::BoardView*>();
    ASSERT_NE(board, nullptr);
    EXPECT_GT(paints.paints.value(board), 0);
    EXPECT_EQ(puzzle::BoardBasePainter::drawnInFrames(), drawnInFrames);
}

// Home leaving drops the drawings of its column it still meant to make ahead: they would run between the
// frames of the screen sliding in over it, for a home on its way out.
TEST(RootView, HomeLeavingDrawsNoMoreOfItsFacesAhead)
{
    AppFixture f;
    StandardRoot standard(f);
    RootView& root = standard.root;
    // At a size no other home here is built at, none of its faces is shared before this one.
    root.resize(752, 900);
    QPointer<HomeView> home = root.home();
    ASSERT_NE(home, nullptr);
    home->flush();
    QCoreApplication::processEvents(); // the column is laid out
    root.repaint();                    // and the faces in view are drawn
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ASSERT_GT(ahead.waiting(), 0);
    const auto drawn = [&home] {
        int renders = 0;
        for (auto* card : home->findChildren<home::KeptFaceButton*>())
            renders += card->faceRenders();
        return renders;
    };
    const int before = drawn();
    uitest::ReduceMotionScope moving(false);
    root.startLevel(f.bank.levels()[5], 6, false);
    QCoreApplication::processEvents(); // the screen is built and the change begins
    for (QDeadlineTimer cap(30000); ahead.waiting() > 0 && !cap.hasExpired();)
        ahead.runNext();
    ASSERT_NE(home, nullptr) << "home went before its change ran";
    EXPECT_EQ(drawn(), before);
}

// The next level, asked for before its board was drawn ahead (a Next tapped as the won card comes),
// takes the level's place once its board is drawn: till then the level stays in front, and the frame
// that first shows the new board copies its base rather than drawing it.
TEST(RootView, TheNextLevelTakesThePlaceOfTheLastOnceItsBoardIsDrawn)
{
    AppFixture f;
    StandardRoot standard(f);
    RootView& root = standard.root;
    settle();
    root.startLevel(f.bank.levels()[7], 8, false);
    root.flush();
    settle();
    QWidget* last = root.screen();
    const int drawnInFrames = puzzle::BoardBasePainter::drawnInFrames();
    uitest::PaintedWidgets paints;
    root.nextLevel();
    QCoreApplication::processEvents(); // the next level's screen is built
    ASSERT_NE(root.screen(), last);
    EXPECT_FALSE(root.rect().intersects(root.screen()->geometry())) << "shows before its board is drawn";
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    for (QDeadlineTimer cap(30000); ahead.soonWaiting() && !cap.hasExpired();)
        ahead.runNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.screen()->pos().isNull(); }, 30000));
    auto* board = root.screen()->findChild<puzzle::BoardView*>();
    ASSERT_NE(board, nullptr);
    root.repaint();
    EXPECT_GT(paints.paints.value(board), 0);
    EXPECT_EQ(puzzle::BoardBasePainter::drawnInFrames(), drawnInFrames);
}

// A level left while it is still sliding in slides out again over its own session: the session goes
// only with the last screen that shows it.
TEST(RootView, ALevelLeftWhileItSlidesInKeepsItsSessionTillItHasSlidOut)
{
    AppFixture f;
    RootHarness h(f);
    QPointer<GameSession> session;
    const auto game = h.screens.game;
    h.screens.game = [&](AppContext& c, GameSession& s, ScreenFactory::Callback close,
                         ScreenFactory::Callback next, QWidget* parent) {
        session = &s;
        return game(c, s, std::move(close), std::move(next), parent);
    };
    uitest::ReduceMotionScope moving(false);
    h.root->startLevel(f.bank.levels()[0], 1, false);
    settle();
    auto* slideIn = h.root->findChild<QVariantAnimation*>();
    ASSERT_NE(slideIn, nullptr);
    slideIn->pause(); // the level is still on its way in
    h.onClose();
    settle();
    QPointer<QWidget> leaving = h.root->findChild<QWidget*>(QStringLiteral("game1"));
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(h.root->screen(), leaving.data());
    EXPECT_NE(session, nullptr) << "the level slides out over a session already gone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return leaving.isNull(); }, 30000));
    settle();
    EXPECT_EQ(session, nullptr) << "the session outlives the last screen that showed it";
}

// A screen whose drawing ahead does not end still slides in, a moment later.
TEST(RootView, AScreenStillSlidesInWhenItsDrawingAheadDoesNotEnd)
{
    AppFixture f;
    RootHarness h(f);
    QObject endless;
    std::function<void()> again = [&] { kit::DrawAhead::shared().add(&endless, again, true); };
    const auto game = h.screens.game;
    h.screens.game = [&](AppContext& c, GameSession& s, ScreenFactory::Callback close,
                         ScreenFactory::Callback next, QWidget* parent) {
        again();
        return game(c, s, std::move(close), std::move(next), parent);
    };
    uitest::ReduceMotionScope moving(false);
    h.root->startLevel(f.bank.levels()[0], 1, false);
    const auto inPlace = [&] {
        return h.root->screen()->objectName() == QStringLiteral("game1") &&
               !h.root->findChild<QVariantAnimation*>() && h.root->screen()->pos().isNull();
    };
    EXPECT_TRUE(QTest::qWaitFor(inPlace, 30000));
    kit::DrawAhead::shared().drop(&endless);
}

// The Adventure map shows nothing that moves by itself: while it slides in or out, its picture drawn once
// slides in its place.
TEST(RootView, TheAdventureMapSlidesAsOnePictureDrawnOnce)
{
    for (const bool homeward : {false, true}) {
        AppFixture f;
        StandardRoot standard(f);
        RootView& root = standard.root;
        settle();
        uitest::ReduceMotionScope moving(false);
        root.openAdventure(0);
        settle();
        if (homeward) {
            root.flush();
            root.resetAdventure(false);
            settle();
        }
        auto* change = root.findChild<QVariantAnimation*>();
        ASSERT_NE(change, nullptr) << homeward;
        change->pause();
        // The screen beside home: the map, coming or leaving.
        QWidget* map = nullptr;
        for (QWidget* screen : root.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<HomeView*>(screen))
                map = screen;
        ASSERT_NE(map, nullptr) << homeward;
        uitest::PaintedWidgets paints;
        for (const int ms : {40, 90, 140, 190, 240}) {
            change->setCurrentTime(ms);
            root.repaint();
        }
        int painted = paints.paints.value(map);
        for (QWidget* inside : map->findChildren<QWidget*>())
            painted = std::max(painted, paints.paints.value(inside));
        EXPECT_LE(painted, 1) << (homeward ? "leaving for home" : "coming from home");
    }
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

namespace {

// The root view over the program's own home and map, with a stand-in for the
// Endless screen that hands its callbacks out.
struct BlocksRoot {
    explicit BlocksRoot(AppFixture& f)
    {
        screens = ScreenFactory::standard();
        screens.endless = standInEndless(onClose, onNext);
        f.markLookChosen();
        root = std::make_unique<RootView>(*f.context, screens);
        root->resize(760, 900);
        root->show();
        shown();
    }
    ScreenId shown()
    {
        settle();
        root->flush();
        if (HomeView* home = root->home())
            home->flush();
        return root->current();
    }
    // A real click in the middle of a named control of the screen on display.
    ScreenId tap(const QString& name)
    {
        shown();
        auto* button = root->screen()->findChild<QAbstractButton*>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        if (button)
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return shown();
    }

    ScreenFactory screens;
    ScreenFactory::Callback onClose, onNext;
    std::unique_ptr<RootView> root;
};

TEST(RootViewBlocks, AWatchedBotDoesNotCarryOverToThePlayersNextRun)
{
    AppFixture f;
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("endless"));
    {
        BlocksRoot h(f);
        EXPECT_EQ(h.tap(QStringLiteral("botStart")), ScreenId(screens::Endless{false}));
        EXPECT_TRUE(f.bot.isOn());
        h.onClose();
        EXPECT_EQ(h.shown(), ScreenId(screens::Home{}));
        EXPECT_FALSE(f.bot.isOn());
        h.tap(QStringLiteral("botStart"));
        EXPECT_TRUE(f.bot.isOn());
    }
    // The whole tree rebuilt under a running bot (a language change): the
    // player's own start plays without it.
    BlocksRoot again(f);
    EXPECT_EQ(again.tap(QStringLiteral("endlessCard")), ScreenId(screens::Endless{false}));
    EXPECT_FALSE(f.bot.isOn());
    again.onClose();
    EXPECT_EQ(again.tap(QStringLiteral("endlessDailyCard")), ScreenId(screens::Endless{true}));
}

TEST(RootViewBlocks, TheBotOnAnAdventureLevelGoesOnToTheNextAndStopsWhenTheLevelCloses)
{
    AppFixture f;
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("adventure"));
    BlocksRoot h(f);
    EXPECT_EQ(h.tap(QStringLiteral("botStart")), ScreenId(screens::AdventureLevel{1}));
    EXPECT_TRUE(f.bot.isOn());
    f.progress.recordAdventure(1, 3);
    h.onNext(); // the bot's advance after a win
    EXPECT_EQ(h.shown(), ScreenId(screens::AdventureLevel{2}));
    EXPECT_TRUE(f.bot.isOn());
    h.onClose();
    EXPECT_EQ(h.shown(), ScreenId(screens::AdventureMap{}));
    EXPECT_FALSE(f.bot.isOn());
    f.bot.setOn(true); // however it got there, a level picked on the map is the player's
    EXPECT_EQ(h.tap(QStringLiteral("advLevel2")), ScreenId(screens::AdventureLevel{2}));
    EXPECT_FALSE(f.bot.isOn());
}

TEST(RootViewBlocks, AdventureLevelsOpenOneAfterAnotherFromTheMap)
{
    AppFixture f;
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("adventure"));
    BlocksRoot h(f);
    EXPECT_EQ(h.tap(QStringLiteral("adventureMapCard")), ScreenId(screens::AdventureMap{}));
    EXPECT_EQ(h.tap(QStringLiteral("advLevel2")), ScreenId(screens::AdventureMap{})); // locked
    EXPECT_EQ(h.tap(QStringLiteral("advLevel1")), ScreenId(screens::AdventureLevel{1}));
    for (int n = 1; n < 30; ++n) {
        f.progress.recordAdventure(n, 1 + n % 3);
        h.onNext();
        ASSERT_EQ(h.shown(), ScreenId(screens::AdventureLevel{n + 1}));
    }
    h.onClose();
    EXPECT_EQ(h.shown(), ScreenId(screens::AdventureMap{}));
    EXPECT_EQ(h.tap(QStringLiteral("mapClose")), ScreenId(screens::Home{}));
    // The continue card now offers the last level.
    EXPECT_EQ(h.tap(QStringLiteral("adventureCard")), ScreenId(screens::AdventureLevel{30}));
}

TEST(RootViewBlocks, TheHomeCardsOpenTheProgramsOwnEndlessScreenInEachFlavour)
{
    const struct Case {
        const char* mode;
        const char* card;
        bool daily;
        std::optional<int> level;
    } cases[] = {
        {"endless", "endlessCard", false, std::nullopt},
        {"endless", "endlessDailyCard", true, std::nullopt},
        {"adventure", "adventureCard", false, 1},
    };
    for (const Case& c : cases) {
        AppFixture f;
        f.markLookChosen();
        f.store.setString(QStringLiteral("homeMode"), QString::fromLatin1(c.mode));
        const ScreenFactory screens = ScreenFactory::standard();
        RootView root(*f.context, screens);
        root.resize(760, 900);
        root.show();
        settle();
        root.home()->flush();
        auto* card = root.home()->findChild<QAbstractButton*>(QString::fromLatin1(c.card));
        ASSERT_NE(card, nullptr) << c.card;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        settle();
        root.flush();
        auto* view = qobject_cast<blocks::EndlessView*>(root.screen());
        ASSERT_NE(view, nullptr) << c.card;
        EXPECT_EQ(view->session().flavour().daily, c.daily) << c.card;
        EXPECT_EQ(view->session().flavour().level, c.level) << c.card;
    }
}

} // namespace
