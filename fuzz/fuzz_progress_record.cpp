// Fuzz target: the saved progress record. A record that decodes encodes back to itself; loaded into
// Progress, every change that records wins and pays rewards leaves a saved record that decodes again.
#include "session/memory_key_value_store.h"
#include "session/progress.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

void expectSavedRecordReads(const MemoryKeyValueStore& store, const ProgressData& data)
{
    const auto bytes = store.bytesValue(QString::fromLatin1(Progress::KEY));
    if (!bytes || decodeProgress(bytes->toStdString()) != data)
        std::abort();
}

void playOn(Progress& progress, std::int64_t n)
{
    const int level = int(n % 400);
    progress.recordWin(level, int(n % 5), int(n % 100), double(n % 1000) / 10.0);
    progress.recordDaily(n, int(n % 4));
    progress.recordDaily(progress.data().lastDailyDay + 1, 3);
    progress.recordAdventure(int(n % 40), int(n % 4));
    progress.recordEndless(n, n / 3, n % 2 ? std::optional<std::int64_t>(n) : std::nullopt);
    progress.buy(Booster::ufo);
    progress.use(Booster::rocket);
    progress.spend(n);
    progress.totalStars();
    progress.adventureStarsTotal();
    progress.highestUnlocked(61);
    progress.adventureUnlocked();
    progress.streak(n);
    progress.isUnlocked(level, false, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = decodeProgress(bytes);
    if (!decoded)
        return 0;
    const auto encoded = encodeProgress(*decoded);
    if (encoded && decodeProgress(*encoded) != decoded)
        std::abort();
    MemoryKeyValueStore store;
    store.setBytes(QString::fromLatin1(Progress::KEY), QByteArray::fromStdString(bytes));
    Progress progress(store);
    if (progress.data() != *decoded)
        std::abort();
    // Numbers from the record drive the changes, at both ends of their ranges.
    for (const std::int64_t n : {decoded->coins, decoded->played, decoded->lastDailyDay, decoded->streak,
                                 std::numeric_limits<std::int64_t>::max(), std::int64_t(-1)}) {
        playOn(progress, n);
        if (encodeProgress(progress.data()))
            expectSavedRecordReads(store, progress.data());
    }
    return 0;
}
