// The list of every resource the generator makes: each effect in each look, then the
// music tracks, with the file each one is written to.
#pragma once

#include "tools/soundgen/dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct CatalogEntry {
    std::string name;   // resource name, e.g. "sfx_tap_b" or "music_lantern_hours"
    bool music = false; // music is Ogg Vorbis, effects are WAV
    int rate = 44100;
    std::function<Buffer()> render;
    std::string fileName() const { return name + (music ? ".ogg" : ".wav"); }
};

const std::vector<CatalogEntry>& catalog();

// Renders the entry and writes its file into `dir`.
bool writeEntry(const CatalogEntry& entry, const std::string& dir);

} // namespace soundgen
