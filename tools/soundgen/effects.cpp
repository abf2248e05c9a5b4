// The effect recipes. Each one writes its notes in a fixed register around C6 and leaves
// the instrument, register shift, brightness and pace to the look, so the four variants
// of a sound share their gesture and differ in character. Times are in seconds.
#include "tools/soundgen/effects.h"

#include "tools/soundgen/master.h"
#include "tools/soundgen/noises.h"

#include <algorithm>
#include <initializer_list>

namespace soundgen {
namespace {

// Builds each effect as a mono sum of instrument notes and noise bursts, then finishes it to a set
// length and peak. A recipe function lists its notes as hits, play shifts and stretches them to
// the look and renders them, and place mixes each result in at its time. Callers take a row from
// effectRecipes and hand it to renderEffect, which runs the recipe before adding reverb, echo, the
// top roll-off and the final cut. Gains in a recipe only set the balance between its parts,
// because finishEffect rescales the sum to the row's peakDb.
struct Hit {
    double time;
    double note;
    double hold;
    float gain;
};

// The time is used exactly as given. A caller whose moment depends on the look multiplies it by
// pace first, as play and drop do.
void place(Buffer& out, const Buffer& sound, double time, double rate, float gain = 1.0f)
{
    mixInto(out, sound, samplesOf(time, rate), gain);
}

// Plays the hits on `voice` in the look's register and pace.
void play(Buffer& out, const Look& look, Voice voice, std::initializer_list<Hit> hits, double rate)
{
    for (const Hit& h : hits) {
        Tone tone;
        // Notes are semitone numbers, so the look's shift is added: 84 becomes 89 in a look with
        // transpose 5.
        tone.note = h.note + look.transpose;
        tone.hold = h.hold * look.pace;
        tone.gain = h.gain;
        // Onsets and holds scale by the same pace, which keeps the rhythm's proportions: at 1.25 a
        // hit at 0.2 s lands at 0.25 s.
        place(out, renderVoice(voice, tone, rate), h.time * look.pace, rate);
    }
}

// Turns the semitone shift into a frequency factor for sounds given in hertz, which play never
// transposes. A shift of 5 gives about 1.335 and -5 about 0.749.
double pitchRatio(const Look& look)
{
    return std::pow(2.0, look.transpose / 12.0);
}

Buffer tap(const Look& look, double rate, int)
{
    Buffer out;
    play(out, look, look.voice, {{0.0, 84, 0.02, 1.0f}}, rate);
    const double hz = 2800.0 * look.brightness;
    // Equal start and end frequencies hold the noise at one pitch, so this is a tick of about 28
    // ms (0.004 s plus six fall times of 0.004 s) and not a sweep.
    place(out, noiseSweep({0.004, hz, hz, 1.0, 0.001, 0.004, 11}, rate), 0.0, rate, 0.25f);
    return out;
}

Buffer pickup(const Look& look, double rate, int)
{
    Buffer out;
    play(out, look, look.voice, {{0.0, 79, 0.03, 0.7f}, {0.045, 86, 0.05, 1.0f}}, rate);
    return out;
}

Buffer drop(const Look& look, double rate, int)
{
    Buffer out;
    play(out, look, look.voice, {{0.0, 74, 0.03, 0.6f}, {0.045, 67, 0.07, 1.0f}}, rate);
    // The thud must land with the second note, so its 0.045 s is scaled by hand to match what play
    // does to that hit.
    place(out, thud(rate, 200.0 * pitchRatio(look), 95.0 * pitchRatio(look), 0.04, 21), 0.045 * look.pace,
          rate, 0.5f);
    return out;
}

Buffer clear(const Look& look, double rate, int)
{
    Buffer out;
    const double b = look.brightness;
    // The sweep's length and rise follow the pace, while its 0.12 s fall is the same in every
    // look.
    place(out, noiseSweep({0.35 * look.pace, 700.0 * b, 6000.0 * b, 1.4, 0.18 * look.pace, 0.12, 31}, rate),
          0.0, rate, 0.9f);
    play(out, look, look.voice, {{0.0, 84, 0.08, 0.5f}}, rate);
    play(out, look, look.sparkle,
         {{0.08, 88, 0.05, 0.35f},
          {0.13, 91, 0.05, 0.3f},
          {0.18, 93, 0.05, 0.27f},
          {0.23, 96, 0.05, 0.22f},
          {0.28, 100, 0.05, 0.18f}},
         rate);
    return out;
}

Buffer win(const Look& look, double rate, int)
{
    Buffer out;
    // Three single notes climb to a chord at 0.33 s, where the top note is loudest and the two
    // below it only fill in.
    play(out, look, look.voice,
         {{0.0, 72, 0.08, 0.8f},
          {0.11, 76, 0.08, 0.8f},
          {0.22, 79, 0.08, 0.85f},
          {0.33, 84, 0.55, 1.0f},
          {0.33, 76, 0.55, 0.4f},
          {0.33, 79, 0.55, 0.4f}},
         rate);
    play(out, look, look.sparkle, {{0.36, 91, 0.1, 0.25f}, {0.45, 96, 0.1, 0.22f}, {0.55, 100, 0.2, 0.2f}},
         rate);
    return out;
}

Buffer lose(const Look& look, double rate, int)
{
    Buffer out;
    play(out, look, look.voice,
         {{0.0, 72, 0.14, 0.8f}, {0.2, 69, 0.14, 0.7f}, {0.4, 67, 0.14, 0.65f}, {0.6, 64, 0.45, 0.6f}}, rate);
    // Filters the whole mix after the notes are in, so overlapping tails darken together. A
    // brightness of 0.6 puts the corner at 1560 Hz.
    lowPass(out, rate, 2600.0 * look.brightness);
    return out;
}

Buffer booster(const Look& look, double rate, int)
{
    Buffer out;
    play(out, look, look.voice, {{0.0, 72, 0.3, 0.45f}}, rate);
    play(out, look, look.sparkle,
         {{0.0, 79, 0.05, 0.5f},
          {0.035, 81, 0.05, 0.48f},
          {0.07, 84, 0.05, 0.46f},
          {0.105, 86, 0.05, 0.44f},
          {0.14, 88, 0.05, 0.42f},
          {0.175, 91, 0.05, 0.4f},
          {0.21, 93, 0.05, 0.38f},
          {0.245, 96, 0.2, 0.36f}},
         rate);
    // shimmer knows nothing of the look, so the pace goes into its length and the brightness into
    // its gain.
    place(out, shimmer(rate, 0.7 * look.pace, 16.0, 41), 0.0, rate,
          0.3f * static_cast<float>(look.brightness));
    return out;
}

Buffer hint(const Look& look, double rate, int)
{
    Buffer out;
    // The bell leads in every look; the look's own voice only doubles the same two notes more
    // quietly.
    play(out, look, Voice::Bell, {{0.0, 81, 0.3, 0.75f}, {0.14, 88, 0.4, 0.85f}}, rate);
    play(out, look, look.voice, {{0.0, 81, 0.1, 0.3f}, {0.14, 88, 0.15, 0.3f}}, rate);
    return out;
}

Buffer bump(const Look& look, double rate, int)
{
    // The low thud alone would vanish on small speakers; a dull knock on top carries it.
    Buffer out = thud(rate, 170.0 * pitchRatio(look), 72.0 * pitchRatio(look), 0.045, 51);
    play(out, look, look.voice, {{0.0, 60, 0.02, 0.3f}}, rate);
    lowPass(out, rate, 1400.0 * look.brightness);
    return out;
}

Buffer rocket(const Look& look, double rate, int)
{
    Buffer out;
    const double b = look.brightness;
    // The moment of the burst, already scaled by pace. The whoosh peaks at nine tenths of it and
    // is falling when the pop and thud arrive. The glints stay behind it because play scales them
    // too: at pace 1.25 the burst is at 0.525 s and the first glint at about 0.563 s.
    const double burst = 0.42 * look.pace;
    place(out, noiseSweep({burst, 300.0, 3500.0 * b, 2.0, burst * 0.9, 0.05, 61}, rate), 0.0, rate, 0.8f);
    place(out, noiseSweep({0.01, 2200.0 * b, 2200.0 * b, 0.6, 0.002, 0.09, 62}, rate), burst, rate, 0.9f);
    place(out, thud(rate, 130.0, 45.0, 0.14, 63), burst, rate, 0.8f);
    play(out, look, look.sparkle, {{0.45, 91, 0.05, 0.22f}, {0.48, 95, 0.05, 0.2f}, {0.51, 98, 0.1, 0.18f}},
         rate);
    return out;
}

// One motif, a rising fifth, climbing the major pentatonic with each link of the chain.
Buffer chain(const Look& look, double rate, int step)
{
    static constexpr int LADDER[] = {0, 2, 4, 7, 9};
    // Clamping keeps the index inside the five-entry ladder. Step 3 picks 4, so its root is 88 and
    // the motif goes from 88 to 95.
    const double root = 84 + LADDER[std::clamp(step, 1, 5) - 1];
    const float lift = 0.8f + 0.05f * static_cast<float>(step);
    Buffer out;
    play(out, look, look.voice, {{0.0, root, 0.03, 0.75f * lift}, {0.05, root + 7, 0.08, lift}}, rate);
    play(out, look, look.sparkle, {{0.05, root + 12, 0.05, 0.15f * lift}}, rate);
    return out;
}

} // namespace

// The chain links sound 90 ms apart and overlap, so they sit lower than single effects
// to keep the cascade's sum clear of clipping.
const std::vector<EffectRecipe>& effectRecipes()
{
    // The columns are name, recipe, step, room, maxSeconds and peakDb. Moving a recipe's last note
    // means checking maxSeconds too: at pace 1.25 the last hold of sfx_lose ends at 1.3125 s, just
    // inside its limit of 1.2 * 1.1 = 1.32 s.
    static const std::vector<EffectRecipe> all = {
        {"sfx_tap", tap, 0, 0.0, 0.07, -9.0},        {"sfx_pickup", pickup, 0, 0.2, 0.2, -4.0},
        {"sfx_drop", drop, 0, 0.2, 0.25, -4.0},      {"sfx_clear", clear, 0, 0.7, 0.7, -3.0},
        {"sfx_win", win, 0, 1.0, 1.3, -3.0},         {"sfx_lose", lose, 0, 0.9, 1.2, -7.0},
        {"sfx_booster", booster, 0, 1.0, 0.9, -3.0}, {"sfx_hint", hint, 0, 0.8, 0.8, -6.0},
        {"sfx_bump", bump, 0, 0.0, 0.18, -4.0},      {"sfx_rocket", rocket, 0, 0.8, 1.0, -3.0},
        {"sfx_chain1", chain, 1, 0.5, 0.35, -7.0},   {"sfx_chain2", chain, 2, 0.5, 0.35, -7.0},
        {"sfx_chain3", chain, 3, 0.5, 0.35, -6.5},   {"sfx_chain4", chain, 4, 0.5, 0.35, -6.5},
        {"sfx_chain5", chain, 5, 0.5, 0.35, -6.0},
    };
    return all;
}

Buffer renderEffect(const EffectRecipe& recipe, const Look& look, double rate)
{
    Buffer out = recipe.render(look, rate, recipe.step);
    if (recipe.room > 0.0)
        addReverb(out, rate, 0.35, 0.4, static_cast<float>(recipe.room * look.room), 0.8);
    // The threshold leaves the short, dry sounds without repeats: pickup and drop have room 0.2,
    // while the chain links just qualify at 0.5.
    if (look.echo && recipe.room >= 0.5)
        addEcho(out, rate, 0.11, 0.28f, 2, 4000.0);
    // Runs after reverb and echo so that their tails get the same roll-off as the notes.
    lowPass(out, rate, look.topHz);
    // Stays last, since any later step could move the peak or disturb the faded ends. A quick look
    // does not shorten the limit, and a slow one extends it by at most a tenth.
    finishEffect(out, rate, recipe.peakDb, recipe.maxSeconds * std::clamp(look.pace, 1.0, 1.1));
    return out;
}

} // namespace soundgen
