// Progress: loading with the unreadable-record safeguard, queries, and the
// changes that record wins and pay rewards.
#include "session/progress.h"

#include "session/sqlite_key_value_store.h"

#include "engine/endless_game.h"
#include "engine/endless_score.h"

#include <algorithm>
#include <numeric>

namespace {

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

std::string boosterKey(Booster b)
{
    return std::string(boosters::rawValue(b));
}

// The map is ordered, so the last entry holds the highest key. An empty map gives 0, which makes
// the callers' "+ 1" open level 1, and the bound keeps that "+ 1" from overflowing.
std::int64_t largestKey(const ProgressData::IntMap& map)
{
    return map.empty() ? 0 : progress_limits::boundKey(map.rbegin()->first);
}

// Looks up with find, so a query never inserts an entry. A missing key reads as 0, which any real
// star count beats.
std::int64_t valueOr0(const ProgressData::IntMap& map, std::int64_t k)
{
    const auto it = map.find(k);
    return it == map.end() ? 0 : it->second;
}

// Adds through addCounts, so the total stops at COUNT_LIMIT instead of overflowing, and a negative
// value adds nothing.
std::int64_t sumValues(const ProgressData::IntMap& map)
{
    return std::accumulate(map.begin(), map.end(), std::int64_t(0), [](std::int64_t s, const auto& kv) {
        return progress_limits::addCounts(s, kv.second);
    });
}

EndlessSlots::Flavour flavourOf(const EndlessGame& game)
{
    return {game.daily, game.adv ? std::optional<std::int64_t>(game.adv->level) : std::nullopt};
}

// A stored game counts only when the game's own strict decoding accepts it.
std::optional<EndlessSlots::Flavour> flavourOfRecord(std::string_view record)
{
    const auto game = decodeEndlessGame(record);
    if (!game)
        return std::nullopt;
    return flavourOf(*game);
}

// A missing record and one that fails to decode both come back as nullopt, so callers of the load
// methods cannot tell them apart.
std::optional<EndlessGame> decoded(const std::optional<std::string>& record)
{
    return record ? decodeEndlessGame(*record) : std::nullopt;
}

std::optional<ProgressData> readProgress(const KeyValueStore& store)
{
    const auto bytes = store.bytesValue(key(Progress::KEY));
    return bytes ? decodeProgress(bytes->toStdString()) : std::nullopt;
}

StoredRecord savedRun(EndlessSlots::Slot slot)
{
    const QString k = EndlessSlots::keyOf(slot);
    // The check runs after this function has returned, so it holds its own copy of the key.
    return {k, [k](const KeyValueStore& store) {
                const auto bytes = store.bytesValue(k);
                return decoded(bytes ? std::optional(bytes->toStdString()) : std::nullopt).has_value();
            }};
}

} // namespace

Progress::Progress(KeyValueStore& store, EndlessSlots::Today today, QObject* parent)
    : QObject(parent), m_store(store), m_slots(store, flavourOfRecord, std::move(today))
{
    // Reads through m_store, so it must stay behind the initialiser list. Loading emits no
    // dataChanged.
    load();
}

Progress& Progress::shared()
{
    // Created on the first call and never deleted, so its destructor does not run at program exit.
    static auto* instance = new Progress(SqliteKeyValueStore::shared());
    return *instance;
}

StoredRecords Progress::storedRecords()
{
    return {{key(KEY), [](const KeyValueStore& store) { return readProgress(store).has_value(); }},
            savedRun(EndlessSlots::Slot::classic),
            savedRun(EndlessSlots::Slot::daily),
            savedRun(EndlessSlots::Slot::adventure)};
}

// With no stored record, or an unreadable one, m_data keeps the defaults of a new ProgressData,
// such as 100 coins.
void Progress::load()
{
    const auto stored = m_store.value(key(KEY));
    if (!stored)
        return;
    if (auto read = readProgress(m_store)) {
        m_data = std::move(*read);
        return;
    }
    // The next save would overwrite a damaged (or newer) record for good.
    m_store.keepAside(key(UNREADABLE_KEY), *stored);
}

void Progress::save()
{
    // When encoding fails, the record already in the store stays as it was.
    if (const auto bytes = encodeProgress(m_data))
        m_store.setBytes(key(KEY), QByteArray::fromStdString(*bytes));
}

void Progress::setData(ProgressData data)
{
    m_data = boundedRecord(std::move(data));
    // Listeners connected directly run before the write. If one of them calls update(), that
    // change is saved there, and the save below writes the same m_data once more.
    Q_EMIT dataChanged();
    save();
}

void Progress::update(const std::function<void(ProgressData&)>& change)
{
    // The callback edits m_data itself, not a copy, so methods it calls on this object see its
    // changes at once.
    change(m_data);
    // Whatever the change did, the saved record reads back.
    m_data = boundedRecord(std::move(m_data));
    Q_EMIT dataChanged();
    save();
}

