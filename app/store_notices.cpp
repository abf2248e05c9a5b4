// The saved game's notices as message boxes.
#include "app/store_notices.h"

#include "session/localization.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace store_notices {

namespace {

void show(QWidget* window, const char* key)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), l10n::qtr(key),
                                QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("storeNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

const char* startNoticeKey(SqliteKeyValueStore::Start start)
{
    switch (start) {
    case SqliteKeyValueStore::Start::restoredFromBackup:
        return "storeRestored";
    case SqliteKeyValueStore::Start::damagedWithoutBackup:
        return "storeStartedAnew";
    case SqliteKeyValueStore::Start::unreadableNow:
        return "storeUnreadable";
    case SqliteKeyValueStore::Start::inMemoryOnly:
        return "saveFailed";
    case SqliteKeyValueStore::Start::clean:
        break;
    }
    return nullptr;
}

void tellThePlayer(SqliteKeyValueStore& store, QWidget* window)
{
    // Queued, so the language in force is the player's and no operation is interrupted.
    if (const char* key = startNoticeKey(store.start()))
        QTimer::singleShot(0, window, [window, key] { show(window, key); });
    // Without a database (a folder that cannot be made, say) every write fails: the start said so once.
    if (store.start() == SqliteKeyValueStore::Start::inMemoryOnly)
        return;
    const auto savingFailed = [window] { show(window, "saveFailed"); };
    QObject::connect(&store, &SqliteKeyValueStore::savingFailed, window, savingFailed, Qt::QueuedConnection);
    if (!store.allWritten())
        QTimer::singleShot(0, window, savingFailed); // failed while the shared objects loaded
}

} // namespace store_notices
