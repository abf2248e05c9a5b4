// The application's screens through the accessibility tree, walked from each
// window as a screen reader does: the home coin pill reads its count with the
// word for coins, the Adventure map card says that it opens the map, the
// garden sheet says its stage once, the map's chapter titles are headings
// where they are painted, what is scrolled out of view says so, the settings
// window is named for what it holds, in the player's language, and the home
// under the first-run picker is out of reach.
#include "app/screen_factory.h"
#include "app/settings_window.h"
#include "app_fixture.h"
#include "session/localization.h"
#include "tests/ui/accessible_tree.h"
#include "ui/blocks/adventure_map.h"
#include "ui/home/home_view.h"
#include "ui/settings/settings_view.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;
using uitest::findNamed;

TEST(ScreenAccessibility, TheHomeCoinPillReadsCoinsAndItsCount)
{
    AppFixture f;
    f.markLookChosen();
    f.progress.update([](ProgressData& d) { d.coins = 100; });
    apptest::HomeHarness h(f);
    QWidget* pill = h.widget(QStringLiteral("coinPill"));
    ASSERT_NE(pill, nullptr);
    QAccessibleInterface* element = findNamed(h.home.get(), QAccessible::NoRole, QStringLiteral("Coins 100"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->rect(), uitest::screenRect(pill, QRectF(pill->rect())));
}

TEST(ScreenAccessibility, EachChapterTitleOfTheMapIsAHeadingAboveItsLevels)
{
    AppFixture f;
    QWidget* w = ScreenFactory::standard().adventureMap(
        *f.context, [](int) {}, [] {}, nullptr);
    std::unique_ptr<blocks::AdventureMapView> map(qobject_cast<blocks::AdventureMapView*>(w));
    map->resize(760, 900);
    map->show();
    settle();
    for (int chapter = 0; chapter < 3; ++chapter) {
        SCOPED_TRACE(chapter);
        QAccessibleInterface* heading =
            findNamed(map.get(), QAccessible::Heading, QStringLiteral("Chapter %1").arg(chapter + 1));
        ASSERT_NE(heading, nullptr);
        QWidget* card = map->chapterCard(chapter);
        QWidget* first = map->levelButton(chapter * 10 + 1);
        const QRect cardRect = uitest::screenRect(card, QRectF(card->rect()));
        EXPECT_TRUE(cardRect.contains(heading->rect()));
        EXPECT_GT(heading->rect().height(), 8);
        EXPECT_LE(heading->rect().bottom(), first->mapToGlobal(QPoint(0, 0)).y());
    }
}

TEST(ScreenAccessibility, TheAdventureMapCardSaysItOpensTheMap)
{
    AppFixture f;
    f.markLookChosen();
    for (const char* key : {AppSettings::Keys::homeMode, AppSettings::Keys::homeBlocksMode})
        f.store.setString(QString::fromLatin1(key), QStringLiteral("adventure"));
    apptest::HomeHarness h(f);
    QWidget* card = h.widget(QStringLiteral("adventureMapCard"));
    ASSERT_NE(card, nullptr);
    QAccessibleInterface* read =
        findNamed(h.home.get(), QAccessible::Button, QStringLiteral("Open the level map, Stars 0 / 90"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->object(), card);
}

TEST(ScreenAccessibility, TheGardenSheetSaysItsStageOnce)
{
    AppFixture f;
    f.markLookChosen();
    apptest::HomeHarness h(f);
    h.tap(QStringLiteral("gardenCard"));
    ASSERT_TRUE(h.home->showingGarden());
    const auto stage = uitest::findAll(h.home.get(), QAccessible::NoRole, [](const QString& name) {
        return name == QStringLiteral("Stage 0 of 30");
    });
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_EQ(stage.front()->role(), QAccessible::Graphic);
}

// A sheet over home is a dialog a reader hears by its title: not without a name, and not by its first
// paragraph.
TEST(ScreenAccessibility, EachSheetOverHomeIsNamedByItsTitle)
{
    const struct {
        const char* button;
        const char* title;
    } cases[] = {{"gardenCard", "gardenTitle"}, {"helpButton", "help"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        AppFixture f;
        f.markLookChosen();
        apptest::HomeHarness h(f, ScreenFactory::standard());
        h.tap(QString::fromLatin1(c.button));
        const auto dialogs =
            uitest::findAll(h.home.get(), QAccessible::Dialog, [](const QString&) { return true; });
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs.front()->text(QAccessible::Name), l10n::qtr(c.title));
    }
}

// The lowest control of a screen, which on a long screen lies below the window.
QWidget* lowestControl(QWidget& screen)
{
    QWidget* lowest = nullptr;
    for (auto* control : screen.findChildren<QAbstractButton*>()) {
        if (control->isVisible() &&
            (!lowest || control->mapTo(&screen, QPoint()).y() > lowest->mapTo(&screen, QPoint()).y()))
            lowest = control;
    }
    return lowest;
}

// A reader walking a long screen skips what is not on it: a control scrolled out of its viewport says it
// is offscreen, and says it no more once the keyboard has brought it into view.
TEST(ScreenAccessibility, WhatIsScrolledOutOfViewSaysItIsOffscreen)
{
    AppFixture f;
    f.markLookChosen();
    apptest::HomeHarness h(f);
    QWidget* last = lowestControl(*h.home);
    ASSERT_NE(last, nullptr);
    ASSERT_GT(last->mapTo(h.home.get(), QPoint()).y(), h.home->height());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(last)->state().offscreen)
        << last->objectName().toStdString();
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(h.widget(QStringLiteral("continueCard")))->state().offscreen);

    SettingsView settings(*f.settings, f.bot, f.progress, [] {});
    settings.resize(520, 700);
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    settle();
    QAccessibleInterface* reset =
        QAccessible::queryAccessibleInterface(settings.findChild<QWidget*>(QStringLiteral("resetProgress")));
    QAccessibleInterface* done =
        QAccessible::queryAccessibleInterface(settings.findChild<QWidget*>(QStringLiteral("done")));
    EXPECT_TRUE(reset->state().offscreen);
    EXPECT_FALSE(done->state().offscreen);
    QTest::keyClick(settings.windowHandle(), Qt::Key_Tab,
                    Qt::ShiftModifier); // back round to the last control
    settle();
    ASSERT_TRUE(settings.findChild<QWidget*>(QStringLiteral("resetProgress"))->hasFocus());
    EXPECT_FALSE(reset->state().offscreen);
    EXPECT_TRUE(done->state().offscreen);
}

