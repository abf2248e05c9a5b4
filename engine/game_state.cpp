// Hashing of a position and the JSON form of a move.
#include "engine/game_state.h"

#include <nlohmann/json.hpp>

#include <limits>

std::uint64_t GameState::hashValue() const
{
    // The 48 position bytes as six words, folded with a multiply-xorshift mix per word and a
    // final avalanche, so that states differing in one lane spread over the whole table.
    std::uint64_t words[POSITION_BYTES / 8];
    std::memcpy(words, this, POSITION_BYTES);
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::uint64_t w : words) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

nlohmann::json toJson(const Move& move)
{
    return nlohmann::json{{"block", move.block}, {"x", move.x}, {"y", move.y}};
}

static std::optional<std::int32_t> readInt32(const nlohmann::json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<Move> moveFromJson(const nlohmann::json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto block = readInt32(j, "block");
    const auto x = readInt32(j, "x");
    const auto y = readInt32(j, "y");
    if (!block || !x || !y)
        return std::nullopt;
    return Move{*block, *x, *y};
}
