// Fuzz target: the update feed. Any bytes give a result, and only a web address is ever shown.
#include "app/updater.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Updater::Result result = Updater::readFeed(bytes, QStringLiteral("1.2.3"));
    if (!result.url.isEmpty() && !result.url.startsWith(QLatin1String("http")))
        std::abort();
    Updater::describe(result, QStringLiteral("1.2.3"));
    Updater::compareVersions(result.latest, QStringLiteral("1.10"));
    return 0;
}
