// Finishing steps shared by effects and music.
#include "tools/soundgen/master.h"

#include <algorithm>

namespace soundgen {

void normalize(Buffer& b, double peakDb)
{
    const float peak = peakOf(b);
    if (peak <= 0.0f)
        return;
    const float gain = dbGain(peakDb) / peak;
    for (float& x : b)
        x *= gain;
}

void levelTo(Buffer& b, double rmsDb, double peakCeilingDb)
{
    double sum = 0.0;
    for (float x : b)
        sum += static_cast<double>(x) * x;
    const float peak = peakOf(b);
    if (b.empty() || peak <= 0.0f)
        return;
    const double rms = std::sqrt(sum / static_cast<double>(b.size()));
    const float gain = std::min(static_cast<float>(dbGain(rmsDb) / rms), dbGain(peakCeilingDb) / peak);
    for (float& x : b)
        x *= gain;
}

namespace {

// Cuts the tail once it stays below -60 dB of the peak, keeping a little air.
void trimTail(Buffer& b, double rate)
{
    const float floor = peakOf(b) * dbGain(-60.0);
    std::size_t last = b.size();
    while (last > 0 && std::fabs(b[last - 1]) < floor)
        --last;
    b.resize(std::min(b.size(), last + samplesOf(0.01, rate)));
}

void fadeEdges(Buffer& b, double rate, double inSeconds, double outSeconds)
{
    const std::size_t in = std::min(b.size(), samplesOf(inSeconds, rate));
    const std::size_t out = std::min(b.size(), samplesOf(outSeconds, rate));
    for (std::size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        // A raised-cosine tail: it reaches zero with zero slope, so no click at the end.
        const double u = static_cast<double>(i) / static_cast<double>(out);
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * u));
    }
}

} // namespace

void finishEffect(Buffer& b, double rate, double peakDb, double maxSeconds)
{
    highPass(b, rate, 30.0);
    trimTail(b, rate);
    b.resize(std::min(b.size(), samplesOf(maxSeconds, rate)));
    // A long fade shapes a tail that would ring past the cut into a natural decay.
    const double seconds = static_cast<double>(b.size()) / rate;
    fadeEdges(b, rate, 0.001, std::min(0.25, seconds * 0.35));
    normalize(b, peakDb);
}

void foldLoop(Buffer& b, std::size_t loopLength)
{
    for (std::size_t i = loopLength; i < b.size(); ++i)
        b[i % loopLength] += b[i];
    b.resize(loopLength);
}

} // namespace soundgen
