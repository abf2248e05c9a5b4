// The pitched instruments. Struck and plucked sounds are additive (a few partials, each
// with its own decay, the way real bars and strings lose their highs first); the rest
// are small FM or subtractive patches.
#include "tools/soundgen/voices.h"

#include <algorithm>
#include <initializer_list>

namespace soundgen {
namespace {

// Renders one note at a time: renderVoice picks a patch by Voice, and the patch returns a new
// buffer scaled by the tone's gain. Struck and plucked voices pass a list of partials to additive,
// the bell and electric piano go through fm, and the others run oscillators under an envelope,
// some with filters. A patch first fixes its buffer length from the hold time, then works out each
// sample from its time in seconds. Oscillators and filters carry state from one sample to the
// next, so samples must be made in order.
struct Partial {
    double ratio;
    float amp;
    double tau; // seconds for the partial to fall to 1/e
};

double pitchAt(const Tone& tone, double t)
{
    // Zero means no glide and skips the division, so glideTime matters only when glideFrom is set,
    // and must then not be zero. A glide of -5 over 0.022 s towards note 69 starts at 64 and has
    // reached about 67.2 after 0.022 s.
    if (tone.glideFrom == 0.0)
        return tone.note;
    return tone.note + tone.glideFrom * std::exp(-t / tone.glideTime);
}

// Sum of sine partials over a shared attack; partials at or above Nyquist are left out.
Buffer additive(const Tone& tone, double rate, std::initializer_list<Partial> partials, double attack,
                double release)
{
    // The slowest partial bounds the length of the sound. The list must hold at least one partial,
    // because the result is dereferenced at once.
    const double longest = std::max_element(partials.begin(), partials.end(), [](auto& a, auto& b) {
                               return a.tau < b.tau;
                           })->tau;
    // Stops at six release times after the hold or at seven of the longest decays, whichever is
    // sooner; e^-7 is below 0.1%. A mallet held 0.2 s has tau 0.28, so it gets min(0.56, 1.96) +
    // 0.003 = 0.563 s.
    Buffer out(samplesOf(std::min(tone.hold + release * 6.0, longest * 7.0) + attack, rate));
    std::vector<double> phases(partials.size(), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = midiHz(pitchAt(tone, t));
        double sum = 0.0;
        std::size_t k = 0;
        for (const Partial& p : partials) {
            const double f = hz * p.ratio;
            // The cutoff is 0.45 of the sample rate, a little under Nyquist, and is tested for
            // each sample because a glide can carry a partial across it. The phase below advances
            // even while the partial is silent.
            if (f < rate * 0.45)
                sum += p.amp * std::sin(TAU * phases[k]) * strike(t, attack, p.tau, tone.hold, release);
            // Phase is counted in cycles and accumulated, not computed from t, so it stays
            // continuous while the pitch glides. Dropping the whole cycles keeps the value small
            // and precise.
            phases[k] += f / rate;
            phases[k] -= std::floor(phases[k]);
            ++k;
        }
        out[i] = static_cast<float>(sum) * tone.gain;
    }
    return out;
}

// Longer notes ring longer, the way a held key keeps a bar sounding.
double ring(const Tone& tone, double base, double perHeld)
{
    return base + perHeld * tone.hold;
}

Buffer mallet(const Tone& tone, double rate)
{
    const double tau = ring(tone, 0.18, 0.5);
    return additive(tone, rate, {{1.0, 1.0f, tau}, {2.0, 0.16f, tau * 0.35}, {3.0, 0.04f, tau * 0.15}}, 0.003,
                    0.06);
}

Buffer bubble(const Tone& tone, double rate)
{
    Tone rising = tone;
    // Works on a copy and supplies the upward glide only if the caller has not chosen one.
    if (rising.glideFrom == 0.0)
        rising.glideFrom = -5.0, rising.glideTime = 0.022;
    const double tau = ring(tone, 0.1, 0.45);
    return additive(rising, rate, {{1.0, 1.0f, tau}, {2.0, 0.12f, tau * 0.4}}, 0.004, 0.04);
}

Buffer wood(const Tone& tone, double rate)
{
    const double tau = ring(tone, 0.25, 0.4);
    Buffer out =
        additive(tone, rate, {{1.0, 1.0f, tau}, {3.93, 0.22f, 0.045}, {9.2, 0.05f, 0.012}}, 0.005, 0.07);
    lowPass(out, rate, 3200.0);
    return out;
}

Buffer glock(const Tone& tone, double rate)
{
    const double tau = ring(tone, 0.35, 0.5);
    return additive(tone, rate, {{1.0, 1.0f, tau}, {2.76, 0.3f, 0.12}, {5.4, 0.1f, 0.05}}, 0.0015, 0.2);
}

Buffer pluck(const Tone& tone, double rate)
{
    const double tau = ring(tone, 0.3, 0.5);
    // Each higher harmonic is both weaker and shorter than the one before, so the note starts
    // bright and thins towards a plain sine.
    return additive(tone, rate,
                    {{1.0, 1.0f, tau},
                     {2.0, 0.45f, tau * 0.5},
                     {3.0, 0.22f, tau * 0.3},
                     {4.0, 0.1f, tau * 0.2},
                     {5.0, 0.05f, tau * 0.12}},
                    0.002, 0.08);
}

Buffer synth(const Tone& tone, double rate)
{
    const Adsr env{0.003, 0.12, 0.45, 0.07};
    Buffer out(samplesOf(env.length(tone.hold), rate));
    Phasor a(rate, 0.0), b(rate, 0.37);
    Biquad filter(Biquad::Kind::LowPass, rate, 8000.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = midiHz(pitchAt(tone, t));
        // The cutoff falls from 6 times the pitch to 1.5 times: for 440 Hz, from 2640 Hz towards
        // 660 Hz. It is set before each sample is filtered, so the 8000 Hz given at construction
        // is never heard.
        filter.set(std::min(12000.0, hz * (1.5 + 4.5 * std::exp(-t / 0.05))), 0.9);
        // The two saws sit 0.4% above and below the pitch. At 440 Hz they are about 3.5 Hz apart,
        // which is heard as a slow beating.
        const double pa = a.advance(hz * 1.004), pb = b.advance(hz * 0.996);
        const float raw = 0.5f * (softSaw(pa, a.step()) + softSaw(pb, b.step()));
        out[i] = filter.process(raw) * env.at(t, tone.hold) * 0.7f * tone.gain;
    }
    return out;
}

// Two-operator FM: `ratio` sets the modulator, the index falls from `index0` to `index1`.
Buffer fm(const Tone& tone, double rate, double ratio, double index0, double index1, double indexTau,
          double tau, double release)
{
    Buffer out(samplesOf(std::min(tone.hold + release * 6.0, tau * 7.0), rate));
    Phasor carrier(rate), modulator(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = midiHz(pitchAt(tone, t));
        const double index = index1 + (index0 - index1) * std::exp(-t / indexTau);
        const double m = std::sin(TAU * modulator.advance(hz * ratio));
        // The modulator is added to the carrier's phase in radians, not to its frequency, so the
        // carrier stays in tune as the index falls.
        const double y = std::sin(TAU * carrier.advance(hz) + index * m);
        out[i] = static_cast<float>(y) * strike(t, 0.002, tau, tone.hold, release) * tone.gain;
    }
    return out;
}

// High bells get a gentler index and a shorter ring: their sidebands would otherwise
// reach far up the spectrum and jangle.
Buffer bell(const Tone& tone, double rate)
{
    // Full strength up to 500 Hz, then falling with pitch. Note 86, about 1175 Hz, gives 0.43, so
    // its starting index is about 0.77 instead of 1.8.
    const double soften = std::clamp(500.0 / midiHz(tone.note), 0.15, 1.0);
    return fm(tone, rate, 3.5, 1.8 * soften, 0.25 * soften, 0.3, ring(tone, 0.25 + 0.35 * soften, 0.6), 0.3);
}

Buffer epiano(const Tone& tone, double rate)
{
    Buffer body = fm(tone, rate, 1.0, 1.3, 0.15, 0.6, ring(tone, 0.9, 0.5), 0.25);
    Tone tine = tone;
    tine.gain *= 0.05f;
    // The tine lasts at most 0.28 s and the body 1.5 s beyond the hold, so the tine fits inside
    // it. Filtering comes after the mix so that it softens both.
    mixInto(body, fm(tine, rate, 14.0, 0.4, 0.0, 0.05, 0.04, 0.04), 0);
    lowPass(body, rate, 5000.0);
    return body;
}

Buffer flute(const Tone& tone, double rate)
{
    const Adsr env{0.09, 0.3, 0.85, 0.22};
    Buffer out(samplesOf(env.length(tone.hold), rate));
    Phasor phase(rate);
    // The noise seed comes from the pitch, so the same note gets the same breath on each render.
    Noise breath(static_cast<std::uint64_t>(tone.note * 1000.0) + 17);
    Biquad breathBand(Biquad::Kind::BandPass, rate, midiHz(tone.note) * 2.0, 2.0);
    OnePole breathSoft(rate, 2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato is absent for the first 0.25 s, then grows to 0.12 semitones at 0.65 s, so short
        // notes stay straight. Adding it before midiHz makes it equally wide at any pitch.
        const double depth = 0.12 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
        const double p = phase.advance(midiHz(pitchAt(tone, t) + depth * std::sin(TAU * 5.0 * t)));
        const double body =
            std::sin(TAU * p) + 0.12 * std::sin(2.0 * TAU * p) + 0.04 * std::sin(3.0 * TAU * p);
        const float air = breathSoft.process(breathBand.process(breath.white())) * 0.12f;
        out[i] = (static_cast<float>(body) + air) * env.at(t, tone.hold) * tone.gain;
    }
    return out;
}

Buffer pad(const Tone& tone, double rate)
{
    const Adsr env{0.9, 1.2, 0.8, 1.3};
    Buffer out(samplesOf(env.length(tone.hold), rate));
    const double detune[] = {1.0, 1.0035, 0.9968, 2.001};
    Phasor osc[] = {Phasor(rate, 0.0), Phasor(rate, 0.31), Phasor(rate, 0.62), Phasor(rate, 0.13)};
    // The pitch is taken once, so a glide set on the tone has no effect on this voice.
    const double hz = midiHz(tone.note);
    // Both cutoffs follow the pitch up to 600 Hz, where the caps take over. At 220 Hz they are 660
    // and 880 Hz.
    OnePole lp1(rate, std::min(hz * 3.0, 1800.0)), lp2(rate, std::min(hz * 4.0, 2400.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k)
            sum += triangle(osc[k].advance(hz * detune[k]));
        sum += 0.25f * softSaw(osc[3].advance(hz * detune[3]), osc[3].step());
        out[i] = lp2.process(lp1.process(sum * 0.3f)) * env.at(t, tone.hold) * tone.gain;
    }
    return out;
}

Buffer bass(const Tone& tone, double rate)
{
    const Adsr env{0.012, 0.35, 0.55, 0.12};
    Buffer out(samplesOf(env.length(tone.hold), rate));
    Phasor phase(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double p = phase.advance(midiHz(pitchAt(tone, t)));
        const double y = std::sin(TAU * p) + 0.18 * std::sin(2.0 * TAU * p);
        out[i] = static_cast<float>(y) * env.at(t, tone.hold) * tone.gain;
    }
    return out;
}

} // namespace

Buffer renderVoice(Voice voice, const Tone& tone, double rate)
{
    switch (voice) {
    case Voice::Mallet:
        return mallet(tone, rate);
    case Voice::Bubble:
        return bubble(tone, rate);
    case Voice::Synth:
        return synth(tone, rate);
    case Voice::Wood:
        return wood(tone, rate);
    case Voice::Bell:
        return bell(tone, rate);
    case Voice::Glock:
        return glock(tone, rate);
    case Voice::EPiano:
        return epiano(tone, rate);
    case Voice::Flute:
        return flute(tone, rate);
    case Voice::Pad:
        return pad(tone, rate);
    case Voice::Bass:
        return bass(tone, rate);
    case Voice::Pluck:
        return pluck(tone, rate);
    }
    // Reached only for a value outside the enum; the result is an empty buffer. A new voice needs
    // its own case above.
    return {};
}

} // namespace soundgen
