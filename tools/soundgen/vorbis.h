// Ogg Vorbis files for the music: an encoder with a fixed stream serial (so the same
// samples always give the same bytes) and a decoder for the checks.
#pragma once

#include "tools/soundgen/dsp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace soundgen {

// Mono Vorbis at the VBR `quality` (-0.1 to 1.0). Returns false when encoding or writing
// fails.
bool writeOggVorbis(const std::string& path, const Buffer& samples, int rate, float quality,
                    std::uint32_t serial, const std::string& title);

struct Decoded {
    int rate = 0;
    int channels = 0;
    Buffer samples; // the first channel
};

std::optional<Decoded> readOggVorbis(const std::string& path);

} // namespace soundgen
