// A key-value store held in memory, for tests and for runs that must leave
// nothing behind. Values keep the type they were written with.
#pragma once

#include "session/key_value_store.h"

#include <QHash>

class MemoryKeyValueStore : public KeyValueStore {
  public:
    bool remove(const QString& key) override;
    // Stores a value of any type, as another program or an older version might have.
    void setRaw(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    int writeCount() const { return m_writes; }

  protected:
    std::optional<QVariant> rawValue(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

  private:
    QHash<QString, QVariant> m_values;
    int m_writes = 0;
};