std::int64_t Progress::count(Booster booster) const
{
    const auto it = m_data.boosters.find(boosterKey(booster));
    return it == m_data.boosters.end() ? 0 : it->second;
}

std::int64_t Progress::totalStars() const
{
    return sumValues(m_data.stars);
}

// Only the highest level with stars counts, gaps below it do not matter. With 12 as that level and
// lowestOpenLevel 1 the result is 13; with lowestOpenLevel 61 it is 61; with level 300 won it
// stays 300.
int Progress::highestUnlocked(int lowestOpenLevel) const
{
    const std::int64_t next = std::max<std::int64_t>(largestKey(m_data.stars) + 1, lowestOpenLevel);
    return int(std::min<std::int64_t>(next, MAX_LEVEL));
}

bool Progress::isUnlocked(int level, bool openAll, int lowestOpenLevel) const
{
    if (openAll)
        return true;
    // Level 45 opens once level 44 or a higher one has stars, while 31 and 61 pass the chapter
    // test below, since 30 and 60 divide by 30.
    const std::int64_t open = std::max<std::int64_t>(largestKey(m_data.stars) + 1, lowestOpenLevel);
    // The first level of every chapter is always open.
    return level <= open || (level - 1) % CHAPTER_SIZE == 0;
}

bool Progress::dailyDone(std::int64_t day) const
{
    return day == m_data.lastDailyDay || m_data.dailyStars.count(day) > 0;
}

// The stored streak is only right as of lastDailyDay, so whether it still runs is decided on
// reading. With the last win on day 100 and a streak of 5, days 100 and 101 give 5 and day 102
// gives 0.
std::int64_t Progress::streak(std::int64_t today) const
{
    const std::int64_t last = progress_limits::boundKey(m_data.lastDailyDay);
    const bool alive = today == last || today == last + 1;
    return alive ? m_data.streak : 0;
}

std::int64_t Progress::endlessDailyBest(std::int64_t day) const
{
    return m_data.endlessDailyBest ? valueOr0(*m_data.endlessDailyBest, day) : 0;
}

std::int64_t Progress::adventureStars(int level) const
{
    return m_data.adventureStars ? valueOr0(*m_data.adventureStars, level) : 0;
}

std::int64_t Progress::adventureStarsTotal() const
{
    return m_data.adventureStars ? sumValues(*m_data.adventureStars) : 0;
}

int Progress::adventureUnlocked() const
{
    // No Adventure map yet counts as 0, so level 1 is open from the start.
    const std::int64_t largest = m_data.adventureStars ? largestKey(*m_data.adventureStars) : 0;
    return int(std::min<std::int64_t>(largest + 1, ADVENTURE_LEVELS));
}

void Progress::markTutorialSeen(const std::string& tip)
{
    // Keeps each tip in the list once, and a repeated tip causes no signal and no write.
    if (std::find(m_data.tutorialSeen.begin(), m_data.tutorialSeen.end(), tip) != m_data.tutorialSeen.end())
        return;
    update([&](ProgressData& d) { d.tutorialSeen.push_back(tip); });
}

void Progress::clearTutorialSeen()
{
    update([](ProgressData& d) { d.tutorialSeen.clear(); });
}

bool Progress::recordWin(int level, int stars, int moves, double seconds)
{
    bool starsUp = false;
    // Everything a win changes goes through one update, so listeners get one signal and the store
    // one write.
    update([&](ProgressData& d) {
        d.played = progress_limits::addCounts(d.played, 1);
        // Strictly greater, so a replay with fewer stars keeps the old result, and a win passed
        // with 0 stars adds no entry. payGarden relies on that when it counts entries.
        if (stars > valueOr0(d.stars, level)) {
            d.stars[level] = progress_limits::boundStars(stars);
            starsUp = true;
        }
        const auto bestMoves = d.bestMoves.find(level);
        // A first win has no entry to compare with, so it is stored whatever its number of moves.
        if (bestMoves == d.bestMoves.end() || moves < bestMoves->second)
            d.bestMoves[level] = moves;
        const auto bestTime = d.bestTime.find(level);
        if (bestTime == d.bestTime.end() || seconds < bestTime->second)
            d.bestTime[level] = seconds;
        // Must follow the stars change, so a newly won level counts towards the stage. It works on
        // m_data, the same object as d, and its coins are bounded, announced and saved with the
        // win.
        payGarden();
    });
    return starsUp;
}

