// The SQLite store around its values: the one-time import of an old settings
// file (damaged ones too, and one that does not fit on the disk), files that
// are not the game's store set aside and restored from the newest sound copy
// without any copy that holds more being lost, records that do not read
// brought back from the newest copy whose record reads, writes that fail (a
// full file, no database, a folder that cannot be written), values that are
// never decoded and a kill of another process in the middle of its write.
#include "engine/endless_game.h"
#include "session/old_settings_file.h"
#include "session/progress.h"
#include "session/sqlite_key_value_store.h"
#include "session/sqlite_key_value_store_database.h"
#include "session/user_folders.h"
#include "session_test_support.h"

#include <QDataStream>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <sys/stat.h>

namespace {

const QString PROGRESS = QStringLiteral("progress.v1");
const QString LANGUAGE = QStringLiteral("language");
const QString SOUND = QStringLiteral("sound");
const QString ENDLESS = QStringLiteral("endless.classic.v1");

QByteArray progressWithStars(int level)
{
    ProgressData data;
    data.stars[level] = 3;
    return QByteArray::fromStdString(*encodeProgress(data));
}

// Keys written to an old settings file as earlier versions wrote them: through QSettings, synced.
void writeOldKey(const QString& file, const QString& key, const QVariant& value)
{
    QSettings old(file, QSettings::NativeFormat);
    old.setValue(key, value);
    old.sync();
}

// An old settings file as earlier versions wrote it, then damaged.
QString writeOldSettings(const QTemporaryDir& dir, const std::function<QByteArray(QByteArray)>& damage)
{
    const QString file = dir.filePath(QStringLiteral("old.conf"));
    writeOldKey(file, ENDLESS, QByteArray(R"({"score":120,"board":[[0,1],[1,0]]})"));
    writeOldKey(file, LANGUAGE, QStringLiteral("ko"));
    writeOldKey(file, PROGRESS, progressWithStars(7));
    writeOldKey(file, SOUND, false);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray damaged = damage(f.readAll());
    f.close();
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(damaged);
    return file;
}

QByteArray withoutEndlessClosingQuote(QByteArray text)
{
    const qsizetype line = text.indexOf("endless.classic.v1=");
    const qsizetype end = text.indexOf('\n', line);
    const qsizetype quote = text.lastIndexOf('"', end);
    EXPECT_GT(quote, line);
    return text.remove(quote, 1);
}

QByteArray withStrayGroupLine(QByteArray text)
{
    return text.insert(text.indexOf("language="), "[broken\n");
}

QByteArray withStrayGroupHeaderAtEnd(QByteArray text)
{
    return text + "[later]\nother=1\n";
}

void expectOldValues(const KeyValueStore& store)
{
    EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ko"));
    EXPECT_FALSE(store.boolValue(SOUND, true));
    const auto bytes = store.bytesValue(PROGRESS);
    ASSERT_TRUE(bytes);
    const auto data = decodeProgress(bytes->toStdString());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->stars.at(7), 3);
}

