// The production key-value store: QSettings in the native format at the user's
// config location (Linux: $XDG_CONFIG_HOME/Corvandelle/Tumbleward.conf).
// Every write is synced to disk before it returns, so nothing waits for
// shutdown; QSettings' lock file keeps two running copies from tearing the file.
#pragma once

#include "session/key_value_store.h"

#include <memory>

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

    // The store over the per-user location that the shared objects use.
    static KeyValueStore& shared();

  protected:
    std::optional<QVariant> rawValue(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

  private:
    bool syncNow();

    std::unique_ptr<QSettings> m_settings;
};
