// The progress store: loading and the unreadable-record safeguard, the
// queries, and the changes that record wins and pay rewards.
#include "engine/adventure_levels.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"

#include <gtest/gtest.h>

namespace {

// Exercises the player's record through the calls that change it: level wins, daily streaks,
// adventure wins, endless runs and the shop. The fixture's tests work on one Progress and, where
// saving matters, compare it with a second one loaded from the same store. The tests of unreadable
// records fill the store before constructing Progress, because the record is read at construction.
// Such a record must be under its own key before a save replaces the main one.
const QString KEY = QStringLiteral("progress.v1");

class ProgressTest : public ::testing::Test {
  protected:
    // The record as a fresh Progress over the same store would load it.
    ProgressData stored() { return Progress(store).data(); }
    void winLevels(int first, int last, int stars = 1)
    {
        for (int level = first; level <= last; ++level)
            progress.recordWin(level, stars, 10, 30.0);
    }

    MemoryKeyValueStore store;
    // Must be declared after `store`, since members are initialised in declaration order and this
    // one is built from it.
    Progress progress{store};
};

} // namespace

TEST_F(ProgressTest, FreshPlayer)
{
    EXPECT_EQ(progress.data(), ProgressData{});
    EXPECT_EQ(progress.data().coins, 100);
    for (Booster b : boosters::ALL)
        EXPECT_EQ(progress.count(b), 2);
    EXPECT_EQ(progress.highestUnlocked(1), 1);
    // The argument is a floor: with nothing won the result is the given lowest level, here 61.
    EXPECT_EQ(progress.highestUnlocked(61), 61);
    EXPECT_FALSE(progress.lastGardenGrowth());
    EXPECT_FALSE(store.has(KEY)) << "nothing is written before the first change";
}

TEST_F(ProgressTest, EveryChangeIsSavedAndPublishedOnce)
{
    int published = 0;
    QObject::connect(&progress, &Progress::dataChanged, [&] { ++published; });
    progress.recordWin(1, 2, 9, 20.5);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(stored(), progress.data());
    progress.markTutorialSeen("ice");
    progress.markTutorialSeen("ice");
    // One signal from the win and one from the first "ice"; marking the same tutorial again
    // changes nothing and publishes nothing.
    EXPECT_EQ(published, 2);
    EXPECT_EQ(stored().tutorialSeen, std::vector<std::string>{"ice"});
    progress.update([](ProgressData& d) { d.coins += 5; });
    EXPECT_EQ(stored().coins, 105);
    progress.setData(ProgressData{});
    EXPECT_EQ(stored(), ProgressData{});
    EXPECT_EQ(published, 4);
}

TEST_F(ProgressTest, ReplayingALevelKeepsBestStarsButImprovesBests)
{
    // The result is true only for the first of these wins: the later ones bring fewer or equal
    // stars, even though they improve moves or time.
    EXPECT_TRUE(progress.recordWin(5, 3, 20, 40.0));
    EXPECT_FALSE(progress.recordWin(5, 2, 15, 50.0));
    EXPECT_FALSE(progress.recordWin(5, 3, 18, 35.5));
    const auto& d = progress.data();
    EXPECT_EQ(d.stars.at(5), 3);
    // Each best is kept on its own: the 15 moves come from the second win and the 35.5 seconds
    // from the third.
    EXPECT_EQ(d.bestMoves.at(5), 15);
    EXPECT_EQ(d.bestTime.at(5), 35.5);
    EXPECT_EQ(d.played, 3);
    EXPECT_EQ(progress.totalStars(), 3);
}

TEST_F(ProgressTest, GardenStagesPayFortyCoinsEachOnce)
{
    // Nine wins at one star each fall one short of the first garden stage, so no coins are paid
    // yet.
    winLevels(1, 9);
    EXPECT_EQ(progress.data().coins, 100);
    EXPECT_FALSE(progress.lastGardenGrowth());
    winLevels(10, 10);
    EXPECT_EQ(progress.data().coins, 140);
    EXPECT_EQ(progress.lastGardenGrowth(), 1);
    EXPECT_EQ(progress.data().gardenClaimed, 1);
    // Cleared so that growth left over from level 10 cannot be mistaken for growth caused by level
    // 11.
    progress.clearLastGardenGrowth();
    winLevels(11, 11);
    EXPECT_EQ(progress.data().coins, 140);
    EXPECT_FALSE(progress.lastGardenGrowth());
    winLevels(12, 300);
    EXPECT_EQ(progress.data().gardenClaimed, 30);
    // 300 wins make 30 stages of ten, so 30 * 40 = 1200 coins come on top of the starting 100.
    // Level 300 is also the last one, so the highest unlocked level does not become 301.
    EXPECT_EQ(progress.data().coins, 100 + 30 * 40);
    EXPECT_EQ(progress.highestUnlocked(1), 300);
}

