// Checks the shipped sound resources: every name the sound engine asks for exists in
// every look, effects are short clean 16-bit PCM that QSoundEffect can play, the music
// loops without a click, and the committed effects are exactly what the recipes render.
#include "tools/soundgen/catalog.h"
#include "tools/soundgen/music.h"
#include "tools/soundgen/vorbis.h"
#include "tools/soundgen/wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <numeric>

namespace {

using soundgen::Buffer;

const std::string DIR = SOUNDS_DIR;
const std::vector<std::string> SUFFIXES = {"", "_b", "_m", "_w"};
const std::vector<std::string> TRACKS = {"music_floating_lanterns", "music_lantern_hours",
                                         "music_mountain_stillness"};

// The length each effect should have for its moment in the game, in seconds.
struct EffectSpan {
    std::string name;
    double shortest;
    double longest;
};
const std::vector<EffectSpan> EFFECTS = {
    {"sfx_tap", 0.03, 0.1},   {"sfx_pickup", 0.08, 0.3}, {"sfx_drop", 0.08, 0.4},   {"sfx_clear", 0.3, 1.2},
    {"sfx_win", 0.8, 1.9},    {"sfx_lose", 0.7, 1.8},    {"sfx_booster", 0.4, 1.5}, {"sfx_hint", 0.3, 1.3},
    {"sfx_bump", 0.06, 0.25}, {"sfx_rocket", 0.5, 1.5},  {"sfx_chain1", 0.1, 0.6},  {"sfx_chain2", 0.1, 0.6},
    {"sfx_chain3", 0.1, 0.6}, {"sfx_chain4", 0.1, 0.6},  {"sfx_chain5", 0.1, 0.6},
};

std::string pathOf(const std::string& name, const std::string& ext)
{
    return DIR + "/" + name + "." + ext;
}

double dbfs(double linear)
{
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

TEST(SoundResources, EveryEffectExistsInThePlainFormAndEveryLook)
{
    for (const auto& effect : EFFECTS)
        for (const auto& suffix : SUFFIXES)
            EXPECT_TRUE(std::filesystem::exists(pathOf(effect.name + suffix, "wav"))) << effect.name + suffix;
}

TEST(SoundResources, EveryMusicTrackExistsAsOggAndNotAsWav)
{
    // The engine prefers a WAV of the same name, so a stray one would shadow the Ogg.
    for (const auto& track : TRACKS) {
        EXPECT_TRUE(std::filesystem::exists(pathOf(track, "ogg"))) << track;
        EXPECT_FALSE(std::filesystem::exists(pathOf(track, "wav"))) << track;
    }
}

TEST(SoundResources, EffectsAreShortClean16BitMonoPcm)
{
    for (const auto& effect : EFFECTS) {
        for (const auto& suffix : SUFFIXES) {
            const std::string name = effect.name + suffix;
            const auto pcm = soundgen::readWav(pathOf(name, "wav"));
            ASSERT_TRUE(pcm.has_value()) << name;
            EXPECT_EQ(pcm->format, 1) << name;
            EXPECT_EQ(pcm->bits, 16) << name;
            EXPECT_EQ(pcm->channels, 1) << name;
            ASSERT_EQ(pcm->rate, 44100) << name;
            const auto& s = pcm->samples;
            ASSERT_FALSE(s.empty()) << name;
            const double seconds = static_cast<double>(s.size()) / pcm->rate;
            EXPECT_GE(seconds, effect.shortest) << name;
            EXPECT_LE(seconds, effect.longest) << name;
            int peak = 0;
            for (auto x : s)
                peak = std::max(peak, std::abs(static_cast<int>(x)));
            EXPECT_LT(peak, 32767) << name << " clips";
            EXPECT_GT(dbfs(peak / 32768.0), -12.0) << name << " is too quiet";
            const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
            EXPECT_LT(std::fabs(mean), 0.01 * 32768) << name << " has a DC offset";
            // Both ends at rest: no click when the sound starts or is cut off.
            EXPECT_LE(std::abs(s.front()), 16) << name;
            EXPECT_LE(std::abs(s.back()), 16) << name;
        }
    }
}

TEST(SoundResources, CommittedEffectsAreWhatTheRecipesRender)
{
    for (const auto& entry : soundgen::catalog()) {
        if (entry.music)
            continue;
        const auto pcm = soundgen::readWav(pathOf(entry.name, "wav"));
        ASSERT_TRUE(pcm.has_value()) << entry.name;
        EXPECT_TRUE(soundgen::toPcm16(entry.render()) == pcm->samples)
            << entry.name << " is stale: run soundgen resources/sounds";
    }
}

// Vorbis is lossy and its bytes may differ between library versions, so the music is
// compared as sound: the decoded file must match a fresh render closely.
TEST(SoundResources, CommittedMusicIsWhatTheRecipesRender)
{
    for (const auto& track : soundgen::musicTracks()) {
        const auto decoded = soundgen::readOggVorbis(pathOf(track.name, "ogg"));
        ASSERT_TRUE(decoded.has_value()) << track.name;
        const Buffer rendered = soundgen::renderTrack(track);
        ASSERT_EQ(decoded->samples.size(), rendered.size()) << track.name << " is stale";
        double signal = 0.0, error = 0.0;
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            signal += static_cast<double>(rendered[i]) * rendered[i];
            const double d = static_cast<double>(decoded->samples[i]) - rendered[i];
            error += d * d;
        }
        EXPECT_GT(10.0 * std::log10(signal / std::max(error, 1e-12)), 12.0)
            << track.name << " is stale: run soundgen resources/sounds";
    }
}

// The MIDI note (48 to 110) whose frequency carries the most energy between `from` and
// `to` seconds, by a Goertzel filter per candidate note.
int dominantNote(const std::vector<std::int16_t>& s, int rate, double from, double to)
{
    int best = 0;
    double bestPower = -1.0;
    const auto first = static_cast<std::size_t>(from * rate);
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * rate));
    for (int note = 48; note <= 110; ++note) {
        const double w = 2.0 * std::numbers::pi * 440.0 * std::pow(2.0, (note - 69) / 12.0) / rate;
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double s0 = s[i] + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1, s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
        if (power > bestPower)
            bestPower = power, best = note;
    }
    return best;
}

