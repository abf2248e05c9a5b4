// The home screen driven as a player would: the first-run picker, the chapter
// grids and their unlocking, the cards' starts, an empty level bank, the mode
// switch, and screenshots of every look in four languages.
#include "app_fixture.h"
#include "session/localization.h"
#include "ui/controls/speed_picker.h"
#include "ui/home/chapter_section.h"
#include "ui/home/home_view.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/home/kept_text_label.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/face_button.h"
#include "ui/kit/text_label.h"
#include "ui/picker/skill_picker.h"
#include "ui/theme/candy_button.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

using apptest::AppFixture;
using apptest::settle;

using apptest::HomeHarness;

TEST(HomeView, AFirstRunShowsThePickerAndItsCompletionOpensTheCurrentChapter)
{
    AppFixture f;
    HomeHarness h(f);
    ASSERT_TRUE(h.home->pickingSkill());
    auto* picker = qobject_cast<SkillPicker*>(h.home->pickerSheet());
    ASSERT_NE(picker, nullptr);
    apptest::saveScreen(*h.home, QStringLiteral("app_picker_step1_young"));
    picker->choose(Look::young);
    picker->selectSkill(AppSettings::Skill::expert);
    settle();
    apptest::saveScreen(*h.home, QStringLiteral("app_picker_step2_young"));
    picker->apply();
    settle();
    EXPECT_FALSE(h.home->pickingSkill());
    EXPECT_TRUE(f.store.boolValue(QStringLiteral("lookChosen"), false));
    EXPECT_EQ(h.home->expanded(), (std::set<int>{2})); // expert opens at level 61, chapter index 2
}

