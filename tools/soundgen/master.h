// Finishing a rendered sound: removing DC, trimming silence, fading the edges to zero,
// folding a loop's tail onto its start, and setting the level.
#pragma once

#include "tools/soundgen/dsp.h"

namespace soundgen {

// Scales the buffer so its peak sits at `peakDb` dBFS (a silent buffer is left alone).
void normalize(Buffer& b, double peakDb);

// Sets the loudness by RMS, so tracks of different density sound equally loud, but
// never lets the peak rise above `peakCeilingDb`.
void levelTo(Buffer& b, double rmsDb, double peakCeilingDb);

// An effect ready to ship: DC removed, the silent tail trimmed, cut at `maxSeconds`,
// edges faded so the first and last samples are zero, peak at `peakDb`.
void finishEffect(Buffer& b, double rate, double peakDb, double maxSeconds);

// Makes the buffer loop seamlessly at `loopLength` samples: everything that rang past
// the loop point (note tails, reverb) is added onto the start, where it would sound when
// the track plays again, and the buffer is cut to the loop length.
void foldLoop(Buffer& b, std::size_t loopLength);

} // namespace soundgen
