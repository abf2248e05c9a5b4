// Loading, ordering and the daily choice of the level bank.
#include "engine/level_bank.h"

#include "engine/level_json.h"
#include "engine/resource_dirs.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr std::int64_t DAILY_ID_BASE = 9000;

void sortById(std::vector<Level>& levels)
{
    // A stable sort keeps equal ids in file order, so the same file gives the same order, and
    // daily() the same puzzle for a day, on every run.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.id < b.id; });
}

// The file's bytes, or the reason it cannot be used; no file of that name gives neither.
struct FileRead {
    std::optional<std::string> bytes;
    std::string problem;
};

FileRead readFile(const std::filesystem::path& path)
{
    // The error-code overloads keep a filesystem failure from throwing out of load(). A missing
    // file leaves both fields empty, which load() tells apart from a file with a problem.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return {};
    if (!std::filesystem::is_regular_file(status))
        return {std::nullopt, "is not a regular file"};
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return {std::nullopt, "cannot be read"};
    // Tested before the buffer is allocated, so an oversized file costs no memory. The shift turns
    // the bound back into megabytes for the message: 16.
    if (size > LevelBank::MAX_FILE_BYTES)
        return {std::nullopt, "is larger than " + std::to_string(LevelBank::MAX_FILE_BYTES >> 20) + " MB"};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // No more than the size seen: a file that grows meanwhile cannot make the read unbounded.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        return {std::nullopt, "cannot be read"};
    return {std::move(bytes), {}};
}

std::string packProblem(const std::optional<LevelPack>& pack)
{
    // load() asks this after the bytes were read, so an absent pack means that decoding failed,
    // not that there was no file.
    if (!pack)
        return "is not a level file this version can read";
    if (pack->levels.size() > LevelBank::MAX_LEVELS || pack->dailies.size() > LevelBank::MAX_DAILIES)
        return "holds more than " + std::to_string(LevelBank::MAX_LEVELS) + " levels or " +
               std::to_string(LevelBank::MAX_DAILIES) + " dailies";
    return {};
}

} // namespace

LevelBank::LevelBank(std::vector<Level> levels, std::vector<Level> dailies)
    : m_levels(std::move(levels)), m_dailies(std::move(dailies))
{
    sortById(m_levels);
    sortById(m_dailies);
}

std::optional<Level> LevelBank::daily(std::int64_t day) const
{
    if (m_dailies.empty())
        return std::nullopt;
    const auto n = static_cast<std::int64_t>(m_dailies.size());
    // The second remainder brings negative days into 0..n-1: with n = 5, day -1 gives -1, then 4,
    // then 4. The puzzle is copied, so giving it a new id leaves the pool untouched.
    Level chosen = m_dailies[static_cast<std::size_t>(((day % n) + n) % n)];
    // Wrapping addition: no real day comes near the edge, and a made-up one must not be undefined.
    chosen.id = static_cast<std::int64_t>(static_cast<std::uint64_t>(day) + DAILY_ID_BASE);
    return chosen;
}

const LevelBank& LevelBank::shared()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const LevelBank bank = load(resourceFolders());
    return bank;
}

LevelBank LevelBank::load(const std::vector<std::filesystem::path>& folders, std::ostream& log)
{
    bool found = false;
    for (const auto& folder : folders) {
        const auto file = folder / "levels.json";
        FileRead read = readFile(file);
        // An unusable file counts as found too, so the closing "no level file" line is kept for
        // folders that had none.
        found = found || read.bytes || !read.problem.empty();
        std::optional<LevelPack> pack;
        if (read.bytes)
            pack = decodeLevelPack(*read.bytes);
        // This asks whether the optional holds a value, not whether the text is empty: a file of
        // zero bytes still goes to the decoder and is reported as unreadable.
        const std::string problem = read.bytes ? packProblem(pack) : read.problem;
        if (!problem.empty()) {
            log << file.string() << ": " << problem << '\n';
            continue;
        }
        // With no problem and no pack, the folder simply had no file, and the search goes on to
        // the next one.
        if (pack)
            return LevelBank(std::move(pack->levels), std::move(pack->dailies));
    }
    if (!found) {
        log << "levels.json: no level file in";
        for (const auto& folder : folders)
            log << ' ' << folder.string();
        log << '\n';
    }
    log.flush();
    return {};
}
