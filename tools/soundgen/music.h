// The three looping music tracks, one per look.
#pragma once

#include "tools/soundgen/arranger.h"

#include <string>
#include <vector>

namespace soundgen {

// Vorbis VBR quality for the music: soft, narrow-band material stays clean at low rates.
inline constexpr float MUSIC_QUALITY = 0.0f;

struct MusicTrack {
    std::string name;
    int rate;
    double bpm;
    int beatsPerBar;
    int bars;
    std::uint64_t seed;
    Room room;
    void (*compose)(Arranger& arranger);
    double rmsDb; // loudness; the peak stays below MUSIC_PEAK_CEILING_DB
};

inline constexpr double MUSIC_PEAK_CEILING_DB = -4.0;

const std::vector<MusicTrack>& musicTracks();

// The track's loop, exactly `bars` long, levelled to its peak.
Buffer renderTrack(const MusicTrack& track);

} // namespace soundgen
