// The Blocks side of the home screen, pressed as a player presses it: the
// two-level mode switch and its memory across a rebuilt home, each card's
// start and what it does to the bot switch, the cards' texts for saved runs
// and results, the daily cards after midnight, and pictures of both sections.
#include "app/screen_factory.h"
#include "app_fixture.h"
#include "engine/endless_game.h"
#include "ui/home/home_view.h"

#include <QAbstractButton>
#include <QAnimationDriver>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

using apptest::AppFixture;
using apptest::settle;

// The program's own home, past the first-run picker.
struct BlocksHome : apptest::HomeHarness {
    explicit BlocksHome(AppFixture& f, QSize size = {760, 900})
        : HomeHarness(lookChosen(f), ScreenFactory::standard(), size)
    {
    }
    static AppFixture& lookChosen(AppFixture& f)
    {
        f.markLookChosen();
        return f;
    }
};

EndlessGame savedRun(std::int64_t score, bool over, std::optional<std::int64_t> day = std::nullopt)
{
    EndlessGame game = EndlessGame::newGame(7, day);
    game.score = score;
    game.over = over;
    return game;
}

TEST(HomeBlocks, TheSwitchShowsEachSectionAndIsRememberedByTheNextHome)
{
    AppFixture f;
    {
        BlocksHome h(f);
        EXPECT_NE(h.button(QStringLiteral("continueCard")), nullptr);
        EXPECT_EQ(h.button(QStringLiteral("endlessSegment")), nullptr);
        h.tap(QStringLiteral("blocksSegment"));
        EXPECT_NE(h.widget(QStringLiteral("endlessSection")), nullptr); // Endless is the first Blocks mode
        EXPECT_EQ(h.button(QStringLiteral("continueCard")), nullptr);
        h.tap(QStringLiteral("adventureSegment"));
        EXPECT_NE(h.widget(QStringLiteral("adventureSection")), nullptr);
        EXPECT_TRUE(h.button(QStringLiteral("adventureSegment"))->isChecked());
        EXPECT_TRUE(h.button(QStringLiteral("blocksSegment"))->isChecked());
    }
    {
        BlocksHome again(f); // a rebuilt home on the same store, as after a restart or a language change
        EXPECT_NE(again.widget(QStringLiteral("adventureSection")), nullptr);
        again.tap(QStringLiteral("gatesSegment"));
        EXPECT_NE(again.button(QStringLiteral("continueCard")), nullptr);
    }
    BlocksHome third(f);
    EXPECT_NE(third.button(QStringLiteral("continueCard")), nullptr);
    third.tap(QStringLiteral("blocksSegment")); // back to the Blocks mode chosen last
    EXPECT_NE(third.widget(QStringLiteral("adventureSection")), nullptr);
}

TEST(HomeBlocks, EachCardStartsItsGameAndOnlyTheBotCardsTurnTheBotOn)
{
    const struct Case {
        const char* mode;
        const char* card;
        std::vector<bool> endless;
        std::vector<int> adventure;
        bool bot;
    } cases[] = {
        {"endless", "endlessCard", {false}, {}, false},    {"endless", "endlessDailyCard", {true}, {}, false},
        {"endless", "botStart", {false}, {}, true},        {"adventure", "adventureCard", {}, {4}, false},
        {"adventure", "adventureMapCard", {}, {0}, false}, {"adventure", "botStart", {}, {4}, true},
    };
    for (const Case& c : cases) {
        AppFixture f;
        for (int n = 1; n <= 3; ++n)
            f.progress.recordAdventure(n, 2);
        f.store.setString(QStringLiteral("homeMode"), QString::fromLatin1(c.mode));
        // The switch starts the other way round, as a bot watched before (or not) leaves it.
        f.bot.setOn(!c.bot);
        BlocksHome h(f);
        h.tap(QString::fromLatin1(c.card));
        EXPECT_EQ(h.endless, c.endless) << c.mode << " " << c.card;
        EXPECT_EQ(h.adventure, c.adventure) << c.mode << " " << c.card;
        EXPECT_EQ(f.bot.isOn(), c.bot) << c.mode << " " << c.card;
        EXPECT_TRUE(h.starts.empty());
    }
}