void replaceWith(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString storeInRussian(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore(file).setString(LANGUAGE, QStringLiteral("ru"));
    return file;
}

// File modes do not stop the superuser: as root, the body runs in a child
// process that gives up root for the user "nobody" first, and passes only when
// every check in it passed there.
void asAnUnprivilegedUser(const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "run as root without a user \"nobody\" to act as; run the tests as another user";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    EXPECT_EXIT(
        {
            const bool dropped = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
            if (dropped)
                body();
            // Only the exit status reaches the parent: say what failed where it is shown.
            const ::testing::TestResult* result =
                ::testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int i = 0; i < result->total_part_count(); ++i) {
                const ::testing::TestPartResult& part = result->GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
            }
            std::fflush(nullptr);
            _exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The store's file and journal as a process killed in the middle of a large
// write leaves them: pages of the write already in the file, the old ones in
// the journal.
void leaveAKilledWrite(const QString& file)
{
    const QString journal = file + QStringLiteral("-journal");
    const QString killedFile = file + QStringLiteral(".killed");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    const char* write = "PRAGMA cache_size = 1; BEGIN IMMEDIATE;"
                        "UPDATE entries SET value = 'ko' WHERE key = 'language';"
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                        " INSERT INTO entries SELECT 'killed.' || i, 4, printf('%0200d', i) FROM n;";
    EXPECT_EQ(sqlite3_exec(db, write, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const QByteArray killedJournal = contents(journal);
    QFile::copy(file, killedFile);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray whole = contents(file);
    QFile::remove(file);
    QFile::rename(killedFile, file);
    replaceWith(file + QStringLiteral("-journal"), killedJournal);
    EXPECT_NE(contents(file), whole) << "the write reached the file before the kill";
}

} // namespace

TEST(SqliteStoreImport, AnOldSettingsFileIsImportedOnceAndLeftInPlace)
{
    QTemporaryDir dir;
    const QString old = writeOldSettings(dir, [](QByteArray t) { return t; });
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    // The empty lock file a killed process left beside the old file, an hour ago:
    // the import must not wait on it, and the old store's own write below need not either.
    QFile lock(old + QStringLiteral(".lock"));
    lock.open(QIODevice::WriteOnly);
    lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    lock.close();
    {
        SqliteKeyValueStore store(file, {old});
        expectOldValues(store);
        EXPECT_TRUE(store.setString(LANGUAGE, QStringLiteral("fr")));
    }
    EXPECT_TRUE(QFileInfo::exists(old));
    writeOldKey(old, QStringLiteral("added.later"), QStringLiteral("x"));
    SqliteKeyValueStore again(file, {old});
    EXPECT_EQ(again.stringValue(LANGUAGE), QStringLiteral("fr"));
    EXPECT_FALSE(again.has(QStringLiteral("added.later")));
}

TEST(SqliteStoreImport, DamageToOneLineOfTheOldFileCostsOnlyThatLine)
{
    const struct {
        const char* name;
        QByteArray (*damage)(QByteArray);
    } cases[] = {
        {"unclosed quote", withoutEndlessClosingQuote},
        {"stray group line", withStrayGroupLine},
        {"group header after the keys", withStrayGroupHeaderAtEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString old = writeOldSettings(dir, c.damage);
        SqliteKeyValueStore store(dir.filePath(QStringLiteral("store.sqlite")), {old});
        expectOldValues(store);
        // The player's data is back: the first save keeps the old stars.
        Progress progress(store);
        progress.recordWin(8, 1, 10, 5.0);
        EXPECT_EQ(Progress(store).data().stars.at(7), 3);
    }
}

TEST(SqliteStoreImport, WhateverStandsAtTheOldPathNeitherStopsNorHangsTheStart)
{
    const QByteArray hugeLine = "huge=" + QByteArray(70 << 20, 'x') + '\n';
    const struct {
        const char* name;
        std::function<void(const QTemporaryDir&, const QString&)> make;
        bool goodLinesKept;
    } cases[] = {
        {"link to /dev/zero",
         [](const QTemporaryDir&, const QString& old) { QFile::link(QStringLiteral("/dev/zero"), old); },
         false},
        {"pipe",
         [](const QTemporaryDir&, const QString& old) { mkfifo(QFile::encodeName(old).constData(), 0600); },
         false},
        {"file over the size cap",
         [](const QTemporaryDir&, const QString& old) {
             QFile file(old);
             file.open(QIODevice::WriteOnly);
             file.write("[General]\nlanguage=ko\n");
             file.resize(old_settings_file::MAX_FILE_BYTES + 1); // sparse: no disk is used
         },
         false},
        {"a 70 MB line among good lines",
         [&hugeLine](const QTemporaryDir& dir, const QString& old) {
             QFile::rename(
                 writeOldSettings(
                     dir, [&hugeLine](QByteArray t) { return t.insert(t.indexOf("language="), hugeLine); }),
                 old);
         },
         true},
        {"link to a good file",
         [](const QTemporaryDir& dir, const QString& old) {
             QFile::link(writeOldSettings(dir, [](QByteArray t) { return t; }), old);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("Tumbleward.conf"));
        c.make(dir, old);
        const QString file = dir.filePath(QStringLiteral("store.sqlite"));
        {
            SqliteKeyValueStore store(file, {old});
            EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::clean);
            EXPECT_TRUE(store.allWritten()); // no false notice of a failed save
            EXPECT_FALSE(store.has(QStringLiteral("huge")));
            if (c.goodLinesKept)
                expectOldValues(store);
            else
                EXPECT_FALSE(store.has(LANGUAGE));
        }
        // The marker is written: a settings file put there later is not looked at.
        QFile::remove(old);
        writeOldKey(old, QStringLiteral("added.later"), QStringLiteral("x"));
        EXPECT_FALSE(SqliteKeyValueStore(file, {old}).has(QStringLiteral("added.later")));
    }
}

TEST(SqliteStoreRecovery, ADamagedFileIsSetAsideAndTheLastCleanStartsCopyTakesItsPlace)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    {
        SqliteKeyValueStore first(file);
        first.setString(LANGUAGE, QStringLiteral("ja"));
    }
    {
        SqliteKeyValueStore second(file); // a clean start: copies the file as it is now
        EXPECT_EQ(second.start(), SqliteKeyValueStore::Start::clean);
        second.setString(LANGUAGE, QStringLiteral("de"));
    }
    const QByteArray garbage(8192, '\x5a');
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(garbage);
    f.close();

    SqliteKeyValueStore restored(file);
    EXPECT_EQ(restored.start(), SqliteKeyValueStore::Start::restoredFromBackup);
    EXPECT_EQ(restored.stringValue(LANGUAGE), QStringLiteral("ja"));
    QFile aside(restored.setAsidePath());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    EXPECT_TRUE(restored.setString(SOUND, QStringLiteral("on")));
}

TEST(SqliteStoreRecovery, AFileGoneBesideItsCopyStartsFromTheCopy)
{
    // What a start killed between setting a damaged file aside and restoring the copy leaves.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore(file).setString(LANGUAGE, QStringLiteral("pt-BR"));
    SqliteKeyValueStore{file}; // a clean start: the copy now holds the language
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".damaged")));
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::restoredFromBackup);
    EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("pt-BR"));
}

