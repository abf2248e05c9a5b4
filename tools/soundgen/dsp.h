// The synthesis kit: sample buffers, seeded noise, oscillators, envelopes, filters and
// small effects. Everything here is plain float arithmetic with no hidden state shared
// between calls, so a recipe that uses it renders the same samples on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 2.0 * PI;

// The frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes glide.
inline double midiHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline float dbGain(double db)
{
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

// xorshift64* noise: our own generator so the bytes never depend on a library's
// distribution code.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    // Uniform in [-1, 1).
    float white();
    // Uniform in [0, 1).
    double unit();
    // Uniform whole number in [0, n).
    int below(int n) { return static_cast<int>(unit() * n); }

  private:
    std::uint64_t m_state;
};

// Naive shapes for a phase in [0, 1); the band-limited saw adds a polyBLEP correction.
inline float sine(double phase)
{
    return static_cast<float>(std::sin(TAU * phase));
}
float triangle(double phase);
float softSaw(double phase, double step);

// A phase accumulator that follows a changing frequency.
class Phasor {
  public:
    explicit Phasor(double rate, double start = 0.0) : m_rate(rate), m_phase(start) {}
    double advance(double hz);
    double step() const { return m_step; }

  private:
    double m_rate;
    double m_phase;
    double m_step = 0.0;
};

// Attack-decay-sustain-release envelope evaluated at time t for a note held `hold` seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    float at(double t, double hold) const;
    double length(double hold) const { return hold + release * 5.0; }
};

// A plucked/struck amplitude: a short linear attack into an exponential decay, then a
// quick release once the note's length has passed.
float strike(double t, double attack, double tau, double hold, double release);

// RBJ biquad; the coefficients may be reset per sample for sweeps.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double rate, double hz, double q) : m_kind(kind), m_rate(rate) { set(hz, q); }
    void set(double hz, double q);
    float process(float x);

  private:
    Kind m_kind;
    double m_rate;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// One-pole lowpass, the gentlest way to take the edge off a tone.
class OnePole {
  public:
    OnePole(double rate, double hz) { set(rate, hz); }
    void set(double rate, double hz) { m_a = 1.0 - std::exp(-TAU * hz / rate); }
    float process(float x) { return static_cast<float>(m_y += m_a * (x - m_y)); }

  private:
    double m_a = 1.0;
    double m_y = 0.0;
};

// A mono Schroeder-Moorman reverb (parallel damped combs into series allpasses).
class Reverb {
  public:
    Reverb(double rate, double size, double damping);
    float process(float x);

  private:
    struct Line {
        std::vector<float> data;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    std::vector<Line> m_combs;
    std::vector<Line> m_allpasses;
    float m_feedback;
    float m_damp;
};

// Buffer helpers.
void mixInto(Buffer& out, const Buffer& in, std::size_t at, float gain = 1.0f);
void ensureLength(Buffer& out, std::size_t n);
std::size_t samplesOf(double seconds, double rate);
float peakOf(const Buffer& b);
// Runs the buffer through a fresh reverb (tail of `tailSeconds` appended) and mixes it
// back at `wet`.
void addReverb(Buffer& b, double rate, double size, double damping, float wet, double tailSeconds);
// A feedback echo: `count` repeats `delay` seconds apart, each `feedback` times quieter.
void addEcho(Buffer& b, double rate, double delay, float feedback, int count, double lowpassHz);
void highPass(Buffer& b, double rate, double hz);
void lowPass(Buffer& b, double rate, double hz);

} // namespace soundgen
