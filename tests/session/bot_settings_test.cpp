// Bot settings: the stored speed, its strict reading and the drag timing.
#include "session/bot_settings.h"
#include "session/memory_key_value_store.h"

#include <gtest/gtest.h>

// A stored value counts only when it is a string spelled exactly as expected. Wrong case, an
// unknown word or the integer 2 all give slow, the same as an empty store.
TEST(BotSettings, LoadsTheSpeedFromExactTextOnly)
{
    const struct {
        std::optional<QVariant> stored;
        BotSettings::Speed expected;
    } cases[] = {
        {std::nullopt, BotSettings::Speed::slow},
        {QStringLiteral("medium"), BotSettings::Speed::medium},
        {QStringLiteral("fast"), BotSettings::Speed::fast},
        {QStringLiteral("Fast"), BotSettings::Speed::slow},
        {QStringLiteral("turbo"), BotSettings::Speed::slow},
        {2, BotSettings::Speed::slow},
    };
    for (const auto& c : cases) {
        MemoryKeyValueStore store;
        // The nullopt case leaves the key absent, so it covers a first start instead of a null
        // value.
        if (c.stored)
            store.setRaw(QStringLiteral("bot.speed"), *c.stored);
        BotSettings bot(store);
        EXPECT_EQ(bot.speed(), c.expected);
        EXPECT_FALSE(bot.isOn());
        // Loading never rewrites what it could not read.
        EXPECT_EQ(store.writeCount(), 0);
    }
}

TEST(BotSettings, SpeedIsWrittenOnEverySetAndSurvivesARestartButIsOnDoesNot)
{
    MemoryKeyValueStore store;
    {
        BotSettings bot(store);
        int published = 0;
        QObject::connect(&bot, &BotSettings::speedChanged, [&] { ++published; });
        bot.setOn(true);
        bot.setSpeed(BotSettings::Speed::fast);
        // Setting the same speed again is not filtered out: both calls emit speedChanged and
        // write. The two writes counted below also show that setOn stored nothing.
        bot.setSpeed(BotSettings::Speed::fast);
        EXPECT_EQ(published, 2);
        EXPECT_EQ(store.writeCount(), 2);
        EXPECT_EQ(store.stringValue(QStringLiteral("bot.speed")), QStringLiteral("fast"));
    }
    BotSettings restarted(store);
    EXPECT_EQ(restarted.speed(), BotSettings::Speed::fast);
    EXPECT_FALSE(restarted.isOn());
}

TEST(BotSettings, DragTimeHasAFloorOfThreeTenths)
{
    EXPECT_DOUBLE_EQ(BotSettings::dragSeconds(BotSettings::Speed::fast, 1), 0.3);
    // Slow takes 0.34 s a cell, so 5 cells need 1.7 s; medium takes 0.16, so 4 need 0.64. One fast
    // cell falls below the floor and is raised to 0.3.
    EXPECT_DOUBLE_EQ(BotSettings::dragSeconds(BotSettings::Speed::slow, 5), 1.7);
    EXPECT_DOUBLE_EQ(BotSettings::dragSeconds(BotSettings::Speed::medium, 4), 0.64);
    EXPECT_DOUBLE_EQ(BotSettings::advanceDelay(BotSettings::Speed::medium), 2.0);
}
