// SQLite access for the key-value store. A value is stored with a small type
// tag so every backend hands back the type that was written: booleans, whole
// numbers, reals, text and bytes in SQLite's own column types. Any other Qt
// value (an imported list, say) is kept in Qt's own binary form but never
// decoded again: it reads back as its bytes, which no typed reader accepts.
// An existing file counts as the game's store only when it holds exactly the
// game's two tables with their columns.
#include "session/sqlite_key_value_store_database.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <sqlite3.h>

namespace sqlite_store {

namespace {

enum Kind : int { BOOLEAN = 1, INTEGER = 2, REAL = 3, TEXT = 4, BYTES = 5, QT_VALUE = 6 };

// In one transaction, so a kill midway leaves no file with half the schema.
constexpr const char* CREATE_TABLES = "BEGIN IMMEDIATE;"
                                      "CREATE TABLE entries("
                                      " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                                      " WITHOUT ROWID;"
                                      "CREATE TABLE store_info("
                                      " name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                      "COMMIT;";
constexpr const char* IMPORTED = "imported";

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Kind kindOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return BOOLEAN;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return INTEGER;
    case QMetaType::ULongLong:
        return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? INTEGER : QT_VALUE;
    case QMetaType::Double:
    case QMetaType::Float:
        return REAL;
    case QMetaType::QString:
        return TEXT;
    case QMetaType::QByteArray:
        return BYTES;
    default:
        return QT_VALUE;
    }
}

QByteArray qtForm(const QVariant& v)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << v;
    return out;
}

QByteArray blobColumn(sqlite3_stmt* st, int column)
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(st, column));
    return QByteArray(data, sqlite3_column_bytes(st, column));
}

QVariant columnValue(sqlite3_stmt* st, int kind)
{
    switch (kind) {
    case BOOLEAN:
        return QVariant(sqlite3_column_int64(st, 1) != 0);
    case INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, 1)));
    case REAL:
        return QVariant(sqlite3_column_double(st, 1));
    case TEXT:
        return QVariant(QString::fromUtf8(blobColumn(st, 1)));
    default:
        // Bytes, Qt's binary form or a kind from a newer version: handed over as
        // they are, since decoding Qt's form trusts counts read from the file.
        return QVariant(blobColumn(st, 1));
    }
}

