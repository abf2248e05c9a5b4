// The application's screens through the accessibility tree, walked from each
// window as a screen reader does: the home coin pill reads its count with the
// word for coins, the Adventure map's chapter titles are headings where they
// are painted, the settings window is named for what it holds, in the
// player's language, and the home under the first-run picker is out of reach.
#include "app/screen_factory.h"
#include "app/settings_window.h"
#include "app_fixture.h"
#include "tests/ui/accessible_tree.h"
#include "ui/blocks/adventure_map.h"
#include "ui/home/home_view.h"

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
