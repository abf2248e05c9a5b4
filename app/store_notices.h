// What the player is told about the saved game: once at start when it was
// restored from a copy, started anew after damage, cannot be read now or
// cannot be kept at all, when a record in it did not read and was brought back
// from a copy (or could not be), and once per run when a change cannot reach the disk. Each in the player's
// language, as a message over the main window that interrupts nothing.
#pragma once

#include "session/sqlite_key_value_store.h"

class QWidget;

namespace store_notices {

// The text key of the start's notice, or null for a start with nothing to tell.
const char* startNoticeKey(SqliteKeyValueStore::Start start);
// What the start did about records that did not read, in the language in force; empty for nothing.
QString recordsNotice(const QList<SqliteKeyValueStore::RecordRepair>& repairs);
// Queues the start's notice and the one for failed writes (also one that
// failed while the shared objects loaded).
void tellThePlayer(SqliteKeyValueStore& store, QWidget* window);

} // namespace store_notices
