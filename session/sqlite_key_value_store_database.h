// The SQLite side of the key-value store: opening and checking a database
// file, the one table of entries with each value's type beside it, single-row
// transactions, the once-only import marker and the online backup. Internal to
// SqliteKeyValueStore; nothing here knows about the rest of the game.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite_store {

enum class OpenResult { ok, damaged, failed };

class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when absent) and checks the file; the tables are made when missing.
    OpenResult open(const QString& path, int busyWaitMs, std::int64_t maxFileBytes);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    std::optional<QVariant> read(const QString& key) const;
    // One transaction each; an empty value removes the key.
    bool write(const QString& key, const std::optional<QVariant>& value);
    // Writes every entry and the import marker in one transaction.
    bool importOnce(const std::vector<std::pair<QString, QVariant>>& entries);
    bool imported() const;
    // A consistent copy of the whole database into a new file at path.
    bool backupTo(const QString& path) const;

  private:
    bool exec(const char* sql) const;
    bool upsert(const QString& key, const QVariant& value);
    bool erase(const QString& key);
    bool setImported();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

} // namespace sqlite_store