TEST(SoundResources, ChainNotesClimbWithTheCombo)
{
    for (const auto& suffix : SUFFIXES) {
        int previous = 0;
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "sfx_chain" + std::to_string(n) + suffix;
            const auto pcm = soundgen::readWav(pathOf(name, "wav"));
            ASSERT_TRUE(pcm.has_value()) << name;
            const int note = dominantNote(pcm->samples, pcm->rate, 0.1, 0.25);
            EXPECT_GT(note, previous) << name << " does not sound above the link before it";
            previous = note;
        }
    }
}

// The largest step between neighbouring samples within `span` samples of both ends.
float largestStepNearTheEnds(const Buffer& b, std::size_t span)
{
    float step = 0.0f;
    for (std::size_t i = 1; i < span; ++i) {
        step = std::max(step, std::fabs(b[i] - b[i - 1]));
        step = std::max(step, std::fabs(b[b.size() - i] - b[b.size() - i - 1]));
    }
    return step;
}

double rmsOf(const Buffer& b, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(b[i]) * b[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(SoundResources, MusicLoopsWithoutAClickAtSensibleLevel)
{
    for (const auto& track : soundgen::musicTracks()) {
        const auto decoded = soundgen::readOggVorbis(pathOf(track.name, "ogg"));
        ASSERT_TRUE(decoded.has_value()) << track.name;
        EXPECT_EQ(decoded->channels, 1) << track.name;
        const Buffer& s = decoded->samples;
        const double seconds = static_cast<double>(s.size()) / decoded->rate;
        EXPECT_GE(seconds, 45.0) << track.name;
        EXPECT_LE(seconds, 90.0) << track.name;
        const double expected = 60.0 / track.bpm * track.beatsPerBar * track.bars;
        EXPECT_NEAR(seconds, expected, 0.001) << track.name << " is not its whole number of bars";
        EXPECT_LT(dbfs(soundgen::peakOf(s)), -1.0) << track.name << " peaks too high";
        const double rms = dbfs(rmsOf(s, 0, s.size()));
        EXPECT_GT(rms, -30.0) << track.name;
        EXPECT_LT(rms, -12.0) << track.name;
        // The join behaves like any other pair of neighbours near it...
        const float join = std::fabs(s.front() - s.back());
        EXPECT_LE(join, 1.5f * largestStepNearTheEnds(s, 4096) + 1e-3f)
            << track.name << " clicks at the loop";
        // ...and the music carries on across it: neither end fades out.
        const std::size_t window = static_cast<std::size_t>(decoded->rate * 2);
        EXPECT_NEAR(dbfs(rmsOf(s, 0, window)), rms, 8.0) << track.name << " fades in";
        EXPECT_NEAR(dbfs(rmsOf(s, s.size() - window, window)), rms, 8.0) << track.name << " fades out";
    }
}

} // namespace