int bindValue(sqlite3_stmt* st, int column, const QVariant& v)
{
    switch (kindOf(v)) {
    case BOOLEAN:
        return sqlite3_bind_int64(st, column, v.toBool() ? 1 : 0);
    case INTEGER:
        return sqlite3_bind_int64(st, column, v.toLongLong());
    case REAL:
        return sqlite3_bind_double(st, column, v.toDouble());
    case TEXT: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(st, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray bytes = kindOf(v) == BYTES ? v.toByteArray() : qtForm(v);
        // An empty QByteArray has no data pointer, which SQLite would store as NULL.
        return sqlite3_bind_blob(st, column, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

int bindKey(sqlite3_stmt* st, const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    return sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns no rows and resets it for the next use.
int stepOnce(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

// The quick check reads every page; "ok" is its only clean answer.
int checkIntegrity(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            rc = text && QByteArray(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

QList<QByteArray> textColumn(sqlite3* db, const QByteArray& sql)
{
    QList<QByteArray> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out.append(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

// Exactly the game's two tables with their columns; an empty or foreign file,
// or the game's table with other columns, is no store of the game.
bool holdsTheGamesSchema(sqlite3* db)
{
    const auto columns = [db](const char* table) {
        return textColumn(db, QByteArray("SELECT name FROM pragma_table_info('") + table + "') ORDER BY cid");
    };
    const QList<QByteArray> tables =
        textColumn(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
    return tables == QList<QByteArray>{"entries", "store_info"} &&
           columns("entries") == QList<QByteArray>{"key", "kind", "value"} &&
           columns("store_info") == QList<QByteArray>{"name", "value"};
}

} // namespace

Database::~Database()
{
    close();
}

void Database::close()
{
    for (sqlite3_stmt* st : {m_select, m_upsert, m_insertNew, m_delete})
        sqlite3_finalize(st);
    m_select = m_upsert = m_insertNew = m_delete = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int Database::openChecked(const QString& path, int flags, int busyWaitMs)
{
    close();
    const bool existed = QFileInfo::exists(path);
    int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, busyWaitMs);
        rc = checkIntegrity(m_db);
    }
    if (rc == SQLITE_OK && existed && !holdsTheGamesSchema(m_db))
        rc = SQLITE_NOTADB;
    return rc;
}

OpenResult Database::outcome(int rc)
{
    if (rc == SQLITE_OK)
        return OpenResult::ok;
    close();
    return isDamage(rc) ? OpenResult::damaged : OpenResult::failed;
}

OpenResult Database::open(const QString& path, int busyWaitMs, std::int64_t maxFileBytes)
{
    const bool existed = QFileInfo::exists(path);
    int rc = openChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyWaitMs);
    if (rc == SQLITE_OK) {
        const QByteArray limit =
            "PRAGMA max_page_count = " + QByteArray::number(qMax<std::int64_t>(1, maxFileBytes / 4096)) +
            "; PRAGMA page_size = 4096; PRAGMA synchronous = FULL;";
        rc = sqlite3_exec(m_db, limit.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && !existed && !exec(CREATE_TABLES))
        rc = sqlite3_errcode(m_db);
    if (rc == SQLITE_OK)
        rc = prepareStatements();
    return outcome(rc);
}

OpenResult Database::openToRead(const QString& path)
{
    if (!QFileInfo::exists(path))
        return OpenResult::failed;
    int rc = openChecked(path, SQLITE_OPEN_READONLY, 0);
    if (rc == SQLITE_OK)
        rc = prepareStatements();
    return outcome(rc);
}

int Database::prepareStatements()
{
    const auto prepare = [this](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v2(m_db, sql, -1, st, nullptr);
    };
    int rc = prepare("SELECT kind, value FROM entries WHERE key = ?1", &m_select);
    if (rc == SQLITE_OK)
        rc = prepare("INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", &m_upsert);
    if (rc == SQLITE_OK)
        rc = prepare("INSERT OR IGNORE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", &m_insertNew);
    if (rc == SQLITE_OK)
        rc = prepare("DELETE FROM entries WHERE key = ?1", &m_delete);
    return rc;
}

std::int64_t Database::entryCount() const
{
    sqlite3_stmt* st = nullptr;
    std::int64_t count = -1;
    if (m_db && sqlite3_prepare_v2(m_db, "SELECT count(*) FROM entries", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return count;
}

std::int64_t Database::entryCountOf(const QString& path)
{
    Database copy;
    return copy.openToRead(path) == OpenResult::ok ? copy.entryCount() : -1;
}

bool Database::exec(const char* sql) const
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<QVariant> Database::read(const QString& key) const
{
    if (!m_db || bindKey(m_select, key) != SQLITE_OK)
        return std::nullopt;
    std::optional<QVariant> value;
    if (sqlite3_step(m_select) == SQLITE_ROW)
        value = columnValue(m_select, sqlite3_column_int(m_select, 0));
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return value;
}

bool Database::put(sqlite3_stmt* st, const QString& key, const QVariant& value)
{
    return bindKey(st, key) == SQLITE_OK && sqlite3_bind_int(st, 2, kindOf(value)) == SQLITE_OK &&
           bindValue(st, 3, value) == SQLITE_OK && stepOnce(st) == SQLITE_DONE;
}

bool Database::erase(const QString& key)
{
    return bindKey(m_delete, key) == SQLITE_OK && stepOnce(m_delete) == SQLITE_DONE;
}

bool Database::write(const QString& key, const std::optional<QVariant>& value)
{
    if (!m_db || !exec("BEGIN IMMEDIATE"))
        return false;
    const bool done = value ? put(m_upsert, key, *value) : erase(key);
    if (done && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}

bool Database::imported() const
{
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM store_info WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(st, 1, IMPORTED, -1, SQLITE_STATIC) == SQLITE_OK)
        found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

bool Database::setImported()
{
    const QByteArray sql = QByteArray("INSERT OR REPLACE INTO store_info(name, value) VALUES('") + IMPORTED +
                           "', datetime('now'))";
    return exec(sql.constData());
}

bool Database::importOnce(const std::vector<std::pair<QString, QVariant>>& entries)
{
    if (!m_db || !exec("BEGIN IMMEDIATE"))
        return false;
    // A key the store holds already was written by this version: it is newer than the old file's.
    bool done = true;
    for (const auto& [key, value] : entries)
        done = done && put(m_insertNew, key, value);
    if (done && setImported() && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}

bool Database::backupTo(const QString& path) const
{
    sqlite3* target = nullptr;
    bool done = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main")) {
            done = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            done = sqlite3_backup_finish(backup) == SQLITE_OK && done;
        }
    }
    sqlite3_close_v2(target);
    return done;
}

} // namespace sqlite_store