void Progress::payGarden()
{
    // Every level in stars has at least one star, so the count is the levels won.
    const std::int64_t stage = gardenGrowth(std::int64_t(m_data.stars.size())).stage;
    const std::int64_t paid = progress_limits::boundCount(m_data.gardenClaimed.value_or(0));
    if (stage <= paid)
        return;
    m_data.gardenClaimed = stage;
    // Pays for each stage not yet paid, even several at once: stage 3 with 1 paid gives 40 * 2 =
    // 80 coins.
    m_data.coins = progress_limits::addCounts(m_data.coins, COINS_PER_GARDEN_STAGE * (stage - paid));
    // Set before update() emits dataChanged, so a listener can already read it.
    m_lastGardenGrowth = int(stage);
}

void Progress::recordDaily(std::int64_t day, int stars)
{
    // Bounded before the lookup, because update() stores keys in bounded form. A day already
    // recorded is then found and its first result kept.
    day = progress_limits::boundKey(day);
    if (m_data.dailyStars.count(day))
        return;
    update([&](ProgressData& d) {
        d.dailyStars[day] = stars;
        // Must be worked out before lastDailyDay is overwritten below. With last day 100 and
        // streak 4, a win on day 101 makes 5, and one on day 103 starts again at 1.
        const bool next = day == progress_limits::boundKey(d.lastDailyDay) + 1;
        d.streak = next ? progress_limits::addCounts(d.streak, 1) : 1;
        d.lastDailyDay = day;
    });
}

std::int64_t Progress::recordAdventure(int level, int stars)
{
    // The old stars are read before the update, since the coins depend on both the old and the new
    // result.
    const std::int64_t old = progress_limits::boundStars(adventureStars(level));
    const std::int64_t won = progress_limits::boundStars(stars);
    const std::int64_t earned = adventureWinCoins(old, won);
    update([&](ProgressData& d) {
        auto& map = d.adventureStars ? *d.adventureStars : d.adventureStars.emplace();
        // A worse replay keeps the better stars.
        map[level] = std::max(old, won);
        d.coins = progress_limits::addCounts(d.coins, earned);
    });
    return earned;
}

void Progress::saveEndlessGame(const EndlessGame& game)
{
    m_slots.save(encodeEndlessGame(game), flavourOf(game));
}

void Progress::saveAdventureGame(const EndlessGame& game)
{
    m_slots.saveAdventure(encodeEndlessGame(game));
}

std::optional<EndlessGame> Progress::loadEndlessGame(bool daily) const
{
    return decoded(m_slots.loadEndless(daily));
}

std::optional<EndlessGame> Progress::loadDailyGameAnyDay() const
{
    return decoded(m_slots.loadDailyAnyDay());
}

std::optional<EndlessGame> Progress::loadAdventureGame(int level) const
{
    return decoded(m_slots.loadAdventure(level));
}

bool Progress::recordEndless(const EndlessGame& game)
{
    return recordEndless(game.score, game.bestCombo, game.daily);
}

bool Progress::recordEndless(std::int64_t score, std::int64_t bestCombo, std::optional<std::int64_t> daily)
{
    // Copied before the update replaces endlessBest, because the return value still needs the old
    // best. A score equal to it does not count as beating it.
    const std::int64_t previous = m_data.endlessBest.value_or(0);
    update([&](ProgressData& d) {
        d.endlessPlayed = progress_limits::addCounts(d.endlessPlayed.value_or(0), 1);
        if (score > previous)
            d.endlessBest = score;
        d.endlessBestCombo = std::max(d.endlessBestCombo.value_or(0), bestCombo);
        if (daily) {
            auto& map = d.endlessDailyBest ? *d.endlessDailyBest : d.endlessDailyBest.emplace();
            map[*daily] = std::max(valueOr0(map, *daily), score);
        }
        // Coins are worked out from this run's score, whether or not it is a new best.
        d.coins = progress_limits::addCounts(d.coins, endlessRunCoins(score));
    });
    return score > previous;
}

bool Progress::spend(std::int64_t coins)
{
    // A negative amount is refused, since subtracting it would add coins.
    if (coins < 0 || m_data.coins < coins)
        return false;
    update([&](ProgressData& d) { d.coins -= coins; });
    return true;
}

bool Progress::buy(Booster booster)
{
    // Payment is an update of its own, so a purchase emits dataChanged twice, first for the coins
    // and then for the stock.
    if (!spend(boosters::price(booster)))
        return false;
    const std::int64_t stock = progress_limits::addCounts(count(booster), 1);
    update([&](ProgressData& d) { d.boosters[boosterKey(booster)] = stock; });
    return true;
}

bool Progress::use(Booster booster)
{
    const std::int64_t stock = count(booster);
    if (stock <= 0)
        return false;
    // The entry stays in the map at 0 after the last one is used, and count() reads that like a
    // missing entry.
    update([&](ProgressData& d) { d.boosters[boosterKey(booster)] = stock - 1; });
    return true;
}
