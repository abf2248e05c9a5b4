// What the player is told about the saved game at start: once, in their
// language, when it came back from a copy, started anew after damage or cannot
// be read now, and when the progress record did not read and came back from a
// copy (with the copy's date) or could not; nothing after a clean start.
#include "app/store_notices.h"
#include "session/language.h"
#include "session/localization.h"
#include "session/progress.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList noticesShown(SqliteKeyValueStore& store)
{
    QWidget window;
    store_notices::tellThePlayer(store, &window);
    // The notices are queued for the event loop's next turn; a call queued after them runs once they are up.
    bool queuedRan = false;
    QTimer::singleShot(0, &window, [&] { queuedRan = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return queuedRan; }, 30000));
    QStringList texts;
    for (const QMessageBox* box : window.findChildren<QMessageBox*>(QStringLiteral("storeNotice")))
        texts.append(box->text());
    return texts;
}

// A player's store with stars, copied by two clean starts, then one byte of
// its progress record changed on disk in the store and in the copies named by suffix.
QString storeWithDamagedProgress(const QTemporaryDir& dir, const QStringList& damagedCopies)
{
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    {
        SqliteKeyValueStore store(file);
        Progress(store).recordWin(4, 2, 10, 5.0);
    }
    SqliteKeyValueStore{file};
    SqliteKeyValueStore{file};
    for (const QString& suffix : QStringList{QString()} + damagedCopies) {
        QFile f(file + suffix);
        f.open(QIODevice::ReadWrite);
        QByteArray bytes = f.readAll();
        bytes[bytes.indexOf("\"stars\"") + 1] = 'X';
        f.seek(0);
        f.write(bytes);
    }
    return file;
}

SqliteStoreOptions gameStore()
{
    return {.records = Progress::storedRecords()};
}

} // namespace

TEST(StoreNotices, AStartFromACopyIsToldOnceInThePlayersLanguage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.sqlite"));
    SqliteKeyValueStore(file).setString(QStringLiteral("language"), QStringLiteral("it"));
    SqliteKeyValueStore{file}; // a clean start copies the store
    QFile(file).resize(0);
    setCurrentLanguage("it");
    SqliteKeyValueStore restored(file);
    const QStringList first = noticesShown(restored);
    SqliteKeyValueStore again(file);
    const QStringList second = noticesShown(again);
    setCurrentLanguage("en");
    EXPECT_EQ(first,
              QStringList{QString::fromUtf8("La partita salvata era danneggiata ed è stata ripristinata "
                                            "dall’ultimo backup. Il file danneggiato è stato conservato.")});
    EXPECT_TRUE(second.isEmpty());
}

TEST(StoreNotices, ProgressThatDidNotReadIsToldOnceInThePlayersLanguage)
{
    const QString older = QLatin1String(SqliteKeyValueStore::OLDER_BACKUP_SUFFIX);
    const QString last = QLatin1String(SqliteKeyValueStore::BACKUP_SUFFIX);
    const struct {
        const char* name;
        QStringList damagedCopies;
        const char* language;
        QString (*told)(const QDate& copyMade);
    } cases[] = {
        {"brought back from the last copy",
         {},
         "de",
         [](const QDate& made) {
             return QString::fromUtf8("Dein Fortschritt war beschädigt und wurde aus einer Sicherung "
                                      "wiederhergestellt. Die beschädigten Daten wurden aufbewahrt.\n"
                                      "Sicherung vom: ") +
                    l10n::mediumDate(made, "de");
         }},
        {"no copy reads",
         {last, older},
         "ja",
         [](const QDate&) {
             return QString::fromUtf8("進行状況のデータが壊れていて、読めるバックアップもなかったため、"
                                      "最初からになります。壊れたデータは残してあります。");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = storeWithDamagedProgress(dir, c.damagedCopies);
        const QDate made = QFileInfo(file + last).lastModified().date();
        setCurrentLanguage(c.language);
        SqliteKeyValueStore damagedStart(file, gameStore());
        const QStringList first = noticesShown(damagedStart);
        SqliteKeyValueStore again(file, gameStore());
        const QStringList second = noticesShown(again);
        setCurrentLanguage("en");
        EXPECT_EQ(first, QStringList{c.told(made)});
        EXPECT_TRUE(second.isEmpty());
    }
}
