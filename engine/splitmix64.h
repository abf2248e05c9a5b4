// The seeded SplitMix64 generator behind every random choice of the block-placing game: the tray
// pieces, the Adventure levels and the daily run's start. All arithmetic is unsigned 64-bit and wraps.
#pragma once

#include <cstdint>

// The block game's base seed: the daily run of day d starts from it plus d × GAMMA, and Adventure
// level n is laid out from it plus (n + 1) × GAMMA. Changing it changes every player's daily run and
// every Adventure level.
inline constexpr std::uint64_t BLOCKS_BASE_SEED = 20261025;

struct SplitMix64 {
    static constexpr std::uint64_t GAMMA = 0x9E3779B97F4A7C15ull;

    std::uint64_t state = 0;

    // One step: advances the state and returns its mixed output.
    constexpr std::uint64_t next()
    {
        state += GAMMA;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // The unsigned remainder of one output; m must not be 0.
    constexpr std::uint64_t below(std::uint64_t m) { return next() % m; }
};

static_assert(SplitMix64{0}.next() == 0xE220A8397B1DCDAFull, "the published first output of seed 0");