TEST(HomeBlocks, TheCardsShowTheSavedRunsAndTheResults)
{
    const struct Case {
        const char* name;
        std::function<void(AppFixture&)> setUp;
        const char* card;
        const char* text;
    } cases[] = {
        {"no classic run", [](AppFixture&) {}, "endlessCard", "Play Endless"},
        {"classic run going", [](AppFixture& f) { f.progress.saveEndlessGame(savedRun(340, false)); },
         "endlessCard", "Continue Endless, Score 340"},
        {"classic run over", [](AppFixture& f) { f.progress.saveEndlessGame(savedRun(340, true)); },
         "endlessCard", "Continue Endless"},
        {"no daily result", [](AppFixture&) {}, "endlessDailyCard",
         "Daily Endless, Everyone gets the same pieces today"},
        {"today's run and best",
         [](AppFixture& f) {
             f.progress.saveEndlessGame(savedRun(90, false, apptest::TODAY));
             f.progress.recordEndless(500, 3, apptest::TODAY);
         },
         "endlessDailyCard", "Daily Endless, Best today 500, Score 90"},
        {"yesterday's run and best",
         [](AppFixture& f) {
             f.progress.saveEndlessGame(savedRun(90, false, apptest::TODAY - 1));
             f.progress.recordEndless(500, 3, apptest::TODAY - 1);
         },
         "endlessDailyCard", "Daily Endless, Everyone gets the same pieces today"},
        {"fresh statistics", [](AppFixture&) {}, "endlessStats", "Best 0  ·  Games 0  ·  Best combo ×0"},
        {"statistics", [](AppFixture& f) { f.progress.recordEndless(1200, 4, std::nullopt); }, "endlessStats",
         "Best 1200  ·  Games 1  ·  Best combo ×4"},
        {"no Adventure stars", [](AppFixture&) {}, "adventureCard", "Start playing, Level 1, Chapter 1"},
        {"the last level open",
         [](AppFixture& f) {
             for (int n = 1; n <= 29; ++n)
                 f.progress.recordAdventure(n, 3);
         },
         "adventureCard", "Continue, Level 30, Chapter 3"},
        {"map stars", [](AppFixture& f) { f.progress.recordAdventure(1, 2); }, "adventureMapCard",
         "Open the level map, Stars 2 / 90"},
    };
    for (const Case& c : cases) {
        AppFixture f;
        c.setUp(f);
        const QString card = QString::fromLatin1(c.card);
        f.store.setString(QStringLiteral("homeMode"), card.startsWith(QLatin1String("adventure"))
                                                          ? QStringLiteral("adventure")
                                                          : QStringLiteral("endless"));
        BlocksHome h(f);
        QWidget* w = h.widget(card);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(HomeBlocks, TheDailyCardsTurnToTheNewDayWhileTheHomeIsShownAndWhenItIsShownAgain)
{
    AppFixture f;
    f.progress.saveEndlessGame(savedRun(90, false, apptest::TODAY));
    f.progress.recordEndless(500, 3, apptest::TODAY);
    f.progress.update([](ProgressData& d) {
        d.lastDailyDay = apptest::TODAY;
        d.streak = 1;
    });
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("endless"));
    BlocksHome h(f);
    const QString fresh = QStringLiteral("Daily Endless, Everyone gets the same pieces today");
    auto dailyEndless = [&] { return h.widget(QStringLiteral("endlessDailyCard"))->accessibleName(); };
    ASSERT_NE(dailyEndless(), fresh);

    f.day = apptest::TODAY + 1; // midnight passes with the home on screen
    f.scheduler.advance(HomeView::DAY_CHECK_MS);
    h.update();
    EXPECT_EQ(dailyEndless(), fresh);

    // The daily puzzle card: hidden over the next midnight, it shows the new day once shown again.
    h.tap(QStringLiteral("gatesSegment"));
    f.progress.update([](ProgressData& d) { d.lastDailyDay = apptest::TODAY + 1; });
    h.update();
    const QString done = h.widget(QStringLiteral("dailyCard"))->accessibleName();
    h.home->hide();
    f.day = apptest::TODAY + 2;
    h.home->show();
    h.update();
    EXPECT_NE(h.widget(QStringLiteral("dailyCard"))->accessibleName(), done);
}

// The section's margins inside the scrolling viewport, left and right.
std::pair<int, int> sectionMargins(apptest::HomeHarness& h, const QString& section)
{
    auto* scroll = h.home->findChild<QScrollArea*>();
    QWidget* box = h.widget(section);
    const QRect r(box->mapTo(scroll->viewport(), QPoint()), box->size());
    return {r.left(), scroll->viewport()->width() - 1 - r.right()};
}

// After a switch the section stands where a home opened on that mode puts it.
TEST(HomeBlocks, TheColumnIsLaidOutAgainWhenTheScrollbarComesOrGoes)
{
    AppFixture f;
    std::map<QString, std::pair<int, int>> fresh;
    for (const char* mode : {"endless", "adventure"}) {
        f.store.setString(QStringLiteral("homeMode"), QString::fromLatin1(mode));
        BlocksHome h(f);
        fresh[QString::fromLatin1(mode)] =
            sectionMargins(h, QString::fromLatin1(mode) + QStringLiteral("Section"));
    }
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("adventure"));
    BlocksHome h(f);
    auto* bar = h.home->findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_FALSE(bar->isVisible()); // the Adventure section fits the window
    h.tap(QStringLiteral("endlessSegment"));
    h.update();
    ASSERT_TRUE(bar->isVisible()); // the Endless section does not
    EXPECT_EQ(sectionMargins(h, QStringLiteral("endlessSection")), fresh[QStringLiteral("endless")]);
    h.tap(QStringLiteral("adventureSegment"));
    h.update();
    ASSERT_FALSE(bar->isVisible());
    EXPECT_EQ(sectionMargins(h, QStringLiteral("adventureSection")), fresh[QStringLiteral("adventure")]);
}

