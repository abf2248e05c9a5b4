// The numbered levels and the pool of daily puzzles, read once from the level file and then only read.
#pragma once

#include "engine/level.h"

#include <cstdint>
#include <filesystem>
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

    // The first folder whose "levels.json" reads and decodes supplies the bank; none gives an empty bank.
    static LevelBank load(const std::vector<std::filesystem::path>& folders);

  private:
    std::vector<Level> m_levels;
    std::vector<Level> m_dailies;
};
