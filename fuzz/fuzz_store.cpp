// Fuzz target: the key-value store's files. The bytes are tried as the database file (damaged ones
// are set aside and the store starts over) and as the settings file of earlier versions that the
// store imports; either way the store opens, reads and writes.
#include "session/old_settings_file.h"
#include "session/sqlite_key_value_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

void useStore(SqliteKeyValueStore& store)
{
    for (const char* key : {"progress.v1", "language", "sound", "endless.classic.v1"}) {
        const QString k = QString::fromLatin1(key);
        store.boolValue(k, true);
        store.stringValue(k);
        store.intValue(k);
        store.bytesValue(k);
        store.value(k);
    }
    const QString probe = QStringLiteral("fuzz.probe");
    const bool onDisk = store.start() != SqliteKeyValueStore::Start::inMemoryOnly &&
                        store.start() != SqliteKeyValueStore::Start::unreadableNow;
    if (onDisk &&
        (!store.setBytes(probe, QByteArray("written")) || store.bytesValue(probe) != QByteArray("written")))
        std::abort();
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
    static const QString scratch = scratchTemplate();
    QTemporaryDir dir = scratch.isEmpty() ? QTemporaryDir() : QTemporaryDir(scratch);
    const QString database = dir.filePath(QStringLiteral("store.sqlite"));
    const QString old = dir.filePath(QStringLiteral("old.conf"));
    writeFile(database, data, size);
    writeFile(old, data, size);
    {
        SqliteKeyValueStore store(database, {old});
        useStore(store);
    }
    QFile::remove(database);
    SqliteKeyValueStore imported(database, {old});
    useStore(imported);
    old_settings_file::readEntries(old);
    return 0;
}