// Holds Qt's animations where they start while it lives, so a check made "during" a short fade does not
// depend on how fast the machine rebuilds the screen under it.
class HeldAnimations : public QAnimationDriver {
  public:
    HeldAnimations() { install(); }
    ~HeldAnimations() override { uninstall(); }
    qint64 elapsed() const override { return 0; }

  protected:
    void start() override {}
    void stop() override {}
};

TEST(HomeBlocks, ClicksDuringTheSectionFadeReachNothingUnderTheOldPicture)
{
    uitest::ReduceMotionScope moving(false);
    HeldAnimations held;
    AppFixture f;
    f.store.setString(QStringLiteral("homeMode"), QStringLiteral("adventure"));
    BlocksHome h(f);
    h.tap(QStringLiteral("endlessSegment"));
    ASSERT_NE(h.widget(QStringLiteral("modeSwitchFade")), nullptr); // the old section still fades out
    QWidget* card = h.widget(QStringLiteral("endlessCard"));
    ASSERT_NE(card, nullptr);
    const QPoint at = card->mapTo(h.home.get(), card->rect().center());
    QWidget* target = h.home->childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(h.home.get(), at));
    EXPECT_TRUE(h.endless.empty());
}

// Both Blocks sections, fresh and played, show whole at both window sizes and down to the end of the
// narrow page, each on its own section (the pictures are kept for review).
class HomeBlocksScreens : public ::testing::TestWithParam<uitest::LookAndLanguage> {};

TEST_P(HomeBlocksScreens, BothSectionsFreshAndPlayed)
{
    const Look look = GetParam().look;
    const char* language = GetParam().language;
    for (const char* mode : {"endless", "adventure"}) {
        for (bool played : {false, true}) {
            AppFixture f(apptest::smallBank(40), QString::fromLatin1(language));
            f.settings->chooseLook(look);
            f.store.setString(QStringLiteral("homeMode"), QString::fromLatin1(mode));
            if (played) {
                f.progress.saveEndlessGame(savedRun(1480, false));
                f.progress.saveEndlessGame(savedRun(260, false, apptest::TODAY));
                f.progress.recordEndless(2350, 5, apptest::TODAY);
                for (int n = 1; n <= 12; ++n)
                    f.progress.recordAdventure(n, n % 3 + 1);
            }
            const QString name =
                QStringLiteral("home_blocks_%1_%2_%3_%4")
                    .arg(QString::fromLatin1(mode), apptest::lookName(look), QString::fromLatin1(language),
                         QString::fromLatin1(played ? "played" : "fresh"));
            const QString section = QString::fromLatin1(mode) + QStringLiteral("Section");
            BlocksHome wide(f);
            EXPECT_NE(wide.widget(section), nullptr) << name.toStdString();
            apptest::saveWhole(*wide.home, name + QStringLiteral("_760"));
            BlocksHome narrow(f, {520, 700});
            apptest::saveWhole(*narrow.home, name + QStringLiteral("_520"));
            auto* scroll = narrow.home->findChild<QScrollArea*>();
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            apptest::saveWhole(*narrow.home, name + QStringLiteral("_520_end"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, HomeBlocksScreens,
                         ::testing::ValuesIn(uitest::everyLookIn({"en", "de", "ja"})),
                         [](const auto& tested) { return uitest::nameOf(tested.param); });

} // namespace
