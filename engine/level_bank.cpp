// Loading, ordering and the daily choice of the level bank.
#include "engine/level_bank.h"

#include "engine/level_json.h"
#include "engine/resource_dirs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr std::int64_t DAILY_ID_BASE = 9000;

void sortById(std::vector<Level>& levels)
{
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.id < b.id; });
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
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
    Level chosen = m_dailies[static_cast<std::size_t>(((day % n) + n) % n)];
    // Wrapping addition: no real day comes near the edge, and a made-up one must not be undefined.
    chosen.id = static_cast<std::int64_t>(static_cast<std::uint64_t>(day) + DAILY_ID_BASE);
    return chosen;
}

const LevelBank& LevelBank::shared()
{
    static const LevelBank bank = load(resourceFolders());
    return bank;
}

LevelBank LevelBank::load(const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        const auto bytes = readFile(folder / "levels.json");
        if (!bytes)
            continue;
        auto pack = decodeLevelPack(*bytes);
        if (pack)
            return LevelBank(std::move(pack->levels), std::move(pack->dailies));
    }
    return {};
}
