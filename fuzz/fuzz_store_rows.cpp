// Fuzz target: the rows of a sound store. The bytes become rows (a key, most often one the game
// reads, a type tag and a value of any SQLite storage class) written straight into a database with
// the game's tables; then the store starts over it and the start-up readers read every value: the
// settings, the bot's speed, the progress record and the saved Endless and Adventure runs.
#include "engine/endless_game.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/endless_slots.h"
#include "session/progress.h"
#include "session/sqlite_key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* const KEYS[] = {
    Progress::KEY,
    Progress::UNREADABLE_KEY,
    EndlessSlots::CLASSIC_KEY,
    EndlessSlots::DAILY_KEY,
    EndlessSlots::ADVENTURE_KEY,
    BotSettings::SPEED_KEY,
    AppSettings::Keys::sound,
    AppSettings::Keys::music,
    AppSettings::Keys::haptics,
    AppSettings::Keys::relax,
    AppSettings::Keys::symbols,
    AppSettings::Keys::openAll,
    AppSettings::Keys::skill,
    AppSettings::Keys::skillChosen,
    AppSettings::Keys::look,
    AppSettings::Keys::lookChosen,
    AppSettings::Keys::calm,
    AppSettings::Keys::wideAssist,
    AppSettings::Keys::language,
};
constexpr std::size_t KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

// Reads the input front to back; past its end every read gives zeros.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() { return size ? (--size, *data++) : 0; }
    QByteArray bytes(std::size_t n)
    {
        n = std::min(n, size);
        QByteArray out(reinterpret_cast<const char*>(data), qsizetype(n));
        data += n;
        size -= n;
        return out;
    }
};

int bindValue(sqlite3_stmt* st, Input& in)
{
    const std::uint8_t storage = in.byte() % 5;
    const QByteArray raw = in.bytes(in.byte() | (std::size_t(in.byte() & 0x0f) << 8));
    std::int64_t number = 0;
    std::memcpy(&number, raw.leftJustified(8, '\0').constData(), 8);
    switch (storage) {
    case 0:
        return sqlite3_bind_int64(st, 3, number);
    case 1:
        return sqlite3_bind_double(st, 3, double(number) / 1024.0);
    case 2:
        return sqlite3_bind_text(st, 3, raw.constData(), int(raw.size()), SQLITE_TRANSIENT);
    case 3:
        return sqlite3_bind_blob(st, 3, raw.isEmpty() ? "" : raw.constData(), int(raw.size()),
                                 SQLITE_TRANSIENT);
    default:
        return sqlite3_bind_null(st, 3);
    }
}

void writeRows(const QString& file, Input in)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st,
                           nullptr) != SQLITE_OK)
        std::abort();
    while (in.size) {
        const std::uint8_t pick = in.byte();
        const QByteArray key = pick < 0xf0 ? QByteArray(KEYS[pick % KEY_COUNT]) : in.bytes(in.byte() % 32);
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, int(std::int8_t(in.byte())));
        bindValue(st, in);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void readAtStart(SqliteKeyValueStore& store)
{
    Progress progress(store, [] { return std::int64_t(20000); });
    AppSettings settings(store, &progress, [] { return QStringList{QStringLiteral("en")}; });
    BotSettings bot(store);
    progress.loadEndlessGame(false);
    progress.loadEndlessGame(true);
    progress.loadDailyGameAnyDay();
    for (int level = 1; level <= 3; ++level)
        progress.loadAdventureGame(level);
    for (const char* key : KEYS) {
        const QString k = QString::fromLatin1(key);
        store.boolValue(k, true);
        store.stringValue(k);
        store.intValue(k);
        store.bytesValue(k);
    }
}

// Memory-backed when the system has it: every write syncs the file, which on a disk costs milliseconds.
QString scratchTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QDir(shm).exists() ? shm + QStringLiteral("/corvandelle-fuzz-XXXXXX") : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_store_rows";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QString scratch = scratchTemplate();
    QTemporaryDir dir = scratch.isEmpty() ? QTemporaryDir() : QTemporaryDir(scratch);
    const QString database = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore{database}; // a sound, empty store with the game's tables
    writeRows(database, Input{data, size});
    SqliteKeyValueStore store(database);
    if (store.start() != SqliteKeyValueStore::Start::clean)
        std::abort(); // rows of any content are no damage to the file
    readAtStart(store);
    return 0;
}
