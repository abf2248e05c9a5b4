// The SQLite side of the key-value store: opening and checking a database
// file, the one table of entries with each value's type beside it, single-row
// transactions, the once-only import marker and the online backup. Internal to
// SqliteKeyValueStore; nothing here knows about the rest of the game.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite_store {

enum class OpenResult { ok, damaged, failed }; // damaged: not the game's store

class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens and checks an existing file (damaged unless it holds the game's
    // tables), or creates a new one with the tables.
    OpenResult open(const QString& path, int busyWaitMs, std::int64_t maxFileBytes);
    // Opens an existing file for reading only, with the same checks: a copy is read this way.
    OpenResult openToRead(const QString& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    std::int64_t entryCount() const;
    // The entries of the game's store at path, read only; -1 when it is none or
    // fails the checks, since rows that cannot be read are no rows to keep.
    static std::int64_t entryCountOf(const QString& path);

    std::optional<QVariant> read(const QString& key) const;
    // One transaction each; an empty value removes the key.
    bool write(const QString& key, const std::optional<QVariant>& value);
    // Writes every entry the store does not hold yet and the import marker, in one transaction.
    bool importOnce(const std::vector<std::pair<QString, QVariant>>& entries);
    bool imported() const;
    // A consistent copy of the whole database into a new file at path.
    bool backupTo(const QString& path) const;

  private:
    int openChecked(const QString& path, int flags, int busyWaitMs);
    // Keeps the database open on success, else closes it and tells damage from failure.
    OpenResult outcome(int rc);
    bool exec(const char* sql) const;
    int prepareStatements();
    bool put(sqlite3_stmt* st, const QString& key, const QVariant& value);
    bool erase(const QString& key);
    bool setImported();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_insertNew = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

} // namespace sqlite_store
