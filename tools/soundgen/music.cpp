// The music tracks' tempos, lengths and rooms, and the render that turns a composition
// into a levelled loop.
#include "tools/soundgen/music.h"

#include "tools/soundgen/master.h"
#include "tools/soundgen/tracks.h"

namespace soundgen {

const std::vector<MusicTrack>& musicTracks()
{
    static const std::vector<MusicTrack> all = {
        // Children: bright major, lilting marimba and glockenspiel, shaker and woodblock.
        {.name = "music_floating_lanterns",
         .rate = 32000,
         .bpm = 100.0,
         .beatsPerBar = 4,
         .bars = 24,
         .seed = 0xF1A7,
         .room = {0.65, 0.45, 0.28f, 0.75, 0.3f},
         .compose = composeFloatingLanterns,
         .rmsDb = -20.0},
        // Young: unhurried minor-pentatonic groove, electric piano, echoing synth line.
        {.name = "music_lantern_hours",
         .rate = 32000,
         .bpm = 80.0,
         .beatsPerBar = 4,
         .bars = 24,
         .seed = 0x1A47,
         .room = {0.75, 0.5, 0.3f, 0.75, 0.35f},
         .compose = composeLanternHours,
         .rmsDb = -20.0},
        // Seniors: slow pentatonic flute over warm pads and a plucked wooden ostinato.
        {.name = "music_mountain_stillness",
         .rate = 32000,
         .bpm = 64.0,
         .beatsPerBar = 4,
         .bars = 16,
         .seed = 0x5711,
         .room = {0.85, 0.55, 0.4f, 1.0, 0.3f},
         .compose = composeMountainStillness,
         .rmsDb = -20.0},
    };
    return all;
}

Buffer renderTrack(const MusicTrack& track)
{
    Arranger arranger(track.rate, track.bpm, track.beatsPerBar, track.bars, track.seed);
    track.compose(arranger);
    Buffer out = arranger.mix(track.room);
    levelTo(out, track.rmsDb, MUSIC_PEAK_CEILING_DB);
    return out;
}

} // namespace soundgen