TEST(SqliteStoreRecovery, ADamagedFileWithoutACopyIsKeptAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SQLite format 3 is what this file is not\n");
    f.close();
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::damagedWithoutBackup);
    EXPECT_EQ(store.setAsidePath(), file + QStringLiteral(".damaged"));
    EXPECT_TRUE(QFileInfo::exists(store.setAsidePath()));
    EXPECT_FALSE(store.has(LANGUAGE));
    EXPECT_TRUE(store.setString(LANGUAGE, QStringLiteral("it")));
    EXPECT_EQ(SqliteKeyValueStore(file).stringValue(LANGUAGE), QStringLiteral("it"));
}

TEST(SqliteStoreFailures, AFullFileFailsThatWriteOnlyAndTellsOnce)
{
    session_test::app();
    QTemporaryDir dir;
    SqliteKeyValueStore store(dir.filePath(QStringLiteral("store.sqlite")), {QString(), 64 * 1024});
    QSignalSpy told(&store, &SqliteKeyValueStore::savingFailed);
    const QByteArray big(256 * 1024, 'x');

    EXPECT_FALSE(store.setBytes(QStringLiteral("big"), big));
    EXPECT_FALSE(store.setBytes(QStringLiteral("big2"), big));
    EXPECT_EQ(told.count(), 1);
    // The game goes on with what it could not write.
    EXPECT_EQ(store.bytesValue(QStringLiteral("big")), big);
    EXPECT_FALSE(store.allWritten());

    // A later write that fits reaches the disk and says so.
    EXPECT_TRUE(store.setString(LANGUAGE, QStringLiteral("es")));
    EXPECT_TRUE(store.setBytes(QStringLiteral("big"), "small"));
    EXPECT_TRUE(store.remove(QStringLiteral("big2")));
    EXPECT_TRUE(store.allWritten());
    SqliteKeyValueStore reread(store.filePath());
    EXPECT_EQ(reread.bytesValue(QStringLiteral("big")), QByteArray("small"));
    EXPECT_EQ(reread.stringValue(LANGUAGE), QStringLiteral("es"));
    EXPECT_EQ(told.count(), 1);
}

