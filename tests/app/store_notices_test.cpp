// What the player is told about the saved game at start: once, in their
// language, when it came back from a copy, started anew after damage or cannot
// be read now; nothing after a clean start.
#include "app/store_notices.h"
#include "session/language.h"
#include "session/localization.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList noticesShown(SqliteKeyValueStore& store)
{
    QWidget window;
    store_notices::tellThePlayer(store, &window);
    QTest::qWait(50);
    QStringList texts;
    for (const QMessageBox* box : window.findChildren<QMessageBox*>(QStringLiteral("storeNotice")))
        texts.append(box->text());
    return texts;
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
