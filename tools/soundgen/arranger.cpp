// Beat-grid placement and the loop mixdown.
#include "tools/soundgen/arranger.h"

#include "tools/soundgen/master.h"

namespace soundgen {

// Room for the last notes' release and the reverb to die away before folding.
static constexpr double TAIL_SECONDS = 9.0;

Arranger::Arranger(double rate, double bpm, int beatsPerBar, int bars, std::uint64_t seed)
    : m_rate(rate), m_beatSeconds(60.0 / bpm), m_beatsPerBar(beatsPerBar), m_bars(bars),
      m_loop(samplesOf(60.0 / bpm * beatsPerBar * bars, rate)), m_rng(seed)
{
    const std::size_t total = m_loop + samplesOf(TAIL_SECONDS, rate);
    m_dry.assign(total, 0.0f);
    m_wet.assign(total, 0.0f);
    m_echo.assign(total, 0.0f);
}

// A note nudged before the loop start wraps to the loop's end, where it belongs.
std::size_t Arranger::onset(double beat)
{
    const double nudge = (m_rng.unit() - 0.5) * 0.008;
    const double seconds = beat * m_beatSeconds + nudge;
    if (seconds < 0.0)
        return m_loop - samplesOf(-seconds, m_rate);
    return samplesOf(seconds, m_rate);
}

void Arranger::note(Voice voice, double beat, double midi, double beats, float gain, float send, float echo)
{
    Tone tone;
    tone.note = midi;
    tone.hold = beats * m_beatSeconds;
    tone.gain = gain;
    const Buffer sound = renderVoice(voice, tone, m_rate);
    const std::size_t at = onset(beat);
    mixInto(m_dry, sound, at);
    if (send > 0.0f)
        mixInto(m_wet, sound, at, send);
    if (echo > 0.0f)
        mixInto(m_echo, sound, at, echo);
}

void Arranger::hit(const Buffer& sound, double beat, float gain, float send)
{
    const std::size_t at = onset(beat);
    mixInto(m_dry, sound, at, gain);
    if (send > 0.0f)
        mixInto(m_wet, sound, at, gain * send);
}

Buffer Arranger::mix(const Room& room)
{
    // The echo bus holds only the repeats, so the dry notes are not doubled.
    Buffer repeats = m_echo;
    addEcho(repeats, m_rate, room.echoBeats * m_beatSeconds, room.echoFeedback, 4, 3500.0);
    Buffer out = m_dry;
    ensureLength(out, repeats.size());
    ensureLength(m_wet, repeats.size());
    for (std::size_t i = 0; i < repeats.size(); ++i) {
        const float echoed = repeats[i] - (i < m_echo.size() ? m_echo[i] : 0.0f);
        out[i] += echoed;
        m_wet[i] += echoed * 0.5f;
    }
    Reverb reverb(m_rate, room.size, room.damping);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += room.wet * reverb.process(m_wet[i]);
    highPass(out, m_rate, 30.0);
    foldLoop(out, m_loop);
    return out;
}

} // namespace soundgen
