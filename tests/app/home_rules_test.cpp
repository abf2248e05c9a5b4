// The home screen's numbers: column scale, level unlocking, chapter stars,
// the continue level and the garden's stage.
#include "app_fixture.h"
#include "ui/home/home_rules.h"
#include "ui/puzzle/chapter_names.h"

#include <gtest/gtest.h>

namespace {

using apptest::AppFixture;

// The expected scale is the smaller of width / 600 and height / 680, held between 1.0 and 2.5.
TEST(HomeRules, ColumnScaleFollowsTheSmallerRatioBetweenOneAndTwoAndAHalf)
{
    struct Case {
        QSizeF size;
        double scale;
    };
    // At 1200x900 the ratios are 2.0 and about 1.32, so the height decides. At 760x900 they are
    // about 1.27 and 1.32, so the width does. 400x400 falls below 1 and is raised to it, while
    // 3000x4000 is cut to 2.5.
    for (const Case& c :
         {Case{{600, 2000}, 1.0}, Case{{2000, 680}, 1.0}, Case{{400, 400}, 1.0}, Case{{1500, 1700}, 2.5},
          Case{{3000, 4000}, 2.5}, Case{{1200, 900}, 900.0 / 680}, Case{{760, 900}, 760.0 / 600}}) {
        EXPECT_NEAR(home::columnScale(c.size), c.scale, 1e-9) << c.size.width() << "x" << c.size.height();
    }
}

// Asks the cell rule about each number from 1 to 300 in turn, so the result is ascending and free
// of duplicates. The tests below rely on that when they index into it or compare it whole.
std::vector<int> unlockedLevels(const AppFixture& f)
{
    std::vector<int> open;
    for (int n = 1; n <= 300; ++n) {
        if (home::levelCell(n, f.progress, *f.settings, f.bank).unlocked)
            open.push_back(n);
    }
    return open;
}

TEST(HomeRules, AFreshStandardPlayerHasOnlyTheFirstLevelOfEachChapterOpen)
{
    AppFixture f;
    EXPECT_EQ(unlockedLevels(f), (std::vector<int>{1, 31, 61, 91, 121, 151, 181, 211, 241, 271}));
    const auto locked = home::levelCell(40, f.progress, *f.settings, f.bank);
    EXPECT_FALSE(locked.unlocked);
    EXPECT_TRUE(locked.hard);
    EXPECT_EQ(locked.color, QColor(86, 96, 143)); // a locked hard level keeps the locked colour
}

TEST(HomeRules, ExpertsStartWithTheFirstTwoChaptersOpenAndOpenAllOpensEverything)
{
    AppFixture f;
    f.settings->setSkill(AppSettings::Skill::expert);
    const auto open = unlockedLevels(f);
    // Levels 1 to 61 are open, and so is the first level of each of the seven later chapters, 91
    // to 271.
    EXPECT_EQ(open.size(), 61u + 7u);
    // With the list ascending, 61 at index 60 means that all sixty levels below it are open too.
    EXPECT_EQ(open[60], 61);
    EXPECT_EQ(home::continueLevel(f.progress, *f.settings), 61);
    EXPECT_EQ(home::chapterOf(61), 2);
    f.settings->setOpenAll(true);
    EXPECT_EQ(unlockedLevels(f).size(), 300u);
}

TEST(HomeRules, WinningLevelFortyFiveOpensEverythingUpToFortySix)
{
    AppFixture f;
    // Only level 45 is won, with two stars. Levels 1 to 44 stay unwon, yet they must open as well.
    f.winLevels(45, 45, 2);
    const auto open = unlockedLevels(f);
    // The run 1 to 46 already holds the openers 1 and 31, which leaves eight more, 61 to 271.
    EXPECT_EQ(open.size(), 46u + 8u);
    const auto forty = home::levelCell(40, f.progress, *f.settings, f.bank);
    EXPECT_TRUE(forty.unlocked && forty.hard);
    EXPECT_EQ(forty.color, QColor(240, 80, 110));
    EXPECT_EQ(home::levelCell(30, f.progress, *f.settings, f.bank).color, QColor(240, 80, 110));
    EXPECT_EQ(home::levelCell(45, f.progress, *f.settings, f.bank).color, QColor(53, 195, 90));
    // Level 44 is open, unwon and not hard, so it shows the plain open colour, unlike the won 45
    // and the hard 40.
    EXPECT_EQ(home::levelCell(44, f.progress, *f.settings, f.bank).color, QColor(63, 124, 240));
    EXPECT_EQ(home::levelCellLabel(45, home::levelCell(45, f.progress, *f.settings, f.bank)),
              QStringLiteral("Level 45, 2 / 3"));
    EXPECT_EQ(home::levelCellLabel(40, forty), QStringLiteral("Level 40, Hard, 0 / 3"));
}

// A cell is hard when its level says so, wherever it stands, and a number the bank lacks is not.
TEST(HomeRules, AHardCellIsTheLevelsOwnFlagNotItsPlace)
{
    LevelBank bank = apptest::smallBank(12);
    std::vector<Level> levels = bank.levels();
    levels[2].hard = true;
    levels[9].hard = false;
    AppFixture f{LevelBank(levels, bank.dailies())};
    // A locked hard level keeps the locked colour, so the levels must be open for the colour check
    // below to tell hard from ordinary.
    f.settings->setOpenAll(true);
    for (const auto& [level, hard] : {std::pair{3, true}, std::pair{10, false}, std::pair{11, false},
                                      std::pair{20, false}, std::pair{0, false}}) {
        const auto cell = home::levelCell(level, f.progress, *f.settings, f.bank);
        EXPECT_EQ(cell.hard, hard) << level;
        EXPECT_EQ(cell.color == QColor(240, 80, 110), hard) << level;
    }
}

TEST(HomeRules, ChapterStarsSumOnlyTheChaptersOwnLevels)
{
    AppFixture f;
    // The second argument is a chapter index counted from zero, so level 31 adds its star to index
    // 1.
    EXPECT_EQ(home::chapterStars(f.progress.data(), 0), 0);
    f.winLevels(1, 30, 3);
    f.winLevels(31, 31, 1);
    EXPECT_EQ(home::chapterStars(f.progress.data(), 0), 90);
    EXPECT_EQ(home::chapterStars(f.progress.data(), 1), 1);
    EXPECT_EQ(home::chapterStars(f.progress.data(), 9), 0);
}

TEST(HomeRules, GardenStageRemainderAndLevelsToGo)
{
    struct Case {
        int lit, stage, rem, toNext;
    };
    // Ten lit levels make a stage: 25 gives stage 2, remainder 5 and 5 to go. On an exact multiple
    // such as 30 the count to go is a full 10, not 0.
    for (const Case& c : {Case{0, 0, 0, 10}, Case{25, 2, 5, 5}, Case{30, 3, 0, 10}, Case{300, 30, 0, 10},
                          Case{305, 30, 5, 5}}) {
        ProgressData data;
        // One star is enough for a level to count as lit.
        for (int n = 1; n <= c.lit; ++n)
            data.stars[n] = 1;
        const auto g = home::gardenProgress(data);
        EXPECT_EQ(g.stage, c.stage) << c.lit;
        EXPECT_EQ(g.rem, c.rem) << c.lit;
        EXPECT_EQ(g.toNext, c.toNext) << c.lit;
    }
}

// The home screen names each chapter as the game screen does.
TEST(HomeRules, ChapterNamesAgreeWithTheGameScreenAndLevelsFallInThirties)
{
    // The number in a chapter's key is not its index: index 1 has the key ch7 and the colour index
    // 2.
    EXPECT_EQ(puzzle::chapterKey(1), "ch7");
    EXPECT_EQ(home::CHAPTER_COLOR_INDICES[1], 2);
    EXPECT_EQ(home::chapterOf(1), 0);
    EXPECT_EQ(home::chapterOf(30), 0);
    EXPECT_EQ(home::chapterOf(31), 1);
    EXPECT_EQ(home::chapterOf(300), 9);
}

} // namespace
