// The four looks' settings.
#include "tools/soundgen/looks.h"

namespace soundgen {

const std::vector<Look>& looks()
{
    static const std::vector<Look> all = {
        {"", Voice::Mallet, Voice::Glock, 0.0, 1.0, 0.22, 1.0, false, 14000.0},
        // Bubbly and playful: a fourth higher, rising pitches, quick.
        {"_b", Voice::Bubble, Voice::Glock, 5.0, 1.3, 0.18, 0.85, false, 16000.0},
        // Crisp and synthy: filtered saws, tight timing, a slap-back echo.
        {"_m", Voice::Synth, Voice::Bell, 0.0, 1.15, 0.14, 0.8, true, 15000.0},
        // Warm and wooden: a fourth lower, darker, roomier and unhurried.
        {"_w", Voice::Wood, Voice::Mallet, -5.0, 0.6, 0.3, 1.25, false, 6000.0},
    };
    return all;
}

} // namespace soundgen