TEST(ScreenAccessibility, TheSettingsWindowIsNamedSettingsInThePlayersLanguage)
{
    for (const auto& [language, name] : {std::pair{"en", "Settings"}, std::pair{"de", "Einstellungen"}}) {
        SCOPED_TRACE(language);
        const uitest::LanguageScope restore{"en"};
        AppFixture f(apptest::smallBank(40), QString::fromLatin1(language));
        SettingsWindow window(*f.context);
        window.show();
        settle();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
        EXPECT_EQ(root->role(), QAccessible::Window);
        EXPECT_EQ(root->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

// While the first-run picker stands over the home, a reader finds the picker's choices and nothing of the
// home behind it, as the player sees only the picker; once it leaves, the home's cards are back.
TEST(ScreenAccessibility, TheHomeBehindTheFirstRunPickerIsOutOfTheReadersReach)
{
    uitest::ReduceMotionScope still(true);
    AppFixture f;
    apptest::HomeHarness h(f);
    ASSERT_TRUE(h.home->pickingSkill());
    QWidget* continueCard = h.widget(QStringLiteral("continueCard"));
    ASSERT_NE(continueCard, nullptr);
    const QString cardName = continueCard->accessibleName();
    const auto named = [&](const QString& name) {
        return uitest::findAll(h.home.get(), QAccessible::NoRole,
                               [&](const QString& n) { return n == name; });
    };
    QWidget* lookChoice = h.home->pickerSheet()->findChild<QWidget*>(QStringLiteral("look_young"));
    ASSERT_NE(lookChoice, nullptr);
    EXPECT_EQ(named(lookChoice->accessibleName()).size(), 1u);
    EXPECT_TRUE(named(cardName).empty());
    h.home->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.home.get()));
    QTest::keyClick(h.home->windowHandle(), Qt::Key_Escape);
    h.update();
    EXPECT_EQ(named(cardName).size(), 1u);
}

} // namespace
