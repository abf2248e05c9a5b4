// The saved game's notices as message boxes.
#include "app/store_notices.h"

#include "session/language.h"
#include "session/localization.h"
#include "session/progress.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace store_notices {

namespace {

void show(QWidget* window, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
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

QString recordsNotice(const QList<SqliteKeyValueStore::RecordRepair>& repairs)
{
    QStringList paragraphs;
    for (const auto& repair : repairs) {
        const bool progress = repair.key == QLatin1String(Progress::KEY);
        if (!repair.backupMade.isValid()) {
            // A saved run that does not read is simply not offered, as one that was never saved.
            if (progress)
                paragraphs.append(l10n::qtr("progressLost"));
            continue;
        }
        paragraphs.append(l10n::qtr(progress ? "progressRestored" : "runRestored") + QLatin1Char('\n') +
                          l10n::qtr("backupMade") + QLatin1Char(' ') +
                          l10n::mediumDate(repair.backupMade.date(), currentLanguage()));
    }
    paragraphs.removeDuplicates();
    return paragraphs.join(QStringLiteral("\n\n"));
}

void tellThePlayer(SqliteKeyValueStore& store, QWidget* window)
{
    // Queued, so the language in force is the player's and no operation is interrupted.
    if (const char* key = startNoticeKey(store.start()))
        QTimer::singleShot(0, window, [window, key] { show(window, l10n::qtr(key)); });
    if (!store.repairedRecords().isEmpty()) {
        QTimer::singleShot(
            0, window, [window, repairs = store.repairedRecords()] { show(window, recordsNotice(repairs)); });
    }
    // Without a database (a folder that cannot be made, say) every write fails: the start said so once.
    if (store.start() == SqliteKeyValueStore::Start::inMemoryOnly)
        return;
    const auto savingFailed = [window] { show(window, l10n::qtr("saveFailed")); };
    QObject::connect(&store, &SqliteKeyValueStore::savingFailed, window, savingFailed, Qt::QueuedConnection);
    if (!store.allWritten())
        QTimer::singleShot(0, window, savingFailed); // failed while the shared objects loaded
}

} // namespace store_notices
