// A chapter's level grid rolling open and closed over the animation clock: its
// height through the 0.2 s ease-in-out, the chapter flipping only once the
// grid has rolled up, and a second tap while it rolls changing nothing.
#include "app_fixture.h"
#include "ui/home/chapter_section.h"
#include "ui/home/home_view.h"
#include "ui/kit/clock.h"
#include "ui/kit/motion.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;
using apptest::settle;

class ChapterGridTest : public ::testing::Test {
  protected:
    ChapterGridTest()
    {
        f.markLookChosen();
        home.reset(ScreenFactory{}.home(*f.context, {}));
        home->resize(760, 900);
        home->show();
        settle();
        home->flush();
        kit::setReduceMotion(false);
    }
    ~ChapterGridTest() override
    {
        kit::setReduceMotion(true);
        home.reset();
    }

    QWidget* grid(int first) { return home->findChild<QWidget*>(QStringLiteral("grid%1").arg(first)); }
    void tapChapter(int chapter)
    {
        home->findChild<QAbstractButton*>(QStringLiteral("chapter%1").arg(chapter))->click();
        settle();
        home->flush();
    }
    // One frame at `seconds` later: the clock moves, the grid follows, layouts run.
    int heightAfter(QWidget* g, double seconds)
    {
        clock.advance(seconds);
        if (auto* reveal = home::GridReveal::of(g))
            reveal->step();
        settle();
        return g->height();
    }

    kit::ManualClock clock{500};
    AppFixture f;
    uitest::ClockScope m_clockScope{clock}; // the home's animations run on `clock`
    std::unique_ptr<HomeView> home;
};

TEST_F(ChapterGridTest, AnOpeningGridUnrollsToItsFullHeight)
{
    tapChapter(1);
    QWidget* g = grid(31);
    ASSERT_NE(g, nullptr);
    const int full = g->sizeHint().height();
    EXPECT_EQ(g->height(), 0);
    EXPECT_NEAR(heightAfter(g, 0.1), full / 2.0, 2); // half way in time is half way on ease-in-out
    apptest::saveScreen(*home, QStringLiteral("home_grid_opening"));
    EXPECT_EQ(heightAfter(g, 0.11), full);
    EXPECT_EQ(home::GridReveal::of(g), nullptr);
    EXPECT_EQ(g->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(ChapterGridTest, AClosingGridRollsUpBeforeTheChapterCloses)
{
    QWidget* g = grid(1);
    ASSERT_NE(g, nullptr);
    const int full = g->height();
    ASSERT_GT(full, 0);
    tapChapter(0);
    EXPECT_EQ(home->expanded(), (std::set<int>{0}));
    EXPECT_NEAR(heightAfter(g, 0.1), full / 2.0, 2);
    tapChapter(0); // a second tap while it rolls up changes nothing more
    clock.advance(0.11);
    home::GridReveal::of(g)->step();
    EXPECT_EQ(g->maximumHeight(), 0);
    settle();
    home->flush();
    EXPECT_TRUE(home->expanded().empty());
    EXPECT_EQ(grid(1), nullptr);
}

TEST_F(ChapterGridTest, APageRebuiltWhileAGridRollsUpStillClosesTheChapter)
{
    tapChapter(0);
    ASSERT_NE(home::GridReveal::of(grid(1)), nullptr);
    home->resize(700, 900); // a new width rebuilds the page under the rolling grid
    settle();
    home->flush();
    settle();
    home->flush();
    EXPECT_TRUE(home->expanded().empty());
    EXPECT_EQ(grid(1), nullptr);
}

TEST_F(ChapterGridTest, WithReducedMotionAGridOpensAndClosesAtOnce)
{
    kit::setReduceMotion(true);
    tapChapter(1);
    ASSERT_NE(grid(31), nullptr);
    EXPECT_EQ(home::GridReveal::of(grid(31)), nullptr);
    tapChapter(1);
    EXPECT_EQ(grid(31), nullptr);
}

} // namespace