TEST(SqliteStoreFailures, WithoutADatabaseTheGameGoesOnInMemory)
{
    session_test::app();
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SqliteKeyValueStore store(dir.filePath(QStringLiteral("file/inside/store.sqlite")));
    QSignalSpy told(&store, &SqliteKeyValueStore::savingFailed);
    EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::inMemoryOnly);
    EXPECT_FALSE(store.setInt(QStringLiteral("n"), 5));
    EXPECT_FALSE(store.remove(QStringLiteral("m")));
    EXPECT_EQ(store.intValue(QStringLiteral("n")), 5);
    EXPECT_EQ(told.count(), 1);
}

TEST(SqliteStoreFailures, AReadOnlyFileIsReadAndItsWritesFail)
{
    session_test::app();
    asAnUnprivilegedUser([] {
        QTemporaryDir dir;
        const QString file = storeInRussian(dir);
        QFile::setPermissions(file, QFileDevice::ReadOwner);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            SqliteKeyValueStore store(file);
            QSignalSpy told(&store, &SqliteKeyValueStore::savingFailed);
            EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ru"));
            EXPECT_FALSE(store.setString(LANGUAGE, QStringLiteral("ko")));
            EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ko"));
            EXPECT_EQ(told.count(), 1);
        }
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
}

// Run in a child process: saves a progress record without end, printing the
// count of wins each time a save has returned.
TEST(SqliteStoreChild, DISABLED_SaveProgressUntilKilled)
{
    SqliteKeyValueStore store(qEnvironmentVariable("CORVANDELLE_STORE_FILE"));
    Progress progress(store);
    for (int i = 0;; ++i) {
        progress.recordWin(1 + i % Progress::MAX_LEVEL, 1 + i % 3, 10 + i % 7, 3.5);
        std::printf("saved %lld\n", static_cast<long long>(progress.data().played));
        std::fflush(stdout);
    }
}

TEST(SqliteStoreKill, AKillAtAnyMomentLosesAtMostTheLastChangeAndLeavesNoLock)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    for (int linesBeforeKill : {0, 1, 3, 17, 60, 211}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANDELLE_STORE_FILE"), file);
        child.setProcessEnvironment(env);
        child.start(QFileInfo(session_test::selfPath()).canonicalFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=SqliteStoreChild.DISABLED_SaveProgressUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        while (output.count("saved ") < linesBeforeKill && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        output += child.readAllStandardOutput();

        const qsizetype last = output.lastIndexOf("saved ");
        const long long printed = last < 0 ? 0 : output.mid(last + 6).split('\n').front().toLongLong();
        SqliteKeyValueStore store(file);
        // The killed writer held the database's lock: it must be gone, or this write would fail.
        EXPECT_TRUE(store.setString(QStringLiteral("after.kill"), QStringLiteral("x")));
        const auto bytes = store.bytesValue(PROGRESS);
        if (printed == 0 && !bytes)
            continue; // killed before its first save
        ASSERT_TRUE(bytes) << linesBeforeKill;
        const auto data = decodeProgress(bytes->toStdString());
        ASSERT_TRUE(data) << linesBeforeKill;
        EXPECT_GE(data->played, printed) << linesBeforeKill;
        EXPECT_LE(data->played, printed + 1) << linesBeforeKill;
    }
}

namespace {

void runSql(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr std::int64_t SAVED_RUN_SCORE = 4321;

// The store as the game opens it, with the readers of its records.
SqliteStoreOptions gameStore()
{
    return {.records = Progress::storedRecords()};
}

// A player's store after three starts: the second and third, clean, copied it,
// so both copies hold the game.
QString playedStore(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    {
        SqliteKeyValueStore first(file);
        first.setString(LANGUAGE, QStringLiteral("ja"));
        first.setBytes(PROGRESS, progressWithStars(7));
        EndlessGame run = EndlessGame::newGame(7);
        run.score = SAVED_RUN_SCORE;
        first.setBytes(ENDLESS, QByteArray::fromStdString(encodeEndlessGame(run)));
    }
    // Enough rows for several pages, so a cut file loses some of them.
    runSql(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)"
                 " INSERT INTO entries SELECT 'filler.' || i, 4, printf('%040d', i) FROM n");
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(SqliteKeyValueStore(file).start(), SqliteKeyValueStore::Start::clean);
    return file;
}

std::int64_t mostRowsInACopy(const QString& file)
{
    return std::max(
        sqlite_store::Database::entryCountOf(file + QLatin1String(SqliteKeyValueStore::BACKUP_SUFFIX)),
        sqlite_store::Database::entryCountOf(file + QLatin1String(SqliteKeyValueStore::OLDER_BACKUP_SUFFIX)));
}

void emptyFile(const QString& file)
{
    replaceWith(file, {});
}

void foreignDatabase(const QString& file)
{
    QFile::remove(file);
    runSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 3);");
}

void gamesTableWithOtherColumns(const QString& file)
{
    QFile::remove(file);
    runSql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "CREATE TABLE store_info(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO entries VALUES('language', 'ko');");
}

void gamesTablesWithoutRows(const QString& file)
{
    runSql(file, "DELETE FROM entries; DELETE FROM store_info;");
}

void garbage(const QString& file)
{
    replaceWith(file, QByteArray(8192, '\x5a'));
}

void truncatedFile(const QString& file)
{
    replaceWith(file, contents(file).left(4096 + 1000));
}

void missingFile(const QString& file)
{
    QFile::remove(file);
}

// One byte inside a record changed on disk, where SQLite's own checks do not look.
void damageRecord(const QString& file, const QByteArray& field)
{
    QByteArray bytes = contents(file);
    const qsizetype at = bytes.indexOf(field);
    ASSERT_GE(at, 0) << field.constData();
    bytes[at + 1] = 'X';
    replaceWith(file, bytes);
}

void progressRecordByte(const QString& file)
{
    damageRecord(file, "\"stars\"");
}

void savedRunByte(const QString& file)
{
    damageRecord(file, "\"score\"");
}

QString lastCopy(const QString& file)
{
    return file + QLatin1String(SqliteKeyValueStore::BACKUP_SUFFIX);
}

QString olderCopy(const QString& file)
{
    return file + QLatin1String(SqliteKeyValueStore::OLDER_BACKUP_SUFFIX);
}

// What an earlier version left: a start copied the damaged record over the last copy.
void progressRecordAlsoInTheLastCopy(const QString& file)
{
    progressRecordByte(file);
    progressRecordByte(lastCopy(file));
}

void progressRecordInEveryCopy(const QString& file)
{
    progressRecordAlsoInTheLastCopy(file);
    progressRecordByte(olderCopy(file));
}

// Every leaf page's count of free fragments made wrong: the rows still count,
// but the file no longer passes SQLite's check.
void rowsThatDoNotRead(const QString& file)
{
    QByteArray bytes = contents(file);
    for (qsizetype page = 4096; page + 4096 <= bytes.size(); page += 4096) {
        if (bytes[page] == '\x0a')
            bytes[page + 7] = char(bytes[page + 7] ^ 1);
    }
    replaceWith(file, bytes);
}

void garbageBesideCopiesWhoseRowsDoNotRead(const QString& file)
{
    garbage(file);
    rowsThatDoNotRead(lastCopy(file));
    rowsThatDoNotRead(olderCopy(file));
}

int copiesWhoseProgressReads(const QString& file)
{
    int reading = 0;
    for (const QString& copy : {lastCopy(file), olderCopy(file)}) {
        sqlite_store::Database db;
        if (db.openToRead(copy) == sqlite_store::OpenResult::ok) {
            const auto value = db.read(PROGRESS);
            reading += value && decodeProgress(value->toByteArray().toStdString()) ? 1 : 0;
        }
    }
    return reading;
}

std::optional<std::int64_t> starsOfLevel7(KeyValueStore& store)
{
    const auto& stars = Progress(store).data().stars;
    const auto it = stars.find(7);
    return it == stars.end() ? std::nullopt : std::optional(it->second);
}

} // namespace

