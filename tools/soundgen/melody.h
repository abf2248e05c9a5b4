// A small melody writer: seeded phrases over a scale that land on chord tones on the
// strong beats and close on a held chord tone, so a generated line sounds sung rather
// than random.
#pragma once

#include "tools/soundgen/dsp.h"

#include <utility>
#include <vector>

namespace soundgen {

struct Chord {
    int bass;               // MIDI note of the bass
    std::vector<int> tones; // MIDI notes of the voicing
};

// Onset and length of each note of a bar, in beats.
using Rhythm = std::vector<std::pair<double, double>>;

struct PhraseStyle {
    int root = 60;            // the scale's tonic
    std::vector<int> scale;   // semitones above the tonic, e.g. a pentatonic
    int low = 60, high = 84;  // the range the line stays in
    std::vector<Rhythm> bars; // rhythms to pick from for all but the last bar
    Rhythm ending;            // the last bar's rhythm
    int beatsPerBar = 4;
};

struct MelodyNote {
    double beat;  // from the phrase's start
    double beats; // length
    int note;
    float gain;
};

// A phrase over `chords` (one per bar); the same seed and chords give the same phrase.
std::vector<MelodyNote> composePhrase(std::uint64_t seed, const PhraseStyle& style,
                                      const std::vector<Chord>& chords);

} // namespace soundgen
