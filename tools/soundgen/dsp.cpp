// The synthesis kit's filters, reverb and buffer helpers.
#include "tools/soundgen/dsp.h"

#include <algorithm>

namespace soundgen {

std::uint64_t Noise::next()
{
    // Zero would map to itself forever, which is why the constructor replaces a zero seed. The
    // final multiply scrambles only the returned value and is not fed back into the state.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

double Noise::unit()
{
    // The top 53 bits fill a double's precision exactly; dividing by 2^53 keeps the result below
    // 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::white()
{
    return static_cast<float>(unit() * 2.0 - 1.0);
}

float triangle(double phase)
{
    // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75. The wave starts at -1,
    // crosses zero at 0.25 and peaks at 0.5.
    const double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

// A saw with the polyBLEP residual subtracted around its reset, so high notes do not
// fold back into the audible band as harsh aliases.
float softSaw(double phase, double step)
{
    const double p = phase - std::floor(phase);
    double value = 2.0 * p - 1.0;
    // `step` is the phase advance per sample, so only the samples within one step of the reset are
    // bent, and both sides meet at zero there. With step 0.1 and p 0.05, t is 0.5 and the value
    // moves from -0.9 to -0.65.
    if (step > 0.0 && p < step) {
        const double t = p / step;
        value -= t + t - t * t - 1.0;
    } else if (step > 0.0 && p > 1.0 - step) {
        const double t = (p - 1.0) / step;
        value -= t * t + t + t + 1.0;
    }
    return static_cast<float>(value);
}

double Phasor::advance(double hz)
{
    // The caller gets the phase from before the advance, so the first call returns the start
    // phase.
    const double now = m_phase;
    m_step = hz / m_rate;
    m_phase += m_step;
    m_phase -= std::floor(m_phase);
    return now;
}

float Adsr::at(double t, double hold) const
{
    if (t < 0.0)
        return 0.0f;
    // A linear rise to 1, then an exponential fall towards `sustain`. A zero attack skips the
    // first branch and so never divides by zero.
    auto held = [this](double u) {
        if (u < attack)
            return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
    };
    if (t < hold)
        return static_cast<float>(held(t));
    // Release starts from the level reached at `hold`, so a note let go halfway through its attack
    // fades from 0.5 without a jump.
    return static_cast<float>(held(hold) * std::exp(-(t - hold) / std::max(release, 1e-4)));
}

float strike(double t, double attack, double tau, double hold, double release)
{
    if (t < 0.0)
        return 0.0f;
    // The decay keeps running under the release, and the two factors multiply. `tau` and `release`
    // must be above zero.
    double a = (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / tau);
    if (t > hold)
        a *= std::exp(-(t - hold) / release);
    return static_cast<float>(a);
}

void Biquad::set(double hz, double q)
{
    // The clamp holds the corner below half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
    const double w = TAU * std::clamp(hz, 10.0, m_rate * 0.45) / m_rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (m_kind) {
    case Kind::LowPass:
        m_b0 = (1.0 - c) / 2.0, m_b1 = 1.0 - c, m_b2 = (1.0 - c) / 2.0;
        break;
    case Kind::HighPass:
        m_b0 = (1.0 + c) / 2.0, m_b1 = -(1.0 + c), m_b2 = (1.0 + c) / 2.0;
        break;
    case Kind::BandPass:
        m_b0 = alpha, m_b1 = 0.0, m_b2 = -alpha;
        break;
    }
    // Dividing by a0 here saves `process` from doing it per sample. The sample history is left
    // alone, so a sweep carries on without a restart.
    m_b0 /= a0, m_b1 /= a0, m_b2 /= a0;
    m_a1 = -2.0 * c / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float Biquad::process(float x)
{
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1, m_x1 = x;
    m_y2 = m_y1, m_y1 = y;
    return static_cast<float>(y);
}

// Comb and allpass lengths are the classic tunings at 44.1 kHz, scaled to the rate and
// the room size; they are mutually prime enough that the echoes do not ring.
Reverb::Reverb(double rate, double size, double damping)
    : m_feedback(static_cast<float>(0.7 + 0.28 * size)), m_damp(static_cast<float>(damping))
{
    const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpasses[] = {556, 441, 341, 225};
    // Size stretches the combs but not the allpasses. At 44.1 kHz and size 0.7 the scale is 1.02,
    // so the first comb holds 1138 samples.
    const double scale = rate / 44100.0 * (0.6 + 0.6 * size);
    for (int n : combs)
        m_combs.push_back({std::vector<float>(static_cast<std::size_t>(n * scale)), 0, 0.0f});
    for (int n : allpasses)
        m_allpasses.push_back({std::vector<float>(static_cast<std::size_t>(n * rate / 44100.0)), 0, 0.0f});
}

float Reverb::process(float x)
{
    float sum = 0.0f;
    const float in = x * 0.015f;
    for (auto& c : m_combs) {
        // The oldest sample is read before its slot is overwritten, which makes the delay equal to
        // the line's length. `store` is a lowpass inside the loop, so highs die away faster than
        // lows.
        const float out = c.data[c.pos];
        c.store = out * (1.0f - m_damp) + c.store * m_damp;
        c.data[c.pos] = in + c.store * m_feedback;
        c.pos = (c.pos + 1) % c.data.size();
        sum += out;
    }
    for (auto& a : m_allpasses) {
        const float buffered = a.data[a.pos];
        // The line must take in `sum` before `sum` is replaced by this stage's output.
        a.data[a.pos] = sum + buffered * 0.5f;
        a.pos = (a.pos + 1) % a.data.size();
        sum = buffered - sum;
    }
    return sum;
}

void ensureLength(Buffer& out, std::size_t n)
{
    if (out.size() < n)
        out.resize(n, 0.0f);
}

void mixInto(Buffer& out, const Buffer& in, std::size_t at, float gain)
{
    // Growing first keeps every write below in bounds, whatever the offset.
    ensureLength(out, at + in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[at + i] += in[i] * gain;
}

std::size_t samplesOf(double seconds, double rate)
{
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate)));
}

float peakOf(const Buffer& b)
{
    float peak = 0.0f;
    for (float x : b)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

void addReverb(Buffer& b, double rate, double size, double damping, float wet, double tailSeconds)
{
    // The original length must be noted before the buffer grows; past it the reverb is fed silence
    // so its tail can ring out.
    const std::size_t dry = b.size();
    ensureLength(b, dry + samplesOf(tailSeconds, rate));
    Reverb reverb(rate, size, damping);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float in = i < dry ? b[i] : 0.0f;
        b[i] = in + wet * reverb.process(in);
    }
}

void addEcho(Buffer& b, double rate, double delay, float feedback, int count, double lowpassHz)
{
    const std::size_t step = samplesOf(delay, rate);
    const Buffer dry = b;
    // Each pass filters the same tap again, so later repeats are duller as well as quieter:
    // feedback 0.35 gives gains of 0.35, then 0.1225. The original stays in `b` at full level,
    // which is why Arranger::mix subtracts it.
    Buffer tap = dry;
    float gain = 1.0f;
    for (int i = 1; i <= count; ++i) {
        lowPass(tap, rate, lowpassHz);
        gain *= feedback;
        mixInto(b, tap, step * static_cast<std::size_t>(i), gain);
    }
}

void highPass(Buffer& b, double rate, double hz)
{
    // A Q of 0.7071 gives the flattest passband, without a bump at the corner. The filter is new
    // on each call, so it starts from silence.
    Biquad f(Biquad::Kind::HighPass, rate, hz, 0.7071);
    for (float& x : b)
        x = f.process(x);
}

void lowPass(Buffer& b, double rate, double hz)
{
    Biquad f(Biquad::Kind::LowPass, rate, hz, 0.7071);
    for (float& x : b)
        x = f.process(x);
}

} // namespace soundgen
