// Unpitched sounds built from seeded noise and falling sines: whooshes, thuds, soft drums.
#pragma once

#include "tools/soundgen/dsp.h"

namespace soundgen {

// Band-passed noise whose centre glides exponentially from `fromHz` to `toHz`; it swells
// over `rise` seconds and then falls with `fallTau`.
struct Sweep {
    double seconds = 0.4;
    double fromHz = 500.0;
    double toHz = 4000.0;
    double q = 1.2;
    double rise = 0.15;
    double fallTau = 0.12;
    std::uint64_t seed = 1;
};
Buffer noiseSweep(const Sweep& sweep, double rate);

// A muted knock: a sine falling from `fromHz` to `toHz`, plus a puff of dark noise.
Buffer thud(double rate, double fromHz, double toHz, double tau, std::uint64_t seed);

// High noise with a fast flutter, the air around a magic sparkle.
Buffer shimmer(double rate, double seconds, double flutterHz, std::uint64_t seed);

// Soft drum kit for the music.
Buffer kick(double rate);
Buffer hat(double rate, double tau, std::uint64_t seed);
Buffer shaker(double rate, std::uint64_t seed);
Buffer woodBlock(double rate, double hz);
Buffer rim(double rate, std::uint64_t seed);

} // namespace soundgen