TEST(SqliteStoreRecovery, DamageIsSetAsideAndTheNewestCopyThatReadsBringsTheGameBack)
{
    using Start = SqliteKeyValueStore::Start;
    enum class Outcome { fromACopy, progressLost, startsAnew };
    const struct {
        const char* name;
        void (*damage)(const QString&);
        Start start;
        bool fileSetAside;
        Outcome outcome;
        // The record that did not read and the copy it came back from (empty: none did).
        const char* record;
        QString (*copy)(const QString&);
    } cases[] = {
        {"empty file", emptyFile, Start::restoredFromBackup, true, Outcome::fromACopy},
        {"foreign SQLite file", foreignDatabase, Start::restoredFromBackup, true, Outcome::fromACopy},
        {"the game's table with other columns", gamesTableWithOtherColumns, Start::restoredFromBackup, true,
         Outcome::fromACopy},
        {"the game's tables without rows", gamesTablesWithoutRows, Start::restoredFromBackup, true,
         Outcome::fromACopy},
        {"garbage", garbage, Start::restoredFromBackup, true, Outcome::fromACopy},
        {"truncated file", truncatedFile, Start::restoredFromBackup, true, Outcome::fromACopy},
        {"file missing beside its copy", missingFile, Start::restoredFromBackup, false, Outcome::fromACopy},
        {"one byte of the progress record", progressRecordByte, Start::clean, false, Outcome::fromACopy,
         "progress.v1", lastCopy},
        {"one byte of the saved run", savedRunByte, Start::clean, false, Outcome::fromACopy,
         "endless.classic.v1", lastCopy},
        {"the progress record, also in the last copy", progressRecordAlsoInTheLastCopy, Start::clean, false,
         Outcome::fromACopy, "progress.v1", olderCopy},
        {"the progress record, in every copy", progressRecordInEveryCopy, Start::clean, false,
         Outcome::progressLost, "progress.v1"},
        {"garbage beside copies whose rows do not read", garbageBesideCopiesWhoseRowsDoNotRead,
         Start::damagedWithoutBackup, true, Outcome::startsAnew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = playedStore(dir);
        const std::int64_t rows = mostRowsInACopy(file);
        ASSERT_GT(rows, 100);
        const int readingCopies = copiesWhoseProgressReads(file);
        c.damage(file);
        const QByteArray damaged = contents(file);
        const QDateTime copyMade = c.copy ? QFileInfo(c.copy(file)).lastModified() : QDateTime();
        {
            SqliteKeyValueStore store(file, gameStore());
            EXPECT_EQ(store.start(), c.start);
            EXPECT_EQ(QFileInfo::exists(store.setAsidePath()), c.fileSetAside);
            if (c.fileSetAside) {
                EXPECT_EQ(contents(store.setAsidePath()), damaged);
            }
            // What the player is told about the record that did not read, which is kept aside.
            const auto& repairs = store.repairedRecords();
            EXPECT_EQ(repairs.size(), c.record ? 1 : 0);
            if (c.record && !repairs.isEmpty()) {
                EXPECT_EQ(repairs.front().key, QLatin1String(c.record));
                EXPECT_EQ(repairs.front().backupMade, copyMade);
                EXPECT_TRUE(store.has(QLatin1String(c.record) + QLatin1String(".unreadable")));
            }
            // The player finds the game as the copy held it.
            const bool gameBack = c.outcome != Outcome::startsAnew;
            EXPECT_EQ(store.stringValue(LANGUAGE),
                      gameBack ? std::optional(QStringLiteral("ja")) : std::nullopt);
            EXPECT_EQ(starsOfLevel7(store),
                      c.outcome == Outcome::fromACopy ? std::optional(3) : std::nullopt);
            const auto run = Progress(store).loadEndlessGame(false);
            EXPECT_EQ(run ? std::optional(run->score) : std::nullopt,
                      gameBack ? std::optional(SAVED_RUN_SCORE) : std::nullopt);
        }
        // No copy whose record read lost it, and no copy with rows was shrunk.
        if (c.outcome == Outcome::fromACopy) {
            EXPECT_GE(copiesWhoseProgressReads(file), readingCopies);
            EXPECT_GE(mostRowsInACopy(file), rows);
        }
        // The next start is clean, sets nothing aside and is told nothing.
        {
            SqliteKeyValueStore next(file, gameStore());
            EXPECT_EQ(next.start(), Start::clean);
            EXPECT_TRUE(next.repairedRecords().isEmpty());
            EXPECT_TRUE(next.setString(SOUND, QStringLiteral("on")));
        }
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".damaged.2")));
        if (c.outcome == Outcome::fromACopy) {
            EXPECT_GE(copiesWhoseProgressReads(file), readingCopies);
            EXPECT_GE(mostRowsInACopy(file), rows);
        }
    }
}

