// The arranger places notes and drum hits on a beat grid and mixes them through the
// track's room. It is where a composition becomes a buffer that loops.
#pragma once

#include "tools/soundgen/voices.h"

namespace soundgen {

struct Room {
    double size = 0.7;
    double damping = 0.5;
    float wet = 0.3f;
    double echoBeats = 0.75; // delay of the echo bus, in beats
    float echoFeedback = 0.35f;
};

class Arranger {
  public:
    Arranger(double rate, double bpm, int beatsPerBar, int bars, std::uint64_t seed);

    double rate() const { return m_rate; }
    int bars() const { return m_bars; }
    int beatsPerBar() const { return m_beatsPerBar; }
    Noise& rng() { return m_rng; }

    // Plays a note `beats` long; `send` goes to the reverb and `echo` to the echo bus.
    // Onsets are nudged by a few milliseconds so the parts breathe like players.
    void note(Voice voice, double beat, double midi, double beats, float gain, float send = 0.3f,
              float echo = 0.0f);
    void hit(const Buffer& sound, double beat, float gain, float send = 0.1f);

    // The finished loop: echo and reverb applied, tails folded onto the start.
    Buffer mix(const Room& room);

  private:
    std::size_t onset(double beat);

    double m_rate;
    double m_beatSeconds;
    int m_beatsPerBar;
    int m_bars;
    std::size_t m_loop;
    Noise m_rng;
    Buffer m_dry, m_wet, m_echo;
};

} // namespace soundgen
