// QSettings backend: write, then sync and report the sync's status.
#include "session/settings_key_value_store.h"

#include <QSettings>

SettingsKeyValueStore::SettingsKeyValueStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(ORGANIZATION),
                                             QString::fromLatin1(APPLICATION)))
{
}

SettingsKeyValueStore::SettingsKeyValueStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::NativeFormat))
{
}

SettingsKeyValueStore::~SettingsKeyValueStore() = default;

KeyValueStore& SettingsKeyValueStore::shared()
{
    static SettingsKeyValueStore store;
    return store;
}

QString SettingsKeyValueStore::filePath() const
{
    return m_settings->fileName();
}

bool SettingsKeyValueStore::remove(const QString& key)
{
    m_settings->remove(key);
    return syncNow();
}

std::optional<QVariant> SettingsKeyValueStore::rawValue(const QString& key) const
{
    QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    return v;
}

bool SettingsKeyValueStore::write(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    return syncNow();
}

bool SettingsKeyValueStore::syncNow()
{
    // sync() re-reads the file under its lock and merges our change into it,
    // so another process's keys written in between survive.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
