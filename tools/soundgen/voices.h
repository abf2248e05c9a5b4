// Pitched instruments: each turns one note into a buffer that starts at the note's onset
// and ends when its tail has died away.
#pragma once

#include "tools/soundgen/dsp.h"

namespace soundgen {

enum class Voice {
    Mallet, // neutral soft mallet: a rounded sine with a faint octave
    Bubble, // a pitch that rises into the note like a bubble popping up
    Synth,  // detuned band-limited saw through a closing lowpass
    Wood,   // marimba bar: fundamental plus the bar's high, fast-dying partials
    Bell,   // FM bell with an inharmonic modulator
    Glock,  // small bright metal bar, for sparkles
    EPiano, // FM electric piano: soft body, faint tine
    Flute,  // breathy sine with delayed vibrato
    Pad,    // slow detuned triangles and saws, filtered
    Bass,   // round sine bass
    Pluck,  // short nylon-like pluck
};

struct Tone {
    double note = 69.0; // MIDI note number
    double hold = 0.2;  // seconds the note is held before its release
    float gain = 1.0f;
    double glideFrom = 0.0; // semitones the pitch starts away from the note (0 = none)
    double glideTime = 0.03;
};

Buffer renderVoice(Voice voice, const Tone& tone, double rate);

} // namespace soundgen
