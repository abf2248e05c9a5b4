// The melody writer. The line walks the scale in small steps (mostly seconds, a few
// leaps), which is what makes a tune singable; strong beats are pulled to the nearest
// chord tone so the line agrees with the harmony under it.
#include "tools/soundgen/melody.h"

#include <algorithm>
#include <cstdlib>

namespace soundgen {
namespace {

std::vector<int> scaleNotes(const PhraseStyle& style)
{
    std::vector<int> notes;
    for (int n = style.low; n <= style.high; ++n) {
        const int degree = ((n - style.root) % 12 + 12) % 12;
        if (std::find(style.scale.begin(), style.scale.end(), degree) != style.scale.end())
            notes.push_back(n);
    }
    return notes;
}

bool inChord(int note, const Chord& chord)
{
    return std::any_of(chord.tones.begin(), chord.tones.end(), [note](int t) { return (t - note) % 12 == 0; });
}

// The index of the scale note nearest to `at` that belongs to the chord (or `at` itself).
std::size_t nearestChordTone(const std::vector<int>& notes, std::size_t at, const Chord& chord)
{
    for (std::size_t d = 0; d < notes.size(); ++d) {
        if (at >= d && inChord(notes[at - d], chord))
            return at - d;
        if (at + d < notes.size() && inChord(notes[at + d], chord))
            return at + d;
    }
    return at;
}

int stepOf(Noise& rng)
{
    static constexpr int STEPS[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, -3, 3};
    return STEPS[rng.below(static_cast<int>(std::size(STEPS)))];
}

bool strongBeat(double beat, int beatsPerBar)
{
    return beat == 0.0 || (beatsPerBar % 2 == 0 && beat == beatsPerBar / 2);
}

}  // namespace

std::vector<MelodyNote> composePhrase(std::uint64_t seed, const PhraseStyle& style, const std::vector<Chord>& chords)
{
    Noise rng(seed);
    const std::vector<int> notes = scaleNotes(style);
    std::size_t at = nearestChordTone(notes, notes.size() / 2, chords.front());
    std::vector<MelodyNote> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const bool last = bar + 1 == chords.size();
        const Rhythm& rhythm = last ? style.ending : style.bars[static_cast<std::size_t>(rng.below(
                                                         static_cast<int>(style.bars.size())))];
        for (const auto& [beat, beats] : rhythm) {
            if (!out.empty()) {
                const long next = static_cast<long>(at) + stepOf(rng);
                at = static_cast<std::size_t>(std::clamp(next, 0L, static_cast<long>(notes.size()) - 1));
            }
            if (strongBeat(beat, style.beatsPerBar) || (last && &beat == &rhythm.back().first))
                at = nearestChordTone(notes, at, chords[bar]);
            const float accent = strongBeat(beat, style.beatsPerBar) ? 1.0f : 0.8f;
            const float gain = accent * (0.9f + 0.1f * static_cast<float>(rng.unit()));
            out.push_back({static_cast<double>(bar) * style.beatsPerBar + beat, beats, notes[at], gain});
        }
    }
    return out;
}

}  // namespace soundgen
