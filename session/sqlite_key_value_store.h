// The production key-value store: one SQLite database in the per-user data
// location with one row per key, so damage to one value cannot reach another.
// Each write is its own transaction and reports failure as it happens; a value
// that could not be written stays readable in memory for the rest of the run
// and is written again with the next write that reaches the disk.
// At start the store checks its file: a file that is not the game's store (no
// database, an empty or foreign one, the game's table with other columns) is
// set aside and the newest sound copy takes its place. Then it checks the
// game's records with the readers it was given: one that does not read is kept
// aside and brought back from the newest copy whose record reads. Each clean
// start copies the file, keeping two generations, and no copy replaces one
// that holds more, or one whose record reads where its own does not.
// The settings file of earlier versions is imported once, all of it with its
// marker or nothing, and never over a key the store holds; it is left in place.
#pragma once

#include "session/key_value_store.h"
#include "session/stored_record.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>

#include <memory>

namespace sqlite_store {
class Database;
enum class OpenResult;
} // namespace sqlite_store

struct SqliteStoreOptions {
    // The settings file of earlier versions, imported on the first start when it exists.
    QString importFrom;
    // Bounds the file's size; a write past it fails as on a full disk.
    std::int64_t maxFileBytes = std::int64_t(64) << 20;
    // The keys that hold the game's records, each with the game's reading of it.
    StoredRecords records;
};

class SqliteKeyValueStore : public QObject, public KeyValueStore {
    Q_OBJECT
  public:
    static constexpr const char* BACKUP_SUFFIX = ".backup";
    // The generation before the last backup, or an older one that holds more.
    static constexpr const char* OLDER_BACKUP_SUFFIX = ".backup.older";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";
    // A record that does not read is kept under its key with this suffix (".2", ".3", ... for more).
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    // Longest wait for another running copy's transaction; a killed process
    // leaves no lock behind, so only a live writer can make the store wait.
    static constexpr int BUSY_WAIT_MS = 500;

    enum class Start {
        clean,                // the file opened and checked out (or was new)
        restoredFromBackup,   // the file was damaged or gone; the newest sound copy took its place
        damagedWithoutBackup, // the file was damaged and no sound copy existed: an empty store
        unreadableNow,        // the saved game exists but cannot be read now: nothing is touched
        inMemoryOnly,         // no database could be created: nothing will reach the disk
    };

    // A record that did not read at start and was not kept aside before.
    struct RecordRepair {
        QString key;
        // When the copy it was brought back from was made; null when no copy's record read.
        QDateTime backupMade;
    };

    explicit SqliteKeyValueStore(const QString& filePath, SqliteStoreOptions options = {},
                                 QObject* parent = nullptr);
    ~SqliteKeyValueStore() override;

    bool remove(const QString& key) override;

    QString filePath() const { return m_path; }
    Start start() const { return m_start; }
    // Where a damaged database file was set aside at start, or empty.
    QString setAsidePath() const { return m_setAside; }
    const QList<RecordRepair>& repairedRecords() const { return m_repairs; }
    // True when every change so far has reached the disk.
    bool allWritten() const { return m_pending.isEmpty(); }

    // The per-user store that the shared objects use, and where its file lives.
    static SqliteKeyValueStore& shared();
    static QString defaultFilePath();

  Q_SIGNALS:
    // The first write of the run that could not reach the disk; later ones are quiet.
    void savingFailed();

  protected:
    std::optional<QVariant> rawValue(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

  private:
    sqlite_store::OpenResult open();
    void openOrRecover();
    bool emptyBesideABackupWithRows() const;
    bool setAsideDamagedFile();
    void recoverFromBackups(Start withoutCopy);
    void repairRecords();
    std::optional<std::pair<QVariant, QDateTime>> readableCopy(const StoredRecord& record) const;
    bool losesARecord(const sqlite_store::Database& from, const sqlite_store::Database& over) const;
    void takeBackup();
    void importOldSettings(const QString& oldFile);
    bool flush(const QString& key);
    void flushOthers();
    void reportFailure();

    QString m_path;
    std::int64_t m_maxFileBytes;
    Start m_start = Start::clean;
    QString m_setAside;
    StoredRecords m_records;
    QList<RecordRepair> m_repairs;
    std::unique_ptr<sqlite_store::Database> m_db;
    // Changes that have not reached the disk; an empty optional is a removal.
    QHash<QString, std::optional<QVariant>> m_pending;
    bool m_failureReported = false;
};
