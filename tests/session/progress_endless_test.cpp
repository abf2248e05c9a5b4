// Saved block-placing games through Progress with the game's own record
// coding: slots by flavour, today's daily run, the Adventure level, and
// records that the game's decoding refuses.
#include "engine/endless_game.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Checks how block-placing games are saved, reloaded and counted through Progress over an
// in-memory store. Each test gets a new store and a clock that reads `today`, so a test moves to
// another day by assigning to that field. Records are either saved by Progress or made by editing
// encoded JSON and putting it under a slot's key, then loaded back through Progress.
class ProgressEndlessTest : public ::testing::Test {
  protected:
    MemoryKeyValueStore store;
    std::int64_t today = 40;
    Progress progress{store, [this] { return today; }};
};

EndlessGame adventure(int level, std::optional<std::int64_t> daily = std::nullopt)
{
    EndlessGame game = EndlessGame::newAdventure(AdventureLevel::generate(level));
    game.daily = daily;
    return game;
}

} // namespace

TEST_F(ProgressEndlessTest, GamesRoundTripThroughTheirSlots)
{
    // The seed is above the largest signed 64-bit value, so it has to survive the record as an
    // unsigned number.
    const EndlessGame classic = EndlessGame::newGame(0xFFFFFFFFFFFFFFF1ull);
    const EndlessGame daily = EndlessGame::newGame(EndlessGame::dailySeed(40), 40);
    progress.saveEndlessGame(classic);
    progress.saveEndlessGame(daily);
    EXPECT_EQ(progress.loadEndlessGame(false), classic);
    EXPECT_EQ(progress.loadEndlessGame(true), daily);
    // The daily run belongs to day 40: on day 41 it no longer loads, though its record stays in
    // the store.
    today = 41;
    EXPECT_FALSE(progress.loadEndlessGame(true));
    EXPECT_TRUE(store.has(QLatin1String(EndlessSlots::DAILY_KEY)));
    EXPECT_EQ(progress.loadEndlessGame(false), classic);
}

TEST_F(ProgressEndlessTest, AdventureGamesGoToTheirSlotWhateverTheirDailyField)
{
    // Day 40 is today, so only the Adventure level keeps this game out of the daily slot.
    progress.saveEndlessGame(adventure(3, 40));
    EXPECT_FALSE(store.has(QLatin1String(EndlessSlots::DAILY_KEY)));
    EXPECT_EQ(progress.loadAdventureGame(3), adventure(3, 40));
    EXPECT_FALSE(progress.loadAdventureGame(4));
    // Both levels share one slot, so saving level 4 replaces level 3.
    progress.saveAdventureGame(adventure(4));
    EXPECT_FALSE(progress.loadAdventureGame(3));
    EXPECT_EQ(progress.loadAdventureGame(4), adventure(4));
}

TEST_F(ProgressEndlessTest, RecordsTheGameRefusesAreNoSavedGame)
{
    auto record = nlohmann::json::parse(encodeEndlessGame(adventure(2)));
    record["adv"]["kind"] = "stars";
    store.setBytes(QLatin1String(EndlessSlots::ADVENTURE_KEY), QByteArray::fromStdString(record.dump()));
    EXPECT_FALSE(progress.loadAdventureGame(2));

    auto classic = nlohmann::json::parse(encodeEndlessGame(EndlessGame::newGame(7)));
    classic.erase("score");
    store.setBytes(QLatin1String(EndlessSlots::CLASSIC_KEY), QByteArray::fromStdString(classic.dump()));
    EXPECT_FALSE(progress.loadEndlessGame(false));
}

TEST_F(ProgressEndlessTest, AFinishedRunIsRecordedFromTheGame)
{
    EndlessGame run = EndlessGame::newGame(EndlessGame::dailySeed(40), 40);
    run.score = 1250;
    run.bestCombo = 3;
    EXPECT_TRUE(progress.recordEndless(run));
    EXPECT_EQ(progress.endlessDailyBest(40), 1250);
    EXPECT_EQ(progress.data().endlessBestCombo, 3);
    // 100 starting coins plus 1250 / 100 = 12, rounded down.
    EXPECT_EQ(progress.data().coins, 112);
}