TEST_F(ProgressTest, StagesMissedByAnOlderRecordArePaidTogether)
{
    ProgressData d;
    for (int level = 1; level <= 25; ++level)
        d.stars[level] = 1;
    // The record has 25 wins but no stage claimed. The 26th win completes no stage itself, yet it
    // pays for the two that were missed: 100 + 2 * 40 = 180.
    progress.setData(d);
    progress.recordWin(26, 1, 1, 1.0);
    EXPECT_EQ(progress.data().coins, 180);
    EXPECT_EQ(progress.lastGardenGrowth(), 2);
}

TEST_F(ProgressTest, UnlockingFollowsStarsChaptersSkillAndOpenAll)
{
    // On an empty record, level 31 is open without any win while 2 and 32 are not. A `lowest` of
    // 61 opens 61 but not 62, and `openAll` opens 299 regardless of wins.
    const struct {
        int level;
        bool openAll;
        int lowest;
        bool expected;
    } fresh[] = {
        {1, false, 1, true},   {2, false, 1, false},  {31, false, 1, true}, {32, false, 1, false},
        {61, false, 61, true}, {62, false, 1, false}, {299, true, 1, true},
    };
    for (const auto& c : fresh)
        EXPECT_EQ(progress.isUnlocked(c.level, c.openAll, c.lowest), c.expected) << c.level;
    // Winning 40 opens only the next level, although levels 1 to 39 were not won. The highest
    // unlocked level is the larger of that 41 and the floor passed in.
    progress.recordWin(40, 1, 1, 1.0);
    EXPECT_TRUE(progress.isUnlocked(41, false, 1));
    EXPECT_FALSE(progress.isUnlocked(42, false, 1));
    EXPECT_EQ(progress.highestUnlocked(1), 41);
    EXPECT_EQ(progress.highestUnlocked(61), 61);
}

TEST_F(ProgressTest, DailyWinsBuildAndBreakTheStreak)
{
    progress.recordDaily(5, 3);
    EXPECT_EQ(progress.data().streak, 1);
    progress.recordDaily(6, 2);
    EXPECT_EQ(progress.data().streak, 2);
    progress.recordDaily(6, 1); // again the same day: nothing changes
    EXPECT_EQ(progress.data().dailyStars.at(6), 2);
    EXPECT_EQ(progress.data().streak, 2);
    // Day 7 was missed, so the streak starts again at 1 instead of reaching 3.
    progress.recordDaily(8, 1);
    EXPECT_EQ(progress.data().streak, 1);
    EXPECT_EQ(progress.streak(8), 1);
    // On day 9 the win of day 8 still counts, because day 9 can still be played. By day 10 a whole
    // day has been missed and the streak reads 0.
    EXPECT_EQ(progress.streak(9), 1);
    EXPECT_EQ(progress.streak(10), 0);
    EXPECT_TRUE(progress.dailyDone(5));
    EXPECT_FALSE(progress.dailyDone(7));
    EXPECT_EQ(stored().lastDailyDay, 8);
}

TEST_F(ProgressTest, AdventureWinsPayForTheFirstWinAndExtraStars)
{
    // A first win pays 50 coins plus 10 for each star beyond the first: 50 + 2 * 10 = 70. A replay
    // pays only for stars not earned before, so going from 1 to 3 stars pays 20.
    EXPECT_EQ(progress.recordAdventure(1, 3), 70);
    EXPECT_EQ(progress.recordAdventure(1, 3), 0);
    EXPECT_EQ(progress.recordAdventure(2, 1), 50);
    EXPECT_EQ(progress.recordAdventure(2, 3), 20);
    EXPECT_EQ(progress.recordAdventure(2, 1), 0);
    EXPECT_EQ(progress.adventureStars(2), 3);
    EXPECT_EQ(progress.adventureStarsTotal(), 6);
    EXPECT_EQ(progress.adventureUnlocked(), 3);
    EXPECT_EQ(progress.data().coins, 100 + 70 + 50 + 20);
    // Winning level 30 leaves 30 as the highest open level, since the result is capped at the last
    // adventure level.
    progress.recordAdventure(30, 1);
    EXPECT_EQ(progress.adventureUnlocked(), 30);
}

TEST_F(ProgressTest, EndlessRunsPayAHundredthOfTheScoreUpToEighty)
{
    const struct {
        std::int64_t score;
        std::int64_t coins;
    } cases[] = {{99, 0}, {250, 2}, {7999, 79}, {8000, 80}, {1000000, 80}};
    for (const auto& c : cases) {
        // The cases share one record and the coins add up, so each payment is measured as a
        // difference.
        const std::int64_t before = progress.data().coins;
        progress.recordEndless(c.score, 1, std::nullopt);
        EXPECT_EQ(progress.data().coins - before, c.coins) << c.score;
    }
}

