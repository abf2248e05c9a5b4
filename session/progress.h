// Everything the player owns and has achieved, kept in one ProgressData record
// and saved to the key-value store after every change. The reward rules that
// go with recording wins (garden stages, Endless and Adventure coins) and the
// booster shop live here too.
#pragma once

#include "engine/garden_growth.h"
#include "session/booster.h"
#include "session/endless_slots.h"
#include "session/key_value_store.h"
#include "session/progress_data.h"
#include "session/stored_record.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

struct EndlessGame;

class Progress : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* KEY = "progress.v1";
    // Where an unreadable record is set aside before anything can overwrite it
    // (further different ones under ".2", ".3", ...): the key the store keeps
    // it under too, KEY with SqliteKeyValueStore::UNREADABLE_SUFFIX.
    static constexpr const char* UNREADABLE_KEY = "progress.v1.unreadable";
    static constexpr int MAX_LEVEL = 300;
    static constexpr int CHAPTER_SIZE = 30;
    static constexpr int COINS_PER_GARDEN_STAGE = 40;

    // today gives the day index for the daily saved run; empty takes the local date.
    explicit Progress(KeyValueStore& store, EndlessSlots::Today today = {}, QObject* parent = nullptr);
    static Progress& shared();
    // The progress record and the three saved runs, each read by the game's own decoder.
    static StoredRecords storedRecords();

    // The unfinished games of the block-placing mode, in their three slots.
    void saveEndlessGame(const EndlessGame& game);   // the slot of its flavour
    void saveAdventureGame(const EndlessGame& game); // the Adventure slot
    // Today's daily run, or the classic run, when one is saved and readable.
    std::optional<EndlessGame> loadEndlessGame(bool daily) const;
    // The saved daily run whatever its day.
    std::optional<EndlessGame> loadDailyGameAnyDay() const;
    // The saved Adventure game when it is of that level.
    std::optional<EndlessGame> loadAdventureGame(int level) const;
    // The screens remove a slot when its run is finished or its level won.
    EndlessSlots& endlessSlots() { return m_slots; }

    const ProgressData& data() const { return m_data; }
    // Replaces the whole record (the settings screen's reset), publishes and saves.
    void setData(ProgressData data);
    // Changes the record in place, publishes and saves.
    void update(const std::function<void(ProgressData&)>& change);
    // Writes the record; a record that cannot be encoded is not written.
    void save();

    // The garden stage reached by the latest win that completed one; not stored.
    std::optional<int> lastGardenGrowth() const { return m_lastGardenGrowth; }
    void clearLastGardenGrowth() { m_lastGardenGrowth.reset(); }

    std::int64_t count(Booster booster) const;
    std::int64_t totalStars() const;
    // lowestOpenLevel is AppSettings::lowestOpenLevel(): 61 for experts, else 1.
    int highestUnlocked(int lowestOpenLevel) const;
    bool isUnlocked(int level, bool openAll, int lowestOpenLevel) const;
    bool dailyDone(std::int64_t day) const;
    std::int64_t streak(std::int64_t today) const;
    std::int64_t endlessDailyBest(std::int64_t day) const;
    std::int64_t adventureStars(int level) const;
    std::int64_t adventureStarsTotal() const;
    int adventureUnlocked() const;

    void markTutorialSeen(const std::string& key);
    void clearTutorialSeen();
    // Returns whether the level's stars went up.
    bool recordWin(int level, int stars, int moves, double seconds);
    void recordDaily(std::int64_t day, int stars);
    // Returns the coins paid.
    std::int64_t recordAdventure(int level, int stars);
    // A finished classic or daily run; returns whether it beat the best score.
    bool recordEndless(const EndlessGame& game);
    bool recordEndless(std::int64_t score, std::int64_t bestCombo, std::optional<std::int64_t> daily);
    // The coins a finished Endless run of `score` pays (the engine's endlessRunCoins).
    bool spend(std::int64_t coins);
    bool buy(Booster booster);
    bool use(Booster booster);

  Q_SIGNALS:
    void dataChanged();

  private:
    void load();
    void payGarden();

    KeyValueStore& m_store;
    EndlessSlots m_slots;
    ProgressData m_data;
    std::optional<int> m_lastGardenGrowth;
};
