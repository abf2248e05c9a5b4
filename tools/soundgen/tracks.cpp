// The compositions. Each is an eight-bar progression repeated under a form of four-bar
// melody phrases ("-" rests the tune); repeated letters repeat a phrase exactly, which
// gives the loop something to remember without ever needing a true ending.
#include "tools/soundgen/tracks.h"

#include "tools/soundgen/melody.h"
#include "tools/soundgen/noises.h"

#include <string>

namespace soundgen {
namespace {

// Writes three looping pieces into the Arranger passed in. Each compose function builds an
// eight-chord progression, then lays pads, bass, broken chords or drums over a.bars() bars, and
// last the tune. Each layer looks its chord up by absolute bar number through chordAt, so the
// layers agree on harmony without sharing any other state. The tune comes from playForm, which
// hands a seed, a style and four chords to composePhrase and shifts the returned beats to the
// phrase's place. The form string alone sets how far the tune reaches.
constexpr int PHRASE_BARS = 4;

// Wraps the bar number, so with eight chords bar 12 gets chord 4. The progression must not be
// empty, since the size is the divisor, and bar must not be negative. The result refers into the
// vector, so the vector has to outlive it.
const Chord& chordAt(const std::vector<Chord>& progression, int bar)
{
    return progression[static_cast<std::size_t>(bar) % progression.size()];
}

struct Lead {
    Voice voice;
    float gain;
    float send;
    float echo;
};

// Plays the tune: one phrase per letter of `form`, the same letter giving the same
// phrase wherever the progression allows.
void playForm(Arranger& a, const std::string& form, const PhraseStyle& style,
              const std::vector<Chord>& progression, std::uint64_t seed, const Lead& lead)
{
    for (std::size_t slot = 0; slot < form.size(); ++slot) {
        if (form[slot] == '-')
            continue;
        // Rests count as slots too. In "-ABACA" the A phrases start at bars 4, 12 and 20, which
        // all wrap to chords 4 to 7, while B and C start at bars 8 and 16 on chords 0 to 3. That
        // is why each A meets the same harmony; moving a letter by one slot would give it other
        // chords.
        const int firstBar = static_cast<int>(slot) * PHRASE_BARS;
        std::vector<Chord> chords;
        for (int i = 0; i < PHRASE_BARS; ++i)
            chords.push_back(chordAt(progression, firstBar + i));
        const double start = firstBar * a.beatsPerBar();
        // The letter's character code is added to the seed, so equal letters ask for the same
        // phrase and different letters for different ones. Notes are held for 95% of their length,
        // which leaves a small gap between repeated pitches.
        for (const MelodyNote& n :
             composePhrase(seed + static_cast<std::uint64_t>(form[slot]), style, chords))
            a.note(lead.voice, start + n.beat, n.note, n.beats * 0.95, lead.gain * n.gain, lead.send,
                   lead.echo);
    }
}

void playPads(Arranger& a, Voice voice, const std::vector<Chord>& progression, float gain, float send)
{
    for (int bar = 0; bar < a.bars(); ++bar)
        for (int tone : chordAt(progression, bar).tones)
            a.note(voice, bar * a.beatsPerBar(), tone, a.beatsPerBar() - 0.25, gain, send);
}

// Broken chords: `pattern` indexes the chord's tones (plus `lift` semitones), one note
// per `step` beats.
void playArpeggio(Arranger& a, Voice voice, const std::vector<Chord>& progression,
                  const std::vector<int>& pattern, double step, int lift, float gain, float send)
{
    // The division is truncated, so step should divide the bar evenly: 4 beats at 0.5 give 8
    // notes. The pattern restarts on each bar and is repeated or cut to fit.
    const int perBar = static_cast<int>(a.beatsPerBar() / step);
    for (int bar = 0; bar < a.bars(); ++bar) {
        const Chord& chord = chordAt(progression, bar);
        for (int i = 0; i < perBar; ++i) {
            const int index = pattern[static_cast<std::size_t>(i) % pattern.size()];
            // The index wraps at the chord's size, so one pattern serves chords of three or four
            // tones. With lift 12, pattern {0, 1, 2, 1} over {57, 60, 65} plays 69, 72, 77, 72.
            const int tone = chord.tones[static_cast<std::size_t>(index) % chord.tones.size()] + lift;
            const float accent = i % 2 == 0 ? 1.0f : 0.75f;
            a.note(voice, bar * a.beatsPerBar() + i * step, tone, step, gain * accent, send);
        }
    }
}

// ---- Floating Lanterns: F major, bright and lilting ----

std::vector<Chord> lanternsProgression()
{
    // Each chord is a bass note and its upper tones as MIDI numbers. The inversions keep the upper
    // voices close: F to Dm moves only 60 to 62.
    const Chord f{41, {57, 60, 65}}, dm{38, {57, 62, 65}}, bb{46, {58, 62, 65}}, c{48, {55, 60, 64}},
        am{45, {57, 60, 64}};
    return {f, dm, bb, c, f, am, bb, c};
}

void lanternsDrums(Arranger& a)
{
    const Buffer block = woodBlock(a.rate(), 880.0);
    const Buffer soft = kick(a.rate());
    for (int bar = 0; bar < a.bars(); ++bar) {
        const double b0 = bar * a.beatsPerBar();
        a.hit(soft, b0, 0.22f);
        a.hit(block, b0 + 1, 0.05f, 0.3f);
        a.hit(block, b0 + 3, 0.045f, 0.3f);
        // Eight shakers a bar, each built with its own number (1 to 8 in bar 0, 9 to 16 in bar 1),
        // whereas the block and kick above are built once and reused.
        for (int i = 0; i < 8; ++i)
            a.hit(shaker(a.rate(), static_cast<std::uint64_t>(bar * 8 + i + 1)), b0 + i * 0.5,
                  i % 2 ? 0.05f : 0.03f, 0.1f);
    }
}

} // namespace

void composeFloatingLanterns(Arranger& a)
{
    const auto progression = lanternsProgression();
    playPads(a, Voice::Pad, progression, 0.07f, 0.5f);
    for (int bar = 0; bar < a.bars(); ++bar) {
        const Chord& chord = chordAt(progression, bar);
        // Bass onsets count four beats to the bar, while the helpers ask the arranger, so the
        // layers line up only when beatsPerBar() is 4.
        a.note(Voice::Bass, bar * 4, chord.bass, 1.5, 0.3f, 0.05f);
        // Seven semitones up is the fifth: over F, 41 is answered by 48 on the third beat.
        a.note(Voice::Bass, bar * 4 + 2, chord.bass + 7, 1.0, 0.22f, 0.05f);
    }
    playArpeggio(a, Voice::Mallet, progression, {0, 1, 2, 1}, 0.5, 12, 0.07f, 0.35f);
    lanternsDrums(a);
    PhraseStyle style;
    style.root = 65;
    style.scale = {0, 2, 4, 7, 9};
    style.low = 69, style.high = 89;
    // Each pair is an onset and a length in beats. The lengths in a bar add up to 4, so a new
    // rhythm must not run past the bar line.
    style.bars = {{{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
                  {{0, 1.5}, {1.5, 0.5}, {2, 2}},
                  {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
                  {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}}};
    style.ending = {{0, 0.5}, {0.5, 0.5}, {1, 3}};
    playForm(a, "-ABACA", style, progression, 101, {Voice::Wood, 0.32f, 0.35f, 0.0f});
    // The style is changed in place, so this has to follow the Wood tune. Root and range move
    // together by an octave while seed and form stay the same, which lets the quiet Glock double
    // the tune.
    style.low += 12, style.high += 12, style.root += 12;
    playForm(a, "-ABACA", style, progression, 101, {Voice::Glock, 0.05f, 0.5f, 0.0f});
}

// ---- Lantern Hours: D minor pentatonic, a slow modern groove ----

namespace {

std::vector<Chord> hoursProgression()
{
    // C and F have the same upper tones, 57, 60, 64 and 67. In the last two bars only the bass
    // moves, from 41 to 48.
    const Chord dm{38, {57, 60, 62, 65}}, gm{43, {58, 62, 65, 69}}, bb{46, {57, 62, 65}},
        c{48, {57, 60, 64, 67}}, f{41, {57, 60, 64, 67}};
    return {dm, gm, bb, c, dm, gm, f, c};
}

void hoursDrums(Arranger& a)
{
    const Buffer soft = kick(a.rate());
    const Buffer snap = rim(a.rate(), 7);
    for (int bar = 0; bar < a.bars(); ++bar) {
        const double b0 = bar * a.beatsPerBar();
        a.hit(soft, b0, 0.4f);
        // The second kick falls on beat 2.5, together with the second electric piano chord and
        // bass note.
        a.hit(soft, b0 + 2.5, 0.3f);
        a.hit(snap, b0 + 1, 0.09f, 0.25f);
        a.hit(snap, b0 + 3, 0.09f, 0.25f);
        for (int i = 0; i < 8; ++i) {
            // Off-beats lag a little: the lazy swing of the groove.
            const double swing = i % 2 ? 0.08 : 0.0;
            a.hit(hat(a.rate(), i % 2 ? 0.025 : 0.04, static_cast<std::uint64_t>(bar * 8 + i + 100)),
                  b0 + i * 0.5 + swing, i % 2 ? 0.035f : 0.05f, 0.05f);
        }
    }
}

} // namespace

void composeLanternHours(Arranger& a)
{
    const auto progression = hoursProgression();
    for (int bar = 0; bar < a.bars(); ++bar) {
        const Chord& chord = chordAt(progression, bar);
        for (int tone : chord.tones) {
            a.note(Voice::EPiano, bar * 4, tone, 1.5, 0.085f, 0.3f);
            a.note(Voice::EPiano, bar * 4 + 2.5, tone, 1.2, 0.06f, 0.3f);
        }
        a.note(Voice::Bass, bar * 4, chord.bass, 2.0, 0.38f, 0.0f);
        // The answering bass note is a fifth up in even bars and an octave up in odd ones: 38 to
        // 45 in bar 0, 43 to 55 in bar 1.
        a.note(Voice::Bass, bar * 4 + 2.5, chord.bass + (bar % 2 ? 12 : 7), 1.2, 0.28f, 0.0f);
    }
    playPads(a, Voice::Pad, progression, 0.04f, 0.6f);
    hoursDrums(a);
    PhraseStyle style;
    style.root = 62;
    style.scale = {0, 3, 5, 7, 10};
    style.low = 69, style.high = 84;
    style.bars = {{{0, 1.5}, {1.5, 1}, {2.5, 1.5}},
                  {{0, 0.5}, {0.5, 1}, {1.5, 0.5}, {2, 2}},
                  {{0, 1}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
                  {{0, 2}, {2.5, 0.5}, {3, 1}}};
    style.ending = {{0, 0.5}, {0.5, 3.5}};
    playForm(a, "-ABACA", style, progression, 202, {Voice::Synth, 0.3f, 0.3f, 0.3f});
}

// ---- Mountain Stillness: D major pentatonic, slow and open ----

namespace {

std::vector<Chord> stillnessProgression()
{
    // The second chord keeps D (38) in the bass under G tones, so the harmony shifts over a still
    // bass. The closing asus has 62 in place of 61 and shares 57 and 62 with the opening chord,
    // which eases the loop back.
    const Chord d{38, {57, 62, 66}}, gd{38, {59, 62, 67}}, bm{35, {59, 62, 66}}, a{33, {57, 61, 64}},
        g{43, {59, 62, 67}}, em{40, {59, 64, 67}}, asus{33, {57, 62, 64}};
    return {d, gd, bm, a, g, d, em, asus};
}

void stillnessChimes(Arranger& a)
{
    // These are the notes of the tune's scale two octaves above its root of 62, so a random pick
    // fits the melody. The 5 passed to below() must match the table's length.
    static constexpr int HIGH[] = {86, 88, 90, 93, 95};
    for (int bar = 1; bar < a.bars(); bar += 2) {
        const int note = HIGH[a.rng().below(5)];
        a.note(Voice::Bell, bar * 4 + 1.5, note, 1.0, 0.035f, 0.8f);
    }
}

} // namespace

void composeMountainStillness(Arranger& a)
{
    const auto progression = stillnessProgression();
    playPads(a, Voice::Pad, progression, 0.1f, 0.6f);
    // The bass is lifted an octave above the written chord, so D sounds at 50 instead of 38.
    for (int bar = 0; bar < a.bars(); ++bar)
        a.note(Voice::Bass, bar * 4, chordAt(progression, bar).bass + 12, 3.5, 0.22f, 0.2f);
    playArpeggio(a, Voice::Wood, progression, {0, 2, 1, 2}, 1.0, 12, 0.1f, 0.45f);
    stillnessChimes(a);
    PhraseStyle style;
    style.root = 62;
    style.scale = {0, 2, 4, 7, 9};
    style.low = 62, style.high = 79;
    style.bars = {
        {{0, 2}, {2, 2}}, {{0, 3}, {3, 1}}, {{0, 1}, {1, 1}, {2, 2}}, {{0, 1.5}, {1.5, 0.5}, {2, 2}}};
    style.ending = {{0, 4}};
    playForm(a, "-ABA", style, progression, 303, {Voice::Flute, 0.22f, 0.45f, 0.0f});
}

} // namespace soundgen
