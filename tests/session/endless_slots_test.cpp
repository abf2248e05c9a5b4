// The saved block-placing games: which slot a game goes to, and when a stored
// game is not the one asked for.
#include "session/endless_slots.h"
#include "session/memory_key_value_store.h"

#include <gtest/gtest.h>

namespace {

const std::string CLASSIC = R"({"score": 10})";
const std::string DAILY_5 = R"({"score": 20, "daily": 5})";
const std::string ADVENTURE_3 = R"({"score": 30, "adv": {"level": 3, "kind": "gems"}})";
const std::string ADVENTURE_4_DAILY = R"({"score": 40, "daily": 5, "adv": {"level": 4}})";

class EndlessSlotsTest : public ::testing::Test {
  protected:
    // Dereferences the result of readFlavourFields unchecked, so a test may pass only records
    // whose flavour fields can be read. Broken records are put into the store directly instead.
    void save(const std::string& record) { slots.save(record, *EndlessSlots::readFlavourFields(record)); }
    std::optional<std::string> stored(const char* key) const
    {
        // Reads the raw bytes past EndlessSlots, so a test can tell a game that was refused on
        // load from one that was removed.
        const auto bytes = store.bytesValue(QLatin1String(key));
        return bytes ? std::optional<std::string>(bytes->toStdString()) : std::nullopt;
    }

    MemoryKeyValueStore store;
    std::int64_t today = 5;
    // Must stay declared after store and today, because members are initialised in that order. The
    // lambda reads today at each call, so a test changes the day by assigning the field.
    EndlessSlots slots{store, {}, [this] { return today; }};
};

} // namespace

TEST_F(EndlessSlotsTest, EachFlavourGoesToItsOwnSlot)
{
    save(CLASSIC);
    save(DAILY_5);
    save(ADVENTURE_4_DAILY); // an Adventure game whatever its daily field says
    EXPECT_EQ(stored(EndlessSlots::CLASSIC_KEY), CLASSIC);
    EXPECT_EQ(stored(EndlessSlots::DAILY_KEY), DAILY_5);
    EXPECT_EQ(stored(EndlessSlots::ADVENTURE_KEY), ADVENTURE_4_DAILY);
    EXPECT_EQ(slots.loadEndless(false), CLASSIC);
    EXPECT_EQ(slots.loadEndless(true), DAILY_5);
}

TEST_F(EndlessSlotsTest, ADailyRunIsOnlyTodaysRunAndStaysStoredAfterward)
{
    save(DAILY_5);
    EXPECT_EQ(slots.loadEndless(true), DAILY_5);
    // The stored record still says daily 5, which no longer matches day 6, so the load refuses it
    // without deleting it.
    today = 6;
    EXPECT_FALSE(slots.loadEndless(true));
    EXPECT_FALSE(slots.loadEndless(false)) << "the classic slot never answers for the daily run";
    EXPECT_EQ(stored(EndlessSlots::DAILY_KEY), DAILY_5);
    save(R"({"score": 1, "daily": 6})");
    EXPECT_TRUE(slots.loadEndless(true));
}

TEST_F(EndlessSlotsTest, AnAdventureGameAnswersOnlyForItsLevel)
{
    save(ADVENTURE_3);
    EXPECT_EQ(slots.loadAdventure(3), ADVENTURE_3);
    EXPECT_FALSE(slots.loadAdventure(4));
    // There is one Adventure slot for all levels: saving level 4 replaces level 3, which is why
    // level 3 stops answering below.
    slots.saveAdventure(ADVENTURE_4_DAILY);
    EXPECT_FALSE(slots.loadAdventure(3));
    EXPECT_EQ(slots.loadAdventure(4), ADVENTURE_4_DAILY);
    // The record's daily field equals today, yet it went to the Adventure slot, so the daily slot
    // stays empty.
    EXPECT_FALSE(slots.loadEndless(true));
    slots.remove(EndlessSlots::Slot::adventure);
    EXPECT_FALSE(store.has(QLatin1String(EndlessSlots::ADVENTURE_KEY)));
}

TEST_F(EndlessSlotsTest, UnreadableRecordsLoadAsNothingAndStayStored)
{
    // In order: truncated JSON, an array instead of an object, a day given as a string, an adv
    // object without its level, and an adv that is not an object.
    const char* records[] = {"{\"score\": ", "[1, 2]", R"({"daily": "5"})", R"({"adv": {"kind": "gems"}})",
                             R"({"adv": 3})"};
    for (const char* record : records) {
        store.setBytes(QLatin1String(EndlessSlots::CLASSIC_KEY), QByteArray(record));
        EXPECT_FALSE(slots.loadEndless(false)) << record;
        EXPECT_EQ(stored(EndlessSlots::CLASSIC_KEY), record);
    }
    EXPECT_FALSE(slots.loadEndless(true)) << "nothing stored";
}

TEST_F(EndlessSlotsTest, TheGamesOwnReaderDecidesWhatIsAGame)
{
    // The game's coding rejects what the slot fields alone would accept.
    EndlessSlots strict(store, [](std::string_view record) -> std::optional<EndlessSlots::Flavour> {
        if (record.find("\"score\"") == std::string_view::npos)
            return std::nullopt;
        return EndlessSlots::readFlavourFields(record);
    });
    // The default flavour passed here sends the record to the classic slot, whatever its own daily
    // field says. The reader finds no "score" in it, so the load gives nothing.
    strict.save(R"({"daily": 1})", {});
    EXPECT_FALSE(strict.loadEndless(false));
    strict.save(CLASSIC, {});
    EXPECT_EQ(strict.loadEndless(false), CLASSIC);
}