TEST_F(ProgressTest, EndlessRecordsKeepTheBests)
{
    // A run with score 0 counts as played but sets no best, so `endlessBest` stays empty rather
    // than becoming 0.
    EXPECT_FALSE(progress.recordEndless(0, 0, std::nullopt));
    EXPECT_FALSE(progress.data().endlessBest);
    EXPECT_EQ(progress.data().endlessPlayed, 1);
    EXPECT_TRUE(progress.recordEndless(500, 4, 7));
    EXPECT_FALSE(progress.recordEndless(300, 2, 7));
    EXPECT_TRUE(progress.recordEndless(900, 1, std::nullopt));
    EXPECT_EQ(progress.data().endlessBest, 900);
    // The best combo comes from the 500-point run, not from the 900-point run that holds the best
    // score.
    EXPECT_EQ(progress.data().endlessBestCombo, 4);
    EXPECT_EQ(progress.data().endlessPlayed, 4);
    EXPECT_EQ(progress.endlessDailyBest(7), 500);
    EXPECT_EQ(progress.endlessDailyBest(8), 0);
    EXPECT_EQ(stored(), progress.data());
}

TEST_F(ProgressTest, ShopSpendsOnlyWhatThePlayerHas)
{
    EXPECT_FALSE(progress.buy(Booster::rocket)); // 200 > 100
    EXPECT_EQ(progress.count(Booster::rocket), 2);
    EXPECT_EQ(progress.data().coins, 100);
    // A hammer costs 120, so 150 coins leave 30. Spending 31 is then refused, while spending
    // exactly 30 is allowed and leaves 0.
    progress.update([](ProgressData& d) { d.coins = 150; });
    EXPECT_TRUE(progress.buy(Booster::hammer));
    EXPECT_EQ(progress.count(Booster::hammer), 3);
    EXPECT_EQ(progress.data().coins, 30);
    EXPECT_FALSE(progress.spend(31));
    EXPECT_TRUE(progress.spend(30));
    EXPECT_EQ(stored().coins, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(progress.use(Booster::ufo));
    EXPECT_FALSE(progress.use(Booster::ufo));
    EXPECT_EQ(stored().boosters.at("ufo"), 0);
}

TEST_F(ProgressTest, BoosterStockMissingFromAnOldRecordCountsZero)
{
    // A missing entry counts as 0, not as the two boosters a new player starts with.
    progress.update([](ProgressData& d) { d.boosters.erase("rocket"); });
    EXPECT_EQ(progress.count(Booster::rocket), 0);
    EXPECT_FALSE(progress.use(Booster::rocket));
}

TEST_F(ProgressTest, CountersAtTheirLimitsStayThereAndTheSavedRecordReadsBack)
{
    constexpr std::int64_t LIMIT = progress_limits::COUNT_LIMIT;
    ProgressData full;
    full.coins = LIMIT;
    full.played = LIMIT;
    full.streak = LIMIT;
    // The day before the one recorded below, so that win continues the streak and tries to push it
    // past its limit.
    full.lastDailyDay = progress_limits::KEY_LIMIT - 1;
    full.boosters["hammer"] = LIMIT;
    // A key far beyond the last level, which the highest unlocked level must not follow.
    full.stars = {{progress_limits::KEY_LIMIT, 3}};
    for (int level = 1; level <= 9; ++level)
        full.stars[level] = 3;
    full.endlessPlayed = LIMIT;
    full.endlessBest = LIMIT;
    full.adventureStars = ProgressData::IntMap{{progress_limits::KEY_LIMIT, 3}};
    progress.setData(full);

    EXPECT_EQ(progress.highestUnlocked(1), Progress::MAX_LEVEL);
    EXPECT_EQ(progress.adventureUnlocked(), ADVENTURE_LEVELS);
    // Nine levels and the entry at the key limit, with 3 stars each: 10 * 3 = 30.
    EXPECT_EQ(progress.totalStars(), 30);
    progress.recordWin(10, 3, 5, 1.0); // completes a garden stage: 40 coins more
    progress.recordDaily(progress_limits::KEY_LIMIT, 3);
    EXPECT_EQ(progress.streak(progress_limits::KEY_LIMIT), LIMIT);
    progress.recordAdventure(1, 3);
    progress.recordEndless(std::numeric_limits<std::int64_t>::max(), 5, std::nullopt);
    EXPECT_TRUE(progress.buy(Booster::hammer));

    // The rewards above were lost because the coins were already at the limit, so only the 120 for
    // the hammer shows. Buying before the rewards would have let them refill that gap.
    EXPECT_EQ(progress.data().coins, LIMIT - 120);
    EXPECT_EQ(progress.data().played, LIMIT);
    EXPECT_EQ(progress.data().endlessPlayed, LIMIT);
    EXPECT_EQ(progress.data().endlessBest, LIMIT);
    EXPECT_EQ(progress.count(Booster::hammer), LIMIT);
    EXPECT_FALSE(store.has(QStringLiteral("progress.v1.unreadable")));
    EXPECT_EQ(stored(), progress.data());
}

TEST_F(ProgressTest, AChangeFromOutsideCannotSaveWhatWouldNotReadBack)
{
    progress.update([](ProgressData& d) {
        d.coins = std::numeric_limits<std::int64_t>::max();
        d.stars[4] = 9;
        d.bestMoves[4] = -2;
    });
    // Out-of-range values are corrected in memory as well as in the store: 9 stars become 3, and
    // the coins stop at the limit.
    EXPECT_EQ(progress.data().coins, progress_limits::COUNT_LIMIT);
    EXPECT_EQ(progress.data().stars.at(4), 3);
    EXPECT_EQ(stored(), progress.data());
}

TEST(ProgressStore, AnUnreadableRecordIsSetAsideBeforeAnythingOverwritesIt)
{
    const QByteArray cases[] = {
        QByteArray("{\"stars\": {}, \"coins\": 100"),                 // cut short
        QByteArray("{\"version\": 2, \"wallet\": {\"coins\": 900}}"), // a newer layout
        QByteArray("\x00\xff", 2),
    };
    for (const QByteArray& old : cases) {
        // A new store for each case, so the copy gets the first name without a number.
        MemoryKeyValueStore store;
        store.setBytes(KEY, old);
        Progress progress(store);
        EXPECT_EQ(progress.data(), ProgressData{});
        progress.recordWin(1, 3, 5, 9.0);
        Progress again(store);
        EXPECT_EQ(again.data().stars.at(1), 3);
        EXPECT_EQ(store.bytesValue(QStringLiteral("progress.v1.unreadable")), old);
    }
}

TEST(ProgressStore, ARecordStoredAsAnotherTypeIsSetAsideWithThatType)
{
    const QVariant cases[] = {
        QVariantList{QStringLiteral("stars"), 3},
        QStringList{QStringLiteral("{\"stars\": {}"), QStringLiteral("\"coins\": 100}")},
        QVariant(qlonglong(42)),
        QVariant(true),
    };
    for (const QVariant& old : cases) {
        MemoryKeyValueStore store;
        // Written raw to keep the variant's type, and compared below as a variant, because a copy
        // made as bytes would lose that type.
        store.setRaw(KEY, old);
        Progress progress(store);
        EXPECT_EQ(progress.data(), ProgressData{});
        progress.recordWin(1, 3, 5, 9.0);
        EXPECT_EQ(store.value(QStringLiteral("progress.v1.unreadable")), old) << old.typeName();
        EXPECT_EQ(Progress(store).data().stars.at(1), 3);
    }
}

TEST(ProgressStore, EveryDifferentUnreadableRecordIsKept)
{
    MemoryKeyValueStore store;
    const QByteArray first("{broken");
    const QByteArray second("{broken again");
    // Constructing Progress is enough to set a record aside, without any change. The repeated
    // `first` adds no second copy, while `second` gets the next numbered name instead of replacing
    // the earlier copy.
    for (const QByteArray& bytes : {first, first, second}) {
        store.setBytes(KEY, bytes);
        Progress progress(store);
    }
    EXPECT_EQ(store.bytesValue(QStringLiteral("progress.v1.unreadable")), first);
    EXPECT_EQ(store.bytesValue(QStringLiteral("progress.v1.unreadable.2")), second);
    EXPECT_FALSE(store.has(QStringLiteral("progress.v1.unreadable.3")));
}

TEST(ProgressStore, AReadableRecordIsNotCopiedAside)
{
    MemoryKeyValueStore store;
    Progress(store).recordWin(2, 1, 4, 3.0);
    Progress reloaded(store);
    EXPECT_EQ(reloaded.data().stars.at(2), 1);
    EXPECT_FALSE(store.has(QStringLiteral("progress.v1.unreadable")));
}

TEST(ProgressStore, ARecordThatCannotBeEncodedLeavesTheStoredOneAlone)
{
    MemoryKeyValueStore store;
    Progress progress(store);
    progress.recordWin(1, 2, 3, 4.0);
    const auto before = store.bytesValue(KEY);
    // JSON has no infinity, so this record cannot be encoded. The save must then write nothing,
    // which keeps the win on level 1 in the store.
    progress.update([](ProgressData& d) { d.bestTime[2] = std::numeric_limits<double>::infinity(); });
    EXPECT_EQ(store.bytesValue(KEY), before);
}
