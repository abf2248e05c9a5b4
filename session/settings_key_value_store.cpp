// QSettings backend: write, then sync and report the sync's status; and the
// line-by-line reading of a settings file for the one-time import.
#include "session/settings_key_value_store.h"

#include "session/user_folders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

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

namespace {

// QSettings' own reading of one "key=value" line under its group header.
void readLine(const QString& scratch, const QByteArray& group, const QByteArray& line,
              std::vector<std::pair<QString, QVariant>>& out)
{
    QFile file(scratch);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(group + '\n' + line + '\n');
    file.close();
    const QSettings settings(scratch, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        out.emplace_back(key, settings.value(key));
}

bool isGroupHeader(const QByteArray& line)
{
    return line.startsWith('[') && line.endsWith(']');
}

} // namespace

std::vector<std::pair<QString, QVariant>> SettingsKeyValueStore::readEntries(const QString& filePath)
{
    std::vector<std::pair<QString, QVariant>> out;
    QFile file(filePath);
    QTemporaryDir scratch;
    if (!file.open(QIODevice::ReadOnly) || !scratch.isValid())
        return out;
    QByteArray group = "[General]";
    int n = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (isGroupHeader(line))
            group = line;
        // A fresh file per line: QSettings caches what it read by file name.
        else if (line.contains('=') && !line.startsWith(';') && !line.startsWith('['))
            readLine(scratch.filePath(QString::number(n++)), group, line, out);
    }
    return out;
}

QString SettingsKeyValueStore::defaultFilePath()
{
    return QDir(user_folders::config())
        .filePath(QLatin1String(ORGANIZATION) + QLatin1Char('/') + QLatin1String(APPLICATION) +
                  QLatin1String(".conf"));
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
