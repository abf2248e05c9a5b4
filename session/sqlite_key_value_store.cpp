// SQLite backend: start-up (check, set aside, restore, import, back up), then
// reads and single-key writes with the values that did not reach the disk kept
// in memory.
#include "session/sqlite_key_value_store.h"

#include "session/settings_key_value_store.h"
#include "session/sqlite_key_value_store_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString numberedFreeName(const QString& base)
{
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('.') + QString::number(n);
    return name;
}

// SQLite's side files travel with their database, so a hot journal is never
// applied to the wrong file.
const char* const SIDE_FILES[] = {"-journal", "-wal", "-shm"};

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const QString& filePath, SqliteStoreOptions options, QObject* parent)
    : QObject(parent), m_path(filePath), m_db(std::make_unique<sqlite_store::Database>())
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    openOrRecover(options);
    if (!m_db->isOpen()) {
        m_start = Start::inMemoryOnly;
        return;
    }
    if (!options.importFrom.isEmpty() && !m_db->imported()) {
        const auto entries = QFileInfo::exists(options.importFrom)
                                 ? SettingsKeyValueStore::readEntries(options.importFrom)
                                 : std::vector<std::pair<QString, QVariant>>{};
        m_db->importOnce(entries);
    }
    if (m_start == Start::clean)
        takeBackup();
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

void SqliteKeyValueStore::openOrRecover(const SqliteStoreOptions& options)
{
    const auto open = [&] { return m_db->open(m_path, BUSY_WAIT_MS, options.maxFileBytes); };
    // No file beside a copy: a start killed between setting a damaged file aside and restoring.
    if (!QFileInfo::exists(m_path) && restoreBackup())
        m_start = Start::restoredFromBackup;
    if (open() != sqlite_store::OpenResult::damaged)
        return;
    setAsideDamagedFile();
    m_start = restoreBackup() ? Start::restoredFromBackup : Start::damagedWithoutBackup;
    if (open() != sqlite_store::OpenResult::damaged)
        return;
    // The copy was damaged as well: keep it too, and start empty.
    setAsideDamagedFile();
    m_start = Start::damagedWithoutBackup;
    open();
}

void SqliteKeyValueStore::setAsideDamagedFile()
{
    m_setAside = numberedFreeName(m_path + QLatin1String(DAMAGED_SUFFIX));
    QFile::rename(m_path, m_setAside);
    for (const char* side : SIDE_FILES) {
        if (QFileInfo::exists(m_path + QLatin1String(side)))
            QFile::rename(m_path + QLatin1String(side), m_setAside + QLatin1String(side));
    }
}

bool SqliteKeyValueStore::restoreBackup()
{
    const QString backup = m_path + QLatin1String(BACKUP_SUFFIX);
    return QFileInfo::exists(backup) && QFile::copy(backup, m_path);
}

void SqliteKeyValueStore::takeBackup()
{
    // Written beside, then renamed over the old copy: a kill midway leaves the old copy whole.
    const QString backup = m_path + QLatin1String(BACKUP_SUFFIX);
    const QString fresh = backup + QLatin1String(".new");
    QFile::remove(fresh);
    if (!m_db->backupTo(fresh)) {
        QFile::remove(fresh);
        return;
    }
    QFile::remove(backup);
    QFile::rename(fresh, backup);
}

SqliteKeyValueStore& SqliteKeyValueStore::shared()
{
    // The old file is only read, line by line: its lock file, even one a killed process left, plays no part.
    static auto* store =
        new SqliteKeyValueStore(defaultFilePath(), {SettingsKeyValueStore::defaultFilePath()});
    return *store;
}

QString SqliteKeyValueStore::defaultFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QLatin1String(SettingsKeyValueStore::ORGANIZATION) + QLatin1Char('/') +
                               QLatin1String(SettingsKeyValueStore::APPLICATION) + QLatin1String(".sqlite"));
}

std::optional<QVariant> SqliteKeyValueStore::rawValue(const QString& key) const
{
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.constEnd())
        return *pending;
    return m_db->read(key);
}

bool SqliteKeyValueStore::write(const QString& key, const QVariant& value)
{
    m_pending.insert(key, value);
    return flush(key);
}

bool SqliteKeyValueStore::remove(const QString& key)
{
    m_pending.insert(key, std::nullopt);
    return flush(key);
}

bool SqliteKeyValueStore::flush(const QString& key)
{
    if (!m_db->write(key, m_pending.value(key))) {
        reportFailure();
        return false;
    }
    m_pending.remove(key);
    flushOthers();
    return true;
}

void SqliteKeyValueStore::flushOthers()
{
    // Each on its own, so one value too large for the disk holds back no other.
    const QStringList keys = m_pending.keys();
    for (const QString& key : keys) {
        if (m_db->write(key, m_pending.value(key)))
            m_pending.remove(key);
    }
}

void SqliteKeyValueStore::reportFailure()
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    Q_EMIT savingFailed();
}