TEST(SqliteStoreRecovery, ARecordThatCannotBeBroughtBackNeverReplacesACopyWhoseRecordReads)
{
    session_test::app();
    QTemporaryDir dir;
    const QString file = playedStore(dir);
    ASSERT_EQ(copiesWhoseProgressReads(file), 2);
    // A damaged record too large to keep aside on a full disk: this start cannot bring it back.
    runSql(file, "UPDATE entries SET kind = 5, value = zeroblob(40000) WHERE key = 'progress.v1'");
    {
        SqliteKeyValueStore store(
            file, {.maxFileBytes = QFileInfo(file).size(), .records = Progress::storedRecords()});
        EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::clean);
        EXPECT_TRUE(store.repairedRecords().isEmpty());
        EXPECT_FALSE(store.allWritten()); // told as a failed save
    }
    EXPECT_EQ(copiesWhoseProgressReads(file), 2);
    // With room on the disk again, the next start brings it back.
    SqliteKeyValueStore store(file, gameStore());
    EXPECT_EQ(store.repairedRecords().size(), 1);
    EXPECT_EQ(starsOfLevel7(store), 3);
}

TEST(SqliteStoreRecovery, AStoreThatHoldsLessNeverReplacesTheCopyThatHoldsMore)
{
    QTemporaryDir dir;
    const QString file = playedStore(dir);
    const std::int64_t rows = mostRowsInACopy(file);
    // The player's own removals over three starts leave a store that holds less.
    for (int start = 0; start < 3; ++start) {
        EXPECT_EQ(SqliteKeyValueStore(file).start(), SqliteKeyValueStore::Start::clean);
        runSql(
            file,
            "DELETE FROM entries WHERE key IN (SELECT key FROM entries WHERE key LIKE 'filler.%' LIMIT 40)");
    }
    SqliteKeyValueStore{file};
    const QString newest = file + QLatin1String(SqliteKeyValueStore::BACKUP_SUFFIX);
    EXPECT_EQ(sqlite_store::Database::entryCountOf(newest), rows - 120);
    EXPECT_EQ(mostRowsInACopy(file), rows);
}

