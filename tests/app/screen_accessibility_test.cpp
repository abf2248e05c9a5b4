// The application's screens through the accessibility tree, walked from each
// window as a screen reader does: the home coin pill reads its count with the
// word for coins, the Adventure map's chapter titles are headings where they
// are painted, and the settings window is named for what it holds, in the
// player's language.
#include "app/screen_factory.h"
#include "app/settings_window.h"
#include "app_fixture.h"
#include "tests/ui/accessible_tree.h"
#include "ui/blocks/adventure_map.h"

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

} // namespace
