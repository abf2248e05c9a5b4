// Slot choice and the day and level checks of the saved block-placing games.
#include "session/endless_slots.h"

#include "engine/day_index.h"

#include <nlohmann/json.hpp>

#include <chrono>

// The store is held by reference and must outlive this object.
EndlessSlots::EndlessSlots(KeyValueStore& store, FlavourReader reader, Today today)
    : m_store(store), m_reader(std::move(reader)), m_today(std::move(today))
{
    // Calling an empty std::function throws, so both callbacks get a default here and later calls
    // need no check.
    if (!m_reader)
        m_reader = readFlavourFields;
    if (!m_today)
        m_today = [] { return dayIndex(std::chrono::system_clock::now()); };
}

EndlessSlots::Slot EndlessSlots::slotFor(const Flavour& flavour)
{
    // The level is tested first, so a record with both a level and a day goes to the Adventure
    // slot.
    if (flavour.adventureLevel)
        return Slot::adventure;
    return flavour.daily ? Slot::daily : Slot::classic;
}

QString EndlessSlots::keyOf(Slot slot)
{
    switch (slot) {
    case Slot::classic:
        return QString::fromLatin1(CLASSIC_KEY);
    case Slot::daily:
        return QString::fromLatin1(DAILY_KEY);
    case Slot::adventure:
        break;
    }
    return QString::fromLatin1(ADVENTURE_KEY);
}

std::optional<EndlessSlots::Flavour> EndlessSlots::readFlavourFields(std::string_view record)
{
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test turns into nothing.
    const auto j = nlohmann::json::parse(record, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    Flavour flavour;
    if (const auto daily = j.find("daily"); daily != j.end()) {
        // A missing field is fine, but a present one of the wrong type, even null, rejects the
        // whole record.
        if (!daily->is_number_integer())
            return std::nullopt;
        flavour.daily = daily->get<std::int64_t>();
    }
    if (const auto adv = j.find("adv"); adv != j.end()) {
        // A non-object yields end() as well, so one test refuses both it and a missing level.
        // {"level": 7} gives 7, while a bare 5 is rejected.
        const auto level = adv->is_object() ? adv->find("level") : adv->end();
        if (level == adv->end() || !level->is_number_integer())
            return std::nullopt;
        flavour.adventureLevel = level->get<std::int64_t>();
    }
    return flavour;
}

void EndlessSlots::save(std::string_view record, const Flavour& flavour)
{
    m_store.setBytes(keyOf(slotFor(flavour)), QByteArray(record.data(), qsizetype(record.size())));
}

void EndlessSlots::saveAdventure(std::string_view record)
{
    // No flavour is checked here; loadAdventure compares the level when the record is read back.
    m_store.setBytes(keyOf(Slot::adventure), QByteArray(record.data(), qsizetype(record.size())));
}

std::optional<std::pair<std::string, EndlessSlots::Flavour>> EndlessSlots::read(Slot slot) const
{
    const auto bytes = m_store.bytesValue(keyOf(slot));
    if (!bytes)
        return std::nullopt;
    std::string record = bytes->toStdString();
    // An unreadable record is reported like an empty slot, but its bytes stay in the store.
    const auto flavour = m_reader(record);
    if (!flavour)
        return std::nullopt;
    return std::make_pair(std::move(record), *flavour);
}

std::optional<std::string> EndlessSlots::loadEndless(bool daily) const
{
    // Only the daily slot is checked further. A record there without a day is refused too, since
    // an empty optional never equals a number.
    auto found = read(daily ? Slot::daily : Slot::classic);
    if (!found)
        return std::nullopt;
    // A run of an earlier day is not today's run; it stays stored until
    // today's run is saved over it.
    if (daily && found->second.daily != m_today())
        return std::nullopt;
    return std::move(found->first);
}

std::optional<std::string> EndlessSlots::loadDailyAnyDay() const
{
    auto found = read(Slot::daily);
    if (!found)
        return std::nullopt;
    return std::move(found->first);
}

std::optional<std::string> EndlessSlots::loadAdventure(int level) const
{
    auto found = read(Slot::adventure);
    // Asking for level 5 while level 4 is stored returns nothing and leaves the stored game in
    // place.
    if (!found || found->second.adventureLevel != level)
        return std::nullopt;
    return std::move(found->first);
}

void EndlessSlots::remove(Slot slot)
{
    m_store.remove(keyOf(slot));
}