TEST(SqliteStoreRecovery, ADamagedCopyIsSkippedForTheOlderSoundOne)
{
    QTemporaryDir dir;
    const QString file = playedStore(dir);
    garbage(file + QLatin1String(SqliteKeyValueStore::BACKUP_SUFFIX));
    garbage(file);
    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::restoredFromBackup);
    EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ja"));
}

TEST(SqliteStoreImport, AnImportThatDoesNotFitFailsWholeIsToldAndNeverOverwritesLaterPlay)
{
    session_test::app();
    QTemporaryDir dir;
    const QString old = writeOldSettings(dir, [](QByteArray t) { return t; });
    const QByteArray big(100 * 1024, 'b');
    writeOldKey(old, QStringLiteral("big.record"), big);
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    {
        // A nearly full disk: the import's transaction cannot fit.
        SqliteKeyValueStore store(file, {old, 24 * 1024});
        EXPECT_FALSE(store.allWritten()); // what the game tells the player as a failed save
        expectOldValues(store);           // and plays on with the old values
        EXPECT_TRUE(store.setString(LANGUAGE, QStringLiteral("fr")));
        Progress progress(store);
        EXPECT_TRUE(progress.recordWin(8, 2, 10, 5.0));
    }
    {
        SqliteKeyValueStore store(file, {old});
        EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("fr"));
        EXPECT_EQ(store.bytesValue(QStringLiteral("big.record")), big);
        EXPECT_FALSE(store.boolValue(SOUND, true));
        const ProgressData data = Progress(store).data();
        EXPECT_EQ(data.stars.at(7), 3);
        EXPECT_EQ(data.stars.at(8), 2);
        EXPECT_TRUE(store.allWritten());
    }
    writeOldKey(old, QStringLiteral("added.later"), QStringLiteral("x"));
    EXPECT_FALSE(SqliteKeyValueStore(file, {old}).has(QStringLiteral("added.later")));
}

