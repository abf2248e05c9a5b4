// In-memory backend: a hash of variants.
#include "session/memory_key_value_store.h"

// Keeps values in a hash and counts calls to remove and write, even removal of an absent key;
// setRaw fills the same hash without being counted.
bool MemoryKeyValueStore::remove(const QString& key)
{
    ++m_writes;
    m_values.remove(key);
    return true;
}

std::optional<QVariant> MemoryKeyValueStore::rawValue(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryKeyValueStore::write(const QString& key, const QVariant& value)
{
    ++m_writes;
    m_values.insert(key, value);
    return true;
}
