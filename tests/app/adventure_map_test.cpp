// The Adventure map as the program builds it: each level's state from the
// player's Adventure stars, taps on open and locked levels, the redraw after a
// win, the scrolling list under a fixed header in a small window, and pictures
// of every look.
#include "app/screen_factory.h"
#include "app_fixture.h"
#include "ui/blocks/adventure_map.h"
#include "ui/kit/face_cache.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;
using blocks::AdventureMapView;

struct MapHarness {
    explicit MapHarness(AppFixture& f, QSize size = {760, 900})
    {
        QWidget* w = ScreenFactory::standard().adventureMap(
            *f.context, [this](int n) { played.push_back(n); }, [this] { ++closed; }, nullptr);
        map.reset(qobject_cast<AdventureMapView*>(w));
        map->resize(size);
        map->show();
        settle();
    }
    // A real click in the middle of the level's button.
    void tap(int level)
    {
        auto* button = map->levelButton(level);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    std::vector<int> played;
    int closed = 0;
    std::unique_ptr<AdventureMapView> map;
};

void win(AppFixture& f, int first, int last, int stars)
{
    for (int n = first; n <= last; ++n)
        f.progress.recordAdventure(n, stars);
}

TEST(AdventureMap, EachLevelShowsItsStateFromThePlayersStars)
{
    const QColor green(53, 195, 90), blue(63, 124, 240), gold(232, 154, 30), grey(91, 98, 130);
    const struct Case {
        int wonThrough;
        int stars;
        int level;
        bool open;
        QColor tint;
        const char* label;
        const char* line;
    } cases[] = {
        {0, 0, 1, true, green, "Level 1, 0/3", "Stars 0 / 90"},
        {0, 0, 2, false, grey, "Level 2", "Stars 0 / 90"},
        {1, 1, 1, true, blue, "Level 1, 1/3", "Stars 1 / 90"},
        {1, 1, 2, true, green, "Level 2, 0/3", "Stars 1 / 90"},
        {1, 1, 3, false, grey, "Level 3", "Stars 1 / 90"},
        {5, 3, 5, true, gold, "Level 5, 3/3", "Stars 15 / 90"},
        {29, 2, 30, true, green, "Level 30, 0/3", "Stars 58 / 90"},
    };
    for (const Case& c : cases) {
        AppFixture f;
        if (c.wonThrough > 0)
            win(f, 1, c.wonThrough, c.stars);
        MapHarness h(f);
        auto* button = h.map->levelButton(c.level);
        EXPECT_EQ(button->isEnabled(), c.open) << c.label;
        EXPECT_EQ(blocks::adventureLevelTint(button->state()), c.tint) << c.label;
        EXPECT_EQ(button->accessibleName(), QString::fromLatin1(c.label));
        EXPECT_EQ(h.map->starsLine(), QString::fromLatin1(c.line)) << c.label;
    }
}

TEST(AdventureMap, AWonLevelWithoutStarsInFrontOfItStaysBehindItsLock)
{
    // Stars on level 5 alone (say, from an older save) do not open level 3.
    AppFixture f;
    f.progress.recordAdventure(5, 2);
    MapHarness h(f);
    EXPECT_FALSE(h.map->levelButton(3)->isEnabled());
    EXPECT_FALSE(h.map->levelButton(5)->isEnabled());
    EXPECT_TRUE(h.map->levelButton(6)->isEnabled());
}

TEST(AdventureMap, TappingPlaysOpenLevelsOnlyAndTheCloseGoesBack)
{
    AppFixture f;
    win(f, 1, 12, 2);
    MapHarness h(f);
    h.tap(13); // chapter 2's third button
    h.tap(14); // locked
    h.map->playLevel(31);
    EXPECT_EQ(h.played, (std::vector<int>{13}));
    QTest::mouseClick(h.map->closeButton(), Qt::LeftButton, {}, h.map->closeButton()->rect().center());
    EXPECT_EQ(h.closed, 1);
}

TEST(AdventureMap, AWinWhileTheMapIsUpOpensTheNextLevel)
{
    AppFixture f;
    MapHarness h(f);
    EXPECT_FALSE(h.map->levelButton(2)->isEnabled());
    f.progress.recordAdventure(1, 3);
    EXPECT_TRUE(h.map->levelButton(2)->isEnabled());
    h.tap(2);
    EXPECT_EQ(h.played, (std::vector<int>{2}));
}

TEST(AdventureMap, ASmallWindowScrollsTheCardsUnderAFixedHeader)
{
    AppFixture f;
    MapHarness h(f, {520, 700});
    QScrollBar* bar = h.map->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPoint closeAt = h.map->closeButton()->mapTo(h.map.get(), QPoint());
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(h.map->closeButton()->mapTo(h.map.get(), QPoint()), closeAt);
    QWidget* viewport = h.map->scrollArea()->viewport();
    auto* last = h.map->levelButton(30);
    const QRect lastInViewport(last->mapTo(viewport, QPoint()), last->size());
    EXPECT_TRUE(viewport->rect().contains(lastInViewport));
}

TEST(AdventureMap, TheCardsStayNarrowAndCentredInAWideWindow)
{
    AppFixture f;
    MapHarness h(f, {1400, 900});
    QWidget* viewport = h.map->scrollArea()->viewport();
    for (int c = 0; c < 3; ++c) {
        QWidget* card = h.map->chapterCard(c);
        const QRect r(card->mapTo(viewport, QPoint()), card->size());
        EXPECT_LE(r.width(), int(AdventureMapView::LIST_MAX_WIDTH));
        EXPECT_NEAR(r.center().x(), viewport->rect().center().x(), 2);
    }
}

// The map is built anew on each visit and slides in and out as a picture of it: its level buttons draw their
// faces once, a map built again finds them, and a button whose level was won while the map is up shows its
// new face.
TEST(AdventureMap, LevelFacesAreDrawnOnceAndFoundByTheNextMapAndFollowAWin)
{
    AppFixture f;
    win(f, 1, 2, 1);
    // A size no other map here is shown at, so no face of it is shared before this one.
    const QSize size(530, 1000);
    const auto renders = [](const MapHarness& h) {
        std::vector<int> drawn;
        for (int level = 1; level <= ADVENTURE_LEVELS; ++level)
            drawn.push_back(h.map->levelButton(level)->faceRenders());
        return drawn;
    };
    {
        MapHarness first(f, size);
        first.map->repaint();
        first.map->repaint();
        EXPECT_EQ(renders(first), std::vector<int>(ADVENTURE_LEVELS, 1));
        // Level 3 waits in green with no star; won with three, it turns gold and shows them.
        QWidget* third = first.map->levelButton(3);
        const QImage waiting = third->grab().toImage();
        f.progress.recordAdventure(3, 3);
        first.map->repaint();
        EXPECT_NE(third->grab().toImage(), waiting);
    }
    MapHarness again(f, size);
    again.map->repaint();
    EXPECT_EQ(renders(again), std::vector<int>(ADVENTURE_LEVELS, 0));
}

// The kept faces show what drawing each face straight onto the map shows, in every look, the faded locked
// levels' among them.
TEST(AdventureMap, KeptFacesShowWhatDrawingThemStraightShows)
{
    for (Look look : {Look::children, Look::young, Look::seniors}) {
        AppFixture f;
        f.settings->chooseLook(look);
        win(f, 1, 5, 2);
        MapHarness h(f);
        kit::FaceCache::setCaching(false);
        const QImage straight = h.map->grab().toImage();
        kit::FaceCache::setCaching(true);
        h.map->grab();
        EXPECT_LE(uitest::largestDifference(h.map->grab().toImage(), straight), 3)
            << apptest::lookName(look).toStdString();
    }
}

// The map shows whole, with the player's star count, in every look and three languages, fresh and
// played (the pictures are kept for review).
class AdventureMapScreens : public ::testing::TestWithParam<uitest::LookAndLanguage> {};

TEST_P(AdventureMapScreens, FreshAndPlayed)
{
    const Look look = GetParam().look;
    const char* language = GetParam().language;
    for (bool progress : {false, true}) {
        AppFixture f(apptest::smallBank(40), QString::fromLatin1(language));
        f.settings->chooseLook(look);
        if (progress) {
            win(f, 1, 4, 3);
            win(f, 5, 11, 2);
            win(f, 12, 12, 1);
        }
        const QString name = QStringLiteral("adventure_map_%1_%2_%3")
                                 .arg(apptest::lookName(look), QString::fromLatin1(language),
                                      QString::fromLatin1(progress ? "progress" : "fresh"));
        MapHarness wide(f);
        EXPECT_TRUE(wide.map->starsLine().contains(QString::number(progress ? 27 : 0))) << name.toStdString();
        apptest::saveWhole(*wide.map, name + QStringLiteral("_760"));
        MapHarness narrow(f, {520, 700});
        QScrollBar* bar = narrow.map->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        settle();
        apptest::saveScreen(*narrow.map, name + QStringLiteral("_520_scrolled"));
        // Scrolled, the cards pass under the fixed header: their texts are only clipped there.
        const QStringList faults = uitest::widgetsOutside(*narrow.map) + uitest::cutTexts(*narrow.map);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << " scrolled:" << uitest::listed(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, AdventureMapScreens,
                         ::testing::ValuesIn(uitest::everyLookIn({"en", "de", "ja"})),
                         [](const auto& tested) { return uitest::nameOf(tested.param); });

} // namespace
