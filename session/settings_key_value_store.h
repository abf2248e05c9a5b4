// The key-value store of earlier versions: QSettings in the native format at
// the user's config location (Linux: $XDG_CONFIG_HOME/Corvandelle/Tumbleward.conf).
// The SQLite store imports it once; readEntries reads such a file so that a
// damaged line costs only its own key. Every write is synced before it returns.
#pragma once

#include "session/key_value_store.h"

#include <memory>
#include <utility>
#include <vector>

class QSettings;

class SettingsKeyValueStore : public KeyValueStore {
  public:
    static constexpr const char* ORGANIZATION = "Corvandelle";
    static constexpr const char* APPLICATION = "Tumbleward";

    SettingsKeyValueStore();                                 // the per-user location
    explicit SettingsKeyValueStore(const QString& filePath); // an explicit file
    ~SettingsKeyValueStore() override;

    bool remove(const QString& key) override;
    QString filePath() const;
    // The per-user file, found without opening it.
    static QString defaultFilePath();

    // Every entry of a settings file, each line read on its own: an unclosed
    // quote or a stray group line damages no other key, as it would when
    // QSettings reads the whole file. Keys of named groups come as "group/key".
    static std::vector<std::pair<QString, QVariant>> readEntries(const QString& filePath);

  protected:
    std::optional<QVariant> rawValue(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

  private:
    bool syncNow();

    std::unique_ptr<QSettings> m_settings;
};
