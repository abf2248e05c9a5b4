// Fuzz target: the level file. Any bytes either fail to decode or give a pack whose every level
// keeps the rules engine's limits and encodes to bytes that decode to the same pack.
#include "engine/level_json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto pack = decodeLevelPack(bytes);
    decodeLevelPack(bytes, LevelCheck::formatOnly);
    if (!pack)
        return 0;
    for (const auto* list : {&pack->levels, &pack->dailies}) {
        for (const Level& level : *list) {
            if (!levelProblems(level).empty())
                std::abort();
        }
    }
    if (decodeLevelPack(encodeLevelPack(*pack)) != pack)
        std::abort();
    return 0;
}
