// The numbered levels and the pool of daily puzzles, read once from the level file and then only read.
// Whoever installed the game learns on stderr why no level file could be used.
#pragma once

#include "engine/level.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

class LevelBank {
  public:
    LevelBank() = default;
    // Both lists are sorted by ascending id; levels with equal ids keep their order.
    LevelBank(std::vector<Level> levels, std::vector<Level> dailies);

    const std::vector<Level>& levels() const { return m_levels; }
    const std::vector<Level>& dailies() const { return m_dailies; }

    // The daily puzzle of a day index (any day, negative ones too), with id day + 9000;
    // absent when there are no dailies.
    std::optional<Level> daily(std::int64_t day) const;

    // The process-wide bank, loaded from resourceFolders() on first use.
    static const LevelBank& shared();

    // The shipped file is under 1 MB with 300 levels and a year of dailies; a file past these bounds is
    // none of ours, and reading it would only keep the game from opening for a long time.
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t(16) << 20;
    static constexpr std::size_t MAX_LEVELS = 3000;
    static constexpr std::size_t MAX_DAILIES = 3660;

    // The first folder whose "levels.json" reads and decodes within the bounds supplies the bank; none
    // gives an empty bank. Each level file that cannot be used, and finding none at all, is told in one
    // line to `log`, naming the file.
    static LevelBank load(const std::vector<std::filesystem::path>& folders, std::ostream& log = std::cerr);

  private:
    std::vector<Level> m_levels;
    std::vector<Level> m_dailies;
};
