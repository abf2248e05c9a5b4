// Noise-based sounds and the soft drum kit. Every generator takes its own seed so two
// hits in one mix never share a noise pattern.
#include "tools/soundgen/noises.h"

#include <algorithm>

namespace soundgen {

// Generates unpitched sounds sample by sample: seeded noise through filters, sine tones, or both,
// shaped by an envelope over time. Each generator sizes its own buffer and keeps its oscillator
// and filter state local, so calls do not affect one another and the caller does the placing and
// mixing. noiseSweep leaves six fall times after the glide for the tail to die away, and needs a
// nonzero fromHz because the glide is a ratio.
Buffer noiseSweep(const Sweep& sweep, double rate)
{
    Buffer out(samplesOf(sweep.seconds + sweep.fallTau * 6.0, rate));
    Noise noise(sweep.seed);
    Biquad band(Biquad::Kind::BandPass, rate, sweep.fromHz, sweep.q);
    const double ratio = sweep.toHz / sweep.fromHz;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Stops at 1 once the glide is over, so the tail rings on at toHz.
        const double progress = std::min(1.0, t / sweep.seconds);
        // Equal times cover equal musical intervals: from 700 to 6000 Hz the halfway point is
        // about 2049 Hz, not 3350.
        band.set(sweep.fromHz * std::pow(ratio, progress), sweep.q);
        // With a rise of zero the first branch is never taken, which avoids the division.
        const double swell = t < sweep.rise ? std::pow(t / sweep.rise, 2.0) : 1.0;
        // Holds at 1 until the rise ends, so swell and fall meet at full level without a jump.
        const double fall = std::exp(-std::max(0.0, t - sweep.rise) / sweep.fallTau);
        out[i] = band.process(noise.white()) * static_cast<float>(swell * fall);
    }
    return out;
}

Buffer thud(double rate, double fromHz, double toHz, double tau, std::uint64_t seed)
{
    Buffer out(samplesOf(tau * 7.0, rate));
    Phasor phase(rate);
    Noise noise(seed);
    Biquad dark(Biquad::Kind::LowPass, rate, 500.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        // The pitch changes with every sample, so the phase is accumulated; computing it as hz
        // times t would bend the pitch wrongly.
        const double body = std::sin(TAU * phase.advance(hz)) * strike(t, 0.003, tau, 1.0, 1.0);
        // The puff's 0.012 s decay is far shorter than the body's in the recipes, so it colours
        // only the onset.
        const double puff = dark.process(noise.white()) * strike(t, 0.001, 0.012, 1.0, 1.0);
        out[i] = static_cast<float>(body + 0.6 * puff);
    }
    return out;
}

Buffer shimmer(double rate, double seconds, double flutterHz, std::uint64_t seed)
{
    Buffer out(samplesOf(seconds, rate));
    Noise noise(seed);
    Biquad high(Biquad::Kind::HighPass, rate, 5000.0, 0.7);
    Biquad soft(Biquad::Kind::LowPass, rate, 11000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = std::sin(PI * t / seconds);
        const double flutter = 0.6 + 0.4 * std::sin(TAU * flutterHz * t);
        // Squaring the half sine makes both ends start and stop with no slope, while the flutter
        // moves between 0.2 and 1.0 and never silences the noise.
        out[i] = soft.process(high.process(noise.white())) * static_cast<float>(env * env * flutter);
    }
    return out;
}

Buffer kick(double rate)
{
    Buffer out(samplesOf(0.45, rate));
    Phasor phase(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Falls from 118 Hz towards 48 Hz, passing about 74 Hz after 35 ms.
        const double hz = 48.0 + 70.0 * std::exp(-t / 0.035);
        out[i] = static_cast<float>(std::sin(TAU * phase.advance(hz)) * strike(t, 0.004, 0.12, 1.0, 1.0));
    }
    return out;
}

Buffer hat(double rate, double tau, std::uint64_t seed)
{
    Buffer out(samplesOf(tau * 7.0, rate));
    Noise noise(seed);
    Biquad high(Biquad::Kind::HighPass, rate, 7000.0, 0.7);
    // The upper corner must stay below half the sample rate, which is 16000 Hz for the 32000 Hz
    // music tracks.
    Biquad soft(Biquad::Kind::LowPass, rate, 12000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = soft.process(high.process(noise.white())) * strike(t, 0.001, tau, 1.0, 1.0);
    }
    return out;
}

Buffer shaker(double rate, std::uint64_t seed)
{
    Buffer out(samplesOf(0.14, rate));
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, rate, 6500.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A 25 ms linear swell replaces a sharp attack, and both branches equal 1 where they meet.
        const double env = (t < 0.025 ? t / 0.025 : std::exp(-(t - 0.025) / 0.02));
        out[i] = band.process(noise.white()) * static_cast<float>(env);
    }
    return out;
}

Buffer woodBlock(double rate, double hz)
{
    Buffer out(samplesOf(0.15, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The second partial at 2.57 times the pitch is not a harmonic, and it dies about twice as
        // fast, leaving the plain tone.
        const double y = std::sin(TAU * hz * t) * strike(t, 0.001, 0.025, 1.0, 1.0) +
                         0.4 * std::sin(TAU * hz * 2.57 * t) * strike(t, 0.001, 0.012, 1.0, 1.0);
        out[i] = static_cast<float>(y);
    }
    return out;
}

Buffer rim(double rate, std::uint64_t seed)
{
    Buffer out(samplesOf(0.18, rate));
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, rate, 1800.0, 1.4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double body = 0.5 * std::sin(TAU * 330.0 * t) * strike(t, 0.001, 0.02, 1.0, 1.0);
        out[i] = static_cast<float>(band.process(noise.white()) * strike(t, 0.001, 0.03, 1.0, 1.0) + body);
    }
    return out;
}

} // namespace soundgen
