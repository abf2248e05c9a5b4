// soundgen: renders every sound effect and music track of the game into a folder.
// The output is a pure function of this program, so the committed files can always be
// rebuilt byte for byte: `soundgen resources/sounds`, or `--only NAME` for one file.
#include "tools/soundgen/catalog.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: soundgen OUTDIR [--only NAME]\n"
                 "  writes every sfx_* as 16-bit mono WAV and every music_* as Ogg Vorbis into OUTDIR;\n"
                 "  with --only, just the sound of that resource name (e.g. sfx_tap_b)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--only"))
        return usage();
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string only = argc == 4 ? argv[3] : "";
    int written = 0;
    for (const auto& entry : soundgen::catalog()) {
        if (!only.empty() && entry.name != only)
            continue;
        if (!soundgen::writeEntry(entry, dir.string())) {
            std::cerr << "soundgen: cannot write " << entry.name << " into " << dir << "\n";
            return 1;
        }
        std::cout << (dir / entry.fileName()).string() << "\n";
        ++written;
    }
    if (written == 0) {
        std::cerr << "soundgen: no sound named '" << only << "'\n";
        return 1;
    }
    return 0;
}
