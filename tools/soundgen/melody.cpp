// The melody writer. The line walks the scale in small steps along an arch (mostly to a
// neighbour, a few skips), which is what makes a tune singable; strong beats are pulled
// to a nearby chord tone so the line agrees with the harmony under it.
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
    return std::any_of(chord.tones.begin(), chord.tones.end(),
                       [note](int t) { return (t - note) % 12 == 0; });
}

// The chord tone at most two scale steps from `at`, looking first in the direction the
// line is moving; `at` itself when none is that close (a passing note is fine).
std::size_t nearbyChordTone(const std::vector<int>& notes, std::size_t at, int direction, const Chord& chord)
{
    for (long d = 0; d <= 2; ++d) {
        for (long sign :
             {static_cast<long>(direction >= 0 ? 1 : -1), static_cast<long>(direction >= 0 ? -1 : 1)}) {
            const long i = static_cast<long>(at) + sign * d;
            if (i >= 0 && i < static_cast<long>(notes.size()) &&
                inChord(notes[static_cast<std::size_t>(i)], chord))
                return static_cast<std::size_t>(i);
        }
    }
    return at;
}

// The next step: mostly to a neighbour, sometimes a skip, now and then a repeat, leaning
// towards the arch's target so each phrase rises and falls.
int stepTowards(Noise& rng, long at, double target)
{
    const double roll = rng.unit();
    if (roll < 0.1)
        return 0;
    const int size = roll < 0.75 ? 1 : 2;
    const int towards = target >= static_cast<double>(at) ? 1 : -1;
    return rng.unit() < 0.7 ? towards * size : -towards * size;
}

bool strongBeat(double beat, int beatsPerBar)
{
    return beat == 0.0 || (beatsPerBar % 2 == 0 && beat == beatsPerBar / 2);
}

// The arch: low at the phrase's ends, highest a little past its middle.
double archTarget(const std::vector<int>& notes, double progress)
{
    const double n = static_cast<double>(notes.size() - 1);
    return n * (0.3 + 0.45 * std::sin(PI * std::min(1.0, progress * 1.1)));
}

} // namespace

std::vector<MelodyNote> composePhrase(std::uint64_t seed, const PhraseStyle& style,
                                      const std::vector<Chord>& chords)
{
    Noise rng(seed);
    const std::vector<int> notes = scaleNotes(style);
    const double totalBeats =
        static_cast<double>(chords.size() * static_cast<std::size_t>(style.beatsPerBar));
    long at = static_cast<long>(
        nearbyChordTone(notes, static_cast<std::size_t>(archTarget(notes, 0.0)), 1, chords.front()));
    std::vector<MelodyNote> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const bool last = bar + 1 == chords.size();
        const auto pick = static_cast<std::size_t>(rng.below(static_cast<int>(style.bars.size())));
        const Rhythm& rhythm = last ? style.ending : style.bars[pick];
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            const auto [beat, beats] = rhythm[k];
            const double start = static_cast<double>(bar) * style.beatsPerBar + beat;
            int step = 0;
            if (!out.empty()) {
                step = stepTowards(rng, at, archTarget(notes, start / totalBeats));
                at = std::clamp(at + step, 0L, static_cast<long>(notes.size()) - 1);
            }
            const bool strong = strongBeat(beat, style.beatsPerBar);
            if (strong || (last && k + 1 == rhythm.size()))
                at = static_cast<long>(
                    nearbyChordTone(notes, static_cast<std::size_t>(at), step, chords[bar]));
            const float gain = (strong ? 1.0f : 0.8f) * (0.9f + 0.1f * static_cast<float>(rng.unit()));
            out.push_back({start, beats, notes[static_cast<std::size_t>(at)], gain});
        }
    }
    return out;
}

} // namespace soundgen
