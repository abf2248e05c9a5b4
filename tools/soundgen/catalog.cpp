// Builds the catalog from the effect recipes, the looks and the music tracks.
#include "tools/soundgen/catalog.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"
#include "tools/soundgen/vorbis.h"
#include "tools/soundgen/wav.h"

#include <filesystem>

namespace soundgen {
namespace {

// A stable stream serial per track, so re-encoding gives identical bytes.
std::uint32_t serialOf(const std::string& name)
{
    // FNV-1a hashing: each byte is XORed in before the multiply, and unsigned arithmetic wraps on
    // overflow, so the result depends on the name alone.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Dropping the top bit keeps the serial non-negative even where it is held as a signed 32-bit
    // number.
    return h & 0x7FFFFFFFu;
}

std::vector<CatalogEntry> build()
{
    std::vector<CatalogEntry> all;
    // The render closures hold references to the table elements, not copies, so the tables must
    // outlive the catalog.
    for (const Look& look : looks())
        for (const EffectRecipe& recipe : effectRecipes())
            all.push_back({recipe.name + look.suffix, false, static_cast<int>(EFFECT_RATE),
                           [&recipe, &look] { return renderEffect(recipe, look, EFFECT_RATE); }});
    for (const MusicTrack& track : musicTracks())
        all.push_back({track.name, true, track.rate, [&track] { return renderTrack(track); }});
    return all;
}

} // namespace

const std::vector<CatalogEntry>& catalog()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<CatalogEntry> all = build();
    return all;
}

bool writeEntry(const CatalogEntry& entry, const std::string& dir)
{
    const std::string path = (std::filesystem::path(dir) / entry.fileName()).string();
    // Samples are rendered only here; building the catalog makes no sound.
    const Buffer samples = entry.render();
    if (entry.music)
        return writeOggVorbis(path, samples, entry.rate, MUSIC_QUALITY, serialOf(entry.name), entry.name);
    return writeWav(path, samples, entry.rate);
}

} // namespace soundgen
