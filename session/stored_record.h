// A key of the store that holds one of the game's records, with the game's own
// reading of it: the store tells a record that reads from one that does not
// without knowing its format.
#pragma once

#include "session/key_value_store.h"

#include <QString>

#include <functional>
#include <vector>

struct StoredRecord {
    QString key;
    // Whether the record under key in a store reads; false when it is absent.
    std::function<bool(const KeyValueStore& store)> reads;
};

using StoredRecords = std::vector<StoredRecord>;
