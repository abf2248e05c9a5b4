// The level pack the program ships, read once from the source tree for the tests that check or show it.
#pragma once

#include "engine/level_json.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace uitest {

// Empty when the file is missing or does not decode.
inline const std::optional<LevelPack>& shippedPack()
{
    static const std::optional<LevelPack> pack = [] {
        std::ifstream in(CORVANDELLE_SOURCE_DIR "/resources/levels.json", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return decodeLevelPack(bytes.str());
    }();
    return pack;
}

} // namespace uitest