TEST(SqliteStoreValues, ValuesOfOtherTypesReadBackAsUndecodedBytes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore(file).setValue(QStringLiteral("list"), QStringList{QStringLiteral("a")});
    // Qt's binary form of a list that claims a quarter of a billion entries.
    QByteArray hostile;
    QDataStream out(&hostile, QIODevice::WriteOnly);
    out << quint32(QMetaType::QVariantList) << quint8(0) << quint32(0x0fffffff);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO entries VALUES('hostile', 6, ?1)", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, hostile.constData(), int(hostile.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);

    SqliteKeyValueStore store(file);
    EXPECT_EQ(store.value(QStringLiteral("hostile")), QVariant(hostile));
    EXPECT_EQ(store.value(QStringLiteral("list"))->typeId(), QMetaType::QByteArray);
    EXPECT_FALSE(store.stringValue(QStringLiteral("list")));
}

TEST(SqliteStoreFailures, AReadOnlyFolderWithAKilledWritesJournalIsToldAndLosesNothing)
{
    session_test::app();
    asAnUnprivilegedUser([] {
        QTemporaryDir dir;
        const QString file = storeInRussian(dir);
        leaveAKilledWrite(file);
        const QByteArray journal = contents(file + QStringLiteral("-journal"));
        ASSERT_FALSE(journal.isEmpty());
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        {
            SqliteKeyValueStore store(file);
            QSignalSpy told(&store, &SqliteKeyValueStore::savingFailed);
            EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::unreadableNow);
            EXPECT_FALSE(store.setString(LANGUAGE, QStringLiteral("ko")));
            EXPECT_EQ(told.count(), 0); // the start's notice already said nothing is saved
        }
        // SQLite may have rolled the journal back into the file; the journal itself stays.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
        EXPECT_EQ(contents(file + QStringLiteral("-journal")), journal);
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Once the folder can be written, the store is whole and holds what it held before the write.
        SqliteKeyValueStore store(file);
        EXPECT_EQ(store.start(), SqliteKeyValueStore::Start::clean);
        EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ru"));
        EXPECT_FALSE(store.has(QStringLiteral("killed.0")));
    });
}

TEST(UserFolders, ARelativeOrUndecodableBaseFolderIsIgnoredAndNoOtherFolderTakesItsPlace)
{
    const struct {
        const char* variable;
        QString (*folder)();
        const char* underHome;
    } bases[] = {{"XDG_DATA_HOME", user_folders::data, "/.local/share"},
                 {"XDG_CONFIG_HOME", user_folders::config, "/.config"}};
    const struct {
        QByteArray value;
        bool used; // else the default under the home folder
    } cases[] = {{"relative/data", false},
                 {"/absolute/data", true},
                 {"/tmp/\xc3\xa9t\xc3\xa9", true},
                 {"/tmp/\xff\xfe", false},
                 {"\xff\xfe", false}};
    for (const auto& base : bases) {
        const QByteArray saved = qgetenv(base.variable);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(base.variable) + "=" + c.value.toHex().toStdString());
            qputenv(base.variable, c.value);
            const QString folder = base.folder();
            // The folder the player's files are opened in, as bytes.
            EXPECT_EQ(QFile::encodeName(folder),
                      c.used ? c.value : QFile::encodeName(QDir::homePath() + QLatin1String(base.underHome)));
        }
        qputenv(base.variable, saved);
    }
}
