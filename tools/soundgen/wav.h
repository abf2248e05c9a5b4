// 16-bit PCM WAV files: the writer for the generator and a strict reader for the checks.
#pragma once

#include "tools/soundgen/dsp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

// Mono, 16-bit, samples in [-1, 1] rounded to the nearest step. Returns false when the
// file cannot be written.
bool writeWav(const std::string& path, const Buffer& samples, int rate);

// The 16-bit little-endian sample encoding the writer uses, exposed so a check can
// compare rendered samples with a file's bytes.
std::vector<std::int16_t> toPcm16(const Buffer& samples);

struct Pcm {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    int format = 0; // 1 = integer PCM
    std::vector<std::int16_t> samples;
};

// Reads a RIFF/WAVE file with a "fmt " and a "data" chunk; nullopt when it is not one
// or is cut short. Samples are only decoded for 16-bit PCM.
std::optional<Pcm> readWav(const std::string& path);

} // namespace soundgen
