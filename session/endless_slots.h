// The three slots of the key-value store where an unfinished game of the
// block-placing mode waits: the classic run, the daily run and the Adventure
// level in progress. This layer works on the game's JSON record bytes; the
// game's own coding reads a record back and tells its flavour (daily day,
// Adventure level), so the slots can pick the slot on save and refuse a stored
// game that is not the one asked for (an earlier day, another level) on load.
// Nothing is kept in memory: every call reads or writes the store.
#pragma once

#include "session/key_value_store.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class EndlessSlots {
  public:
    static constexpr const char* CLASSIC_KEY = "endless.classic.v1";
    static constexpr const char* DAILY_KEY = "endless.daily.v1";
    static constexpr const char* ADVENTURE_KEY = "endless.adventure.v1";

    enum class Slot { classic, daily, adventure };

    // What a game record says about which game it is.
    struct Flavour {
        std::optional<std::int64_t> daily;          // day index of a daily run
        std::optional<std::int64_t> adventureLevel; // level of an Adventure game
    };
    // Reads a record; nothing when the bytes are not a valid game record.
    using FlavourReader = std::function<std::optional<Flavour>(std::string_view record)>;
    // Today's day index.
    using Today = std::function<std::int64_t()>;

    // An empty reader checks only the fields that choose a slot; an empty
    // today takes the local date now.
    explicit EndlessSlots(KeyValueStore& store, FlavourReader reader = {}, Today today = {});

    static Slot slotFor(const Flavour& flavour);
    static QString keyOf(Slot slot);
    // The fields that choose a slot, read strictly: "daily" an integer when
    // present, "adv" an object with an integer "level" when present.
    static std::optional<Flavour> readFlavourFields(std::string_view record);

    // Stores the record in the slot of its flavour: any Adventure game in the
    // Adventure slot, else a daily run in the daily slot, else the classic one.
    void save(std::string_view record, const Flavour& flavour);
    void saveAdventure(std::string_view record);
    // The daily slot's game only when it is today's; the classic slot's as it is.
    std::optional<std::string> loadEndless(bool daily) const;
    // The daily slot's game whatever its day, so a finished run of an
    // earlier day can still be recorded before today's run replaces it.
    std::optional<std::string> loadDailyAnyDay() const;
    // The Adventure slot's game only when it is of that level.
    std::optional<std::string> loadAdventure(int level) const;
    void remove(Slot slot);

  private:
    std::optional<std::pair<std::string, Flavour>> read(Slot slot) const;

    KeyValueStore& m_store;
    FlavourReader m_reader;
    Today m_today;
};
