// The numbers behind the home screen, apart from any widget: the column's
// scale, the chapters' colours and names, each level cell's state, the
// continue level and the garden's stage. The home screen and its tests read
// them from here.
#pragma once

#include "session/progress.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class AppSettings;
class LevelBank;
struct ProgressData;

namespace home {

// The chapters are the progress's own: MAX_LEVEL levels in chapters of CHAPTER_SIZE.
inline constexpr int CHAPTERS = Progress::MAX_LEVEL / Progress::CHAPTER_SIZE;
inline constexpr int STARS_PER_LEVEL = 3;
inline constexpr int STARS_PER_CHAPTER = STARS_PER_LEVEL * Progress::CHAPTER_SIZE;
// The stars the installed levels can give: 900 for the full bank of 300, none
// when no level file could be read.
constexpr std::int64_t starsOnOffer(std::size_t levels)
{
    return STARS_PER_LEVEL * std::int64_t(levels);
}
inline constexpr qreal COLUMN_MAX_WIDTH = 720;

// The home column is laid out for a reduced width and enlarged by this factor:
// min(w / 600, h / 680), kept between 1 and 2.5.
double columnScale(QSizeF available);

// Colour index of each chapter in the look's block palette.
inline constexpr std::array<int, CHAPTERS> CHAPTER_COLOR_INDICES = {3, 2, 7, 4, 5, 6, 0, 1, 3, 2};

QColor chapterColor(int chapter);
// The chapter index (0..9) holding a level number, clamped to the ten chapters.
int chapterOf(int level);
// Sum of the stars of the chapter's 30 levels.
int chapterStars(const ProgressData& data, int chapter);

struct LevelCell {
    bool unlocked = false;
    int stars = 0;
    bool hard = false; // the level's own flag, as the bank has it
    QColor color;
};
LevelCell levelCell(int level, const Progress& progress, const AppSettings& settings, const LevelBank& bank);
// "Level 20, Hard, 2 / 3".
QString levelCellLabel(int level, const LevelCell& cell);

// The continue card's level number and whether the player has won any level yet.
int continueLevel(const Progress& progress, const AppSettings& settings);
bool anyLevelWon(const ProgressData& data);

struct GardenProgress {
    int lit = 0;    // levels with stars
    int stage = 0;  // completed garden stages
    int rem = 0;    // lit mod 10
    int toNext = 0; // 10 - rem
};
GardenProgress gardenProgress(const ProgressData& data);

// Shared colours of the home cards.
QColor starYellow();

} // namespace home