TEST(HomeView, APickerClosedWithoutLetsPlayStoresNothing)
{
    AppFixture f;
    {
        HomeHarness h(f);
        auto* picker = qobject_cast<SkillPicker*>(h.home->pickerSheet());
        picker->choose(Look::seniors);
        QTest::keyClick(picker->parentWidget(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(h.home->pickingSkill());
        EXPECT_FALSE(f.store.has(QStringLiteral("lookChosen")));
        EXPECT_EQ(f.settings->look(), Look::young);
    }
    HomeHarness again(f);
    EXPECT_TRUE(again.home->pickingSkill()); // the next home screen asks again
}

TEST(HomeView, TheCurrentChapterOpensAndCellsFollowTheUnlockRule)
{
    AppFixture f;
    f.markLookChosen();
    f.winLevels(1, 2);
    HomeHarness h(f);
    EXPECT_FALSE(h.home->pickingSkill());
    EXPECT_EQ(h.home->expanded(), (std::set<int>{0}));
    ASSERT_NE(h.button(QStringLiteral("level3")), nullptr);
    EXPECT_TRUE(h.button(QStringLiteral("level3"))->isEnabled());
    EXPECT_FALSE(h.button(QStringLiteral("level4"))->isEnabled());
    EXPECT_EQ(h.button(QStringLiteral("level31")), nullptr); // chapter 2 is closed
    h.button(QStringLiteral("chapter1"))->click();
    settle();
    h.home->flush();
    EXPECT_EQ(h.home->expanded(), (std::set<int>{0, 1}));
    ASSERT_NE(h.button(QStringLiteral("level31")), nullptr);
    EXPECT_TRUE(h.button(QStringLiteral("level31"))->isEnabled());
    EXPECT_FALSE(h.button(QStringLiteral("level32"))->isEnabled());
}

TEST(HomeView, PressingAnOpenLevelStartsItWithTheBotOff)
{
    AppFixture f;
    f.markLookChosen();
    f.bot.setOn(true);
    HomeHarness h(f);
    h.button(QStringLiteral("level1"))->click();
    ASSERT_EQ(h.starts.size(), 1u);
    EXPECT_EQ(h.starts[0].id, 1);
    EXPECT_EQ(h.starts[0].number, 1);
    EXPECT_FALSE(h.starts[0].daily);
    EXPECT_FALSE(f.bot.isOn());
}

TEST(HomeView, CardsStartTheContinueLevelTheDailyAndTheBot)
{
    AppFixture f;
    f.markLookChosen();
    f.winLevels(1, 4);
    HomeHarness h(f);
    h.button(QStringLiteral("continueCard"))->click();
    h.button(QStringLiteral("dailyCard"))->click();
    h.button(QStringLiteral("botStart"))->click();
    ASSERT_EQ(h.starts.size(), 3u);
    EXPECT_EQ(h.starts[0].number, 5);
    EXPECT_EQ(h.starts[1].id, 9000 + apptest::TODAY);
    EXPECT_EQ(h.starts[1].number, apptest::TODAY);
    EXPECT_TRUE(h.starts[1].daily);
    EXPECT_EQ(h.starts[2].number, 5);
    EXPECT_TRUE(f.bot.isOn());
    EXPECT_TRUE(
        h.button(QStringLiteral("continueCard"))->accessibleName().startsWith(QStringLiteral("Continue")));
}

TEST(HomeView, AnEmptyLevelBankOffersNothingToPlayAndSaysSo)
{
    AppFixture f{LevelBank{}};
    f.markLookChosen();
    HomeHarness h(f);
    EXPECT_FALSE(h.button(QStringLiteral("continueCard"))->isEnabled());
    EXPECT_NE(h.home->findChild<QWidget*>(QStringLiteral("noLevelsNote")), nullptr);
    EXPECT_FALSE(h.home->findChild<QWidget*>(QStringLiteral("starsTotal"))->isVisibleTo(h.home.get()));
    EXPECT_FALSE(h.button(QStringLiteral("dailyCard"))->isEnabled());
    h.button(QStringLiteral("level1"))->click();
    h.button(QStringLiteral("dailyCard"))->click();
    EXPECT_TRUE(h.starts.empty());
    EXPECT_FALSE(f.bot.isOn());
    h.button(QStringLiteral("botStart"))->click();
    EXPECT_TRUE(h.starts.empty());
    EXPECT_FALSE(f.bot.isOn()); // with nothing to start the bot card leaves the flag alone
    apptest::saveScreen(*h.home, QStringLiteral("app_home_empty_bank"));
}

TEST(HomeView, TheStarTotalAndTheDailyCardFollowTheInstalledLevels)
{
    const struct {
        LevelBank bank;
        const char* stars;
        bool daily;
    } cases[] = {
        {apptest::smallBank(40), "0 of 120 stars", true},
        {LevelBank({apptest::corridorLevel(1)}, {}), "0 of 3 stars", false},
    };
    for (const auto& c : cases) {
        AppFixture f{c.bank};
        f.markLookChosen();
        HomeHarness h(f);
        auto* stars = h.home->findChild<kit::TextLabel*>(QStringLiteral("starsTotal"));
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->text(), QString::fromLatin1(c.stars));
        EXPECT_EQ(h.button(QStringLiteral("dailyCard"))->isEnabled(), c.daily) << c.stars;
    }
}

TEST(HomeView, TheModeSwitchWritesTheModesAndReturnsToTheLastBlocksMode)
{
    AppFixture f;
    f.markLookChosen();
    HomeHarness h(f);
    ASSERT_NE(h.button(QStringLiteral("gatesSegment")), nullptr);
    EXPECT_EQ(h.button(QStringLiteral("endlessSegment")), nullptr);
    f.store.setString(QStringLiteral("homeBlocksMode"), QStringLiteral("adventure"));
    h.button(QStringLiteral("blocksSegment"))->click();
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeMode")), QStringLiteral("adventure"));
    settle();
    h.home->flush();
    ASSERT_NE(h.button(QStringLiteral("endlessSegment")), nullptr);
    EXPECT_TRUE(h.button(QStringLiteral("adventureSegment"))->isChecked());
    h.button(QStringLiteral("endlessSegment"))->click();
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeMode")), QStringLiteral("endless"));
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeBlocksMode")), QStringLiteral("endless"));
    h.home->tapBlocks(); // Blocks while a Blocks mode shows changes nothing
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeMode")), QStringLiteral("endless"));
    h.home->tapGates();
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeMode")), QStringLiteral("puzzle"));
    EXPECT_EQ(f.store.stringValue(QStringLiteral("homeBlocksMode")), QStringLiteral("endless"));
}

TEST(HomeView, TheGardenCardOpensAndClosesTheGardenSheet)
{
    AppFixture f;
    f.markLookChosen();
    f.winLevels(1, 25);
    HomeHarness h(f);
    EXPECT_TRUE(
        h.button(QStringLiteral("gardenCard"))->accessibleName().endsWith(QStringLiteral("Stage 2 of 30")));
    h.button(QStringLiteral("gardenCard"))->click();
    settle();
    ASSERT_TRUE(h.home->showingGarden());
    ASSERT_NE(h.home->gardenSheet(), nullptr);
    apptest::saveScreen(*h.home, QStringLiteral("app_garden_sheet_25"));
    h.home->gardenSheet()->findChild<QAbstractButton*>(QStringLiteral("gardenClose"))->click();
    settle();
    EXPECT_FALSE(h.home->showingGarden());
}

TEST(HomeView, TheGearAsksForTheSettingsSheet)
{
    AppFixture f;
    f.markLookChosen();
    HomeHarness h(f);
    h.button(QStringLiteral("settingsButton"))->click();
    EXPECT_TRUE(f.settings->showSettings());
}

TEST(HomeView, TheBotCardsSpeedButtonsStoreTheSpeedInEveryArrangement)
{
    for (int width : {520, 760}) {
        AppFixture f(apptest::smallBank(40), QStringLiteral("fr"));
        f.markLookChosen();
        f.settings->chooseLook(Look::seniors);
        HomeHarness h(f);
        h.home->resize(width, 900);
        settle();
        h.home->flush();
        auto* picker = h.home->findChild<controls::SpeedPicker*>(QStringLiteral("botSpeed"));
        ASSERT_NE(picker, nullptr) << width;
        QTest::mouseClick(picker->button(BotSettings::Speed::fast), Qt::LeftButton);
        EXPECT_EQ(f.store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast")) << width;
        const QWidget* card = h.home->findChild<QWidget*>(QStringLiteral("botCard"));
        const QRect start(h.button(QStringLiteral("botStart"))->mapTo(card, QPoint(0, 0)),
                          h.button(QStringLiteral("botStart"))->size());
        EXPECT_TRUE(card->rect().contains(start)) << width;
        apptest::saveScreen(*h.home, QStringLiteral("app_home_bot_card_fr_seniors_%1").arg(width));
    }
}

TEST(HomeViewScreens, ThreeDigitHardLevelsInTheWoodLook)
{
    AppFixture f(apptest::smallBank(130));
    f.markLookChosen();
    f.settings->chooseLook(Look::seniors);
    f.winLevels(1, 108, 3);
    HomeHarness h(f);
    h.home->resize(520, 900);
    settle();
    h.home->flush();
    auto* cell = h.home->findChild<QWidget*>(QStringLiteral("level110"));
    ASSERT_NE(cell, nullptr);
    auto* scroll = h.home->findChild<QScrollArea*>();
    scroll->ensureWidgetVisible(cell);
    // The three-digit numbers of the hard cells fit their cells.
    apptest::saveWhole(*h.home, QStringLiteral("app_home_hard_cells_seniors"));
}

// Home shows whole at its top and halfway down its page in every look and four languages (the
// pictures are kept for review).
class HomeViewScreens : public ::testing::TestWithParam<uitest::LookAndLanguage> {};

TEST_P(HomeViewScreens, TopAndGrid)
{
    const Look look = GetParam().look;
    const char* language = GetParam().language;
    AppFixture f(apptest::smallBank(40), QString::fromLatin1(language));
    f.settings->chooseLook(look);
    f.winLevels(1, 13, 2);
    f.progress.update([](ProgressData& d) {
        d.streak = 3;
        d.lastDailyDay = apptest::TODAY;
    });
    HomeHarness h(f);
    const QString name =
        QStringLiteral("app_home_%1_%2").arg(apptest::lookName(look), QString::fromLatin1(language));
    EXPECT_NE(h.button(QStringLiteral("continueCard")), nullptr);
    apptest::saveWhole(*h.home, name);
    auto* scroll = h.home->findChild<QScrollArea*>();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    apptest::saveWhole(*h.home, name + QStringLiteral("_grid"));
}

INSTANTIATE_TEST_SUITE_P(EveryLook, HomeViewScreens,
                         ::testing::ValuesIn(uitest::everyLookIn({"en", "de", "ja", "ru"})),
                         [](const auto& tested) { return uitest::nameOf(tested.param); });

// The cards' faces and the header's texts, costly at a high density, are drawn once: a repaint lays the kept
// picture down, and a home built again (coming back from a game) finds the pictures of the cards that show
// the same. A card that shows something new is drawn anew.
TEST(HomeView, CardsDrawTheirFacesOnceAndAHomeBuiltAgainFindsThemUnlessTheyChanged)
{
    AppFixture f;
    f.markLookChosen();
    f.winLevels(1, 3);
    // Each home in turn; the one before it is gone. At a size no other home here is shown at, no face of it
    // is shared before this one.
    const auto shownFaces = [&f](int repaints) {
        HomeHarness h(f, {}, QSize(744, 900));
        for (int i = 0; i < repaints; ++i)
            h.home->repaint();
        std::map<QString, int> renders;
        for (auto* card : h.home->findChildren<home::KeptFaceButton*>())
            renders[card->objectName()] = card->faceRenders();
        for (auto* text : h.home->findChildren<home::KeptTextLabel*>())
            renders[text->objectName()] = text->faceRenders();
        return renders;
    };
    const auto drawn = shownFaces(2);
    for (const char* name : {"chapter0", "homeTitle", "starsTotal"}) {
        ASSERT_TRUE(drawn.count(QString::fromLatin1(name))) << name;
        EXPECT_EQ(drawn.at(QString::fromLatin1(name)), 1) << name;
    }
    for (const auto& [name, renders] : drawn)
        EXPECT_LE(renders, 1) << name.toStdString();

    for (const auto& [name, renders] : shownFaces(1))
        EXPECT_EQ(renders, 0) << name.toStdString();

    f.winLevels(4, 4, 2);
    const auto redrawn = shownFaces(1);
    const struct Expect {
        const char* card;
        int renders;
    } expected[] = {{"chapter0", 1},  {"continueCard", 1}, {"gardenCard", 1},
                    {"dailyCard", 0}, {"starsTotal", 1},   {"homeTitle", 0}};
    for (const Expect& e : expected) {
        const auto found = redrawn.find(QString::fromLatin1(e.card));
        ASSERT_NE(found, redrawn.end()) << e.card;
        EXPECT_EQ(found->second, e.renders) << e.card;
    }
}

// While home rests, the faces of the column out of sight are drawn ahead: a scroll to the column's end lays
// every card, header and level cell down, none drawn in the frames that bring it in.
TEST(HomeView, TheColumnsFacesOutOfSightAreDrawnAheadSoAScrollOnlyLaysThemDown)
{
    AppFixture f;
    f.markLookChosen();
    f.winLevels(1, 3);
    // At a size no other home here is shown at, no face of it is shared before this one.
    HomeHarness h(f, {}, QSize(736, 880));
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    const auto drawn = [&h] {
        int renders = 0;
        for (auto* card : h.home->findChildren<home::KeptFaceButton*>())
            renders += card->faceRenders();
        for (auto* box : h.home->findChildren<home::KeptPaintedBox*>())
            renders += box->faceRenders();
        return renders;
    };
    const int ahead = drawn();
    QScrollBar* bar = h.home->findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int y = 0; y < bar->maximum() + 100; y += 100) {
        bar->setValue(y);
        h.home->repaint();
    }
    EXPECT_EQ(drawn(), ahead);
}

// While home rests on the puzzle side, the cards of the Blocks side and the switch as it will show are drawn
// ahead: the switch's first frame lays every one of them down, the cards showing figures no card showed
// before among them.
TEST(HomeView, TheBlocksCardsAndTheSwitchAreDrawnAheadSoTheSwitchOnlyLaysThemDown)
{
    AppFixture f;
    f.markLookChosen();
    f.progress.update([](ProgressData& d) {
        d.endlessBest = 987651;
        d.endlessPlayed = 4321;
    });
    HomeHarness h(f);
    ASSERT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, 30000));
    h.tap(QStringLiteral("blocksSegment"));
    QWidget* section = h.widget(QStringLiteral("endlessSection"));
    ASSERT_NE(section, nullptr);
    h.home->repaint();
    std::map<QString, int> renders;
    for (auto* card : section->findChildren<home::KeptFaceButton*>())
        renders[card->objectName()] = card->faceRenders();
    for (auto* box : section->findChildren<home::KeptPaintedBox*>())
        renders[box->objectName()] = box->faceRenders();
    for (const char* name : {"endlessCard", "endlessDailyCard", "endlessStats", "endlessHelp"})
        EXPECT_EQ(renders.count(QString::fromLatin1(name)), 1u) << name;
    // And so are the switch's segments in their new colours, the second row's with them.
    for (const char* name : {"gatesSegment", "blocksSegment", "endlessSegment", "adventureSegment"}) {
        auto* segment = h.home->findChild<theme::CandyButton*>(QString::fromLatin1(name));
        ASSERT_NE(segment, nullptr) << name;
        renders[QString::fromLatin1(name)] = segment->faceRenders();
    }
    for (const auto& [name, drawn] : renders)
        EXPECT_EQ(drawn, 0) << name.toStdString();
}

} // namespace
