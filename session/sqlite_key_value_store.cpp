// SQLite backend: start-up (check, set aside, restore, import, back up), then
// reads and single-key writes with the values that did not reach the disk kept
// in memory.
#include "session/sqlite_key_value_store.h"

#include "session/memory_key_value_store.h"
#include "session/old_settings_file.h"
#include "session/progress.h"
#include "session/sqlite_key_value_store_database.h"
#include "session/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

using sqlite_store::Database;
using sqlite_store::OpenResult;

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

// A rename reaches the disk only with its folder: without this a power cut
// could bring back the names from before it.
void syncFolderOf(const QString& file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

enum class RecordState { absent, reads, unreadable };

RecordState stateOf(const StoredRecord& record, const std::optional<QVariant>& value)
{
    if (!value)
        return RecordState::absent;
    MemoryKeyValueStore alone;
    alone.setRaw(record.key, *value);
    return record.reads(alone) ? RecordState::reads : RecordState::unreadable;
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const QString& filePath, SqliteStoreOptions options, QObject* parent)
    : QObject(parent), m_path(filePath), m_maxFileBytes(options.maxFileBytes),
      m_records(std::move(options.records)), m_db(std::make_unique<Database>())
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    openOrRecover();
    if (!m_db->isOpen()) {
        if (m_start != Start::unreadableNow)
            m_start = Start::inMemoryOnly;
        // The start already tells that nothing is saved this time.
        m_failureReported = m_start == Start::unreadableNow;
        return;
    }
    importOldSettings(options.importFrom);
    repairRecords();
    if (m_start == Start::clean)
        takeBackup();
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

OpenResult SqliteKeyValueStore::open()
{
    return m_db->open(m_path, BUSY_WAIT_MS, m_maxFileBytes);
}

void SqliteKeyValueStore::openOrRecover()
{
    // No file beside a copy: a start killed between setting a damaged file aside and restoring.
    if (!QFileInfo::exists(m_path)) {
        recoverFromBackups(Start::clean);
        return;
    }
    const OpenResult opened = open();
    if (opened == OpenResult::failed) {
        // Locked, or a killed write's journal that this folder does not let SQLite finish with.
        m_start = Start::unreadableNow;
        return;
    }
    if (opened == OpenResult::ok && !emptyBesideABackupWithRows())
        return;
    m_db->close();
    if (!setAsideDamagedFile()) {
        m_start = Start::unreadableNow;
        return;
    }
    recoverFromBackups(Start::damagedWithoutBackup);
}

bool SqliteKeyValueStore::emptyBesideABackupWithRows() const
{
    // What a recovery that could not copy leaves, or a start that created the file anew.
    return m_db->entryCount() == 0 &&
           (Database::entryCountOf(m_path + QLatin1String(BACKUP_SUFFIX)) > 0 ||
            Database::entryCountOf(m_path + QLatin1String(OLDER_BACKUP_SUFFIX)) > 0);
}

bool SqliteKeyValueStore::setAsideDamagedFile()
{
    m_setAside = numberedFreeName(m_path + QLatin1String(DAMAGED_SUFFIX));
    if (!QFile::rename(m_path, m_setAside)) {
        m_setAside.clear();
        return false;
    }
    for (const char* side : SIDE_FILES) {
        if (QFileInfo::exists(m_path + QLatin1String(side)))
            QFile::rename(m_path + QLatin1String(side), m_setAside + QLatin1String(side));
    }
    syncFolderOf(m_path);
    return true;
}

void SqliteKeyValueStore::recoverFromBackups(Start withoutCopy)
{
    for (const char* suffix : {BACKUP_SUFFIX, OLDER_BACKUP_SUFFIX}) {
        const QString copy = m_path + QLatin1String(suffix);
        if (!QFileInfo::exists(copy))
            continue;
        if (!QFile::copy(copy, m_path)) {
            // A full disk, say: the copies stay as they are for the next start to use.
            QFile::remove(m_path);
            m_start = Start::unreadableNow;
            return;
        }
        if (open() == OpenResult::ok) {
            m_start = Start::restoredFromBackup;
            return;
        }
        m_db->close();
        QFile::remove(m_path); // a damaged copy stays where it was, under its own name
    }
    m_start = withoutCopy;
    open();
}

void SqliteKeyValueStore::repairRecords()
{
    for (const StoredRecord& record : m_records) {
        const auto stored = m_db->read(record.key);
        if (stateOf(record, stored) != RecordState::unreadable)
            continue;
        // Kept before anything overwrites it; without that, left for the next start.
        const Aside aside = keepAside(record.key + QLatin1String(UNREADABLE_SUFFIX), *stored);
        if (aside == Aside::failed)
            continue;
        if (const auto copy = readableCopy(record)) {
            setValue(record.key, copy->first);
            m_repairs.append({record.key, copy->second});
        } else if (aside == Aside::kept) {
            m_repairs.append({record.key, QDateTime()});
        }
    }
}

std::optional<std::pair<QVariant, QDateTime>>
SqliteKeyValueStore::readableCopy(const StoredRecord& record) const
{
    // The last clean start's copy is always the newer one.
    for (const char* suffix : {BACKUP_SUFFIX, OLDER_BACKUP_SUFFIX}) {
        const QString path = m_path + QLatin1String(suffix);
        Database copy;
        if (copy.openToRead(path) != OpenResult::ok)
            continue;
        const auto value = copy.read(record.key);
        if (stateOf(record, value) == RecordState::reads)
            return std::make_pair(*value, QFileInfo(path).lastModified());
    }
    return std::nullopt;
}

bool SqliteKeyValueStore::losesARecord(const Database& from, const Database& over) const
{
    return std::any_of(m_records.begin(), m_records.end(), [&](const StoredRecord& record) {
        return stateOf(record, from.read(record.key)) == RecordState::unreadable &&
               stateOf(record, over.read(record.key)) == RecordState::reads;
    });
}

void SqliteKeyValueStore::takeBackup()
{
    const QString backup = m_path + QLatin1String(BACKUP_SUFFIX);
    const QString older = m_path + QLatin1String(OLDER_BACKUP_SUFFIX);
    Database last;
    Database before;
    last.openToRead(backup);
    before.openToRead(older);
    // A copy that fails the checks counts as holding no rows.
    const std::int64_t backupRows = last.entryCount();
    const std::int64_t olderRows = before.entryCount();
    if (m_db->entryCount() == 0 && (backupRows > 0 || olderRows > 0))
        return;
    // A copy whose record reads is never replaced by one whose record does not.
    if (losesARecord(*m_db, last) || losesARecord(*m_db, before))
        return;
    // Written beside, then renamed over: a kill midway leaves the old copies whole.
    const QString fresh = backup + QLatin1String(".new");
    QFile::remove(fresh);
    if (!m_db->backupTo(fresh)) {
        QFile::remove(fresh);
        return;
    }
    // The last copy becomes the older one unless the older one holds more rows,
    // or a record that reads where the last one's does not.
    const bool keepOlder = backupRows < olderRows || losesARecord(last, before);
    last.close();
    before.close();
    if (QFileInfo::exists(backup) && !keepOlder) {
        QFile::remove(older);
        QFile::rename(backup, older);
    }
    QFile::remove(backup);
    QFile::rename(fresh, backup);
    syncFolderOf(m_path);
}

void SqliteKeyValueStore::importOldSettings(const QString& oldFile)
{
    if (oldFile.isEmpty() || m_db->imported())
        return;
    // Whatever stands at that path, the marker is written: a file that gives nothing is not looked at again.
    const auto entries = old_settings_file::readEntries(oldFile);
    if (m_db->importOnce(entries))
        return;
    // Nothing reached the disk: the game goes on with the old values in memory,
    // written with the next write that fits, and the next start imports again.
    for (const auto& [key, value] : entries) {
        if (!m_db->read(key))
            m_pending.insert(key, value);
    }
    reportFailure();
}

SqliteKeyValueStore& SqliteKeyValueStore::shared()
{
    // The old file is only read, line by line: its lock file, even one a killed process left, plays no part.
    static auto* store =
        new SqliteKeyValueStore(defaultFilePath(), {.importFrom = old_settings_file::defaultFilePath(),
                                                    .records = Progress::storedRecords()});
    return *store;
}

QString SqliteKeyValueStore::defaultFilePath()
{
    return QDir(user_folders::data())
        .filePath(QLatin1String(old_settings_file::ORGANIZATION) + QLatin1Char('/') +
                  QLatin1String(old_settings_file::APPLICATION) + QLatin1String(".sqlite"));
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
