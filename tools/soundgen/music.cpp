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
        {"music_floating_lanterns", 32000, 100.0, 4, 24, 0xF1A7, {0.65, 0.45, 0.28f, 0.75, 0.3f},
         composeFloatingLanterns, -5.0},
        // Young: unhurried minor-pentatonic groove, electric piano, echoing synth line.
        {"music_lantern_hours", 32000, 80.0, 4, 24, 0x1A47, {0.75, 0.5, 0.3f, 0.75, 0.35f}, composeLanternHours,
         -5.0},
        // Seniors: slow pentatonic flute over warm pads and a plucked wooden ostinato.
        {"music_mountain_stillness", 32000, 64.0, 4, 16, 0x5711, {0.85, 0.55, 0.4f, 1.0, 0.3f},
         composeMountainStillness, -5.0},
    };
    return all;
}

Buffer renderTrack(const MusicTrack& track)
{
    Arranger arranger(track.rate, track.bpm, track.beatsPerBar, track.bars, track.seed);
    track.compose(arranger);
    Buffer out = arranger.mix(track.room);
    normalize(out, track.peakDb);
    return out;
}

}  // namespace soundgen
