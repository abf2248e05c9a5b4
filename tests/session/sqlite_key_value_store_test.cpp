// The SQLite store around its values: the one-time import of an old settings
// file (damaged ones too), a damaged database set aside and restored from the
// copy of the last clean start, writes that fail (a full file, no database)
// and a kill of another process in the middle of its write.
#include "session/progress.h"
#include "session/settings_key_value_store.h"
#include "session/sqlite_key_value_store.h"
#include "session_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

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

// An old settings file as the QSettings backend wrote it, then damaged.
QString writeOldSettings(const QTemporaryDir& dir, const std::function<QByteArray(QByteArray)>& damage)
{
    const QString file = dir.filePath(QStringLiteral("old.conf"));
    {
        SettingsKeyValueStore old(file);
        old.setBytes(ENDLESS, QByteArray(R"({"score":120,"board":[[0,1],[1,0]]})"));
        old.setString(LANGUAGE, QStringLiteral("ko"));
        old.setBytes(PROGRESS, progressWithStars(7));
        old.setBool(SOUND, false);
    }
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

} // namespace

TEST(SqliteStoreImport, AnOldSettingsFileIsImportedOnceAndLeftInPlace)
{
    QTemporaryDir dir;
    const QString old = writeOldSettings(dir, [](QByteArray t) { return t; });
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    // The empty lock file a killed process left beside the old file.
    QFile(old + QStringLiteral(".lock")).open(QIODevice::WriteOnly);
    {
        SqliteKeyValueStore store(file, {old});
        expectOldValues(store);
        EXPECT_TRUE(store.setString(LANGUAGE, QStringLiteral("fr")));
    }
    EXPECT_TRUE(QFileInfo::exists(old));
    SettingsKeyValueStore(old).setString(QStringLiteral("added.later"), QStringLiteral("x"));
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
    if (geteuid() == 0)
        GTEST_SKIP() << "file modes do not stop the superuser";
    session_test::app();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore(file).setString(LANGUAGE, QStringLiteral("ru"));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SqliteKeyValueStore store(file);
    QSignalSpy told(&store, &SqliteKeyValueStore::savingFailed);
    EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ru"));
    EXPECT_FALSE(store.setString(LANGUAGE, QStringLiteral("ko")));
    EXPECT_EQ(store.stringValue(LANGUAGE), QStringLiteral("ko"));
    EXPECT_EQ(told.count(), 1);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
