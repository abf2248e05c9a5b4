// The four sound looks: the plain form and the variants for children ("_b"), young
// players ("_m") and seniors ("_w"). A recipe reads its look for the instrument, the
// register, the brightness, the room and the pace, so one recipe gives four characters.
#pragma once

#include "tools/soundgen/voices.h"

#include <string>
#include <vector>

namespace soundgen {

struct Look {
    std::string suffix;
    Voice voice;       // the main instrument of the look
    Voice sparkle;     // high glints on top of clears, wins and boosters
    double transpose;  // semitones added to every note
    double brightness; // multiplies filter and noise centre frequencies
    double room;       // reverb amount
    double pace;       // multiplies the gaps between notes (above 1 is slower)
    bool echo;         // a short slap-back echo on the longer sounds
    double topHz;      // everything above is rolled off: the look's air
};

// Plain first, then "_b", "_m", "_w".
const std::vector<Look>& looks();

} // namespace soundgen
